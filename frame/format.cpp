// Edit-descriptor interpreter: parses a format text into a tree of items and
// walks it over the value list, with format reversion when the list outlasts
// the format. Output rules follow the classic record run time: fields are
// right-justified, too-wide values become asterisks, the leading zero of F
// and E is dropped only when the field would be too narrow, and a value
// that rounds to all zeros is written without a minus sign.
#include "frame/format.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

#include "frame/units.hpp"

namespace dorva {

namespace {

enum class Kind { I, F, E, A, L, X, T, TL, TR, literal, slash, dollar, colon, group, ignore };

struct Item {
  Kind kind = Kind::ignore;
  int rep = 1;
  int w = -1;  // -1: no width given
  int d = -1;
  int m = -1;
  std::string lit;
  std::vector<Item> group;
};

Item item_of(Kind k) {
  Item it;
  it.kind = k;
  return it;
}

struct Parsed {
  std::vector<Item> items;
  bool ok = true;
};

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  Parsed parse() {
    Parsed p;
    skip();
    if (pos_ < s_.size() && s_[pos_] == '(') {
      ++pos_;
      p.ok = list(p.items, true);
    } else {
      // A format without its parentheses is accepted as the list itself.
      p.ok = list(p.items, false);
    }
    return p;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;

  void skip() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  bool at_digit() const { return pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])); }
  int number() {
    long v = 0;
    while (at_digit()) {
      v = v * 10 + (s_[pos_++] - '0');
      if (v > 100000) v = 100000;
      skip();
    }
    return static_cast<int>(v);
  }
  char up() const { return static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_]))); }

  bool list(std::vector<Item>& out, bool closing) {
    for (;;) {
      skip();
      if (pos_ >= s_.size()) return !closing;
      char c = s_[pos_];
      if (c == ')') {
        ++pos_;
        return closing;
      }
      if (c == ',') {
        ++pos_;
        continue;
      }
      if (c == '/') {
        ++pos_;
        out.push_back(item_of(Kind::slash));
        continue;
      }
      if (c == '$' || c == '\\') {
        ++pos_;
        out.push_back(item_of(Kind::dollar));
        continue;
      }
      if (c == ':') {
        ++pos_;
        out.push_back(item_of(Kind::colon));
        continue;
      }
      if (c == '\'' || c == '"') {
        Item it = item_of(Kind::literal);
        if (!quoted(it.lit)) return false;
        out.push_back(std::move(it));
        continue;
      }
      int rep = -1;
      bool neg = false;
      if (c == '-' || c == '+') {
        neg = c == '-';
        ++pos_;
        skip();
      }
      if (at_digit()) rep = number();
      if (neg) rep = -rep;
      skip();
      if (pos_ >= s_.size()) return false;
      c = s_[pos_];
      if (c == '(') {
        ++pos_;
        Item it = item_of(Kind::group);
        it.rep = rep < 0 ? 1 : rep;
        if (!list(it.group, true)) return false;
        out.push_back(std::move(it));
        continue;
      }
      char u = up();
      ++pos_;
      skip();
      Item it;
      switch (u) {
        case 'I':
          it.kind = Kind::I;
          break;
        case 'F':
          it.kind = Kind::F;
          break;
        case 'E':
        case 'D':
        case 'G':
          it.kind = Kind::E;
          if (u == 'G') it.kind = Kind::F;
          break;
        case 'A':
          it.kind = Kind::A;
          break;
        case 'L':
          it.kind = Kind::L;
          break;
        case 'X':
          it.kind = Kind::X;
          it.w = rep < 0 ? 1 : rep;
          out.push_back(it);
          continue;
        case 'H': {
          // nH: the next n characters are a literal.
          it.kind = Kind::literal;
          int n = rep < 0 ? 0 : rep;
          while (n-- > 0 && pos_ < s_.size()) it.lit.push_back(s_[pos_++]);
          out.push_back(std::move(it));
          continue;
        }
        case 'P':
          // Scale factor: accepted and ignored (no format of the system uses one).
          continue;
        case 'T': {
          it.kind = Kind::T;
          if (pos_ < s_.size() && (up() == 'L' || up() == 'R')) {
            it.kind = up() == 'L' ? Kind::TL : Kind::TR;
            ++pos_;
            skip();
          }
          it.w = number();
          out.push_back(it);
          continue;
        }
        case 'B':
        case 'S':
          // BN, BZ, S, SP, SS: blank and sign control, accepted and ignored.
          if (pos_ < s_.size() && (up() == 'N' || up() == 'Z' || up() == 'P' || up() == 'S')) ++pos_;
          continue;
        default:
          return false;
      }
      it.rep = rep < 0 ? 1 : rep;
      if (at_digit()) it.w = number();
      skip();
      if (pos_ < s_.size() && s_[pos_] == '.') {
        ++pos_;
        skip();
        int v = number();
        if (it.kind == Kind::I) it.m = v; else it.d = v;
      }
      skip();
      if (it.kind == Kind::E && pos_ < s_.size() && up() == 'E') {
        ++pos_;
        skip();
        it.m = number();  // exponent digits
      }
      if ((it.kind == Kind::F || it.kind == Kind::E) && it.d < 0) it.d = 0;
      out.push_back(std::move(it));
    }
  }

  bool quoted(std::string& out) {
    char q = s_[pos_++];
    for (;;) {
      if (pos_ >= s_.size()) return false;
      char c = s_[pos_++];
      if (c == q) {
        if (pos_ < s_.size() && s_[pos_] == q) {
          out.push_back(q);
          ++pos_;
          continue;
        }
        return true;
      }
      out.push_back(c);
    }
  }
};

// Longest record a format may build or scan; a format asking for more
// (huge repeat counts) ends there instead of exhausting memory or time.
constexpr int MAXRECLEN = 1 << 16;

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

std::string pad_left(const std::string& s, int w) {
  if (static_cast<int>(s.size()) >= w) return s;
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

}  // namespace

// ---- Field formatting --------------------------------------------------

std::string fmt_int(long long v, int w, int m) {
  std::string digits = std::to_string(v < 0 ? -static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
  if (m >= 0) {
    if (m == 0 && v == 0) digits.clear();
    while (static_cast<int>(digits.size()) < m) digits.insert(digits.begin(), '0');
  }
  std::string s = (v < 0 ? "-" : "") + digits;
  if (w <= 0) return s;
  if (static_cast<int>(s.size()) > w) return stars(w);
  return pad_left(s, w);
}

std::string fmt_fixed(double x, int w, int d) {
  if (std::isnan(x)) return w > 0 && w < 3 ? stars(w) : pad_left("NaN", w);
  if (std::isinf(x)) {
    std::string s = x < 0 ? "-Inf" : "Inf";
    if (w > 0 && static_cast<int>(s.size()) > w) return stars(w);
    return pad_left(s, w);
  }
  bool sign = std::signbit(x);
  if (sign) x = -x;
  if (d < 0) d = 0;
  char buf[720];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d > 300 ? 300 : d);
  if (res.ec != std::errc()) return stars(w);
  std::string b(buf, res.ptr);
  if (d == 0) b += '.';  // the point is always written
  // A value that rounds to all zeros carries no sign.
  if (sign && b.find_first_not_of("0.") == std::string::npos) sign = false;
  std::string s = (sign ? "-" : "") + b;
  if (w <= 0) return s;
  if (static_cast<int>(s.size()) > w) {
    // Drop the optional leading zero before the point, and only then.
    std::size_t z = sign ? 1 : 0;
    // A field left without any digit (F1.0 of zero gives ".") is not a number.
    if (s.size() > z + 2 && s[z] == '0' && s[z + 1] == '.' && static_cast<int>(s.size()) - 1 == w)
      s.erase(z, 1);
    else
      return stars(w);
  }
  return pad_left(s, w);
}

std::string fmt_exp(double x, int w, int d, int e) {
  if (std::isnan(x) || std::isinf(x)) return fmt_fixed(x, w, d);
  bool sign = std::signbit(x);
  if (sign) x = -x;
  if (d < 0) d = 0;
  int expo = 0;
  std::string mant;
  if (x == 0.0) {
    mant = std::string(static_cast<std::size_t>(d), '0');
    sign = false;
  } else if (d == 0) {
    // No significant digits: the exponent still tells the magnitude.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0e", x);
    expo = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  } else {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*e", d - 1 > 300 ? 300 : d - 1, x);
    std::string b(buf);
    std::size_t epos = b.find('e');
    expo = std::atoi(b.c_str() + epos + 1) + 1;
    for (std::size_t k = 0; k < epos; ++k)
      if (b[k] != '.') mant.push_back(b[k]);
  }
  int ed = e > 0 ? e : 2;
  std::string ex;
  int ae = expo < 0 ? -expo : expo;
  std::string ed_digits = std::to_string(ae);
  if (e > 0) {
    if (static_cast<int>(ed_digits.size()) > ed) return stars(w);
    ex = std::string("E") + (expo < 0 ? '-' : '+') + std::string(static_cast<std::size_t>(ed) - ed_digits.size(), '0') + ed_digits;
  } else if (ae <= 99) {
    ex = std::string("E") + (expo < 0 ? '-' : '+') + (ae < 10 ? "0" : "") + ed_digits;
  } else if (ae <= 999) {
    ex = std::string(1, expo < 0 ? '-' : '+') + ed_digits;  // three exponent digits replace the E
  } else {
    return stars(w);
  }
  std::string body = "." + mant + ex;
  std::string s = (sign ? "-" : "") + std::string("0") + body;
  if (w <= 0) return s;
  if (static_cast<int>(s.size()) > w) {
    s = (sign ? "-" : "") + body;
    if (static_cast<int>(s.size()) > w) return stars(w);
  }
  return pad_left(s, w);
}

namespace {

// ---- Output engine -----------------------------------------------------

struct Writer {
  const std::vector<FmtValue>& values;
  std::size_t next = 0;
  std::vector<std::string> records;
  std::string rec;
  int pos = 0;  // column where the next field goes (0-based)
  bool dollar = false;
  bool stopped = false;
  bool consumed_in_pass = false;

  explicit Writer(const std::vector<FmtValue>& v) : values(v) {}

  void put(const std::string& s) {
    if (static_cast<int>(rec.size()) < pos) rec.resize(static_cast<std::size_t>(pos), ' ');
    for (std::size_t k = 0; k < s.size(); ++k) {
      std::size_t at = static_cast<std::size_t>(pos) + k;
      if (at < rec.size()) rec[at] = s[k]; else rec.push_back(s[k]);
    }
    pos += static_cast<int>(s.size());
  }
  void new_record() {
    records.push_back(rec);
    rec.clear();
    pos = 0;
  }

  std::string field(const Item& it, const FmtValue& v) {
    switch (it.kind) {
      case Kind::I: {
        auto p = std::get_if<int>(&v);
        if (!p) return stars(it.w > 0 ? it.w : 1);  // not an integer: the field is refused
        return fmt_int(*p, it.w, it.m);
      }
      case Kind::F:
      case Kind::E: {
        double x;
        if (auto f = std::get_if<float>(&v)) x = *f;
        else if (auto dd = std::get_if<double>(&v)) x = *dd;
        else return stars(it.w > 0 ? it.w : 1);
        return it.kind == Kind::F ? fmt_fixed(x, it.w, it.d) : fmt_exp(x, it.w, it.d, it.m);
      }
      case Kind::A: {
        std::string s;
        if (auto t = std::get_if<std::string_view>(&v)) s = std::string(*t);
        else if (auto p = std::get_if<int>(&v)) s = std::string(1, static_cast<char>(*p));
        else s = "*";
        if (it.w < 0) return s;
        if (static_cast<int>(s.size()) >= it.w) return s.substr(0, static_cast<std::size_t>(it.w));
        return pad_left(s, it.w);
      }
      case Kind::L: {
        bool t = false;
        if (auto p = std::get_if<int>(&v)) t = *p != 0;
        return pad_left(t ? "T" : "F", it.w > 0 ? it.w : 1);
      }
      default:
        return {};
    }
  }

  // Walks a list; false once output has ended (no value for a data item).
  bool run(const std::vector<Item>& list) {
    for (const Item& it : list) {
      if (pos > MAXRECLEN || static_cast<int>(rec.size()) > MAXRECLEN || records.size() > MAXRECLEN) return false;
      switch (it.kind) {
        case Kind::group:
          for (int r = 0; r < it.rep; ++r)
            if (!run(it.group)) return false;
          break;
        case Kind::literal:
          put(it.lit);
          break;
        case Kind::X:
          pos += it.w;
          break;
        case Kind::T:
          pos = it.w > 0 ? it.w - 1 : 0;
          break;
        case Kind::TL:
          pos = pos - it.w < 0 ? 0 : pos - it.w;
          break;
        case Kind::TR:
          pos += it.w;
          break;
        case Kind::slash:
          new_record();
          break;
        case Kind::dollar:
          dollar = true;
          break;
        case Kind::colon:
          if (next >= values.size()) return false;
          break;
        case Kind::I:
        case Kind::F:
        case Kind::E:
        case Kind::A:
        case Kind::L:
          for (int r = 0; r < it.rep; ++r) {
            if (next >= values.size()) return false;
            put(field(it, values[next++]));
            consumed_in_pass = true;
          }
          break;
        case Kind::ignore:
          break;
      }
    }
    return true;
  }
};

bool has_data(const std::vector<Item>& list) {
  for (const Item& it : list) {
    if (it.kind == Kind::group ? has_data(it.group)
                               : (it.kind == Kind::I || it.kind == Kind::F || it.kind == Kind::E ||
                                  it.kind == Kind::A || it.kind == Kind::L))
      return true;
  }
  return false;
}

// Where format reversion restarts: the last top-level group (with its
// repeat count), or the whole format when it has none.
std::vector<Item> reversion_tail(const std::vector<Item>& items) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < items.size(); ++k)
    if (items[k].kind == Kind::group) start = k;
  if (start == 0 && (items.empty() || items[0].kind != Kind::group)) return items;
  return std::vector<Item>(items.begin() + static_cast<long>(start), items.end());
}

struct WriteResult {
  std::vector<std::string> records;
  bool dollar = false;
  bool bad = false;
};

WriteResult write_all(std::string_view format, const std::vector<FmtValue>& values) {
  WriteResult res;
  Parsed p = Parser(format).parse();
  if (!p.ok) {
    res.bad = true;  // a malformed format writes nothing
    return res;
  }
  Writer w(values);
  bool more = w.run(p.items);
  if (more && w.next < values.size() && has_data(p.items)) {
    std::vector<Item> tail = reversion_tail(p.items);
    while (more && w.next < values.size()) {
      w.new_record();
      w.consumed_in_pass = false;
      more = w.run(tail);
      if (!w.consumed_in_pass) break;
    }
  }
  w.records.push_back(w.rec);
  res.records = std::move(w.records);
  res.dollar = w.dollar;
  return res;
}

}  // namespace

std::vector<std::string> fmt_write(std::string_view format, const std::vector<FmtValue>& values) {
  return write_all(format, values).records;
}

int fmt_write_unit(int unit, std::string_view format, const std::vector<FmtValue>& values) {
  WriteResult r = write_all(format, values);
  if (r.bad) return IOERR_FORMAT;
  for (std::size_t k = 0; k < r.records.size(); ++k) {
    bool last = k + 1 == r.records.size();
    int rc = (last && r.dollar) ? unit_write_partial(unit, r.records[k]) : unit_write_record(unit, r.records[k]);
    if (rc) return rc;
  }
  return 0;
}

// ---- Input -------------------------------------------------------------

namespace {

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// Integer text with an optional sign; false when malformed or out of range.
bool parse_int_text(std::string_view s, int& out) {
  bool neg = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  if (!all_digits(s)) return false;
  long long v = 0;
  for (char c : s) {
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) return false;
  }
  if (neg) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
  out = static_cast<int>(v);
  return true;
}

// Real text: [sign] digits [. digits] [exponent], the exponent letter E, D
// or Q, or a bare sign ("1-2" is 0.01). With implied > 0 and no point, the
// last `implied` digits are decimals.
namespace {

// The real text in the form strtod reads ("1-2" becomes "1e-2", implied
// decimals get their point); false when malformed.
bool normalise_real(std::string_view s, int implied, std::string& norm) {
  std::size_t k = 0;
  norm.clear();
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) norm.push_back(s[k++]);
  std::string mant;
  bool point = false;
  int digits = 0;
  while (k < s.size() && (std::isdigit(static_cast<unsigned char>(s[k])) || (s[k] == '.' && !point))) {
    if (s[k] == '.') point = true; else ++digits;
    mant.push_back(s[k++]);
  }
  if (digits == 0) return false;
  if (!point && implied > 0) {
    while (static_cast<int>(mant.size()) <= implied) mant.insert(mant.begin(), '0');
    mant.insert(mant.size() - static_cast<std::size_t>(implied), ".");
  }
  norm += mant;
  if (k < s.size()) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[k])));
    if (c == 'E' || c == 'D' || c == 'Q') ++k;
    else if (c != '+' && c != '-') return false;
    std::string ex;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ex.push_back(s[k++]);
    std::string_view rest = s.substr(k);
    if (!all_digits(rest) || rest.size() > 6) return false;
    norm += "e" + ex + std::string(rest);
  }
  return true;
}

// Powers of ten that single and double precision hold exactly.
constexpr float POW10F[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr double POW10D[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common form of a number text, "[sign]digits[.digits][E[sign]digits]"
// with a point or no implied decimals, read without copying. A short
// decimal (its digits an exact integer m, its point k places from the end,
// 10^k exact) is m / 10^k: one correctly rounded division, the same value
// as from_chars gives; other texts of that form go to from_chars. False
// (nothing stored) for anything else, and for values out of range: the
// general reader then decides, with the same rounding.
template <class T>
bool fast_number_at(const char* p, const char* e, T& out, const char*& end, int implied = 0) {
  if (p == e) return false;
  const char* start = p;
  bool neg = false;
  if (*p == '+') start = ++p;
  else if (*p == '-') neg = true, ++p;
  // The digits as one integer m (exact while there are at most 18 of
  // them), the point frac digits from their end.
  const char* digits = p;
  std::uint64_t m = 0;
  unsigned d = 0;
  while (p < e && (d = static_cast<unsigned char>(*p) - '0') <= 9) {
    m = m * 10 + d;
    ++p;
  }
  const bool point = p < e && *p == '.';
  int frac = 0;
  if (point) {
    const char* f = ++p;
    while (p < e && (d = static_cast<unsigned char>(*p) - '0') <= 9) {
      m = m * 10 + d;
      ++p;
    }
    frac = static_cast<int>(p - f);
  }
  const std::size_t ndig = static_cast<std::size_t>(p - digits) - (point ? 1 : 0);
  if (ndig == 0) return false;
  if constexpr (std::is_integral_v<T>) {
    if (point) return false;
    end = p;
    if (ndig <= 9) {  // no overflow possible
      const auto v = static_cast<long long>(m);
      out = static_cast<T>(neg ? -v : v);
      return true;
    }
  } else {
    if (!point && implied > 0) return false;
    if (p < e && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p < e && (*p == '+' || *p == '-')) ++p;
      const char* ed = p;
      while (p < e && *p >= '0' && *p <= '9') ++p;
      if (p == ed || p - ed > 6) return false;
    } else if (ndig <= 18) {
      constexpr bool single = std::is_same_v<T, float>;
      constexpr std::uint64_t exact = single ? (1u << 24) : (1ull << 53);
      constexpr int maxk = single ? 10 : 22;
      if (m <= exact && frac <= maxk) {
        T v = single ? static_cast<T>(m) / POW10F[frac] : static_cast<T>(m) / static_cast<T>(POW10D[frac]);
        out = neg ? -v : v;
        end = p;
        return true;
      }
    }
    end = p;
  }
  T v{};
  const auto r = std::from_chars(start, end, v);
  if (r.ec != std::errc() || r.ptr != end) return false;
  out = v;
  return true;
}

template <class T>
bool fast_number(std::string_view s, T& out, int implied = 0) {
  const char* end = nullptr;
  T v{};
  if (!fast_number_at(s.data(), s.data() + s.size(), v, end, implied) || end != s.data() + s.size())
    return false;
  out = v;
  return true;
}

}  // namespace

bool parse_real_text(std::string_view s, double& out, int implied) {
  if (fast_number(s, out, implied)) return true;
  std::string norm;
  if (!normalise_real(s, implied, norm)) return false;
  char* end = nullptr;
  out = std::strtod(norm.c_str(), &end);
  return end && *end == '\0';
}

// A real text read straight to single precision: correctly rounded (a
// detour through double could round twice).
bool parse_real_text(std::string_view s, float& out, int implied) {
  if (fast_number(s, out, implied)) return true;
  std::string norm;
  if (!normalise_real(s, implied, norm)) return false;
  char* end = nullptr;
  out = std::strtof(norm.c_str(), &end);
  return end && *end == '\0';
}

namespace {

std::string remove_blanks(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c != ' ' && c != '\t') r.push_back(c);
  return r;
}

struct Reader {
  const std::vector<FmtTarget>& targets;
  std::function<int(std::string&)> fetch;
  std::size_t next = 0;
  std::string rec;
  int pos = 0;
  int status = 0;
  bool consumed_in_pass = false;

  Reader(const std::vector<FmtTarget>& t, std::function<int(std::string&)> f) : targets(t), fetch(std::move(f)) {}

  bool next_record() {
    int rc = fetch(rec);
    pos = 0;
    if (rc) {
      status = rc;
      return false;
    }
    return true;
  }
  std::string take(int w) {
    std::string s;
    for (int k = 0; k < w; ++k) {
      std::size_t at = static_cast<std::size_t>(pos + k);
      s.push_back(at < rec.size() ? rec[at] : ' ');
    }
    pos += w;
    return s;
  }

  bool store(const Item& it, const FmtTarget& t) {
    if (it.kind == Kind::A) {
      auto sp = std::get_if<std::string*>(&t);
      if (!sp) return false;
      std::string& dst = **sp;
      int len = static_cast<int>(dst.size());
      if (it.w < 0) {
        if (len > 0) {
          dst = take(len);
        } else {
          dst = pos < static_cast<int>(rec.size()) ? rec.substr(static_cast<std::size_t>(pos)) : std::string();
          pos = static_cast<int>(rec.size());
        }
        return true;
      }
      std::string f = take(it.w);
      if (len == 0) dst = f;
      else if (it.w >= len) dst = f.substr(static_cast<std::size_t>(it.w - len));
      else dst = f + std::string(static_cast<std::size_t>(len - it.w), ' ');
      return true;
    }
    int w = it.w < 0 ? 0 : it.w;
    // The field as it stands in the record; blanks in it do not count.
    std::string_view fv;
    if (static_cast<std::size_t>(pos) < rec.size())
      fv = std::string_view(rec).substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(w));
    pos += w;
    while (!fv.empty() && (fv.front() == ' ' || fv.front() == '\t')) fv.remove_prefix(1);
    while (!fv.empty() && (fv.back() == ' ' || fv.back() == '\t')) fv.remove_suffix(1);
    std::string inner;
    if (fv.find_first_of(" \t") != std::string_view::npos) {
      inner = remove_blanks(fv);
      fv = inner;
    }
    std::string_view f = fv;
    if (it.kind == Kind::I) {
      int v = 0;
      if (!f.empty() && !fast_number(f, v) && !parse_int_text(f, v)) return false;
      if (auto p = std::get_if<int*>(&t)) **p = v;
      else if (auto fp = std::get_if<float*>(&t)) **fp = static_cast<float>(v);
      else if (auto dp = std::get_if<double*>(&t)) **dp = v;
      else return false;
      return true;
    }
    if (it.kind == Kind::F || it.kind == Kind::E) {
      if (auto fp = std::get_if<float*>(&t)) {
        float x = 0;
        if (!f.empty() && !parse_real_text(f, x, it.d)) return false;
        **fp = x;
        return true;
      }
      double v = 0;
      if (!f.empty() && !parse_real_text(f, v, it.d)) return false;
      if (auto dp = std::get_if<double*>(&t)) **dp = v;
      else if (auto p = std::get_if<int*>(&t)) **p = static_cast<int>(v);
      else return false;
      return true;
    }
    if (it.kind == Kind::L) {
      std::size_t k = f.find_first_not_of('.');
      bool v = k != std::string_view::npos && (std::toupper(static_cast<unsigned char>(f[k])) == 'T');
      if (auto p = std::get_if<int*>(&t)) **p = v ? 1 : 0;
      return true;
    }
    return false;
  }

  bool run(const std::vector<Item>& list) {
    for (const Item& it : list) {
      if (pos > MAXRECLEN) return false;
      switch (it.kind) {
        case Kind::group:
          for (int r = 0; r < it.rep; ++r)
            if (!run(it.group)) return false;
          break;
        case Kind::literal:
          pos += static_cast<int>(it.lit.size());
          break;
        case Kind::X:
        case Kind::TR:
          pos += it.w;
          break;
        case Kind::T:
          pos = it.w > 0 ? it.w - 1 : 0;
          break;
        case Kind::TL:
          pos = pos - it.w < 0 ? 0 : pos - it.w;
          break;
        case Kind::slash:
          if (!next_record()) return false;
          break;
        case Kind::colon:
          if (next >= targets.size()) return false;
          break;
        case Kind::I:
        case Kind::F:
        case Kind::E:
        case Kind::A:
        case Kind::L:
          for (int r = 0; r < it.rep; ++r) {
            if (next >= targets.size()) return false;
            if (!store(it, targets[next++])) {
              status = IOERR_FORMAT;
              return false;
            }
            consumed_in_pass = true;
          }
          break;
        default:
          break;
      }
    }
    return true;
  }
};

int read_parsed(const Parsed& p, const std::vector<FmtTarget>& targets,
                std::function<int(std::string&)> fetch) {
  if (!p.ok) return IOERR_FORMAT;
  Reader r(targets, std::move(fetch));
  if (!r.next_record()) return r.status;
  bool more = r.run(p.items);
  if (more && r.next < targets.size() && has_data(p.items)) {
    std::vector<Item> tail = reversion_tail(p.items);
    while (more && r.next < targets.size()) {
      if (!r.next_record()) return r.status;
      r.consumed_in_pass = false;
      more = r.run(tail);
      if (!r.consumed_in_pass) break;
    }
  }
  return r.status;
}

int read_all(std::string_view format, const std::vector<FmtTarget>& targets,
             std::function<int(std::string&)> fetch) {
  return read_parsed(Parser(format).parse(), targets, std::move(fetch));
}

}  // namespace

struct FormatProgram::Impl {
  Parsed parsed;
};

FormatProgram::FormatProgram(std::string_view format)
    : impl_(std::make_unique<Impl>(Impl{Parser(format).parse()})) {}
FormatProgram::~FormatProgram() = default;
FormatProgram::FormatProgram(FormatProgram&&) noexcept = default;
FormatProgram& FormatProgram::operator=(FormatProgram&&) noexcept = default;
bool FormatProgram::ok() const { return impl_->parsed.ok; }

int fmt_read(const FormatProgram& format, const std::vector<std::string>& records,
             const std::vector<FmtTarget>& targets) {
  std::size_t k = 0;
  return read_parsed(format.impl_->parsed, targets, [&](std::string& rec) {
    if (k >= records.size()) return IOEND;
    rec = records[k++];
    return 0;
  });
}

int fmt_read(std::string_view format, const std::vector<std::string>& records,
             const std::vector<FmtTarget>& targets) {
  std::size_t k = 0;
  return read_all(format, targets, [&](std::string& rec) {
    if (k >= records.size()) return IOEND;
    rec = records[k++];
    return 0;
  });
}

int fmt_read_unit(int unit, std::string_view format, const std::vector<FmtTarget>& targets) {
  return read_all(format, targets, [unit](std::string& rec) { return unit_read_record(unit, rec); });
}

// ---- List-directed -----------------------------------------------------

std::string list_real(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
  if (x == 0) return "0.";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9G", x);
  std::string s(buf);
  std::size_t e = s.find('E');
  std::string mant = s.substr(0, e), ex = e == std::string::npos ? "" : s.substr(e);
  if (mant.find('.') == std::string::npos) mant += ".";
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  return mant + ex;
}

namespace {

std::string list_real_float(float x) {
  // A single-precision value shows the digits that identify it.
  if (std::isnan(x) || std::isinf(x) || x == 0) return list_real(x);
  char buf[64];
  for (int prec = 6; prec <= 9; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*G", prec, static_cast<double>(x));
    if (std::strtof(buf, nullptr) == x) break;
  }
  std::string s(buf);
  std::size_t e = s.find('E');
  std::string mant = s.substr(0, e), ex = e == std::string::npos ? "" : s.substr(e);
  if (mant.find('.') == std::string::npos) mant += ".";
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  return mant + ex;
}

}  // namespace

std::string list_write(const std::vector<FmtValue>& values) {
  std::string rec;
  for (const FmtValue& v : values) {
    if (auto t = std::get_if<std::string_view>(&v)) {
      if (rec.empty()) rec.push_back(' ');
      rec.append(*t);
    } else if (auto p = std::get_if<int>(&v)) {
      rec += " " + std::to_string(*p);
    } else if (auto f = std::get_if<float>(&v)) {
      rec += " " + list_real_float(*f);
    } else if (auto d = std::get_if<double>(&v)) {
      rec += " " + list_real(*d);
    }
  }
  return rec;
}

int list_write_unit(int unit, const std::vector<FmtValue>& values) {
  return unit_write_record(unit, list_write(values));
}

namespace {

struct ListReader {
  std::function<int(std::string&)> fetch;
  std::string rec;
  std::size_t pos = 0;
  bool have = false;
  bool at_start = true;  // no value read yet in this record (a leading comma is a null)

  bool load() {
    int rc = fetch(rec);
    if (rc) return false;
    pos = 0;
    have = true;
    at_start = true;
    return true;
  }
};

bool is_sep(char c) { return c == ' ' || c == ',' || c == '/' || c == '\t'; }

int list_read_all(const std::vector<FmtTarget>& targets, std::function<int(std::string&)> fetch) {
  ListReader r;
  r.fetch = std::move(fetch);
  int rc = r.fetch(r.rec);
  if (rc) return rc;
  std::size_t ti = 0;
  int repeat_left = 0;
  std::string repeat_val;
  bool repeat_null = false;
  bool repeat_quoted = false;
  bool prev_comma = true;  // a comma at the very start gives a null value

  auto assign = [&](const std::string& tok, bool quoted, const FmtTarget& t) -> bool {
    if (auto sp = std::get_if<std::string*>(&t)) {
      std::string& dst = **sp;
      std::size_t len = dst.size();
      dst = tok;
      if (len > 0) {
        dst.resize(len, ' ');
      }
      return true;
    }
    if (quoted) return false;
    if (auto ip = std::get_if<int*>(&t)) {
      int v;
      if (!parse_int_text(tok, v)) return false;
      **ip = v;
      return true;
    }
    if (auto fp = std::get_if<float*>(&t)) {
      float x;
      if (!parse_real_text(tok, x, 0)) return false;
      **fp = x;
      return true;
    }
    double v;
    if (!parse_real_text(tok, v, 0)) return false;
    if (auto dp = std::get_if<double*>(&t)) **dp = v;
    return true;
  };

  while (ti < targets.size()) {
    if (repeat_left > 0) {
      --repeat_left;
      if (!repeat_null && !assign(repeat_val, repeat_quoted, targets[ti])) return IOERR_FORMAT;
      ++ti;
      continue;
    }
    // Skip blanks; the end of a record acts as a blank.
    while (r.pos < r.rec.size() && (r.rec[r.pos] == ' ' || r.rec[r.pos] == '\t')) ++r.pos;
    if (r.pos >= r.rec.size()) {
      rc = r.fetch(r.rec);
      if (rc) return rc;
      r.pos = 0;
      // The end of a record is a blank: a comma before it still counts, so
      // "1," followed by ",3" holds a null value between them.
      continue;
    }
    char c = r.rec[r.pos];
    if (c == '/') return 0;  // the rest of the list keeps its values
    if (c == ',') {
      ++r.pos;
      if (prev_comma) ++ti;  // two commas in a row: a null value
      prev_comma = true;
      continue;
    }
    // A repeat count "r*" stands before its value (which may be quoted);
    // "r*" followed by a separator or the end of the record is r nulls.
    int rep = 0;
    {
      std::size_t q = r.pos;
      while (q < r.rec.size() && r.rec[q] >= '0' && r.rec[q] <= '9') ++q;
      if (q > r.pos && q < r.rec.size() && r.rec[q] == '*') {
        if (!parse_int_text(std::string_view(r.rec).substr(r.pos, q - r.pos), rep) || rep <= 0)
          return IOERR_FORMAT;
        r.pos = q + 1;
        c = r.pos < r.rec.size() ? r.rec[r.pos] : ' ';
      }
    }
    std::string tok;
    bool quoted = false;
    if (rep > 0 && (r.pos >= r.rec.size() || is_sep(c))) {
      // r nulls: no value text.
    } else if (c == '\'' || c == '"') {
      quoted = true;
      char q = c;
      ++r.pos;
      for (;;) {
        if (r.pos >= r.rec.size()) {
          // A quoted text may go on in the next record.
          rc = r.fetch(r.rec);
          if (rc) return rc == IOEND ? IOEND : rc;
          r.pos = 0;
          continue;
        }
        char ch = r.rec[r.pos++];
        if (ch == q) {
          if (r.pos < r.rec.size() && r.rec[r.pos] == q) {
            tok.push_back(q);
            ++r.pos;
            continue;
          }
          break;
        }
        tok.push_back(ch);
      }
    } else {
      while (r.pos < r.rec.size() && !is_sep(r.rec[r.pos])) tok.push_back(r.rec[r.pos++]);
    }
    // The value ends at a separator: swallow blanks and at most one comma.
    while (r.pos < r.rec.size() && (r.rec[r.pos] == ' ' || r.rec[r.pos] == '\t')) ++r.pos;
    bool ate_comma = false;
    if (r.pos < r.rec.size() && r.rec[r.pos] == ',') {
      ++r.pos;
      ate_comma = true;
    }
    prev_comma = ate_comma;
    if (rep > 0) {
      repeat_val = tok;
      repeat_quoted = quoted;
      repeat_null = tok.empty() && !quoted;
      repeat_left = rep;
      continue;
    }
    if (!assign(tok, quoted, targets[ti])) return IOERR_FORMAT;
    ++ti;
  }
  return 0;
}

}  // namespace

namespace {

// One number as the first value of a record: the value up to the first
// separator, when it is a plain number (no repeat count, quote, null or
// slash) read without building tokens. False: the general reader decides.
bool list_read_one(std::string_view rec, const FmtTarget& target) {
  const char* p = rec.data();
  const char* e = p + rec.size();
  while (p < e && (*p == ' ' || *p == '\t')) ++p;
  const char* end = nullptr;
  auto take = [&](auto* dst) {
    std::remove_pointer_t<decltype(dst)> v{};
    if (!fast_number_at(p, e, v, end) || (end != e && !is_sep(*end))) return false;
    *dst = v;
    return true;
  };
  if (auto ip = std::get_if<int*>(&target)) return take(*ip);
  if (auto fp = std::get_if<float*>(&target)) return take(*fp);
  if (auto dp = std::get_if<double*>(&target)) return take(*dp);
  return false;
}

}  // namespace

int list_read(const std::vector<std::string>& records, const std::vector<FmtTarget>& targets) {
  if (targets.size() == 1 && !records.empty() && list_read_one(records[0], targets[0])) return 0;
  std::size_t k = 0;
  return list_read_all(targets, [&](std::string& rec) {
    if (k >= records.size()) return IOEND;
    rec = records[k++];
    return 0;
  });
}

int list_read_record(std::string_view record, const std::vector<FmtTarget>& targets) {
  if (targets.size() == 1 && list_read_one(record, targets[0])) return 0;
  bool given = false;
  return list_read_all(targets, [&](std::string& rec) {
    if (given) return IOEND;
    given = true;
    rec.assign(record);
    return 0;
  });
}

int list_read_unit(int unit, const std::vector<FmtTarget>& targets) {
  return list_read_all(targets, [unit](std::string& rec) { return unit_read_record(unit, rec); });
}

namespace {

// "00" "01" ... "99": two digits a step.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// The number of decimal digits of U (1 for 0); in 32 bits when it fits
// (a division by a constant is then a shorter multiplication).
template <class U>
int digit_count_of(U u) {
  int n = 1;
  for (; u >= 10000; u /= 10000) n += 4;
  return n + (u >= 10) + (u >= 100) + (u >= 1000);
}
int digit_count(unsigned long long u) {
  return u <= 0xffffffffu ? digit_count_of(static_cast<std::uint32_t>(u)) : digit_count_of(u);
}

// The digits of U written backwards ending before END, two a step; the
// first digit.
template <class U>
char* digits_of_before(char* end, U u) {
  char* p = end;
  while (u >= 100) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * (u % 100))], 2);
    u /= 100;
  }
  if (u >= 10) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[static_cast<std::size_t>(2 * u)], 2);
  } else {
    *--p = static_cast<char>('0' + u);
  }
  return p;
}
char* digits_before(char* end, unsigned long long u) {
  return u <= 0xffffffffu ? digits_of_before(end, static_cast<std::uint32_t>(u)) : digits_of_before(end, u);
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The eight decimal digits of U < 10^8 as characters in one word, the
// first digit in its lowest byte (the first in memory on this machine's
// byte order), and in ZEROS the number of leading zeros (at most 7: a lone
// 0 keeps its digit). The halves, quarters and digits are split in lanes of
// the word at once: each lane's product stays inside its lane.
std::uint64_t eight_digits(std::uint32_t u, int& zeros) {
  std::uint64_t x = u;
  const std::uint64_t hi = x / 10000;
  x = hi | ((x - hi * 10000) << 32);                            // two lanes of 0..9999
  std::uint64_t h = ((x * 10486) >> 20) & 0x0000007f0000007fULL;  // each / 100
  x = h | ((x - h * 100) << 16);                                // four lanes of 0..99
  h = ((x * 103) >> 10) & 0x000f000f000f000fULL;                 // each / 10
  x = h | ((x - h * 10) << 8);                                  // eight digits
  zeros = x == 0 ? 7 : std::min(std::countr_zero(x) / 8, 7);
  return x + 0x3030303030303030ULL;
}

// TEXT with blanks over its first ZEROS characters and, for NEG, a minus
// sign in the last of them (when there is one).
std::uint64_t with_blanks_and_sign(std::uint64_t text, int zeros, bool neg) {
  const std::uint64_t lead = (1ULL << (8 * zeros)) - 1;
  text = (text & ~lead) | (0x2020202020202020ULL & lead);
  if (neg && zeros > 0) {
    const int at = 8 * (zeros - 1);
    text = (text & ~(0xffULL << at)) | (std::uint64_t{'-'} << at);
  }
  return text;
}

// The text from P to END right-aligned in W columns at OUT, or W asterisks
// when it is longer; the end of the field.
char* put_right(char* out, const char* p, const char* end, int w) {
  const int len = static_cast<int>(end - p);
  if (len > w) return std::fill_n(out, w, '*');
  out = std::fill_n(out, w - len, ' ');
  return std::copy(p, end, out);
}

// The text printf's "%W.Df" gives V (0 <= D), at most W columns.
std::string printf_fixed_text(float v, int w, int d) {
  char b[400];
  const int len = std::snprintf(b, sizeof b, "%*.*f", w, d > 300 ? 300 : d, static_cast<double>(v));
  if (len > w || len < 0) return std::string(static_cast<std::size_t>(std::max(w, 0)), '*');
  return std::string(b, static_cast<std::size_t>(len));
}

bool fixed_by_bits(float v, int d) { return std::fabs(v) < 1e6f && d >= 0 && d <= 6; }

constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// |V| * 10^D for a float below 1e6 in magnitude (0 <= D <= 6), rounded to
// the nearest integer, a tie to the even one, as printf rounds the exact
// value (below 10^12). Without branches: |V| = MANT / 2^S, and adding
// 2^(S-1) - 1 and the last bit kept rounds MANT * 10^D / 2^S so.
std::uint64_t scaled_magnitude(std::uint32_t bits, int d) {
  const int biased = static_cast<int>((bits >> 23) & 0xff);
  const std::uint64_t mant = (bits & 0x7fffff) | (biased != 0 ? 0x800000u : 0u);
  // S >= 4 below 1e6; past 48 every value rounds to 0 (MANT * 10^D < 2^44).
  const int s = std::min(150 - (biased != 0 ? biased : 1), 48);
  const std::uint64_t num = mant * kPow10[d];
  return (num + ((1ULL << (s - 1)) - 1) + ((num >> s) & 1)) >> s;
}

// Blanks over the W columns at OUT: for 4 <= W <= 16 two overlapping
// pieces of a fixed size, whatever W is. The digits are then stored over
// them in place: nothing is read back from what was just stored (a read of
// several small stores waits for them all).
inline void blank_field(char* out, int w) {
  static constexpr char kBlanks[9] = "        ";
  if (w >= 8 && w <= 16) {
    std::memcpy(out, kBlanks, 8);
    std::memcpy(out + w - 8, kBlanks, 8);
  } else if (w >= 4 && w < 8) {
    std::memcpy(out, kBlanks, 4);
    std::memcpy(out + w - 4, kBlanks, 4);
  } else {
    std::fill_n(out, w, ' ');
  }
}

}  // namespace

char* put_int_field_any(char* out, long long v, int w) {
  if (w <= 0) return out;
  const bool neg = v < 0;
  const unsigned long long u =
      neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  if (kLittleEndian && u < 100000000 && w >= 4 && w <= 16) {
    int zeros = 0;
    std::uint64_t text = eight_digits(static_cast<std::uint32_t>(u), zeros);
    if (neg + 8 - zeros > w) return std::fill_n(out, w, '*');
    text = with_blanks_and_sign(text, zeros, neg);
    if (w <= 8) {
      // The word's last W characters, in two overlapping pieces.
      const std::uint64_t first = text >> (8 * (8 - w)), last = text >> 32;
      std::memcpy(out, &first, 4);
      std::memcpy(out + w - 4, &last, 4);
    } else {
      blank_field(out, w);
      std::memcpy(out + w - 8, &text, 8);
      if (neg && zeros == 0) out[w - 9] = '-';
    }
    return out + w;
  }
  if (neg + digit_count(u) > w) return std::fill_n(out, w, '*');
  blank_field(out, w);
  char* p = digits_before(out + w, u);
  if (neg) p[-1] = '-';
  return out + w;
}

// The sign is kept when the digits are all zeros ("-0.0000"), as printf
// keeps it.
char* put_printf_fixed(char* out, float v, int w, int d) {
  if (w <= 0) return out;
  if (!fixed_by_bits(v, d)) {
    const std::string t = printf_fixed_text(v, w, d);
    return put_right(out, t.data(), t.data() + t.size(), w);
  }
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  const bool neg = (bits >> 31) != 0;
  const std::uint64_t q = scaled_magnitude(bits, d);
  // The coordinate files' four decimals with a constant divisor.
  const std::uint64_t whole = d == 4 ? q / 10000 : q / kPow10[d];
  const auto frac = static_cast<unsigned>(q - whole * kPow10[d]);
  if (kLittleEndian && d == 4 && whole < 10000 && w >= 10 && w <= 16) {
    // Four whole digits and four decimals are the eight digits of Q: the
    // whole ones with blanks over their leading zeros (the last one stays)
    // and the sign, the point, the decimals.
    int zeros = 0;
    const std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(q), zeros);
    zeros = std::min(zeros, 3);
    const std::uint64_t text = with_blanks_and_sign(digits, zeros, neg);
    const auto whole4 = static_cast<std::uint32_t>(text), decimals4 = static_cast<std::uint32_t>(text >> 32);
    blank_field(out, w);
    std::memcpy(out + w - 9, &whole4, 4);
    out[w - 5] = '.';
    std::memcpy(out + w - 4, &decimals4, 4);
    if (neg && zeros == 0) out[w - 10] = '-';
    return out + w;
  }
  if (neg + digit_count(whole) + (d > 0 ? d + 1 : 0) > w) return std::fill_n(out, w, '*');
  blank_field(out, w);
  char* const end = out + w;
  // The decimals with their leading zeros, then the point.
  if (d == 4) {
    std::memcpy(end - 2, &kDigitPairs[2 * (frac % 100)], 2);
    std::memcpy(end - 4, &kDigitPairs[2 * (frac / 100)], 2);
  } else {
    unsigned f = frac;
    for (int k = 1; k <= d; ++k, f /= 10) end[-k] = static_cast<char>('0' + f % 10);
  }
  char* p = end - d;
  if (d > 0) *--p = '.';
  p = digits_before(p, whole);
  if (neg) p[-1] = '-';
  return end;
}

// The appending forms write the field in place at the end of OUT.
void append_int_field(std::string& out, long long v, int w) {
  if (w <= 0) return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  put_int_field(out.data() + at, v, w);
}

void append_printf_fixed(std::string& out, float v, int w, int d) {
  if (w <= 0) return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  put_printf_fixed(out.data() + at, v, w, d);
}

}  // namespace dorva
