// The query-fragment diagram: extent and scale, bonds by type, atom labels
// and numbers, bracket groups and the DEFINE highlight.
#include "sheet/query_diagram.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "db/elements.hpp"
#include "frame/format.hpp"
#include "frame/text.hpp"
#include "panels/geometry.hpp"
#include "panels/panels.hpp"
#include "sheet/handover.hpp"
#include "tables/query.hpp"

namespace dorva {

// Turns the atoms and bonds of one test in the global query into line and text rows of a panel.
// DGRDRW first measures the standalone atoms to get a scale, then appends bonds, labels, brackets
// and highlight lines in that order through DGRSEG, DGRBOX and add_text. The counters row and text
// run through all these calls by reference and name the last entry used. A call that finds no room
// returns false; DGRDRW collects these answers and reports once at the end. The order of this
// table is part of the query coding, since atoms refer to it by number.
const std::array<std::string_view, NGRPAB> GRPABB = {
    "Ph", "Py", "Cp", "Et", "Bu", "CF3", "PPh3", "CHO", "COO", "Me4N+", "COCH3", "CO", "CN",
    "SCN", "NCS", "NO2", "SO3", "ClO4O-", "BF4O-", "OH", "Mcp", "iPr", "NMe2", "SiMe3", "pTol",
    "pTos"};

namespace {

constexpr float DEGRAD = 0.01745f;
constexpr float ZIGZAG_DEG = 25.0f;  // half angle of the polymeric zigzag

void report(const std::string& line) { list_write_unit(6, {std::string_view(line)}); }

// Appends one line row; false when the panel has no room before its last row
// (which stays free for the end of the table).
bool add_line(Panel& p, int& row, int x1, int y1, int x2, int y2, int width, int dash,
              int colour) {
  // With 1000 rows the last line can go into row 999; row 1000 is kept for the clearing at the end
  // of DGRDRW.
  if (row + 1 >= p.rows()) return false;
  ++row;
  p.set_row(row, {PRM_LINE, 0, 0, 0, 0, colour, x1, y1, x2, y2, width, dash, 0});
  return true;
}

bool add_text(Panel& p, int& row, int& text, int x, int y, int h, int v, int size,
              std::string_view s, int colour) {
  // Both limits are tested before either counter moves, so a refused text leaves row and text as
  // they were. Unlike the rows, the texts may be used up to the last one.
  if (row + 1 >= p.rows() || text + 1 > p.texts()) return false;
  ++row;
  ++text;
  std::string_view t = s.substr(0, std::min<std::size_t>(s.size(), std::size_t(p.text_len())));
  p.set_text(text, t);
  p.set_row(row, {PRM_TEXT, 0, 0, 0, 0, colour, x, y, h, v, size, int(t.size()), text});
  return true;
}

// Column k (from 1) of QATOMS row i (from 1).
int qat(int i, int k) { return query.QATOMS[std::size_t(i - 1)][std::size_t(k - 1)]; }

struct Coded {
  int x = 0, y = 0;   // query coordinates
  int group = 0;      // bracket group, 0 standalone
  int abbrev = 0;     // abbreviation number, 0 element symbol
  // The test uses the decoded position: X 2000 with Y 0 gives (0, 0) in group 2 and counts as
  // unplaced.
  bool placed() const { return x != 0 || y != 0; }
};

// X -2345 with Y 3120 gives x 345, group -2, y 120 and abbreviation 3, "Cp". x is always 0 to 999,
// whereas a negative Y keeps its sign through the remainder. X of exactly 1000 makes no group and
// leaves x at 0.
Coded decode(int X, int Y) {
  Coded c;
  c.x = std::abs(X) % 1000;
  c.y = Y % 1000;
  if (X > 1000 || X < -1000) c.group = X / 1000;  // division truncates toward zero
  if (Y >= 1001) c.abbrev = Y / 1000;
  return c;
}

std::string label_of(int i, const Coded& c) {
  std::string label;
  if (c.abbrev > 0)
    DGRLAB(label, c.abbrev);
  else
    label = query.QATSYM[std::size_t(i - 1)];
  return std::string(used_part(label));
}

std::string number_text(int n) { return std::to_string(n); }

}  // namespace

// Number 6 gives "CF3" and three blanks. label_of strips the padding again, so that widths are
// measured on the visible characters.
void DGRLAB(std::string& label, int number) {
  std::string_view t = (number >= 1 && number <= NGRPAB) ? GRPABB[std::size_t(number - 1)] : "??";
  label.assign(t);
  label.resize(GRPABL, ' ');
}

// The first match wins when an atom number occurs twice in a test. The clamp keeps the search
// inside the table whatever NQATOM says.
int BNDFND(int atom, int test) {
  const int n = std::clamp(query.NQATOM, 0, MAXQAT);
  for (int i = 1; i <= n; ++i)
    if (qat(i, 1) == atom && qat(i, 9) == test) return i;
  return 0;
}

// Both ends are first drawn in by offset along the bond, which leaves room for the labels; (u, v)
// is the vector across the bond, spacing long. From (100, 200) to (500, 200) with offset 40 and
// spacing 20, the ends become x 140 and 460 and (u, v) is (0, -20), so a double bond runs at y 190
// and 210.
bool DGRSEG(Panel& p, int& row, int x1, int y1, int x2, int y2, int type, int offset,
            int spacing, int colour) {
  // A vertical bond would divide by zero, so it gets its angle directly. The angle lies between 0
  // and 90 degrees; sx and sy carry the direction.
  const float th = (x1 == x2) ? 90.0f * DEGRAD
                              : std::atan(std::fabs(float(y1 - y2) / float(x1 - x2)));
  const float c = std::cos(th), s = std::sin(th);
  const int a = int(c * float(offset)), b = int(s * float(offset));
  int sx = x2 > x1 ? 1 : -1;
  // On a vertical bond a is cut to 0 for offsets up to 3000, so sx moves no end point there and
  // only picks the side for u.
  if (x1 == x2) sx = y1 < y2 ? -1 : 1;
  const int sy = y2 >= y1 ? 1 : -1;
  const int ax = x1 + sx * a, ay = y1 + sy * b;   // P1'
  const int bx = x2 - sx * a, by = y2 - sy * b;   // P2'
  const float u = float(sx * spacing) * s, v = -(float(sy * spacing) * c);
  bool ok = true;
  auto pair = [&](int dash2) {
    // The first line is solid and only the second takes dash2, which is how types 2, 5 and 7
    // differ.
    const int ox = int(u / 2), oy = int(v / 2);
    ok &= add_line(p, row, ax + ox, ay + oy, bx + ox, by + oy, 1, 0, colour);
    const int qx = ox - int(u), qy = oy - int(v);
    ok &= add_line(p, row, ax + qx, ay + qy, bx + qx, by + qy, 1, dash2, colour);
  };
  switch (type) {
    case 1: ok &= add_line(p, row, ax, ay, bx, by, 1, 0, colour); break;
    case 9: ok &= add_line(p, row, ax, ay, bx, by, 1, 7, colour); break;
    case 99: ok &= add_line(p, row, ax, ay, bx, by, 1, 1, colour); break;
    case 2: pair(0); break;
    case 5: pair(7); break;
    case 7: pair(1); break;
    case 3:
    case 4: {
      const int n = type;
      // The lines start half the spacing to one side and step across: for type 3 and v -20 they
      // lie at -10, 0 and 10. For type 4 the step is cut from 6.67 to 6, giving -10, -4, 2 and 8.
      const int dx = int(u / float(n - 1)), dy = int(v / float(n - 1));
      int ox = int(u / 2), oy = int(v / 2);
      for (int k = 0; k < n; ++k) {
        ok &= add_line(p, row, ax + ox, ay + oy, bx + ox, by + oy, 8, 0, colour);
        ox -= dx;
        oy -= dy;
      }
      break;
    }
    case 6: {
      const float len = std::hypot(float(bx - ax), float(by - ay));
      // f is a half stroke. One half, seven full strokes of 2f and a closing half make 16f, and
      // each advances by the cosine of 25 degrees, so together they span len.
      const float f = len / (std::cos(ZIGZAG_DEG * DEGRAD) * 16.0f);
      float px = float(ax), py = float(ay);
      auto step = [&](float angle, float length) {
        // The position is carried on as float, so the cuts to int do not add up from stroke to
        // stroke.
        const float nx = px + float(sx) * std::cos(angle) * length;
        const float ny = py + float(sy) * std::sin(angle) * length;
        ok &= add_line(p, row, int(px), int(py), int(nx), int(ny), 1, 0, colour);
        px = nx;
        py = ny;
      };
      step(th + ZIGZAG_DEG * DEGRAD, f);
      for (int k = 0; k < 7; ++k) step(th + (k % 2 == 0 ? -1.0f : 1.0f) * ZIGZAG_DEG * DEGRAD, 2 * f);
      // The closing half stroke goes to the exact end point, which takes up the remaining
      // rounding.
      ok &= add_line(p, row, int(px), int(py), bx, by, 1, 0, colour);
      break;
    }
    // ok stays true here, so an unknown type is not reported as a full panel.
    default: break;  // other types are not drawn
  }
  return ok;
}

bool DGRBOX(Panel& p, int& row, int& text, int left, int top, int right, int bottom,
            int colour, int number, int size) {
  // The arms are an eighth of the width: 100 for a box 800 wide.
  const int d = (right - left) / 8;
  bool ok = true;
  ok &= add_line(p, row, left + d, top, left, top, 1, 0, colour);
  ok &= add_line(p, row, left, top, left, bottom, 1, 0, colour);
  ok &= add_line(p, row, left, bottom, left + d, bottom, 1, 0, colour);
  ok &= add_line(p, row, right - d, top, right, top, 1, 0, colour);
  ok &= add_line(p, row, right, top, right, bottom, 1, 0, colour);
  ok &= add_line(p, row, right, bottom, right - d, bottom, 1, 0, colour);
  ok &= add_text(p, row, text, right, bottom, 1, 1, size, number_text(number), colour);
  return ok;
}

void DGRDRW(Panel& p, int testno, int defrow, int numbering, int highlight, int colour) {
  if (p.rows() < 3) return;
  if (query.NQATOM <= 0) {
    CLRPNL(p, PNLCOL);
    return;
  }
  const int nat = std::min(query.NQATOM, MAXQAT);
  const int nbd = std::clamp(query.NQBOND, 0, MAXQBD);
  const bool has_def = defrow >= 1 && defrow <= MAXQDF;
  // Counts the atoms in columns 2 to 5. The highlight reads that many columns from 2 on, so the
  // numbers must stand there without a gap.
  int nhil = 0;
  if (has_def)
    for (int k = 2; k <= 5; ++k)
      if (query.QDEFS[std::size_t(defrow - 1)][std::size_t(k - 1)] != 0) ++nhil;

  const int left = p(1, COL_X1), top = p(1, COL_Y1), right = p(1, COL_X2), bottom = p(1, COL_Y2);
  // A box 3000 high gives text size 100 and number size 80.
  const int size = (top - bottom) / 30;
  CLRPNL(p, PNLCOL);
  const int cx = (left + right) / 2, cy = (top + bottom) / 2;
  const int hgt = TXTHGT(size);
  const int num_size = size * 8 / 10;
  auto width_of = [](const std::string& t, int sz) { return TXTWID(t, int(t.size()), sz); };

  // Extent of the standalone placed atoms, their labels as a margin.
  int xmin = 1000, ymin = 1000, xmax = 0, ymax = 0;
  int gmax = 0, gmin = 0;
  for (int i = 1; i <= nat; ++i) {
    if (qat(i, 9) != testno) continue;
    const Coded c = decode(qat(i, 7), qat(i, 8));
    gmax = std::max(gmax, c.group);
    gmin = std::min(gmin, c.group);
    // Group atoms have raised gmax or gmin by now but do not stretch the extent; the margin added
    // after the loop makes room for them.
    if (c.group != 0 || !c.placed()) continue;
    int w = width_of(label_of(i, c), size) / 2;
    if (numbering) w += width_of(number_text(qat(i, 1)), num_size);
    xmin = std::min(xmin, c.x - w);
    xmax = std::max(xmax, c.x + w);
    ymin = std::min(ymin, c.y - hgt);
    ymax = std::max(ymax, c.y + hgt);
  }
  if (gmax > 0 || gmin < 0) {
    const int ww = width_of("W", size);
    xmin -= ww;
    xmax += ww;
    ymin -= 2 * hgt;
    ymax += 2 * hgt;
  }
  // A span of zero or less (no placed atom, or all on one line with labels
  // of no height) gives no scale of its own: the other one holds, or 1.
  const float yscale = ymax > ymin ? float(top - bottom) / float(ymax - ymin) : 0.0f;
  const float xscale = xmax > xmin ? float(right - left) / float(xmax - xmin) : 0.0f;
  // The smaller scale lets both directions fit: a box of 3000 by 2000 over an extent of 1000 by
  // 500 gives 3 and 4, so 3 is used.
  float scale = 1.0f;
  if (yscale > 0 && xscale > 0)
    scale = std::min(yscale, xscale);
  else if (yscale > 0 || xscale > 0)
    scale = std::max(yscale, xscale);
  const int mx = xmax >= xmin ? (xmin + xmax) / 2 : 500;
  const int my = ymax >= ymin ? (ymin + ymax) / 2 : 500;
  auto map_x = [&](int x) { return int(float(cx) + float(x - mx) * scale); };
  auto map_y = [&](int y) { return int(float(cy) + float(y - my) * scale); };

  // Rows 1 and 2 belong to the frame, so the first appended row is 3.
  int row = 2, text = 0;
  bool fitted = true;
  std::string missing;   // atom numbers that name no atom of the test
  auto note_missing = [&](int atom) {
    std::string n = number_text(atom);
    missing += missing.empty() ? n : " " + n;
  };

  // Bonds.
  for (int j = 0; j < nbd; ++j) {
    const auto& bd = query.QBONDS[std::size_t(j)];
    if (bd[4] != testno) continue;
    const int i1 = BNDFND(bd[0], testno), i2 = BNDFND(bd[1], testno);
    if (i1 == 0) note_missing(bd[0]);
    if (i2 == 0) note_missing(bd[1]);
    // The bond is skipped only after both ends were looked up, so that both missing atoms are
    // noted.
    if (i1 == 0 || i2 == 0) continue;
    const Coded c1 = decode(qat(i1, 7), qat(i1, 8)), c2 = decode(qat(i2, 7), qat(i2, 8));
    if (!c1.placed() || !c2.placed()) continue;
    // A bond inside or between bracket groups is not drawn; one from a group to a standalone atom
    // is.
    if (c1.group != 0 && c2.group != 0) continue;
    // Ends at the same point give the line no direction.
    if (c1.x == c2.x && c1.y == c2.y) continue;
    fitted &= DGRSEG(p, row, map_x(c1.x), map_y(c1.y), map_x(c2.x), map_y(c2.y), bd[2], size,
                     size, 1);
  }

  // Atom labels and numbers.
  for (int i = 1; i <= nat; ++i) {
    if (qat(i, 9) != testno) continue;
    const Coded c = decode(qat(i, 7), qat(i, 8));
    if (c.group != 0 || !c.placed()) continue;
    const std::string label = label_of(i, c);
    int col = 1;
    if (colour) {
      if (c.abbrev > 0) {
        col = DGRABC;
      } else {
        // The element table is loaded on first need, before the symbol is looked up in it.
        if (SPELEM.NSPEL == 0) MVSPEL();
        // The floor of 1 keeps labels off colour 0, which fills the thumbnail's box.
        col = std::max(1, element_colour(MVELEM(query.QATSYM[std::size_t(i - 1)], 2)));
      }
    }
    const int x = map_x(c.x), y = map_y(c.y);
    fitted &= add_text(p, row, text, x, y, 3, 3, size,
                       std::string_view(label).substr(0, std::min<std::size_t>(label.size(), DGRLBL)),
                       col);
    if (numbering)
      fitted &= add_text(p, row, text, x - width_of(label, size) / 2, y + hgt / 2, 2, 0,
                         num_size, number_text(qat(i, 1)), 1);
  }

  // Bracket groups: 1 up, then -1 down.
  auto bracket = [&](int g) {
    int first = 0;
    for (int i = 1; i <= nat && first == 0; ++i)
      if (qat(i, 9) == testno && decode(qat(i, 7), qat(i, 8)).group == g) first = i;
    if (first == 0 || (qat(first, 7) == 0 && qat(first, 8) == 0)) return;
    // The limits start reversed, so the first atom of the group replaces all four.
    int bl = 4095, br = -4095, bb = 3130, bt = -3130, count = 0;
    const int half_w = width_of("W", size) / 2;
    for (int i = 1; i <= nat; ++i) {
      if (qat(i, 9) != testno) continue;
      const Coded c = decode(qat(i, 7), qat(i, 8));
      if (c.group != g) continue;
      int w = width_of(label_of(i, c), size) / 2 + half_w, h = hgt;
      if (numbering) {
        w += width_of(number_text(qat(i, 1)), num_size);
        h *= 2;
      }
      const int x = map_x(c.x), y = map_y(c.y);
      bl = std::min(bl, x - w);
      br = std::max(br, x + w);
      bb = std::min(bb, y - h);
      bt = std::max(bt, y + h);
      // Raw columns are compared, so the abbreviation must agree too. The first atom counts
      // itself: two atoms with equal codes pass 3 to DGRBOX.
      if (qat(i, 7) == qat(first, 7) && qat(i, 8) == qat(first, 8)) ++count;
    }
    fitted &= DGRBOX(p, row, text, bl, bt, br, bb, DGRBRC, count + 1, size);
  };
  for (int g = 1; g <= gmax; ++g) bracket(g);
  for (int g = -1; g >= gmin; --g) bracket(g);

  // The atoms of the DEFINE row joined in order.
  if (highlight && has_def && nhil >= 2) {
    const auto& d = query.QDEFS[std::size_t(defrow - 1)];
    for (int m = 1; m < nhil; ++m) {
      const int i1 = BNDFND(d[std::size_t(m)], testno), i2 = BNDFND(d[std::size_t(m + 1)], testno);
      if (i1 == 0) note_missing(d[std::size_t(m)]);
      // A missing second atom is the first atom of the next pair and is noted there; only the last
      // pair has to note it here, which avoids listing it twice.
      if (i2 == 0 && m + 1 == nhil) note_missing(d[std::size_t(m + 1)]);
      if (i1 == 0 || i2 == 0) continue;
      const Coded c1 = decode(qat(i1, 7), qat(i1, 8)), c2 = decode(qat(i2, 7), qat(i2, 8));
      fitted &= DGRSEG(p, row, map_x(c1.x), map_y(c1.y), map_x(c2.x), map_y(c2.y), 1, size,
                       size, DGRHIL);
    }
  }

  // The cleared row ends the table, so rows left from a longer diagram do not follow the new ones.
  if (row + 1 <= p.rows()) p.clear_row(row + 1);
  if (!missing.empty())
    report("Query diagram: no atom " + missing + " in test " + number_text(testno) +
           " of the query file; skipped.");
  if (!fitted) report(std::string(DGRFULL_MSG));
}

// The spreadsheet's thumbnail: colour-coded, without numbers or highlight.
void DGRDRW(Panel& thumb, int testno) {
  // Tested before rows 1 and 2 are written. The corners of row 1 are not set here, so the caller
  // must have placed the box.
  if (thumb.rows() < 3) return;
  thumb(1, COL_TYPE) = PRM_FILLBOX;
  thumb(1, COL_COLOUR) = 0;
  thumb(2, COL_TYPE) = PRM_BOX;
  thumb(2, COL_COLOUR) = 1;
  thumb(2, COL_SIZE) = 1;
  DGRDRW(thumb, testno, 0, 0, 0, 1);
}

}  // namespace dorva
