// Moving, centring, scaling and measuring panel rows; setting cells.
#include "panels/geometry.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "panels/panels.hpp"
#include "panels/primitive_kinds.hpp"

namespace dorva {

// Moves, scales, measures and edits the rows of a panel table in place. What a row's cells mean
// depends on its type, so the geometry code asks kind_of which cells to touch: X2 and Y2 may be a
// corner, a radius or alignment codes. Rows 1 and 2 hold the panel's own box, so searches and
// column writes start at row 3. Walks bounded by last_used_row stop at the first empty row,
// whereas CTRPNL and CLRPNL go on to the end of the table. FITPNL combines the parts, measuring
// with BOXRNG and shifting with CTRPNL.
int last_used_row(const Panel& p) { return p.used_rows(); }

namespace {

// The cast drops the fraction towards zero: at 0.5, 7 gives 3 and -7 gives -3.
int scaled(int v, float f) { return static_cast<int>(static_cast<float>(v) * f); }
// Keeps a size from vanishing: 1 at 0.5 would give 0 and becomes 1.
int scaled_min1(int v, float f) { return std::max(scaled(v, f), 1); }

}  // namespace

void move_row(Panel& p, int row, Move how, int dx, int dy) {
  if (how == Move::None) return;
  p(row, COL_X1) += dx;
  p(row, COL_Y1) += dy;
  if (how == Move::Anchor) return;
  p(row, COL_X2) += dx;
  p(row, COL_Y2) += dy;
}

void MOVPRM(Panel& p, int row, int dx, int dy) {
  if (!p.valid_row(row)) return;
  switch (kind_of(p(row, COL_TYPE)).geometry) {
    case Geometry::Ends:
    case Geometry::Box:
      move_row(p, row, Move::Corners, dx, dy);
      break;
    case Geometry::Round:
    case Geometry::Text:
    case Geometry::Bar:
      // X2 and Y2 are not a second corner for these kinds; adding an offset would change a radius
      // or an alignment code.
      move_row(p, row, Move::Anchor, dx, dy);
      break;
    case Geometry::Fixed:
      break;
  }
}

void CTRPNL(Panel& p, int cx, int cy, int row) {
  if (!p.valid_row(row)) return;
  int x1 = p(row, COL_X1), y1 = p(row, COL_Y1), x2 = p(row, COL_X2), y2 = p(row, COL_Y2);
  // Both offsets are worked out before the loop, because the loop can move the reference row too.
  // A box from x = 100 to 300 centred on 500 gives dx = 500 - 100 - 100 = 300.
  int dx = cx - x1 - (x2 - x1) / 2;
  int dy = cy - y2 - (y1 - y2) / 2;
  for (int r = 1; r <= p.rows(); ++r) MOVPRM(p, r, dx, dy);
}

void SCLPRM(Panel& p, int row, float f) {
  if (!p.valid_row(row)) return;
  int t = p(row, COL_TYPE);
  auto box = [&] {
    // Relies on the four coordinate columns being consecutive.
    for (int k = COL_X1; k <= COL_Y2; ++k) p(row, k) = scaled(p(row, k), f);
  };
  switch (kind_of(t).scale) {
    case Scale::BoxWidth:
      box();
      // SIZE has no lower limit here, so a strong reduction can bring it to 0.
      p(row, COL_SIZE) = scaled(p(row, COL_SIZE), f);
      break;
    case Scale::Box:
      box();
      break;
    case Scale::BoxFont:
      box();
      p(row, COL_SIZE) = scaled_min1(p(row, COL_SIZE), f);
      break;
    case Scale::BoxThumb:
      box();
      // COUNT and INDEX scale with the box for this kind, so they must not be read as a text
      // length and slot number.
      p(row, COL_COUNT) = scaled(p(row, COL_COUNT), f);
      p(row, COL_INDEX) = scaled(p(row, COL_INDEX), f);
      break;
    case Scale::Circle:
      p(row, COL_X1) = scaled(p(row, COL_X1), f);
      p(row, COL_Y1) = scaled(p(row, COL_Y1), f);
      // X2 is a radius here, held at 1 or more so that the shape does not vanish.
      p(row, COL_X2) = scaled_min1(p(row, COL_X2), f);
      p(row, COL_SIZE) = scaled_min1(p(row, COL_SIZE), f);
      break;
    case Scale::Disc:
      p(row, COL_X1) = scaled(p(row, COL_X1), f);
      p(row, COL_Y1) = scaled(p(row, COL_Y1), f);
      p(row, COL_X2) = scaled_min1(p(row, COL_X2), f);
      break;
    case Scale::AnchorFont:
      p(row, COL_X1) = scaled(p(row, COL_X1), f);
      p(row, COL_Y1) = scaled(p(row, COL_Y1), f);
      p(row, COL_SIZE) = scaled_min1(p(row, COL_SIZE), f);
      break;
    case Scale::Bar:
      p(row, COL_X1) = scaled(p(row, COL_X1), f);
      p(row, COL_Y1) = scaled(p(row, COL_Y1), f);
      // X2 is left unscaled for a bar, while Y2 and SIZE stay at 1 or more.
      p(row, COL_Y2) = scaled_min1(p(row, COL_Y2), f);
      p(row, COL_SIZE) = scaled_min1(p(row, COL_SIZE), f);
      break;
    case Scale::None:
      break;
  }
}

void CPYFRM(Panel& list, const Panel& owner, int row) {
  if (!owner.valid_row(row)) return;
  // Copies just the coordinates, so both rows keep their type and colours.
  for (int r = 1; r <= std::min(2, list.rows()); ++r)
    for (int k = COL_X1; k <= COL_Y2; ++k) list(r, k) = owner(row, k);
}

void PRMBOX(const Panel& p, int row, int& xmin, int& ymin, int& xmax, int& ymax) {
  // An invalid row, like a Fixed one, leaves the outputs as they came in, so callers must preset
  // them.
  if (!p.valid_row(row)) return;
  int t = p(row, COL_TYPE);
  int x1 = p(row, COL_X1), y1 = p(row, COL_Y1), x2 = p(row, COL_X2), y2 = p(row, COL_Y2);
  switch (kind_of(t).geometry) {
    case Geometry::Ends:
      xmin = std::min(x1, x2);
      xmax = std::max(x1, x2);
      ymin = std::min(y1, y2);
      ymax = std::max(y1, y2);
      break;
    case Geometry::Box:
      xmin = x1;
      ymin = y2;
      xmax = x2;
      ymax = y1;
      break;
    case Geometry::Round:
      xmin = x1 - x2;
      xmax = x1 + x2;
      ymin = y1 - x2;
      ymax = y1 + x2;
      break;
    case Geometry::Bar: {
      std::array<int, 4> xs{}, ys{};
      ROTBOX(x1, y1, y2, p(row, COL_SIZE), x2, xs, ys);
      xmin = *std::min_element(xs.begin(), xs.end());
      xmax = *std::max_element(xs.begin(), xs.end());
      ymin = *std::min_element(ys.begin(), ys.end());
      ymax = *std::max_element(ys.begin(), ys.end());
      break;
    }
    case Geometry::Text: {
      int size = p(row, COL_SIZE);
      int d = 0;
      if (t == PRM_TEXT) {
        d = TXTWID(p.row_text(row), static_cast<int>(p.row_text(row).size()), size);
      } else {
        std::string ch;
        // Other text kinds are measured as a single character, made from the code in COUNT.
        NUMCHR(ch, p(row, COL_COUNT));
        d = TXTWID(ch, 1, size);
      }
      int h = TXTHGT(size);
      // X2 = 2 puts the anchor at the right end, 3 at the centre and other values at the left. For
      // x1 = 200 and d = 60 the spans are 140 to 200, 170 to 230 and 200 to 260.
      if (x2 == 2) { xmin = x1 - d; xmax = x1; }
      else if (x2 == 3) { xmin = x1 - d / 2; xmax = x1 + d / 2; }
      else { xmin = x1; xmax = x1 + d; }
      // Y2 = 1 puts the anchor at the top, 3 in the middle and other values at the bottom.
      if (y2 == 1) { ymin = y1 - h; ymax = y1; }
      else if (y2 == 3) { ymin = y1 - h / 2; ymax = y1 + h / 2; }
      else { ymin = y1; ymax = y1 + h; }
      break;
    }
    case Geometry::Fixed:
      break;
  }
}

void BOXRNG(const Panel& p, int start, int& xmin, int& ymin, int& xmax, int& ymax) {
  // Starts from an inside-out box so that the first measured row sets the limits. If no row is
  // measured, it is returned that way, with xmin above xmax.
  xmin = 4095;
  ymin = 3130;
  xmax = -4095;
  ymax = -3130;
  int last = last_used_row(p);
  for (int r = std::max(start, 1); r <= last; ++r) {
    if (kind_of(p(r, COL_TYPE)).geometry == Geometry::Fixed) continue;  // no box of their own
    int a = xmin, b = ymin, c = xmax, d = ymax;
    PRMBOX(p, r, a, b, c, d);
    xmin = std::min(xmin, a);
    ymin = std::min(ymin, b);
    xmax = std::max(xmax, c);
    ymax = std::max(ymax, d);
  }
}

void CLRPNL(Panel& p, int k) {
  // K = 0 clears no cells but still blanks the texts.
  k = std::clamp(k, 0, PNLCOL);
  for (int r = 3; r <= p.rows(); ++r)
    for (int c = 1; c <= k; ++c) p(r, c) = 0;
  for (int i = 1; i <= p.texts(); ++i) p.set_text(i, "");
}

void SETPRM(Panel& p, int row, int col, int v) {
  if (p.valid_row(row) && col >= 1 && col <= PNLCOL) p(row, col) = v;
}

void SETCLM(Panel& p, int j, int v, int col, int w) {
  if (col < 1 || col > PNLCOL || j < 0 || j > PNLCOL) return;
  // Read once before the writes, so a write that empties a row does not shorten the pass. J = 0
  // matches each row up to the last.
  int last = last_used_row(p);
  for (int r = 3; r <= last; ++r)
    if (j == 0 || p(r, j) == v) p(r, col) = w;
}

void IZERO(std::span<int> a, int n) {
  n = std::clamp(n, 0, static_cast<int>(a.size()));
  std::fill_n(a.begin(), n, 0);
}

void SCLPNL(Panel& p, int start, float f) {
  int last = last_used_row(p);
  for (int r = std::max(start, 1); r <= last; ++r) SCLPRM(p, r, f);
}

void SHFPNL(Panel& p, int dx, int dy) {
  int last = last_used_row(p);
  // The offsets are subtracted, which makes (DX, DY) the new origin: x = 500 with DX = 200 gives
  // 300. The kind's shift entry decides what moves, not the geometry entry MOVPRM uses.
  for (int r = 1; r <= last; ++r) move_row(p, r, kind_of(p(r, COL_TYPE)).shift, -dx, -dy);
}

void FITPNL(Panel& p, int x1, int y1, int x2, int y2) {
  if (p.rows() < 2) return;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  BOXRNG(p, 3, xmin, ymin, xmax, ymax);
  // Rows 1 and 2 hold the box of the contents for a moment, because CTRPNL takes its centre from a
  // row. Contents from x = 0 to 400 and a target from 1000 to 2000 give dx = 1500 - 200 = 1300;
  // nothing is scaled.
  for (int r = 1; r <= 2; ++r) {
    p(r, COL_X1) = xmin;
    p(r, COL_Y1) = ymax;
    p(r, COL_X2) = xmax;
    p(r, COL_Y2) = ymin;
  }
  CTRPNL(p, (x1 + x2) / 2, (y1 + y2) / 2, 1);
  // Must follow the centring, which reads row 1 and can move both rows.
  for (int r = 1; r <= 2; ++r) {
    p(r, COL_X1) = x1;
    p(r, COL_Y1) = y1;
    p(r, COL_X2) = x2;
    p(r, COL_Y2) = y2;
  }
}

void DELPRM(Panel& p, int row, int& last, int& ntext) {
  if (row <= 0 || !p.valid_row(row)) return;
  last = std::min(last, p.rows());
  // Goes up in row number so that a row is copied before it is overwritten. Deleting row 5 of 7
  // moves 6 to 5 and 7 to 6; a text in slot 4 moves to slot 3, and its row's index follows.
  for (int r = row + 1; r <= last; ++r) {
    p.set_row(r - 1, p.row(r));
    if (HASTXT(p(r - 1, COL_TYPE))) {
      int idx = p(r - 1, COL_INDEX);
      if (p.valid_text(idx) && p.valid_text(idx - 1)) {
        p.set_text(idx - 1, p.text(idx));
        p(r - 1, COL_INDEX) = idx - 1;
      }
    }
  }
  if (last >= 1) p.clear_row(last);
  --last;
  --ntext;
}

void FNDPRM(const Panel& p, int k, int v, int& row) {
  // Rows count from 1, so 0 means not found.
  row = 0;
  if (k < 1 || k > PNLCOL) return;
  int last = last_used_row(p);
  for (int r = 3; r <= last; ++r) {
    if (p(r, k) == v) {
      row = r;
      return;
    }
  }
}

bool ROWEMP(const Panel& p, int k, int row) {
  if (k <= 0) return true;
  // A row outside the table counts as empty.
  if (!p.valid_row(row)) return true;
  for (int c = 1; c <= std::min(k, PNLCOL); ++c)
    if (p(row, c) != 0) return false;
  return true;
}

void SETMAT(Panel& p, int type, int j, int v, int col, int w) {
  if (j < 1 || j > PNLCOL) return;
  int last = last_used_row(p);
  // SETPRM checks COL, so a column out of range changes nothing.
  for (int r = 3; r <= last; ++r)
    if (p(r, COL_TYPE) == type && p(r, j) == v) SETPRM(p, r, col, w);
}

}  // namespace dorva
