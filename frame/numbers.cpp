// Number texts: the cell rule for reals, integer texts and the readers.
#include "frame/numbers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "frame/format.hpp"
#include "frame/messages.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

constexpr long long INTMAX = std::numeric_limits<int>::max();

// Character at 1-based position p, blank outside the text.
char at(const std::string& t, int p) {
  return (p >= 1 && p <= static_cast<int>(t.size())) ? t[static_cast<std::size_t>(p - 1)] : ' ';
}

// Adds one unit at position n of a digit text, skipping the point; a carry
// past the first digit puts a "1" in front of the digits. False when the
// carry meets no digit at all.
bool carry_from(std::string& t, int& len, int n) {
  int p = n;
  while (p >= 1) {
    char& c = t[static_cast<std::size_t>(p - 1)];
    if (c == '.') {
      --p;
      continue;
    }
    if (c >= '0' && c <= '8') {
      ++c;
      return true;
    }
    if (c == '9') {
      c = '0';
      --p;
      continue;
    }
    break;  // the sign, or anything else: the carry leaves the digits
  }
  // Insert "1" before the first digit (after a minus sign).
  int first = (len >= 1 && t[0] == '-') ? 2 : 1;
  if (at(t, first) < '0' || at(t, first) > '9') {
    if (at(t, first) != '.') return false;
  }
  std::size_t size = t.size();
  t.insert(static_cast<std::size_t>(first - 1), 1, '1');
  ++len;
  if (t.size() > size && len <= static_cast<int>(size)) t.resize(size);
  return true;
}

// SQREUP's cut of a number text of L characters with its point at P: N
// characters kept (at most a cell's, and d decimals), the rounding digit
// at R; with d <= 0 the point goes too.
void cut_positions(int L, int P, int d, int& N, int& R) {
  if (d <= 0) {
    N = std::min({L, MAXCEL, P - 1});
    R = P + 1;
  } else {
    N = std::min({L, MAXCEL, P + d});
    R = N + 1;
  }
}

void pointer_line(std::string_view text, char bad, int echo) {
  if (!echo) return;
  std::size_t first = text.find(bad);
  std::size_t lead = first == std::string_view::npos ? 0 : first;
  NULMSG(std::string(lead, ' ') + "^ Invalid character");
}

// The first `n` characters, blank-padded, left-justified.
std::string first_chars(std::string_view text, std::size_t n) {
  std::string w = blank_padded(text, n);
  LFTJST(w);
  return w;
}

// Length of the first word of a left-justified text (used length when it holds no blank).
int first_word(const std::string& w) {
  std::size_t b = w.find(' ');
  return b == std::string::npos ? LENSTR(w) : static_cast<int>(b);
}

}  // namespace

void SQREUP(std::string& t, int& len, int d) {
  if (len > static_cast<int>(t.size())) len = static_cast<int>(t.size());
  int L = len;
  std::size_t dot = t.substr(0, static_cast<std::size_t>(L)).find('.');
  int P = dot == std::string::npos ? 0 : static_cast<int>(dot) + 1;
  int M = P ? L - P : 0;
  int Pc = P ? P : L + 1;  // a text without a point ends before an implied one
  int N, R;
  cut_positions(L, Pc, d, N, R);
  if ((M == d && L <= MAXCEL) || N >= L) return;
  char rd = at(t, R);
  for (int p = N + 1; p <= L; ++p) t[static_cast<std::size_t>(p - 1)] = ' ';
  len = N;
  if (rd <= '4') return;
  if (!carry_from(t, len, N)) {
    list_write_unit(6, {std::string_view("Error in SQREUP: STRS="), std::string_view(t)});
    list_write_unit(6, {std::string_view("  DP="), d});
    list_write_unit(6, {std::string_view("  LEN="), len});
    list_write_unit(6, {std::string_view("  MAXDP="), M});
    list_write_unit(6, {std::string_view("  PERIOD="), P});
  }
}

namespace {

// x * 10^8 to the nearest integer (a tie to the even one) for 0 <= x < 1e8:
// the digits that "(F17.8)" writes, found from the float's own bits.
std::uint64_t times_1e8(float x) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, 4);
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  std::uint64_t mant = bits & 0x7fffff;
  if (biased != 0) mant |= 0x800000;
  const int shift = (biased != 0 ? biased : 1) - 150;  // x = mant * 2^shift
  if (shift >= 0) return (mant << shift) * 100000000ULL;
  const std::uint64_t num = mant * 100000000ULL;  // below 2^51
  const int s = -shift;
  if (s > 52) return 0;  // below one half
  const std::uint64_t q = num >> s, rest = num & ((1ULL << s) - 1), half = 1ULL << (s - 1);
  return q + (rest > half || (rest == half && (q & 1)) ? 1 : 0);
}

constexpr std::uint64_t P10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

constexpr int digits_of(std::uint64_t w) {
  int n = 1;
  while (w >= 10 && n < 20) {
    w /= 10;
    ++n;
  }
  return n;
}

// The usual cell of V (|x| * 10^8) with D decimals: when all D decimals fit
// the cell, SQREUP rounds at decimal D + 1 (a 5 or more rounds up). Its
// length, or 0 when the text does not fit (and the rule in full decides).
// The divisors are constants, one function for each D.
template <int D>
int usual_cell_of(std::uint64_t v, bool neg, char* out) {
  constexpr std::uint64_t cut = P10[8 - D];
  const std::uint64_t q = v / cut;
  const std::uint64_t kept = q + ((v - q * cut) / (cut / 10) >= 5 ? 1 : 0);
  const std::uint64_t whole = kept / P10[D];
  const int sign = neg ? 1 : 0;
  const int width = digits_of(whole);
  if (sign + digits_of(v / 100000000ULL) + 1 + D > MAXCEL || sign + width + 1 + D > MAXCEL) return 0;
  const int n = sign + width + 1 + D;
  char* c = out + n;
  std::uint64_t f = kept - whole * P10[D];
  for (int k = 0; k < D; ++k, f /= 10) *--c = char('0' + f % 10);
  *--c = '.';
  std::uint64_t w = whole;
  for (int k = 0; k < width; ++k, w /= 10) *--c = char('0' + w % 10);
  if (neg) *--c = '-';
  return n;
}

int usual_cell(std::uint64_t v, bool neg, int d, char* out) {
  switch (d) {
    case 1: return usual_cell_of<1>(v, neg, out);
    case 2: return usual_cell_of<2>(v, neg, out);
    case 3: return usual_cell_of<3>(v, neg, out);
    case 4: return usual_cell_of<4>(v, neg, out);
    case 5: return usual_cell_of<5>(v, neg, out);
    case 6: return usual_cell_of<6>(v, neg, out);
    case 7: return usual_cell_of<7>(v, neg, out);
  }
  return 0;
}

// The fixed-point cell text of x (|x| below 1e8): the "(F17.8)" text,
// left-justified, cut and rounded as SQREUP does with d decimals. Its
// length, or -1 when a carry leaves more than a cell holds and the
// exponent form is to be written instead.
int fixed_cell(float x, int d, char* out) {
  bool neg = std::signbit(x);
  const std::uint64_t v = times_1e8(neg ? -x : x);
  // A value that rounds to all zeros is written without its sign.
  if (v == 0) neg = false;
  if (d >= 1 && d <= 7) {
    const int n = usual_cell(v, neg, d, out);
    if (n > 0) return n;
  }
  char t[24];
  int L = 0;
  if (neg) t[L++] = '-';
  char digits[12];
  int k = 0;
  for (std::uint64_t ip = v / 100000000ULL; k == 0 || ip != 0; ip /= 10) digits[k++] = char('0' + ip % 10);
  while (k > 0) t[L++] = digits[--k];
  const int P = L + 1;  // 1-based position of the point
  t[L++] = '.';
  std::uint64_t fp = v % 100000000ULL;
  for (int i = 7; i >= 0; --i, fp /= 10) t[L + i] = char('0' + fp % 10);
  L += 8;
  // SQREUP: N characters kept, rounding digit at R (a point rounds down).
  int N, R;
  cut_positions(L, P, d, N, R);
  int n = L;
  if (!((L - P == d && L <= MAXCEL) || N >= L)) {
    const char rd = t[R - 1];
    n = N;
    if (rd > '4') {
      int p = n;
      while (p >= 1 && (t[p - 1] == '.' || t[p - 1] == '9')) {
        if (t[p - 1] == '9') t[p - 1] = '0';
        --p;
      }
      if (p >= 1 && t[p - 1] >= '0' && t[p - 1] <= '8') {
        ++t[p - 1];
      } else {
        // The carry passed the first digit: a "1" in front of the digits.
        const int first = neg ? 1 : 0;
        for (int q = n; q > first; --q) t[q] = t[q - 1];
        t[first] = '1';
        ++n;
      }
    }
  }
  if (n > MAXCEL) {
    // A carry gave one character more than a cell holds; the characters
    // beyond the cell are zeros or the point, so cutting keeps the value.
    bool only_zeros = true, point_inside = t[MAXCEL] == '.';
    for (int p = 0; p < MAXCEL; ++p) point_inside = point_inside || t[p] == '.';
    for (int p = MAXCEL; p < n; ++p) only_zeros = only_zeros && (t[p] == '0' || t[p] == '.');
    if (!only_zeros || !point_inside) return -1;
    n = MAXCEL;
    if (t[n - 1] == '.' && d == 0) --n;
  }
  std::memcpy(out, t, static_cast<std::size_t>(n));
  return n;
}

}  // namespace

int cell_text(float x, int d, char out[MAXCEL]) {
  if (std::isnan(x) || std::isinf(x)) {
    const std::string_view s = std::isnan(x) ? "NaN" : (x < 0 ? "-Inf" : "Inf");
    std::memcpy(out, s.data(), s.size());
    return static_cast<int>(s.size());
  }
  const bool expo = (x > 0.0f && x < 1e-6f && d > 5) || (x > -1e-5f && x < 0.0f && d > 4) ||
                    x >= 1e8f || x <= -1e7f;
  if (!expo) {
    char t[MAXCEL + 2];
    const int n = fixed_cell(x, d, t);
    if (n >= 0) {
      std::memcpy(out, t, static_cast<std::size_t>(n));
      return n;
    }
  }
  const std::string e = blank_padded(fmt_exp(x, MAXCEL, 2), MAXCEL);
  std::memcpy(out, e.data(), MAXCEL);
  return MAXCEL;
}

void REATXT(float x, std::string& text, int& len, int d) {
  if (text.empty()) text.assign(MAXCEL, ' ');
  char cell[MAXCEL];
  const int n = cell_text(x, d, cell);
  text = blank_padded(std::string_view(cell, static_cast<std::size_t>(n)), text.size());
  len = std::min(n, static_cast<int>(text.size()));
}

void INTSTR(int n, std::string& text, int& len) {
  if (text.empty()) text.assign(5, ' ');
  std::string s = fmt_int(n, 5);
  int lead = static_cast<int>(s.find_first_not_of(' '));
  len = 5 - lead;
  text = blank_padded(s.substr(static_cast<std::size_t>(lead)), text.size());
}

void INTTXT(int n, std::string& text, int& len) {
  long long v = n;
  std::string s = std::to_string(v < 0 ? -v : v);
  if (v < 0) s.insert(s.begin(), '-');
  if (text.empty()) text.assign(s.size(), ' ');
  if (s.size() > text.size()) s = s.substr(s.size() - text.size());  // built from the right
  len = static_cast<int>(s.size());
  text = blank_padded(s, text.size());
}

void NUMCHK(std::string& t, int& len, int& kind, int& err) {
  len = LENSTR(t);
  if (len == 0) {
    err = 1;
    return;
  }
  LFTJST(t);
  len = LENSTR(t);
  int points = 0, minus = 0, plus = 0, ppos = 0, mpos = 0, spos = 0;
  for (int p = 1; p <= len; ++p) {
    char c = t[static_cast<std::size_t>(p - 1)];
    if (std::string_view("0123456789.-+").find(c) == std::string_view::npos) {
      err = 1;
      return;
    }
    if (c == '.') ++points, ppos = p;
    if (c == '-') ++minus, mpos = p;
    if (c == '+') ++plus, spos = p;
  }
  if (points > 1 || minus > 1 || plus > 1 || (minus && plus) || (minus && points && mpos > ppos) ||
      (plus && points && spos > ppos))
    err = 2;
  kind = points == 1 ? 2 : 1;
}

void RDREAL(std::string& t, int& len, float& value, int& err) {
  err = 0;
  int e = 0, kind = 0;
  NUMCHK(t, len, kind, e);
  if (e) {
    err = 1;
    return;
  }
  double v = 0;
  if (!parse_real_text(std::string_view(t).substr(0, static_cast<std::size_t>(len)), v)) {
    err = 1;  // a lone point or sign holds no number
    return;
  }
  value = static_cast<float>(v);
}

void STRINT(std::string& t, int& len, int& value, int& err) {
  float v = 0;
  RDREAL(t, len, v, err);
  if (err) return;
  if (!(std::fabs(v) < 2147483647.0f)) {
    err = 1;
    return;
  }
  value = static_cast<int>(v);
}

void TXTREA(std::string_view text, float& value, int& err, int echo) {
  err = 0;
  value = 0;
  std::string w = first_chars(text, 10);
  if (LENSTR(w) == 0) return;
  int n = first_word(w);
  // A word that runs on past the tenth character is refused, not cut.
  const std::size_t lead = text.find_first_not_of(' ');
  if (text.size() > 10 && lead < 10 && n == static_cast<int>(10 - lead) && text[10] != ' ') {
    err = 1;
    return;
  }
  int start = 0;
  float sign = 1;
  if (w[0] == '-') {
    start = 1;
    sign = -1;
  }
  long long acc = 0;
  int decimals = 0;
  bool point = false;
  for (int k = start; k < n; ++k) {
    char c = w[static_cast<std::size_t>(k)];
    if (c >= '0' && c <= '9') {
      acc = acc * 10 + (c - '0');
      if (point) ++decimals;
      if (acc > INTMAX) {  // more digits than an integer holds
        value = 0;
        err = 1;
        return;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      value = 0;
      err = 1;
      if (c != '.') pointer_line(text, c, echo);
      return;
    }
  }
  value = static_cast<float>(sign * static_cast<double>(acc) / std::pow(10.0, decimals));
}

void TXTINT(std::string_view text, int& value, int& err, int echo) {
  err = 0;
  value = 0;
  std::string w = first_chars(text, 10);
  int b = first_word(w);
  int L = LENSTR(w);
  if (L == 0) return;
  if (L > 1 && (w[static_cast<std::size_t>(L - 1)] == '+' || w[static_cast<std::size_t>(L - 1)] == '-')) {
    char s = w[static_cast<std::size_t>(L - 1)];
    w = blank_padded(std::string(1, s) + w.substr(0, static_cast<std::size_t>(L - 1)), 10);
  }
  int start = 0;
  bool neg = false;
  if (w[0] == '-' || w[0] == '+') {
    neg = w[0] == '-';
    start = 1;
    --b;
  }
  if (b <= 0) return;
  long long acc = 0;
  for (int k = start; k < start + b; ++k) {
    char c = w[static_cast<std::size_t>(k)];
    if (c < '0' || c > '9') {
      value = 0;
      err = 1;
      pointer_line(text, c, echo);
      return;
    }
    acc = acc * 10 + (c - '0');
    if (acc > INTMAX + (neg ? 1 : 0)) {
      value = 0;
      err = 1;
      return;
    }
  }
  value = static_cast<int>(neg ? -acc : acc);
}

int PRSINT(std::string_view text, int& err) {
  enum { lead, sign, digits, trail } state = lead;
  bool neg = false;
  long long acc = 0;
  int ndig = 0;
  for (int p = 1; p <= static_cast<int>(text.size()); ++p) {
    char c = text[static_cast<std::size_t>(p - 1)];
    bool digit = c >= '0' && c <= '9';
    bool ok = false;
    switch (state) {
      case lead:
        if (c == ' ') ok = true;
        else if (c == '+' || c == '-') ok = true, neg = c == '-', state = sign;
        else if (digit) ok = true, state = digits;
        break;
      case sign:
        if (digit) ok = true, state = digits;
        break;
      case digits:
        if (digit) ok = true;
        else if (c == ' ') ok = true, state = trail;
        break;
      case trail:
        ok = c == ' ';
        break;
    }
    if (ok && digit) {
      acc = acc * 10 + (c - '0');
      ++ndig;
      if (acc > INTMAX + (neg ? 1 : 0)) ok = false;  // the digit that overflows is reported
    }
    if (!ok) {
      err = p;
      return 0;
    }
  }
  if (ndig == 0) {
    err = -2;
    return 0;
  }
  err = 0;
  return static_cast<int>(neg ? -acc : acc);
}

float PRSREA(std::string_view text, int& err) {
  if (LENSTR(text) == 0) {
    err = -3;
    return 0;
  }
  std::size_t k = 0, n = text.size();
  while (k < n && text[k] == ' ') ++k;
  float sign = 1;
  if (k < n && (text[k] == '+' || text[k] == '-')) {
    if (text[k] == '-') sign = -1;
    ++k;
  }
  std::size_t i0 = k;
  while (k < n && text[k] >= '0' && text[k] <= '9') ++k;
  std::string_view ipart = text.substr(i0, k - i0);
  std::string_view fpart;
  bool point = false;
  if (k < n && text[k] == '.') {
    point = true;
    ++k;
    std::size_t f0 = k;
    while (k < n && text[k] >= '0' && text[k] <= '9') ++k;
    fpart = text.substr(f0, k - f0);
  }
  while (k < n && text[k] == ' ') ++k;
  if (k < n) {
    err = static_cast<int>(k) + 1;
    return 0;
  }
  if (ipart.empty() && fpart.empty()) {
    err = -1;
    return 0;
  }
  int e1 = 0, e2 = 0;
  int iv = ipart.empty() ? 0 : PRSINT(ipart, e1);
  // The fraction is combined digit by digit, so a long one cannot overflow.
  double fv = 0;
  for (std::size_t j = fpart.size(); j-- > 0;) fv = (fv + (fpart[j] - '0')) / 10.0;
  if (fpart.size() > 9) e2 = 0;
  if (e1 != 0 || e2 != 0) {
    err = -1;
    return 0;
  }
  (void)point;
  err = 0;
  return static_cast<float>(sign * (static_cast<double>(iv) + fv));
}

float PRSRE2(std::string_view text, int& err) { return PRSREA(text, err); }

void LINPRS(std::string_view line, std::vector<std::string>& words, int& nwords, std::vector<float>& values,
            int& nvalues) {
  words.assign(MAXITM, std::string(6, ' '));
  values.assign(MAXITM, 0.0f);
  nwords = 0;
  nvalues = 0;
  std::string w = first_chars(line, 80);
  int k = 0;
  while (LENSTR(w) > 0 && k < MAXITM) {
    std::string item = w.substr(0, static_cast<std::size_t>(first_word(w)));
    bool neg = false;
    std::string sign;
    std::string body = item;
    if (item.size() > 1 && (item[0] == '+' || item[0] == '-')) {
      neg = item[0] == '-';
      sign = item.substr(0, 1);
      body = item.substr(1);
    }
    int points = 0;
    bool number = !body.empty();
    for (char c : body) {
      if (c == '.') ++points;
      else if (c < '0' || c > '9') number = false;
    }
    if (points > 1 || body == ".") number = false;
    if (number) {
      // Digits accumulate in double precision: a long digit string cannot overflow.
      double acc = 0;
      int after = 0;
      bool seen_point = false;
      for (char c : body) {
        if (c == '.') {
          seen_point = true;
          continue;
        }
        acc = acc * 10 + (c - '0');
        if (seen_point) ++after;
      }
      double v = (neg ? -acc : acc) / std::pow(10.0, after);
      values[static_cast<std::size_t>(k)] = static_cast<float>(v);
      ++nvalues;
    } else {
      words[static_cast<std::size_t>(k)] = blank_padded(sign + body, 6);
      ++nwords;
    }
    ++k;
    CHPWRD(w);
  }
}

void FNDEXP(std::string_view text, int& pos, int& err) {
  int count = 0;
  for (int p = 1; p <= static_cast<int>(text.size()); ++p) {
    char c = text[static_cast<std::size_t>(p - 1)];
    if (c == 'E' || c == 'e') {
      pos = p;
      ++count;
    }
  }
  if (count > 1) err = 1;
}

void CUTDEC(std::string& t, int& len, int n) {
  std::size_t dot = t.substr(0, static_cast<std::size_t>(std::max(len, 0))).find('.');
  if (dot == std::string::npos) return;
  int P = static_cast<int>(dot) + 1;
  if (len - P <= n) return;
  for (int p = P + n + 1; p <= len; ++p) t[static_cast<std::size_t>(p - 1)] = ' ';
  len = P + n;
}

void CUTSIG(std::string& t, int& len) {
  std::size_t dot = t.substr(0, static_cast<std::size_t>(std::max(len, 0))).find('.');
  if (dot == std::string::npos) return;
  int P = static_cast<int>(dot) + 1;
  int keep = len;
  for (int p = P + 1; p <= len; ++p) {
    if (t[static_cast<std::size_t>(p - 1)] != '0') {
      keep = std::min(len, p + 2);
      break;
    }
  }
  for (int p = keep + 1; p <= len; ++p) t[static_cast<std::size_t>(p - 1)] = ' ';
  len = keep;
}

void TRZERO(std::string& t, int& len) {
  std::size_t dot = t.substr(0, static_cast<std::size_t>(std::max(len, 0))).find('.');
  if (dot == std::string::npos) return;
  int P = static_cast<int>(dot) + 1;
  while (len > P + 1 && t[static_cast<std::size_t>(len - 1)] == '0') {
    t[static_cast<std::size_t>(len - 1)] = ' ';
    --len;
  }
}

void RNDSTR(std::string& t, int& len, int pos) {
  if (pos < 1 || pos >= len) return;
  char next = at(t, pos + 1);
  if (next == '.') next = at(t, pos + 2);
  for (int p = pos + 1; p <= len; ++p) t[static_cast<std::size_t>(p - 1)] = ' ';
  len = pos;
  if (next > '4' && next <= '9') carry_from(t, len, pos);
}

void REAFMT(float x, std::string& text, int& len, int d) {
  BLANK2(text);
  float a = std::fabs(x);
  std::string s;
  if (a <= 1e-10f) {
    s = fmt_fixed(x, 9, 7);
    len = 9;
    text = blank_padded(s, std::max<std::size_t>(text.size(), 9));
    CUTDEC(text, len, d < 0 ? 1 : d);
  } else if (a >= 1e-5f && a <= 1e6f) {
    s = fmt_fixed(x, 14, 7);
    text = blank_padded(s, std::max<std::size_t>(text.size(), 14));
    len = 14;
    LJSTLN(text, len);
    if (d >= 0) CUTDEC(text, len, d); else CUTSIG(text, len);
  } else {
    s = fmt_exp(x, 10, 4);
    text = blank_padded(s, std::max<std::size_t>(text.size(), 10));
    len = 10;
  }
}

}  // namespace dorva
