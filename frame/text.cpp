// Fixed-length text utilities.
#include "frame/text.hpp"

#include <cmath>
#include <cstring>

#include "frame/files.hpp"
#include "frame/format.hpp"
#include "frame/links.hpp"
#include "frame/messages.hpp"
#include "frame/numbers.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

// The 99-character alphabet of CHTRAN's table.
constexpr char ALPHABET[] =
    "1234567890"
    "!$%&*()-+=[]:;\"#?/,.'"
    " "
    "###############"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz";
// 47 characters before the letters plus 26 capitals and 26 small letters make 99. CHRTAB relies on
// the first 47 being the non-letters, so a character added there must move its loop bound too.
static_assert(sizeof(ALPHABET) - 1 == 99, "the alphabet holds 99 characters");

constexpr std::string_view UPPER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view LOWER = "abcdefghijklmnopqrstuvwxyz";

// CHRINI puts 'A' in slot 65, so this one slot tells whether it has run. The case routines test it
// and can then be called before start-up has built the tables.
bool tables_built() { return chartab.printable[65] == 'A'; }

// Clamp 1-based positions i..j to the text.
bool clamp_range(const std::string& t, int& i, int& j) {
  if (i < 1) i = 1;
  if (j > static_cast<int>(t.size())) j = static_cast<int>(t.size());
  // False means that no position is left, as for an empty text. A range of 0..40 on a text of 10
  // characters becomes 1..10.
  return i <= j;
}

}  // namespace

// The result has exactly n characters: "abc" gives "ab" for n = 2 and "abc  " for n = 5.
std::string blank_padded(std::string_view s, std::size_t n) {
  std::string r(s.substr(0, n < s.size() ? n : s.size()));
  r.resize(n, ' ');
  return r;
}

std::string int_string(int n) {
  std::string text;
  int len = 0;
  INTSTR(n, text, len);
  return text.substr(0, static_cast<std::size_t>(len));
}

int CHRINI() {
  for (int c = 0; c < 128; ++c) chartab.printable[static_cast<std::size_t>(c)] = (c >= 32 && c <= 126) ? static_cast<char>(c) : ' ';
  // Codes that are not printable get 0, which lies outside both letter ranges, so UPSUBS and
  // LOCASE leave such bytes as they are.
  for (int c = 0; c <= 256; ++c) chartab.inverse[static_cast<std::size_t>(c)] = (c >= 32 && c <= 126) ? c : 0;
  return 0;
}

// Builds the map that CHTRAN reads: the 47 non-letters map to themselves and both cases of a
// letter to its capital. An entry of 0 means that the character has no mapping.
int CHRTAB() {
  chartab.CHRMAP.fill(0);
  for (int k = 0; k < 47; ++k) {
    unsigned char c = static_cast<unsigned char>(ALPHABET[k]);
    chartab.CHRMAP[c] = c;
  }
  for (int k = 0; k < 26; ++k) {
    chartab.CHRMAP[static_cast<unsigned char>(UPPER[static_cast<std::size_t>(k)])] = UPPER[static_cast<std::size_t>(k)];
    chartab.CHRMAP[static_cast<unsigned char>(LOWER[static_cast<std::size_t>(k)])] = UPPER[static_cast<std::size_t>(k)];
  }
  return 0;
}

// Length without trailing blanks, 0 for an empty or blank text. Just the blank is trimmed; a tab
// or a NUL counts as text.
int LENSTR(std::string_view t) {
  std::size_t k = t.find_last_not_of(' ');
  return k == std::string_view::npos ? 0 : static_cast<int>(k + 1);
}

int LENTRM(std::string_view t, int n) {
  if (n < 1) return 0;
  if (n > static_cast<int>(t.size())) n = static_cast<int>(t.size());
  return LENSTR(t.substr(0, static_cast<std::size_t>(n)));
}

int ISALLB(std::string_view t) { return LENSTR(t) == 0 ? 1 : 0; }
int ISBLNK(std::string_view t) { return ISALLB(t); }

// The text keeps its size: what is cut in front comes back as blanks at the end. A blank text is
// left alone.
void LFTJST(std::string& t) {
  if (t.empty() || t[0] != ' ') return;
  std::size_t k = t.find_first_not_of(' ');
  if (k == std::string::npos) return;
  std::string r = t.substr(k);
  r.resize(t.size(), ' ');
  t = r;
}

// Shifts within the first n characters and leaves the rest of the text untouched. "  ab" with n =
// 4 becomes "ab  " with n = 2.
void LJSTLN(std::string& t, int& n) {
  if (n > static_cast<int>(t.size())) n = static_cast<int>(t.size());
  if (n <= 0) return;
  int k = 0;
  while (k < n && t[static_cast<std::size_t>(k)] == ' ') ++k;
  if (k == n) {  // nothing but blanks: the used length is 0
    n = 0;
    return;
  }
  if (k == 0) return;
  for (int p = 0; p < n - k; ++p) t[static_cast<std::size_t>(p)] = t[static_cast<std::size_t>(p + k)];
  for (int p = n - k; p < n; ++p) t[static_cast<std::size_t>(p)] = ' ';
  n -= k;
}

void LJUSTL(std::string& t, int& len) {
  LFTJST(t);
  len = LENSTR(t);
}

// Positions count from 1. When nothing but blanks follows, pos stays where it was, so the caller
// cannot take a changed pos for granted.
void SKPBLK(std::string_view t, int& pos) {
  if (pos < 1) return;
  for (int p = pos; p <= static_cast<int>(t.size()); ++p)
    if (t[static_cast<std::size_t>(p - 1)] != ' ') {
      pos = p;
      return;
    }
}

void SETTXT(std::string& target, int& len, std::string_view source) {
  target = blank_padded(source, target.size());
  len = LENSTR(source);
}

void SETNA(std::string& t, int& len) {
  t = blank_padded("N/A", t.size());
  len = 3;
}

// A negative n gives no dashes and one beyond the text fills it; the text never changes its size.
void DASHES(std::string& t, int n) {
  std::size_t len = t.size();
  std::size_t k = n < 0 ? 0 : (static_cast<std::size_t>(n) < len ? static_cast<std::size_t>(n) : len);
  t.assign(k, '-');
  t.resize(len, ' ');
}

namespace {

// Shared scan of DELBLK and SQZBLK: keep `keep` blanks of each gap between words.
void squeeze(std::string& t, int& len, int keep) {
  LFTJST(t);
  std::string used(used_part(t));
  std::string out;
  bool gap = false;
  for (char c : used) {
    if (c == ' ') {
      gap = true;
      continue;
    }
    // The blank is written when the next word starts, not when the gap is seen, so trailing blanks
    // add nothing. "a   b" gives "a b" with length 3 when keep is 1, and "ab" with length 2 when
    // it is 0.
    if (gap && keep) out.push_back(' ');
    gap = false;
    out.push_back(c);
  }
  len = static_cast<int>(out.size());
  t = blank_padded(out, t.size());
}

}  // namespace

void DELBLK(std::string& t, int& len) { squeeze(t, len, 0); }
void SQZBLK(std::string& t, int& len) { squeeze(t, len, 1); }

void RMVBLK(std::string& t) {
  std::string out;
  for (char c : used_part(t))
    if (c != ' ') out.push_back(c);
  t = blank_padded(out, t.size());
}

void CMMBLK(std::string& t) {
  for (char& c : t)
    if (c == ',') c = ' ';
}

// Drops the first word and moves the rest to the left: "ab cd" becomes "cd   ". A text that starts
// with a blank is just moved left and keeps its first word.
void CHPWRD(std::string& t) {
  if (!t.empty() && t[0] != ' ') {
    std::size_t b = t.find(' ');
    std::string rest = b == std::string::npos ? std::string() : t.substr(b);
    t = blank_padded(rest, t.size());
  }
  LFTJST(t);
}

// The text keeps its size, so its last character falls off the end, and len stops growing once it
// equals that size.
void INSBLK(std::string& t, int& len) {
  if (t.empty()) return;
  t.insert(t.begin(), ' ');
  t.pop_back();
  if (len < static_cast<int>(t.size())) ++len;
}

// Removes the first character of the used part: "abc" with len 3 becomes "bc " with len 2.
// Characters beyond len do not move.
void DELCH1(std::string& t, int& len) {
  if (len > static_cast<int>(t.size())) len = static_cast<int>(t.size());
  if (len < 1) return;
  for (int p = 1; p < len; ++p) t[static_cast<std::size_t>(p - 1)] = t[static_cast<std::size_t>(p)];
  t[static_cast<std::size_t>(len - 1)] = ' ';
  --len;
}

void NULSPC(std::string& line) {
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] != '\0') continue;
    // The blank goes in before the line is printed, so the warning shows the line with this NULL
    // already replaced. Each NULL gets its own warning.
    line[k] = ' ';
    int unit = LIBUNT[6];
    unit_write_record(unit, " WARNING - NULL character encountered at position " +
                                fmt_int(static_cast<long long>(k + 1), 2) + " in the following line:");
    unit_write_record(unit, " " + line);
    unit_write_record(unit, "           That NULL character is converted to a SPACE.");
  }
}

// Positions i..j count from 1 and include both ends. A small letter is found through its code, and
// its capital lies 32 below: 'b' is 98 and 'B' is 66.
void UPSUBS(std::string& t, int i, int j) {
  if (!tables_built()) CHRINI();
  if (!clamp_range(t, i, j)) return;
  for (int p = i; p <= j; ++p) {
    unsigned char c = static_cast<unsigned char>(t[static_cast<std::size_t>(p - 1)]);
    int pos = chartab.inverse[c];
    if (pos >= 'a' && pos <= 'z') t[static_cast<std::size_t>(p - 1)] = chartab.printable[static_cast<std::size_t>(pos - 32)];
  }
}

void LOCASE(std::string& t, int i, int j) {
  if (!tables_built()) CHRINI();
  if (!clamp_range(t, i, j)) return;
  for (int p = i; p <= j; ++p) {
    unsigned char c = static_cast<unsigned char>(t[static_cast<std::size_t>(p - 1)]);
    int pos = chartab.inverse[c];
    if (pos >= 'A' && pos <= 'Z') t[static_cast<std::size_t>(p - 1)] = chartab.printable[static_cast<std::size_t>(pos + 32)];
  }
}

void CHTRAN(std::string& t, int i, int j) {
  // A built map holds 'A' for 'a', so 0 here means that CHRTAB has not run yet.
  if (chartab.CHRMAP['a'] == 0) CHRTAB();
  if (!clamp_range(t, i, j)) return;
  for (int p = i; p <= j; ++p) {
    char& c = t[static_cast<std::size_t>(p - 1)];
    // NUL needs its own test before the lookup: its entry is 0, which reads as "no mapping" and
    // would let it through unchanged.
    if (c == '\0') {
      std::string l1 = " ERROR calling P105.  Erroneous character:/";
      l1.push_back(c);
      l1 += "/";
      unit_write_record(6, l1);
      unit_write_record(6, " Converting that character to a SPACE");
      c = ' ';
      continue;
    }
    int m = chartab.CHRMAP[static_cast<unsigned char>(c)];
    if (m != 0) c = static_cast<char>(m);
  }
}

void UPCASE(std::string& t) {
  for (char& c : t) {
    std::size_t k = LOWER.find(c);
    if (k != std::string_view::npos) c = UPPER[k];
  }
}

// Turns capitals into small letters, the reverse of UPCASE.
void CASEUP(std::string& t) {
  for (char& c : t) {
    std::size_t k = UPPER.find(c);
    if (k != std::string_view::npos) c = LOWER[k];
  }
}

char UPCHR(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The target grows when it is shorter than the source but is never cut; characters beyond the
// source's length stay.
void UPSTR(std::string& target, std::string_view source) {
  if (target.size() < source.size()) target.resize(source.size(), ' ');
  for (std::size_t k = 0; k < source.size(); ++k) target[k] = UPCHR(source[k]);
}

int ISDIGT(char c) { return c >= '0' && c <= '9'; }
int ISNUMC(char c) { return ISDIGT(c) || c == '+' || c == '-' || c == '.'; }
int ISLETR(char c) { return c >= 'A' && c <= 'z'; }
int ISLOWR(char c) { return c >= 'a' && c <= 'z'; }
int ISUPPR(char c) { return c >= 'A' && c <= 'Z'; }
int ISOPBR(char c) { return c == '(' || c == '<' || c == '[' || c == '{'; }
int ISCLBR(char c) { return c == ')' || c == '>' || c == ']' || c == '}'; }
int ISPUNC(char c) { return c == '!' || c == '?' || c == ',' || c == '.' || c == ':' || c == ';'; }

// Scans back from pos to lo for the character that ends the text before a token, and sets pos just
// before the token. In "ab cd", pos 5 becomes 3. An opening bracket belongs to the token, so in
// "x(ab" pos 4 becomes 1. Flag 1 means that nothing was found and pos is unchanged.
void TOKBEG(std::string_view t, int lo, int& pos, int up, int& flag) {
  flag = 0;
  if (pos == up) return;
  // Position pos counts from 1, so index pos is the character after it. A blank there ends the
  // search with pos as it is.
  if (pos >= 0 && pos < static_cast<int>(t.size()) && t[static_cast<std::size_t>(pos)] == ' ') return;
  for (int p = pos; p >= lo; --p) {
    if (p < 1 || p > static_cast<int>(t.size())) continue;
    char c = t[static_cast<std::size_t>(p - 1)];
    if (c == ' ' || ISCLBR(c) || ISPUNC(c) || c == '-' || c == '=' || c == '+') {
      pos = p;
      return;
    }
    if (ISOPBR(c)) {
      pos = p - 1;
      return;
    }
  }
  flag = 1;
}

void CPYSTA(const std::vector<std::string>& source, std::vector<std::string>& target, int n) {
  for (int k = 0; k < n && k < static_cast<int>(source.size()) && k < static_cast<int>(target.size()); ++k)
    target[static_cast<std::size_t>(k)] = blank_padded(source[static_cast<std::size_t>(k)], target[static_cast<std::size_t>(k)].size());
}

// Copies n elements of row a to row b in arrays stored by columns of s elements. With s = 3, the
// second element of row 2 is at index 2 + 3 - 1 = 4.
void ICPYS2(const int* source, int* target, int s, int n, int a, int b) {
  for (int k = 1; k <= n; ++k) target[b + s * (k - 1) - 1] = source[a + s * (k - 1) - 1];
}

void ICPYLP(const int* source, int* target, int s, int n, int m) {
  for (int k = 1; k <= m; ++k) ICPYS2(source, target, s, n, k, k);
}

// The source is packed, one value after another, while the target takes them s apart along row b.
void ICPYST(int* target, int s, int n, int b, const int* source) {
  for (int k = 1; k <= n; ++k) target[b + s * (k - 1) - 1] = source[k - 1];
}

// The key is put in capitals in place but the list is not, so its entries must be in capitals to
// match. The index counts from 1, is 0 when nothing matches, and names the first of equal entries.
void FNDKEY(std::string& key, int keylen, const std::vector<std::string>& list, int n, int& index) {
  UPCASE(key);
  index = 0;
  std::size_t kl = keylen < 0 ? 0 : static_cast<std::size_t>(keylen);
  std::string k = key.substr(0, kl < key.size() ? kl : key.size());
  for (int j = 0; j < n && j < static_cast<int>(list.size()); ++j) {
    const std::string& e = list[static_cast<std::size_t>(j)];
    // Both sides are padded to the longer length, so trailing blanks do not count but a mere
    // prefix does not match.
    std::size_t w = e.size() > k.size() ? e.size() : k.size();
    if (blank_padded(e, w) == blank_padded(k, w)) {
      index = j + 1;
      return;
    }
  }
}

// p is the number of characters already in use, so the text goes in at index p. Text that does not
// fit is refused whole: with 6 characters of room, p = 3 and n = 4, target and p stay as they are.
void CATSTR(std::string_view text, int n, std::string& target, int& p) {
  if (n <= 0 || p < 0) return;
  if (static_cast<int>(target.size()) < p + n) {
    std::string part = blank_padded(text, static_cast<std::size_t>(n));
    list_write_unit(6, {std::string_view("CATSTR: not enough room to add "), std::string_view(part)});
    return;
  }
  std::string part = blank_padded(text, static_cast<std::size_t>(n));
  target.replace(static_cast<std::size_t>(p), static_cast<std::size_t>(n), part);
  p += n;
}

void CATINT(int i, std::string& target, int& p) {
  std::string t(12, ' ');
  int len = 0;
  INTTXT(i, t, len);
  CATSTR(t, len, target, p);
}

void BLANK1(std::string& t) { t.assign(t.size(), ' '); }
void BLANK2(std::string& t) { t.assign(t.size(), ' '); }
void BLANKA(std::vector<std::string>& t, int n) {
  for (int k = 0; k < n && k < static_cast<int>(t.size()); ++k) BLANK1(t[static_cast<std::size_t>(k)]);
}

void LJUST1(std::string& t) { LFTJST(t); }
void LJUSTA(std::vector<std::string>& t, int n) {
  for (int k = 0; k < n && k < static_cast<int>(t.size()); ++k) LJUST1(t[static_cast<std::size_t>(k)]);
}

// Keeps the first word and blanks the rest: "ab cd" becomes "ab   ".
void LCHOP1(std::string& t) {
  LFTJST(t);
  std::size_t b = t.find(' ');
  if (b == std::string::npos) return;
  std::string first = t.substr(0, b);
  BLANK1(t);
  t.replace(0, first.size(), first);
}
void LCHOPA(std::vector<std::string>& t, int n) {
  for (int k = 0; k < n && k < static_cast<int>(t.size()); ++k) LCHOP1(t[static_cast<std::size_t>(k)]);
}

void SWAPR(float& a, float& b) { std::swap(a, b); }
void SWAPI(int& a, int& b) { std::swap(a, b); }

// Quotient rounded up, with the size of the last group as rest, which runs from 1 to b and is not
// 0 for an exact division: 11 by 5 gives 3 and 1, 10 by 5 gives 2 and 5.
void IDIVUP(int a, int b, int& quotient, int& rest) {
  if (a > 0 && b > 0) {
    quotient = a / b + (a % b != 0 ? 1 : 0);
    rest = a % b == 0 ? b : a % b;
  } else {
    quotient = 0;
    rest = 0;
  }
}

void RNGCHR(float x, float lo, float hi, int& flag) { flag = (x < lo || x > hi) ? 1 : 0; }
void RNGCHI(int i, int lo, int hi, int& flag) { flag = (i < lo || i > hi) ? 1 : 0; }
void CMPGE(float a, float b, int& flag) { flag = a >= b ? 1 : 0; }

// Rounds to the nearest multiple of step, halves away from zero. Quotient and remainder both carry
// the sign of v, so negative values mirror positive ones: with step 5, 8 gives 10 and -8 gives
// -10.
void RNDGRD(int& i, int& j, int step) {
  if (step == 0) return;  // no grid: nothing to round to
  auto round_one = [step](int v) {
    int q = v / step;
    int r = v % step;
    long n = std::lround(static_cast<float>(r) / static_cast<float>(step));
    return static_cast<int>((static_cast<long>(q) + n) * step);
  };
  i = round_one(i);
  j = round_one(j);
}

// f = 1 keeps i and f = 0 gives j. The fraction is cut off, not rounded: from 10 towards 0 with f
// = 0.25 gives 2.
void INTERP(int& i, int j, float f) {
  i = static_cast<int>(static_cast<float>(j) + static_cast<float>(i - j) * f);
}

void ZERIAR(int* a, int n, int m) {
  for (int k = 0; k < n * m; ++k) a[k] = 0;
}

// The first matching entry wins, and a key that is not in the table gets 6.
int LKPVAL(int key) {
  for (int k = 0; k < spcelm.n && k < MAXSPC; ++k)
    if (spcelm.element[static_cast<std::size_t>(k)] == key) return spcelm.colour[static_cast<std::size_t>(k)];
  return 6;
}

int RETONE(std::string_view) { return 1; }

// Both links may be unset: without GLBELL there is no bell, and without GETSTR the messages appear
// but the call returns without waiting.
int PRSRET(std::string_view message) {
  if (links.GLBELL) links.GLBELL();
  NULMSG(message);
  NULMSG("Please press <RETURN> to continue. Thank you.");
  std::string line(1, ' ');
  if (links.GETSTR) links.GETSTR(LIBUNT[13], line, 1, 0);
  return 0;
}

}  // namespace dorva
