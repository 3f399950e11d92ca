// Free-format number records. The record is read through the unit layer and
// copied into the caller's buffer up to its declared length only.
#include "stats/free_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "frame/units.hpp"

namespace dorva {

namespace {

// Turns one blank-separated record into an array of integers or reals. STRDIN and STRDRL share the
// argument checks and the read, then pass the padded buffer to a scanner whose return value
// becomes the fault code. A scanner builds each number digit by digit in its array slot and
// advances nfound when the number ends, so the slots and nfound must be zero before it starts.
constexpr int kSyntaxFault = 4;
constexpr int kReadFault = 5;
constexpr int kRangeFault = 6;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Common checks and the read; returns true when scanning may start.
template <class T>
bool check_and_read(int u, int nchar, int& nfound, T values[], int nmax, char buf[], int& ifault) {
  nfound = 0;
  ifault = 1;
  if (nchar < 1 || nchar > STRD_MAXCHR) return false;
  ifault = 2;
  // Numbers need a blank between them, so nchar = 5 holds at most three, as in "1 2 3". The
  // scanners rely on this and do not check nmax themselves.
  if (nmax < (nchar + 1) / 2) return false;
  std::fill_n(values, nmax, T{0});
  ifault = 3;
  if (u <= 0) return false;
  ifault = kSyntaxFault;
  std::string record;
  if (unit_read_record(u, record) != 0) {
    ifault = kReadFault;
    return false;
  }
  const int got = static_cast<int>(std::min<std::size_t>(record.size(), nchar));
  std::copy_n(record.data(), got, buf);
  std::fill(buf + got, buf + nchar, ' ');
  return true;
}

}  // namespace

int scan_free_integers(const char buf[], int nchar, int& nfound, int ival[]) {
  bool in_number = false;
  int sign = 1;
  for (int i = 0; i < nchar; ++i) {
    const char c = buf[i];
    if (!in_number) {
      if (c == ' ') continue;
      if (c == '+' || c == '-') {
        if (i + 1 >= nchar || !is_digit(buf[i + 1])) return kSyntaxFault;
        sign = (c == '-') ? -1 : 1;
        in_number = true;
        continue;
      }
      if (!is_digit(c)) return kSyntaxFault;
      sign = 1;
      in_number = true;
    }
    if (is_digit(c)) {
      int& v = ival[nfound];
      // The sign goes in with each digit: "-12" gives -1, then -10 - 2 = -12. This lets the lowest
      // int be read although its positive counterpart does not fit. The 64-bit sum cannot overflow
      // because v is already an int.
      const std::int64_t next = 10 * static_cast<std::int64_t>(v) + sign * (c - '0');
      if (next > std::numeric_limits<int>::max() || next < std::numeric_limits<int>::min()) {
        return kRangeFault;
      }
      v = static_cast<int>(next);
    } else if (c == ' ') {
      ++nfound;
      in_number = false;
    } else {
      return kSyntaxFault;
    }
  }
  // A number that runs to the last character has no blank after it to count it.
  if (in_number) ++nfound;
  return 0;
}

int scan_free_reals(const char buf[], int nchar, int& nfound, float val[]) {
  double sign = 1.0;   // sign, and after the point the weight of the next digit
  double mode = 10.0;  // 10 before the point, 1 after it
  bool digit = false;
  bool point = false;
  const auto restart = [&] {
    sign = 1.0;
    mode = 10.0;
    digit = false;
    point = false;
  };
  for (int i = 0; i < nchar; ++i) {
    const char c = buf[i];
    if (c == ' ') {
      if (digit) ++nfound;
      restart();
    } else if (is_digit(c)) {
      // Before the point mode * 0.1 is 1, so the weight keeps its size; after it each digit weighs
      // a tenth of the one before. "-2.5" gives -2, then weight -0.1 and -2 - 0.5 = -2.5.
      sign = sign * mode * 0.1;
      const double v = mode * static_cast<double>(val[nfound]) + (c - '0') * sign;
      if (!std::isfinite(static_cast<float>(v))) return kRangeFault;
      val[nfound] = static_cast<float>(v);
      digit = true;
    } else if (c == '+' || c == '-') {
      if (digit || i + 1 >= nchar) return kSyntaxFault;
      if (c == '-') sign = -1.0;
      ++i;
      if (buf[i] == '.') {
        if (point) return kSyntaxFault;
        mode = 1.0;
        point = true;
        if (i + 1 >= nchar) return kSyntaxFault;
        ++i;
      }
      if (!is_digit(buf[i])) return kSyntaxFault;
      --i;  // the digit is taken by the next turn of the loop
    } else if (c == '.') {
      if (point) return kSyntaxFault;
      mode = 1.0;
      point = true;
      // A point after a digit may end the number, as in "5."; without one before it, a digit must
      // follow, so ".5" passes and "." alone does not.
      if (!digit && (i + 1 >= nchar || !is_digit(buf[i + 1]))) return kSyntaxFault;
    } else if (c == 'E') {
      if (!digit || i + 1 >= nchar) return kSyntaxFault;
      ++i;
      int exp_sign = 1;
      if (buf[i] == '+' || buf[i] == '-') {
        if (buf[i] == '-') exp_sign = -1;
        if (i + 1 >= nchar) return kSyntaxFault;
        ++i;
      }
      std::int64_t exponent = 0;
      for (; i < nchar && buf[i] != ' '; ++i) {
        if (!is_digit(buf[i])) return kSyntaxFault;
        exponent = 10 * exponent + (buf[i] - '0');
        if (exponent > 9999) return kRangeFault;
      }
      const double v = static_cast<double>(val[nfound]) *
                       std::pow(10.0, static_cast<double>(exp_sign * exponent));
      // A result too small for a float becomes zero without a fault, as with 1E-60.
      const float stored = static_cast<float>(v);
      if (!std::isfinite(stored)) return kRangeFault;
      val[nfound] = stored;
      // Counted here because restart clears digit, so neither the blank branch nor the check after
      // the loop counts it again.
      ++nfound;
      restart();  // i is at the blank or at the end of the record
    } else {
      return kSyntaxFault;
    }
  }
  if (digit) ++nfound;
  return 0;
}

void STRDIN(int u, int nchar, int& nfound, int ival[], int nmax, char buf[], int& ifault) {
  if (!check_and_read(u, nchar, nfound, ival, nmax, buf, ifault)) return;
  ifault = scan_free_integers(buf, nchar, nfound, ival);
}

void STRDRL(int u, int nchar, int& nfound, float val[], int nmax, char buf[], int& ifault) {
  if (!check_and_read(u, nchar, nfound, val, nmax, buf, ifault)) return;
  ifault = scan_free_reals(buf, nchar, nfound, val);
}

}  // namespace dorva
