// Atom labels of the diagram: which atoms carry a label, which way it
// faces, its text with hydrogens, charges and repeat counts, the label
// widths the bonds stop short of, the boxes of bracket groups, and the
// drawing of a label string with its sub- and superscript mark-up.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "db/shown_entry.hpp"
#include "diagram/diagram.hpp"

namespace dorva {

namespace {

constexpr int LINE_CHARS = 40;   // a label line before it is broken

// State shared by the label routines during one pass of G2LABS. LCUR is the bracket group or
// repeat unit being drawn, NSM and NEM the atoms that take its opening and closing parenthesis.
// Atom numbers start at 1, so the 0 they hold during the first pass matches no atom. The limits
// collect the extent of the labels drawn, for the bracket box.
struct LabelPass {
  int NSM = 0, NEM = 0, LCUR = 0;
  float xmin = 100000, xmax = 0, ymin = 100000, ymax = 0;
};

// Coordinates that sum to zero mark an atom without a position; such atoms get no label.
bool placed(int a) { return DIA2D.IATX[a] + DIA2D.IATY[a] != 0; }

// Direction of connection k of atom A, from the atom outward, and its code.
void connection(int a, int k, float& ux, float& uy, int& code) {
  // ATCON stores bond numbers with a sign: positive when the atom is the bond's IBO end, negative
  // when it is the JBO end. The stored vector runs from IBO to JBO, so multiplying by the sign
  // turns it outward. G2CONN must have filled the tables.
  const int e = G2LAY.ATCON[a][k];
  const int b = std::abs(e);
  const float s = e > 0 ? 1.0f : -1.0f;
  ux = s * G2LAY.BNDUX[b];
  uy = s * G2LAY.BNDUY[b];
  code = DIA2D.IBT[b];
}

// Width of a marked-up label in cells. A mark and the character after it count half a cell
// together, hence the extra step of the index, and '?' takes half a cell back. `NH<3?"+` gives 1 +
// 1 + 0.5 - 0.5 + 0.5 = 2.5.
float label_width(const std::string& t) {
  float w = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '<' || t[i] == '"') {
      w += 0.5f;
      ++i;
    } else if (t[i] == '?') {
      w -= 0.5f;
    } else {
      w += 1;
    }
  }
  return w;
}

// Superscript mark-up for a charge, with the number left out for one: 2 gives `"2"+`, -1 gives
// `"-`, and 0 gives an empty string.
std::string charge_text(int q) {
  if (q == 0) return {};
  std::string s;
  if (std::abs(q) > 1) s += '"', s += std::to_string(std::abs(q))[0];
  s += '"';
  s += q > 0 ? '+' : '-';
  return s;
}

// True for an atom with a single connection that leaves to the right, within about 61 degrees of
// horizontal (cosine 0.48). Its label is then set to extend leftward, off the bond.
bool attachment_right(int j) {
  if (G2LAY.NATCON[j] != 1) return false;
  float ux, uy;
  int code;
  connection(j, 0, ux, uy, code);
  return ux >= 0.48f;
}

// Decides from the two connections p and q whether a carbon needs its letter. The dot product c is
// the cosine of the angle between them. A type 9 bond or a nearly straight pair (beyond about 166
// degrees) needs it, since no corner would show. Two type 1 bonds otherwise do not, and other
// pairs do when closer than about 85 degrees. A type 1 and a type 2 bond at 120 degrees give c =
// -0.5 and no letter.
bool two_bond_test(int j, int p, int q) {
  float px, py, qx, qy;
  int cp, cq;
  connection(j, p, px, py, cp);
  connection(j, q, qx, qy, cq);
  const float c = px * qx + py * qy;
  if (cp == 9 || cq == 9 || c < -0.97f) return true;
  if (cp == 1 && cq == 1) return false;
  return c > 0.09f;
}

// The same decision for three connections. The first type 9 bond is set aside and the other two go
// through two_bond_test. Without one, the first bond of type 2 or 3 becomes the reference, and if
// there is none the carbon stays bare.
bool three_bond_test(int j) {
  int special = -1;
  int code[3];
  float ux[3], uy[3];
  for (int k = 0; k < 3; ++k) connection(j, k, ux[k], uy[k], code[k]);
  for (int k = 0; k < 3 && special < 0; ++k)
    if (code[k] == 9) special = k;
  if (special >= 0) {
    int o[2], n = 0;
    for (int k = 0; k < 3; ++k)
      if (k != special) o[n++] = k;
    return two_bond_test(j, o[0], o[1]);
  }
  for (int k = 0; k < 3 && special < 0; ++k)
    if (code[k] == 2 || code[k] == 3) special = k;
  if (special < 0) return false;
  int o[2], n = 0;
  for (int k = 0; k < 3; ++k)
    if (k != special) o[n++] = k;
  // The letter is left out when both other bonds point away from the reference bond, by more than
  // about 95 degrees, and are not nearly opposite each other. Three bonds 120 degrees apart give
  // -0.5 for all three cosines, so no letter is drawn.
  const float c1 = ux[o[0]] * ux[special] + uy[o[0]] * uy[special];
  const float c2 = ux[o[1]] * ux[special] + uy[o[1]] * uy[special];
  const float c12 = ux[o[0]] * ux[o[1]] + uy[o[0]] * uy[o[1]];
  return !(c1 <= -0.09f && c2 <= -0.09f && c12 >= -0.9f);
}

// Expects the lower left corner first and the upper right second, as the minima are taken from one
// and the maxima from the other.
void extend_box(LabelPass& s, float x1, float y1, float x2, float y2) {
  s.xmin = std::min(s.xmin, x1);
  s.xmax = std::max(s.xmax, x2);
  s.ymin = std::min(s.ymin, y1);
  s.ymax = std::max(s.ymax, y2);
}

// Draws the text and stores its width in cells in LABEXT, which is why labels must be done before
// the bonds that stop short of them. The box grows in diagram units, so the width is multiplied by
// the cell width.
void draw_label(LabelPass& s, int j, float x, float y, const std::string& text, float w) {
  const auto& l = G2LAY;
  G2LTXT(x, y, text, static_cast<int>(text.size()));
  DIA2D.LABEXT[j] = w;
  extend_box(s, x, y, x + w * l.CHWID, y + l.CHHGT);
}

// Builds the label of an atom shown by its element symbol. Facing left, the order is charge,
// hydrogens, symbol, so an oxygen with two hydrogens reads `H<2O`; otherwise the symbol comes
// first. Parentheses go outside all of this.
void element_label(LabelPass& s, int j) {
  auto& d = DIA2D;
  const auto& l = G2LAY;
  const float a = l.CHWID / 3, b = l.CHHGT / 3;
  const bool left = (d.LAB[j] == "O " && d.IHYD[j] > 1) || attachment_right(j);
  std::string sym(1, d.LAB[j][0]);
  // LAB is padded with a blank for one-letter symbols, which must not take up a cell.
  if (d.LAB[j].size() > 1 && d.LAB[j][1] != ' ') sym += d.LAB[j][1];
  const int h = d.IHYD[j];
  std::string count;
  // A repeat count is written digit by digit because a mark covers one character: 12 becomes
  // `<1<2`. It is appended after the closing parenthesis.
  if (j == s.NEM && s.LCUR >= 1 && s.LCUR <= MAXREP)
    for (char c : std::to_string(d.REPCNT[s.LCUR])) count += '<', count += c;
  std::string t;
  if (j == s.NSM) t += '(';
  if (left) {
    t += charge_text(d.ICHG[j]);
    if (h > 0) t += 'H';
    if (h > 1) t += '<', t += static_cast<char>('0' + std::min(h, 9));
    t += sym;
  } else {
    t += sym;
    if (h > 0) t += 'H';
    if (h < 2) {
      t += charge_text(d.ICHG[j]);
    } else {
      // With a hydrogen count present, the charge follows a '?', which gives back the half cell of
      // the digit in label_width. The count is a single digit, capped at 9.
      t += '<', t += static_cast<char>('0' + std::min(h, 9));
      if (d.ICHG[j] != 0) t += '?' + charge_text(d.ICHG[j]);
    }
  }
  if (j == s.NEM) t += ')' + count;
  const float w = label_width(t);
  // Shifts the start left by half the label's width, or three quarters when it faces left, then
  // right by a third of a cell. With a cell of 26.25 and an atom at x = 100, "OH" starts at 82.5
  // and "HO" at 69.375.
  const float x = static_cast<float>(d.IATX[j]) - (left ? 0.75f : 0.5f) * w * l.CHWID + a;
  draw_label(s, j, x, static_cast<float>(d.IATY[j]) - b, t, w);
}

// Labels an atom that stands for a whole group. An unknown code draws nothing and sets the label
// width to 0, so that an older width cannot shorten its bonds.
void group_label(LabelPass& s, int j) {
  auto& d = DIA2D;
  const auto& l = G2LAY;
  const int c = d.ISPEC[j];
  // Codes 18 and 19 keep the right-facing placement wherever their connection lies.
  const bool on_right = attachment_right(j) && c != 18 && c != 19;
  const bool symmetric = c == 1 || c == 3 || c == 4 || c == 5 || c == 21 || (c >= 25 && c <= 29) ||
                         c == 33 || c == 37 || c == 47 || c == 48 || (c >= 51 && c <= 59);
  std::string text;
  float w = 0;
  if (!group_form(c, j, on_right && !symmetric, text, w)) {
    d.LABEXT[j] = 0;
    return;
  }
  // Three placements: the first character near the atom, the whole text one cell back less a third
  // for symmetric labels, or the last character near the atom for reversed text. At 2.5 cells of
  // 26.25, the last starts 1.75 cells back plus 8.75, which is 37.19 left of the atom.
  float x = static_cast<float>(d.IATX[j]);
  if (!on_right) x += -0.5f * l.CHWID + l.CHWID / 3;
  else if (symmetric) x += -l.CHWID + l.CHWID / 3;
  else x += -(w - 0.75f) * l.CHWID + l.CHWID / 3;
  draw_label(s, j, x, static_cast<float>(d.IATY[j]) - l.CHHGT / 3, text, w);
}

// Chooses between element label, group label and bare carbon for one atom, and sets LABEXT
// accordingly.
void label_atom(LabelPass& s, int j) {
  auto& d = DIA2D;
  // KCOLA counts from 0 while atoms count from 1. A zero entry leaves the current text colour in
  // force.
  const int kc = j <= MAXKCA ? HILFLG.KCOLA[j - 1] : 0;
  if (kc != 0) dg_text_colour(kc);
  // Must come before the general group test, as code 20 has no row in the group table. The atom's
  // LAB and IHYD are changed in the shared diagram data.
  if (d.ISPEC[j] == 20) {
    d.LAB[j] = "O ";
    d.IHYD[j] = 1;
    return element_label(s, j);
  }
  if (d.ISPEC[j] > 0) return group_label(s, j);
  if (d.LAB[j] != "C ") return element_label(s, j);
  const int n = G2LAY.NATCON[j];
  bool label;
  // A carbon shows its letter when charged, when it ends a repeat unit, or when its number of
  // connections is at most one or at least five. Four connections leave it bare; two or three are
  // decided by geometry, except that two without hydrogens get the letter.
  if (d.ICHG[j] != 0 || j == s.NSM || j == s.NEM || n >= 5 || n <= 1) label = true;
  else if (n == 4) label = false;
  else if (n == 2) label = d.IHYD[j] == 0 || two_bond_test(j, 0, 1);
  else label = three_bond_test(j);
  if (label) {
    element_label(s, j);
  } else {
    // A bare carbon still counts towards the bracket box, as a single point.
    d.LABEXT[j] = 0;
    const float x = static_cast<float>(d.IATX[j]), y = static_cast<float>(d.IATY[j]);
    extend_box(s, x, y, x, y);
  }
}

}  // namespace

// Needs the connection tables of G2CONN, and must run before the bonds are drawn because it sets
// the label widths.
void G2LABS() {
  auto& d = DIA2D;
  const auto& l = G2LAY;
  if (d.NAT2D == 0) return;
  // Repeat units share LIG with the bracket groups, under the tags 10, 20 and so on, so that the
  // second pass can select their atoms.
  if (d.NREP > 0)
    for (int i = 1; i <= d.NAT2D; ++i)
      if (d.IREP[i] > 0) d.LIG[i] = 10 * d.IREP[i];
  LabelPass s;
  // Pass 1: plain atoms, then each bracket group with its box.
  for (s.LCUR = 0; s.LCUR <= std::min(d.NLIG, MAXLIG); ++s.LCUR) {
    // Started afresh for each group so that its box encloses that group's labels alone.
    s.xmin = s.ymin = 100000;
    s.xmax = s.ymax = 0;
    for (int j = 1; j <= d.NAT2D; ++j)
      if (placed(j) && d.LIG[j] == s.LCUR) label_atom(s, j);
    // Round 0 holds the ungrouped atoms and gets no box. The others are widened by 0.7 cell at the
    // sides and half a character height above and below.
    if (s.LCUR >= 1)
      d.LIGBOX[s.LCUR] = {static_cast<int>(std::lround(s.xmin - 0.7f * l.CHWID)),
                          static_cast<int>(std::lround(s.xmax + 0.7f * l.CHWID)),
                          static_cast<int>(std::lround(s.ymin - 0.5f * l.CHHGT)),
                          static_cast<int>(std::lround(s.ymax + 0.5f * l.CHHGT))};
  }
  // Pass 2: repeat units, their end atoms found from the crossing bonds.
  for (s.LCUR = 1; s.LCUR <= std::min(d.NREP, MAXREP); ++s.LCUR) {
    // A bond with exactly one end in the unit crosses its border, and the inner atom is an end of
    // the unit. The first crossing sets NSM, the second NEM.
    const int tag = 10 * s.LCUR;
    int crossings = 0;
    for (int b = 1; b <= d.NBND2D; ++b) {
      const int i = d.IBO[b], k = d.JBO[b];
      if (i < 1 || i > d.NAT2D || k < 1 || k > d.NAT2D) continue;
      if ((d.LIG[i] == tag) == (d.LIG[k] == tag)) continue;
      const int inside = d.LIG[i] == tag ? i : k;
      ++crossings;
      if (crossings == 2) s.NEM = inside;
      else s.NSM = inside;
    }
    if (s.NSM == 0 || s.NEM == 0) {
      std::fprintf(stderr, "-W- This diagram may be in ERROR due to ASER error.\n");
    } else if (d.IATX[s.NEM] < d.IATX[s.NSM]) {
      // Puts NSM on the left, so that the opening parenthesis comes first on the page and the
      // count stands at the right.
      std::swap(s.NSM, s.NEM);
    }
    for (int j = 1; j <= d.NAT2D; ++j)
      if (placed(j) && d.LIG[j] / 10 == s.LCUR) label_atom(s, j);
  }
}

// Draws N characters of marked-up text from X, Y in diagram units, breaking long text into lines.
// While recording, it stores one entry for the whole text and the single glyphs follow through
// dg_char.
void G2LTXT(float X, float Y, const std::string& TEXT, int N) {
  const auto& l = G2LAY;
  N = std::min(N, static_cast<int>(TEXT.size()));
  if (G2REC.on) G2REC.ops.push_back({'A', X, Y, 0, N, TEXT.substr(0, static_cast<std::size_t>(std::max(N, 0)))});
  int k = 0, e = 0;
  bool small = false;
  float shift = 0;
  float x = 0, adv = 0;
  float letter = 0;  // width of the letter drawn last (0: none, or not measured)
  auto is_mark = [](char c) { return c == '<' || c == '"' || c == '?'; };
  // Each character's advance is its cell (or the glyph drawn, when that is
  // wider), so that a sub- or superscript stands right against its letter.
  auto put = [&](char ch, char before) {
    // A mark draws nothing itself; it sets size and height for the next glyph, which clears them
    // again. Subscripts sink by a quarter of the character height and superscripts rise by three
    // quarters.
    if (ch == '<' || ch == '"') {
      small = true;
      shift = ch == '<' ? -0.25f * l.CHHGT : 0.75f * l.CHHGT;
      return;
    }
    if (ch == '?') return;
    const std::string glyph(1, ch);
    if (small) {
      G2CHSZ(0.5f * l.CHHGT, 0.5f * l.CHWID, 2.0f);
      // x is the start of the glyph drawn last and adv the step to the next. A small glyph
      // replaces the step left by its predecessor with 0.7 cell, or the letter's measured width
      // when that is larger.
      adv = before == '?' ? -0.3f * l.CHWID : std::max(0.7f * l.CHWID, letter);
      x += adv;
      dg_char(std::round(x / l.SCL2D), std::round((Y - 1.5f * static_cast<float>(k) * l.CHHGT + shift) / l.SCL2D),
              glyph);
      adv = std::max(0.6f * l.CHWID, dg_text_width(glyph));
      letter = 0;
      small = false;
      shift = 0;
    } else {
      G2CHSZ(l.CHHGT, l.CHWID, 2.0f);
      x += adv;
      dg_char(std::round(x / l.SCL2D), std::round((Y - 1.5f * static_cast<float>(k) * l.CHHGT) / l.SCL2D),
              glyph);
      letter = dg_text_width(glyph);
      adv = std::max(l.CHWID, letter);
    }
  };
  // Starting one cell early lets the first full-size glyph land exactly on X, since put advances
  // before it draws.
  x = X - l.CHWID;
  adv = l.CHWID;
  while (e < N) {
    int end = N;
    // This test counts characters, marks included, while the scan below measures cells. The
    // remainder can therefore pass here and still fit on one line: 42 characters with 4 marks take
    // 38 - 2 = 36 cells.
    if (N - e > LINE_CHARS) {
      int cand = -1;
      float best_sum = -1;
      bool last_passed = false;
      for (char bc : {'[', '{', '-', ','}) {
        float sum = 0;
        last_passed = false;
        for (int p = e + 1; p <= N; ++p) {
          const char ch = TEXT[p - 1];
          if (ch == bc) {
            // The break goes before an opening bracket or brace but after a hyphen or comma. Later
            // break characters are tried until one lies more than 20 cells along; the furthest
            // position found is kept.
            const int pos = bc == '[' || bc == '{' ? p - 1 : p;
            if (pos > cand && pos > e) cand = pos, best_sum = std::max(best_sum, sum);
          }
          sum += is_mark(ch) ? -0.5f : 1.0f;
          if (std::lround(sum) > LINE_CHARS) {
            last_passed = true;
            break;
          }
        }
        if (best_sum > 20) break;
      }
      // If the rest never exceeded the limit, or no break position exists, it is drawn as one
      // line.
      if (cand > e && last_passed) end = cand;
    }
    for (int p = e + 1; p <= end; ++p) put(TEXT[p - 1], p >= 2 ? TEXT[p - 2] : ' ');
    if (end >= N) break;
    // Two hyphens close the broken line and two open the next. k must rise between the pairs,
    // since put reads it to place the glyph 1.5 character heights lower per line.
    put('-', ' ');
    put('-', ' ');
    x = X - l.CHWID;
    adv = l.CHWID;
    ++k;
    put('-', ' ');
    put('-', ' ');
    e = end;
  }
}

void G2ITOC(int I, std::string& TEXT8, int& LEN) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%8d", I);
  std::string s(buf);
  if (s.size() > 8) s = std::string(8, '*');
  const auto f = s.find_first_not_of(' ');
  s = f == std::string::npos ? std::string() : s.substr(f);
  LEN = static_cast<int>(s.size());
  s.resize(8, ' ');
  TEXT8 = s;
}

}  // namespace dorva
