// Shape drawers: quadrilaterals, triangles, circles, lines with arrow heads,
// polygons from edge rows, rotated bars, symbol samples, labelled group
// frames, numbered characters and the selection marks. They draw through the
// drawing layer, except the steps that go straight to the GL (screen only).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "frame/format.hpp"
#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "panels/primitive_kinds.hpp"
#include "panels/ps_lines.hpp"

namespace dorva {

namespace {

// A zero flag means drawing goes to the screen, any other value that a page is being written. It
// is read afresh at each call, so one drawer serves both outputs.
bool on_screen() { return psswitch.flag == 0; }

// GL panel begins make sense only on the screen; while a page is written the
// page's own fill closes the figure.
void gl_panel_begin(int x, int y) {
  if (on_screen()) GLPNBG(x, y, 0);
}

// Writes a whole circle to the page as its own path. The newpath comes first because arc would
// otherwise join an earlier current point to the circle with a straight line. Painting uses up the
// path, so has_point is cleared to record that no current point is left. No colour or width is
// written here; the circle takes those already in force.
void ps_arc(int x, int y, int r, const char* paint) {
  ps_write_line("newpath");
  ps_write_line(ps_int(x, 6) + ps_int(y, 6) + ps_int(r, 6) + " 0 360 arc");
  ps_write_line(paint);
  psswitch.has_point = 0;
}

// Cuts towards zero rather than rounding: 2.7 gives 2 and -2.7 gives -2.
int trunc_int(float v) { return static_cast<int>(v); }

}  // namespace

// Outlines the four corners in the order given. Only the colour is set here, so the caller must
// choose line width and dash beforehand.
void PSQUAD(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int col) {
  PSLCOL(col);
  PSMOVE(x1, y1);
  PSDRAW(x2, y2);
  PSDRAW(x3, y3);
  PSDRAW(x4, y4);
  PSDRAW(x1, y1);
  PSSTRK();
}

// Fills the figure and sets solid dash and width 0 itself. Both stay in force afterwards, so a
// caller that strokes a line next must set its own again, as DRWLIN does.
void PSPOLY(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int col) {
  GLPNFL(-col);
  PSDASH(0);
  PSLWID(0);
  PSLCOL(col);
  // The panel has to be open before the first move, so that the edges that follow belong to it
  // when PSFILL ends the figure.
  gl_panel_begin(x1, y1);
  PSMOVE(x1, y1);
  PSDRAW(x2, y2);
  PSDRAW(x3, y3);
  PSDRAW(x4, y4);
  PSDRAW(x1, y1);
  PSFILL();
}

void DRWTRI(int x1, int y1, int x2, int y2, int x3, int y3, int col) {
  PSLCOL(col);
  PSMOVE(x1, y1);
  PSDRAW(x2, y2);
  PSDRAW(x3, y3);
  PSDRAW(x1, y1);
  PSSTRK();
}

// The filled counterpart of DRWTRI. Like PSPOLY it replaces the caller's dash, width and fill
// colour.
void DRWARW(int x1, int y1, int x2, int y2, int x3, int y3, int col) {
  PSDASH(0);
  PSLWID(0);
  GLPNFL(-col);
  PSLCOL(col);
  gl_panel_begin(x1, y1);
  PSMOVE(x1, y1);
  PSDRAW(x2, y2);
  PSDRAW(x3, y3);
  PSDRAW(x1, y1);
  PSFILL();
}

void PSCIRC(int x, int y, int r) {
  if (on_screen())
    GLCCI(x, y, r);
  else
    ps_arc(x, y, r, "stroke");
}

// The caller sets both colours first: GLPNFL for the fill on the screen, PSLCOL for the page,
// where the arc is painted in the current colour.
void PSDISC(int x, int y, int r) {
  if (on_screen())
    GLCRCF(x, y, r);
  else
    ps_arc(x, y, r, "fill");
}

// Maps 1..9 to the digits, 10..35 to A..Z and 36 to '#'; 0, negative and larger numbers give "?".
// So 10 yields "A", from index 9 of the string.
void NUMCHR(std::string& ch, int k) {
  static constexpr std::string_view CHARS = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ#";
  static_assert(CHARS.size() == 36);
  ch = (k >= 1 && k <= 36) ? std::string(1, CHARS[static_cast<std::size_t>(k - 1)])
                           : std::string("?");
}

// Corners of a bar whose base is centred on (x0, y0), with length l, width w and angle ang in
// degrees. Corners 0 and 1 are the base, 2 and 3 the far end above 1 and 0. At angle 0 with w = 20
// and l = 100 they are (x0-10, y0), (x0+10, y0), (x0+10, y0+100), (x0-10, y0+100). A positive
// angle leans the far end towards smaller x. DRWROT relies on this corner order.
void ROTBOX(int x0, int y0, int l, int w, int ang, std::array<int, 4>& xs,
            std::array<int, 4>& ys) {
  const float rad = static_cast<float>(ang) / 57.3f;
  const float s = std::sin(rad), cs = std::cos(rad);
  const int a = trunc_int(static_cast<float>(w) * 0.5f * cs);
  const int b = trunc_int(static_cast<float>(w) * 0.5f * s);
  const int dx = trunc_int(s * static_cast<float>(l));
  const int dy = trunc_int(cs * static_cast<float>(l));
  xs[0] = x0 - a;
  ys[0] = y0 - b;
  xs[1] = x0 + a;
  ys[1] = y0 + b;
  xs[2] = xs[1] - dx;
  ys[2] = ys[1] + dy;
  xs[3] = xs[0] - dx;
  ys[3] = ys[0] + dy;
}

void DRWLIN(const Panel& p, int i) {
  if (!p.valid_row(i)) return;
  int x1 = p(i, COL_X1), y1 = p(i, COL_Y1), x2 = p(i, COL_X2), y2 = p(i, COL_Y2);
  const int wd = p(i, COL_SIZE), dash = p(i, COL_COUNT), k = p(i, COL_INDEX);
  const int col = p(i, COL_COLOUR);
  int sx0 = x1, sy0 = y1, ex = x2, ey = y2;  // the stroked line
  // Head kinds outside 1..6 have no corners: such a row is a plain line.
  if (k >= 1 && k <= 6) {
    // The head scales with the line: size l gives a head 2l long and 2l wide. For a line from
    // (0,0) to (200,0) with width 5, l is 20, the triangle's base lies at x = 160 with corners at
    // y = 20 and -20, and the stroke stops at x = 180.
    const float l = static_cast<float>(wd + 15);
    const float sgx = x2 < x1 ? -1.0f : 1.0f;
    const float sgy = y2 < y1 ? -1.0f : 1.0f;
    float a;
    // Level and upright lines are taken out first, so the division below never has a zero divisor.
    // A line of no length counts as level and points towards larger x.
    if (y1 == y2)
      a = 0.0f;
    else if (x1 == x2)
      a = 1.5707964f;
    else
      a = std::atan(std::fabs(static_cast<float>(y2 - y1)) / std::fabs(static_cast<float>(x2 - x1)));
    const float s = std::sin(a), cs = std::cos(a);
    const float ux = cs * sgx, uy = s * sgy;     // along the line
    const float nx = -s * sgx, ny = cs * sgy;    // across it
    PSLWID(1);
    PSDASH(0);
    // Builds a head from its tip: the base point lies 2l along the line, and the two side corners
    // sit l to either side of it, moved along the line by shift times l. No shift gives a
    // triangle, a shift away from the tip gives barbs with a notch at the base point, and a shift
    // towards the tip gives a kite.
    auto head = [&](int tx, int ty, float dir, float shift) {
      // dir -1: head at the end (base behind the tip), +1: at the start.
      const int bx = trunc_int(static_cast<float>(tx) + dir * 2.0f * l * ux);
      const int by = trunc_int(static_cast<float>(ty) + dir * 2.0f * l * uy);
      const float cx = static_cast<float>(bx) + shift * l * ux;
      const float cy = static_cast<float>(by) + shift * l * uy;
      const int px = trunc_int(cx + l * nx), py = trunc_int(cy + l * ny);
      const int qx = trunc_int(cx - l * nx), qy = trunc_int(cy - l * ny);
      PSPOLY(bx, by, px, py, tx, ty, qx, qy, col);
    };
    // Head at the end.
    ex = trunc_int(static_cast<float>(x2) - l * ux);
    ey = trunc_int(static_cast<float>(y2) - l * uy);
    // Kinds 1..3 have a head at the end only, 4..6 the same shapes at both ends. For k = 5 the
    // remainder is 1, so both heads are barbed. The shift changes sign at the start because dir
    // does.
    const int kind = (k - 1) % 3;  // 0 triangle, 1 barbed, 2 kite
    head(x2, y2, -1.0f, kind == 0 ? 0.0f : kind == 1 ? -1.0f : 1.0f);
    if (k >= 4) {
      sx0 = trunc_int(static_cast<float>(x1) + l * ux);
      sy0 = trunc_int(static_cast<float>(y1) + l * uy);
      head(x1, y1, 1.0f, kind == 0 ? 0.0f : kind == 1 ? 1.0f : -1.0f);
    }
  }
  // Set after the heads, since PSPOLY leaves its own width and dash behind.
  PSLCOL(col);
  PSLWID(wd);
  PSDASH(dash);
  PSMOVE(sx0, sy0);
  PSDRAW(ex, ey);
  PSSTRK();
}

// Draws one polygon over several calls: kind 1 starts it and draws the first edge, kind 2 adds an
// edge, kind 3 adds the last edge and fills or strokes. Only kind 1 uses (x1, y1); later edges go
// on from the current point, so nothing else may be drawn in between. Pass the same fill
// throughout, as kind 1 opens the panel that kind 3 fills.
void DRWPLY(int x1, int y1, int x2, int y2, int col, int kind, int fill) {
  PolygonState& st = drwply_state;
  switch (kind) {
    case 1:
      st.edges = 0;
      PSLCOL(col);
      if (fill == 1) {
        GLPNFL(-col);
        gl_panel_begin(x1, y1);
      }
      PSMOVE(x1, y1);
      PSDRAW(x2, y2);
      break;
    case 2:
      if (st.edges > MAXPLY) list_write_unit(6, {std::string_view("Too complex a shape for DRWPLY!")});
      ++st.edges;
      PSDRAW(x2, y2);
      break;
    case 3:
      PSDRAW(x2, y2);
      if (fill == 1)
        PSFILL();
      else
        PSSTRK();
      st.edges = 0;
      break;
    default:
      break;
  }
}

// With fill 1, split is the percentage of the length, from the base, painted in colour 2; the rest
// takes col. Any other fill gives an outline and ignores split.
void DRWROT(int x0, int y0, int l, int w, int ang, int fill, int split, int col) {
  std::array<int, 4> xs{}, ys{};
  ROTBOX(x0, y0, l, w, ang, xs, ys);
  if (fill == 1 && split == 0) {
    PSPOLY(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3], col);
  } else if (fill == 1) {
    std::array<int, 4> sxs{}, sys{};
    // Multiplying before dividing keeps the percentage in whole numbers: split 25 of length 200
    // gives 50. The second polygon starts from the far edge of the first, so the two parts share
    // their corners.
    ROTBOX(x0, y0, split * l / 100, w, ang, sxs, sys);
    PSPOLY(sxs[0], sys[0], sxs[1], sys[1], sxs[2], sys[2], sxs[3], sys[3], 2);
    PSPOLY(sxs[3], sys[3], sxs[2], sys[2], xs[2], ys[2], xs[3], ys[3], col);
  } else {
    PSLWID(1);
    PSDASH(0);
    PSQUAD(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3], col);
  }
}

// Expects (x1, y1) as the upper left corner and (x2, y2) as the lower right, y growing upwards;
// otherwise the radius turns negative. Corners (0,40) and (60,0) give centre (30,20) and radius
// 20. Up to 8, odd shapes are outlined with width lw and even ones filled, ignoring lw. An unknown
// shape draws nothing.
void DRWSWT(int x1, int y1, int x2, int y2, int col, int shape, int lw) {
  const int cx = (x2 + x1) / 2, cy = (y2 + y1) / 2;
  const int r = std::min((y1 - y2) / 2, (x2 - x1) / 2);
  switch (shape) {
    case 1:
      PSDASH(0);
      PSLWID(lw);
      PSLCOL(col);
      PSCIRC(cx, cy, r);
      break;
    case 2:
      PSDASH(0);
      PSLWID(1);
      PSLCOL(col);
      GLPNFL(-col);
      PSDISC(cx, cy, r);
      break;
    case 3:
      PSDASH(0);
      PSLWID(lw);
      DRWTRI(cx, y1, x2, y2, x1, y2, col);
      break;
    case 4:
      DRWARW(cx, y1, x2, y2, x1, y2, col);
      break;
    case 5:
      PSDASH(0);
      PSLWID(lw);
      PSQUAD(x1, y1, x2, y1, x2, y2, x1, y2, col);
      break;
    case 6:
      PSPOLY(x1, y1, x2, y1, x2, y2, x1, y2, col);
      break;
    case 7:
      PSDASH(0);
      PSLWID(lw);
      PSQUAD(cx, y1, x2, cy, cx, y2, x1, cy, col);
      break;
    case 8:
      PSPOLY(cx, y1, x2, cy, cx, y2, x1, cy, col);
      break;
    case 9:
    case 10:
      PSDASH(0);
      PSLWID(lw);
      PSLCOL(col);
      if (shape == 9) {
        PSMOVE(cx, y1);
        PSDRAW(cx, y2);
        PSMOVE(x1, cy);
        PSDRAW(x2, cy);
      } else {
        PSMOVE(x1, y1);
        PSDRAW(x2, y2);
        PSMOVE(x1, y2);
        PSDRAW(x2, y1);
      }
      PSSTRK();
      break;
    default:
      break;
  }
}

void DRWTXB(int x1, int y1, int x2, int y2, int col, int n, int size, std::string_view text) {
  const int h = TXTHGT(size);
  const int w = TXTWID(text, n, size);
  const int hw = TXTWID("W", 1, size) / 2;
  PSTCOL(col);
  PSLCOL(col);
  PSLWID(0);
  PSDASH(0);
  // The frame starts and ends on its top edge, leaving a gap for the caption. With hw = 5 and w =
  // 60 the gap runs from x1+5 to x1+75 and the text is placed at x1+10. The minimum stops a long
  // caption from pushing the line beyond the right side.
  PSMOVE(x1 + hw, y1);
  PSDRAW(x1, y1);
  PSDRAW(x1, y2);
  PSDRAW(x2, y2);
  PSDRAW(x2, y1);
  PSDRAW(std::min(x2, x1 + w + 3 * hw), y1);
  PSSTRK();
  if (n > 0) {
    // The caption is drawn by the GL: on the screen only.
    int cnt = std::min<int>(n, static_cast<int>(text.size()));
    GLCHSZ(static_cast<float>(size), 39.0f, 12.0f);
    GLCHAR(static_cast<float>(x1 + 2 * hw), static_cast<float>(y1 - h / 2),
           text.substr(0, static_cast<std::size_t>(cnt)), 1);
  }
}

void DRWRSL(int x1, int y1, int x2, int y2, int col, int k) {
  PSLWID(0);
  PSDASH(1);
  PSQUAD(x1, y1, x2, y1, x2, y2, x1, y2, COMPCL(col));
  // PSQUAD left the complementary colour set, so the handles need their own. Each is a 20 by 20
  // square centred on its point; k = 8 adds the other corners and the side middles, any other k
  // marks two corners only.
  PSLCOL(col);
  GLPNFL(-col);
  auto handle = [](int px, int py) { GLRCTF(px - 10, py + 10, px + 10, py - 10); };
  handle(x1, y1);
  handle(x2, y2);
  if (k == 8) {
    handle(x2, y1);
    handle(x1, y2);
    handle((x1 + x2) / 2, y1);
    handle(x2, (y1 + y2) / 2);
    handle((x1 + x2) / 2, y2);
    handle(x1, (y1 + y2) / 2);
  }
}

// The mode comes from the state column of row 1, not of row i, and decides which mark, if any, the
// row gets.
void DRWSEL(const Panel& p, int i) {
  if (!p.valid_row(i) || p.rows() < 1) return;
  const int mode = p(1, COL_STATE);
  const int type = p(i, COL_TYPE);
  const int col = p(i, COL_COLOUR);
  const int x1 = p(i, COL_X1), y1 = p(i, COL_Y1), x2 = p(i, COL_X2), y2 = p(i, COL_Y2);
  const PrimitiveKind& kind = kind_of(type);
  if (mode == MODE_TEXTMARK) {
    if (kind.geometry == Geometry::Text) {
      int x = 0, y = 0, h = 0, w = 0;
      TXTPOS(p, i, x, y, h, w);
      PSLCOL(2);
      PSDASH(0);
      PSLWID(2);
      GLRCTI(x, y + h, x + w, y);
    }
  } else if (mode == MODE_BARMARK) {
    if (type == PRM_FILLBOX) {
      // Measured from the larger coordinate, so the corners may come in either order. The radius
      // is 0.4 of the shorter side: a 100 by 50 box gets 20.
      const int cx = std::max(x1, x2) - std::abs(x2 - x1) / 2;
      const int cy = std::max(y1, y2) - std::abs(y1 - y2) / 2;
      const int r = static_cast<int>(0.4f * static_cast<float>(std::min(std::abs(x2 - x1), std::abs(y1 - y2))));
      PSLCOL(2);
      GLPNFL(-2);
      GLCRCF(cx, cy, r);
    }
  } else if (mode == MODE_PAGE) {
    switch (kind.handles) {
      case Handles::Ends:
        DRWRSL(x1, y1, x2, y2, col, 2);
        break;
      case Handles::Square:
        // Here x2 is no corner but the half side around the centre (x1, y1).
        DRWRSL(x1 - x2, y1 + x2, x1 + x2, y1 - x2, col, 8);
        break;
      case Handles::Box:
        DRWRSL(x1, y1, x2, y2, col, 8);
        break;
      case Handles::Bar: {
        std::array<int, 4> xs{}, ys{};
        // A bar row keeps its angle in x2 and its length in y2. The frame is the upright box
        // around the turned corners, passed with the smallest x and largest y first.
        ROTBOX(x1, y1, y2, p(i, COL_SIZE), x2, xs, ys);
        DRWRSL(*std::min_element(xs.begin(), xs.end()), *std::max_element(ys.begin(), ys.end()),
               *std::max_element(xs.begin(), xs.end()), *std::min_element(ys.begin(), ys.end()),
               col, 8);
        break;
      }
      case Handles::Text: {
        int x = 0, y = 0, h = 0, w = 0;
        TXTPOS(p, i, x, y, h, w);
        DRWRSL(x, y + h, x + w, y, col, 8);
        break;
      }
      case Handles::None:
        break;
    }
  }
}

void DRWCRC(const Panel& p, int i) {
  if (!p.valid_row(i)) return;
  const int col = p(i, COL_COLOUR);
  PSLWID(0);
  PSDASH(0);
  if (p(i, COL_TYPE) == PRM_DISC) {
    GLPNFL(-col);
    // The X2 column holds the radius in these rows.
    GLCRCF(p(i, COL_X1), p(i, COL_Y1), p(i, COL_X2));
  } else {
    GLCCI(p(i, COL_X1), p(i, COL_Y1), p(i, COL_X2));
  }
}

// Draws a triangle pointing the way dir says, with its right and lower sides in one colour and its
// left and upper sides in the other; state 1 swaps the two. Only the leading letters are compared,
// so trailing blanks do no harm, and an unknown word draws no triangle.
void DRWDIR(int x1, int y1, int x2, int y2, int state, std::string_view dir) {
  const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const int first = state == 1 ? 1 : 0;
  const int second = state == 1 ? 0 : 1;
  PSLWID(1);
  PSDASH(0);
  // Each colour's sides are stroked before the next colour is chosen, so
  // that a page shows both colours as the screen does.
  if (dir.substr(0, 5) == "NORTH") {
    PSLCOL(first);
    PSMOVE(cx, y1); PSDRAW(x2, y2); PSDRAW(x1, y2);
    PSSTRK();
    PSLCOL(second);
    PSMOVE(x1, y2); PSDRAW(cx, y1);
    PSSTRK();
  } else if (dir.substr(0, 5) == "SOUTH") {
    PSLCOL(first);
    PSMOVE(x2, y1); PSDRAW(cx, y2);
    PSSTRK();
    PSLCOL(second);
    PSMOVE(cx, y2); PSDRAW(x1, y1); PSDRAW(x2, y1);
    PSSTRK();
  } else if (dir.substr(0, 4) == "EAST") {
    PSLCOL(first);
    PSMOVE(x2, cy); PSDRAW(x1, y2);
    PSSTRK();
    PSLCOL(second);
    PSMOVE(x1, y2); PSDRAW(x1, y1); PSDRAW(x2, cy);
    PSSTRK();
  } else if (dir.substr(0, 4) == "WEST") {
    PSLCOL(first);
    PSMOVE(x2, y1); PSDRAW(x2, y2); PSDRAW(x1, cy);
    PSSTRK();
    PSLCOL(second);
    PSMOVE(x1, cy); PSDRAW(x2, y1);
    PSSTRK();
  }
}

// The results are written only for a field, or for a button in state 0..3. In other cases a, b and
// d keep what the caller put in, so they need values beforehand.
void BTNCOL(const Panel& p, int i, float& a, float& b, float& d) {
  if (!p.valid_row(i)) return;
  const int type = p(i, COL_TYPE), state = p(i, COL_STATE);
  if (type == PRM_FIELD) {
    a = 0.0f;
    b = 1.0f;
    d = (state == 0 || state == 1) ? 0.0f : 0.33f;
  } else if (is_button(kind_of(type).widget)) {
    switch (state) {
      case 1: a = 0.33f; b = 1.0f; d = 0.0f; break;
      case 0: a = 1.0f; b = 0.33f; d = 0.0f; break;
      case 2: a = 0.33f; b = 1.0f; d = 0.33f; break;
      case 3: a = 1.0f; b = 0.33f; d = 0.33f; break;
      default: break;
    }
  }
}

}  // namespace dorva
