// Data-section unpacking: labels, coordinates, symmetry-generated atoms.
#include "db/unpack.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "db/elements.hpp"
#include "db/entry.hpp"
#include "frame/format.hpp"
#include "frame/messages.hpp"
#include "frame/text.hpp"

namespace dorva {

namespace {

void say(std::string_view routine, std::string_view text, int a) {
  list_write_unit(6, {routine, text, a});
}

void say(std::string_view routine, std::string_view text, int a, std::string_view text2, int b) {
  list_write_unit(6, {routine, text, a, text2, b});
}

int room(std::span<int> x, std::span<int> y, std::span<int> z) {
  return static_cast<int>(std::min({x.size(), y.size(), z.size()}));
}

// The letters that mark the operator of a generated atom: "*" for the
// identity, then A..Z, then A..Z with a second letter A, B, ...
bool operator_suffix(int op, std::string& suffix) {
  suffix.clear();
  if (op == 1) {
    suffix.push_back('*');
    return true;
  }
  int second = (op - 2) / 26;
  if (op < 2 || second > 26) return false;
  suffix.push_back(static_cast<char>('A' + (op - 2) % 26));
  if (second > 0) suffix.push_back(static_cast<char>('A' + second - 1));
  return true;
}

struct SatomWord {
  int parent, op, tcode;
};

SatomWord decode(int32_t b) { return {b % 1000, b / 1000000, (b / 1000) % 1000}; }

}  // namespace

int coordinate_atoms() {
  int first, last;
  if (!data_section_range(SEC_COORDS, first, last)) return 0;
  return (last - first + 1) / 3;
}

int stored_operators() {
  int first, last;
  if (!data_section_range(SEC_SYMOPS, first, last)) return 0;
  return (last - first + 1) / SYMWRD;
}

int GMLABL(std::span<std::string> labels, int start, int& next, int width) {
  next = start;
  int first, last;
  if (!data_section_range(SEC_COORDS, first, last)) {
    say("GMLABL:", " data directory out of order; no labels, section", SEC_COORDS);
    return 0;
  }
  int n = (last - first + 1) / 3;
  if (start < 1 || start - 1 + n > static_cast<int>(labels.size())) {
    say("GMLABL:", " atoms do not fit the labels:", n, " room", static_cast<int>(labels.size()));
    return 0;
  }
  int lfirst = 1, llast = 0;
  if (!data_section_range(SEC_LABELS, lfirst, llast)) llast = lfirst - 1;
  // The ranges lie inside the entry's D words, so the words are read
  // without the accessor's check.
  const int32_t* words = entry.ENTDAT.data();
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  int missing = 0;
  for (int k = 1; k <= n; ++k) {
    int i = start + k - 1;
    int we = lfirst + 2 * k - 2, wl = we + 1;
    // The symbol without its blank, then the four characters; one word
    // always unpacks to exactly four.
    char made[16];
    std::memset(made, ' ', sizeof made);
    std::size_t length = 0;
    if (wl > llast) {
      if (missing++ == 0) say("GMLABL:", " no atom label words from atom", k);
    } else {
      int e = words[we - 1];
      if (e > NELMSY) {
        say("GMLABL:", " element code out of range:", e, " atom", k);
      } else if (e > 0) {
        std::string_view s = element_symbol(e);
        for (char c : s.substr(0, 2)) {
          if (c == ' ') break;
          made[length++] = c;
        }
      }
      unpack_word(words[wl - 1], made + length);
    }
    // Blank-padded or cut to the width.
    std::string& label = labels[static_cast<std::size_t>(i - 1)];
    if (label.size() != w) label.resize(w);
    char* out = label.data();
    std::memcpy(out, made, std::min(w, sizeof made));
    if (w > sizeof made) std::memset(out + sizeof made, ' ', w - sizeof made);
  }
  next = start + n;
  return 0;
}

namespace {
// 10^(5-d) for d = 0..5, and the bound below which every integer is a float.
constexpr long long kScaleUp[] = {100000, 10000, 1000, 100, 10, 1};
constexpr long long kFloatWhole = 1LL << 24;

// Coordinate word V with D decimals and value digits M beyond five
// decimals or 2^24: in extended precision, as a float, to the nearest
// integer (halves away from zero).
[[gnu::noinline]] int rounded_coordinate(long long m, int d) {
  long double c = static_cast<long double>(m * 1000) / power_of_ten(d + 3) * FRCSCL;
  float f = static_cast<float>(c);
  return static_cast<int>(std::lround(f));
}

// Coordinate word V as the fractional coordinate times 100000, to the
// nearest integer: the value digits V div 1000 over 10^d, d = |V| mod 10.
inline int unpacked_coordinate(int32_t v) {
  const uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  const int d = static_cast<int>(magnitude % 10);
  const long long m = v / 1000;
  // Up to five decimals the value is the integer m * 10^(5-d); below 2^24
  // the division, the float and the rounding all give it exactly.
  if (d <= 5) {
    const long long exact = m * kScaleUp[d];
    if (exact > -kFloatWhole && exact < kFloatWhole) return static_cast<int>(exact);
  }
  return rounded_coordinate(m, d);
}
}  // namespace

int GMCOOR(std::span<int> ix, std::span<int> iy, std::span<int> iz, int start, int& next) {
  next = start;
  int first, last;
  if (!data_section_range(SEC_COORDS, first, last)) {
    say("GMCOOR:", " data directory out of order; no coordinates, section", SEC_COORDS);
    return 0;
  }
  int n = (last - first + 1) / 3;
  int cap = room(ix, iy, iz);
  if (start < 1 || start - 1 + n > cap) {
    say("GMCOOR:", " atoms do not fit the coordinates:", n, " room", cap);
    return 0;
  }
  // The range lies inside the entry's D words (no accessor check per word).
  const int32_t* words = entry.ENTDAT.data() + (first - 1);
  const std::size_t at = static_cast<std::size_t>(start - 1);
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k, words += 3) {
    ix[at + k] = unpacked_coordinate(words[0]);
    iy[at + k] = unpacked_coordinate(words[1]);
    iz[at + k] = unpacked_coordinate(words[2]);
  }
  next = start + n;
  return 0;
}

int GMSYGN(std::span<std::string> labels, std::span<int> ix, std::span<int> iy, std::span<int> iz,
           int start, int& next, int width) {
  next = start;
  int first, last;
  if (!data_section_range(SEC_SATOM, first, last)) {
    say("GMSYGN:", " data directory out of order; no generated atoms, section", SEC_SATOM);
    return 0;
  }
  int nops = stored_operators();
  int nown = std::min(start - 1, coordinate_atoms());
  // Checked first, so that a word that cannot be used is reported and
  // skipped and the room is known before anything is written.
  auto usable = [&](int32_t b, bool report) {
    SatomWord s = decode(b);
    std::string suffix;
    if (s.parent < 1 || s.parent > nown) {
      if (report) say("GMSYGN:", " parent atom out of range:", s.parent, " word", b);
      return false;
    }
    if (s.op < 1 || s.op > 2 * nops || !operator_suffix(s.op, suffix)) {
      if (report) say("GMSYGN:", " symmetry operator out of range:", s.op, " word", b);
      return false;
    }
    return true;
  };
  int count = 0;
  for (int w = first; w <= last; ++w) {
    int32_t b = CDID(w);
    if (b != 0 && usable(b, true)) ++count;
  }
  int cap = std::min(static_cast<int>(labels.size()), room(ix, iy, iz));
  if (start < 1 || start - 1 + count > cap) {
    say("GMSYGN:", " generated atoms do not fit:", start - 1 + count, " room", cap);
    return 0;
  }
  int i = start;
  for (int w = first; w <= last; ++w) {
    int32_t b = CDID(w);
    if (b == 0 || !usable(b, false)) continue;
    SatomWord s = decode(b);
    std::size_t p = static_cast<std::size_t>(s.parent - 1), q = static_cast<std::size_t>(i - 1);
    std::string label = labels[p];
    ix[q] = ix[p];
    iy[q] = iy[p];
    iz[q] = iz[p];
    std::string suffix;
    operator_suffix(s.op, suffix);
    label = label.substr(0, std::min(label.find(' '), label.size())) + suffix;
    labels[q] = blank_padded(label, static_cast<std::size_t>(width));
    GMSYOP(s.op, s.tcode, ix[q], iy[q], iz[q]);
    ++i;
  }
  next = i;
  return 0;
}

int GMSYOP(int& op, int tcode, int& x, int& y, int& z) {
  int n = stored_operators();
  int sign = 1;
  if (op > n) {
    op -= n;
    sign = -1;
  }
  int first, last;
  data_section_range(SEC_SYMOPS, first, last);
  if (op < 1 || op > n) {
    say("GMSYOP:", " no stored symmetry operator", op, " stored", n);
    return 0;
  }
  const long long in[3] = {x, y, z};
  long long w[3];
  int base = first + SYMWRD * (op - 1);
  for (int r = 0; r < 3; ++r) {
    long long sum = 0;
    for (int j = 0; j < 3; ++j) {
      int rij = sign * (CDID(base + 4 * r + j) - 1);
      if (rij < -1 || rij > 1) MSGOUT(MSG_BADROT);
      sum += static_cast<long long>(rij) * in[j];
    }
    long long t = static_cast<long long>(sign) * CDID(base + 4 * r + 3);
    w[r] = sum + (t * FRCSCL) / 12;
  }
  const int t[3] = {tcode / 100 - 5, (tcode / 10) % 10 - 5, tcode % 10 - 5};
  if (std::any_of(t, t + 3, [](int v) { return v < -4 || v > 4; })) MSGOUT(MSG_BADTRN);
  long long out[3];
  for (int r = 0; r < 3; ++r) out[r] = static_cast<long long>(t[r]) * FRCSCL + w[r];
  if (out[0] == in[0] && out[1] == in[1] && out[2] == in[2]) MSGOUT(MSG_NULSYM);
  x = static_cast<int>(out[0]);
  y = static_cast<int>(out[1]);
  z = static_cast<int>(out[2]);
  return 0;
}

}  // namespace dorva
