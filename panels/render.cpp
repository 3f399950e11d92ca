// Panel rendering: the walks over a panel's rows, the per-type dispatch of
// one row, and the colour tables of the page writer and the complement test.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "frame/format.hpp"
#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/geometry.hpp"
#include "panels/panels.hpp"
#include "panels/primitive_kinds.hpp"

namespace dorva {

namespace {

struct ColourEntry {
  float r, g, b;
  int complement;
};

// Red, green and blue fractions and the complement of the 16 colour indices.
static constexpr std::array<ColourEntry, 16> COLOUR_TABLE = {{
    {0.0f, 0.0f, 0.0f, 1},   {1.0f, 1.0f, 1.0f, 0},   {1.0f, 0.0f, 0.0f, 5},
    {0.0f, 1.0f, 0.0f, 6},   {0.0f, 0.0f, 1.0f, 7},   {0.0f, 1.0f, 1.0f, 2},
    {1.0f, 0.0f, 1.0f, 3},   {1.0f, 1.0f, 0.0f, 4},   {1.0f, 0.5f, 0.0f, 11},
    {0.5f, 1.0f, 0.0f, 12},  {0.0f, 1.0f, 0.5f, 13},  {0.0f, 0.5f, 1.0f, 8},
    {0.5f, 0.0f, 1.0f, 9},   {1.0f, 0.0f, 0.5f, 10},  {0.33f, 0.33f, 0.33f, 15},
    {0.66f, 0.66f, 0.66f, 14},
}};
static_assert(COLOUR_TABLE.size() == 16);

}  // namespace

int COMPCL(int col) {
  if (col < 0 || col > 15) {
    GLBELL();
    return col;
  }
  return COLOUR_TABLE[static_cast<std::size_t>(col)].complement;
}

int COLRGB(int col, float& r, float& g, float& b) {
  if (col < 0 || col > 15) {
    // The colour cannot be written; the caller refuses what it was writing
    // rather than stopping the program with half a file.
    GLBELL();
    fmt_write_unit(6, "(' Colour ',I3,' not supported')", {col});
    r = g = b = 0.0f;
    return -1;
  }
  const ColourEntry& e = COLOUR_TABLE[static_cast<std::size_t>(col)];
  r = e.r;
  g = e.g;
  b = e.b;
  return 0;
}

bool HASTXT(int type) { return kind_of(type).own_text; }

void CNTPRM(const Panel& p, int& nused, int& ntext) {
  nused = p.used_rows();
  ntext = 0;
  for (int r = 1; r <= nused; ++r)
    if (HASTXT(p(r, COL_TYPE))) ++ntext;
}

void RENALL(const Panel& p) {
  for (int r = 1; r <= p.rows() && p(r, COL_TYPE) != PRM_END; ++r) RENONE(p, r);
}

void RENGRP(const Panel& p, int g) {
  for (int r = 1; r <= p.rows() && p(r, COL_TYPE) != PRM_END; ++r)
    if (p(r, COL_GROUP) == g) RENONE(p, r);
}

void RENCOL(const Panel& p, int k, int v) {
  if (k < 1 || k > PNLCOL) return;
  for (int r = 1; r <= p.rows() && p(r, COL_TYPE) != PRM_END; ++r)
    if (p(r, k) == v) RENONE(p, r);
}

void RENBOX(const Panel& p, int xa, int ya, int xb, int yb) {
  // Works on its own copy of the box, widened by every row drawn.
  int bx1 = std::min(xa, xb), bx2 = std::max(xa, xb);
  int by1 = std::min(ya, yb), by2 = std::max(ya, yb);
  for (int r = 3; r <= p.rows() && p(r, COL_TYPE) != PRM_END; ++r) {
    if (kind_of(p(r, COL_TYPE)).geometry == Geometry::Fixed) continue;  // no box of their own
    int xmin = 1, ymin = 1, xmax = 0, ymax = 0;
    PRMBOX(p, r, xmin, ymin, xmax, ymax);
    if (xmin > xmax || ymin > ymax) continue;
    if (xmax < bx1 || xmin > bx2 || ymax < by1 || ymin > by2) continue;
    RENONE(p, r);
    bx1 = std::min(bx1, xmin);
    bx2 = std::max(bx2, xmax);
    by1 = std::min(by1, ymin);
    by2 = std::max(by2, ymax);
  }
}

namespace {

// The values of one row as its drawer takes them.
struct Row {
  const Panel& p;
  int i;          // the row number
  int state;      // plain (0) for a widget on a page being edited
  int col;
  int x1, y1, x2, y2;
  int c11, c12, c13;
  std::string_view text;
  int n;
};

using Drawer = void (*)(const Row&);

// Circles and discs: the outline, and for a disc the fill inside it.
void draw_round(const Row& r, bool disc) {
  PSLWID(r.c11);
  PSDASH(r.c12);
  PSLCOL(r.col);
  PSCIRC(r.x1, r.y1, r.x2);
  if (disc) {
    GLPNFL(-r.col);
    PSDISC(r.x1, r.y1, r.x2);
  }
}

// The drawer of each type, in type order from the empty row 0 (never drawn).
constexpr std::array<Drawer, PRM_MAXTYPE + 1> DRAWERS = {{
    nullptr,
    // point
    [](const Row& r) {
      PSMOVE(r.x1, r.y1);
      PSDRAW(r.x1, r.y1);
    },
    // line
    [](const Row& r) { DRWLIN(r.p, r.i); },
    // box outline
    [](const Row& r) {
      PSLWID(r.c11);
      PSDASH(r.c12);
      PSQUAD(r.x1, r.y1, r.x2, r.y1, r.x2, r.y2, r.x1, r.y2, r.col);
    },
    // filled box
    [](const Row& r) { PSPOLY(r.x1, r.y1, r.x2, r.y1, r.x2, r.y2, r.x1, r.y2, r.col); },
    // circle, disc
    [](const Row& r) { draw_round(r, false); },
    [](const Row& r) { draw_round(r, true); },
    // text
    [](const Row& r) {
      int x = 0, y = 0, h = 0, w = 0;
      TXTPOS(r.p, r.i, x, y, h, w);
      PSTCOL(r.col);
      PSTEXT(r.text, r.n, x, y, r.c11);
    },
    // character row: straight to the GL, so it never reaches a page
    [](const Row& r) {
      float sz = static_cast<float>(r.c11);
      GLCHSZ(sz, 0.66f * sz, 0.2f * sz);
      GLTCOL(int{r.col});
      for (int k = 1; k <= r.n; ++k)
        GLCHAR(static_cast<float>(r.x1 + 36 * (k - 1)), static_cast<float>(r.y1),
               r.text.substr(static_cast<std::size_t>(k - 1), 1), 1);
    },
    // numbered character
    [](const Row& r) {
      int x = 0, y = 0, h = 0, w = 0;
      TXTPOS(r.p, r.i, x, y, h, w);
      PSTCOL(r.col);
      std::string ch;
      NUMCHR(ch, r.c12);
      PSTEXT(ch, 1, x, y, r.c11);
    },
    // bevelled box
    [](const Row& r) {
      PSLWID(0);
      PSDASH(0);
      BEVBOX(r.x1, r.y1, r.x2, r.y2, r.col, r.state);
    },
    // push button
    [](const Row& r) {
      PSLWID(0);
      PSDASH(0);
      BEVBTN(r.x1, r.y1, r.x2, r.y2, r.col, r.text, r.n, r.c11, r.state);
    },
    // radio and check buttons
    [](const Row& r) { RADBTN(r.x1, r.y1, r.x2, r.y2, r.col, r.text, r.n, r.c11, r.state); },
    [](const Row& r) { CHKBTN(r.x1, r.y1, r.x2, r.y2, r.col, r.text, r.n, r.c11, r.state); },
    // scroll bar
    [](const Row& r) { SCBREN(r.x1, r.y1, r.x2, r.y2, r.c11, r.c12, r.c13, r.col); },
    // one-line text field
    [](const Row& r) { LABBOX(r.x1, r.y1, r.x2, r.y2, r.col, r.text, r.n, r.c11, r.state); },
    // frame
    [](const Row& r) { PNLBOX(r.x1, r.y1, r.x2, r.y2, r.col, r.c11, r.c12); },
    // swatch
    [](const Row& r) { TXTSWA(r.x1, r.y1, r.x2, r.y2, r.col, r.text, r.n, r.c11, r.state); },
    // list row, on the panel's background colour
    [](const Row& r) {
      FLDBOX(r.x1, r.y1, r.x2, r.y2, r.col, r.p(1, COL_COLOUR), r.text, r.n, r.c11, r.state);
    },
    // rotated bar
    [](const Row& r) { DRWROT(r.x1, r.y1, r.y2, r.c11, r.x2, r.c13, r.c12, r.col); },
    // symbol sample
    [](const Row& r) { DRWSWT(r.x1, r.y1, r.x2, r.y2, r.col, r.c12, r.c11); },
    // labelled group frame
    [](const Row& r) { DRWTXB(r.x1, r.y1, r.x2, r.y2, r.col, r.n, r.c11, r.text); },
    // polygon edge
    [](const Row& r) { DRWPLY(r.x1, r.y1, r.x2, r.y2, r.col, r.c12, r.c13); },
    // multi-line text field
    [](const Row& r) { LSTBOX(r.x1, r.y1, r.x2, r.y2, r.col, r.text, r.n, r.c11, r.state); },
}};

constexpr bool every_type_drawn() {
  for (std::size_t t = 1; t < DRAWERS.size(); ++t)
    if (DRAWERS[t] == nullptr) return false;
  return true;
}
static_assert(every_type_drawn(), "a drawer for every type");

}  // namespace

void RENONE(const Panel& p, int i) {
  if (!p.valid_row(i)) return;
  const int type = p(i, COL_TYPE);
  const int state = p(i, COL_STATE);
  if (type == PRM_END || (i >= 3 && state == ST_HIDDEN)) return;
  const int col = p(i, COL_COLOUR);
  PSLCOL(col);
  const Drawer draw = type >= 1 && type <= PRM_MAXTYPE ? DRAWERS[static_cast<std::size_t>(type)] : nullptr;
  if (draw == nullptr) {
    list_write_unit(6, {std::string_view("ERROR: bad  graphics primitive in RENONE")});
    list_write_unit(6, {std::string_view("       PRMTVE="), type});
    return;
  }
  // Widgets of a page being edited are drawn plain.
  const bool page_mode = p.rows() >= 1 && p(1, COL_STATE) == MODE_PAGE;
  const bool plain = page_mode && kind_of(type).widget != Widget::None;
  const std::string_view text = p.row_text(i);
  draw(Row{p, i, plain ? ST_OFF : state, col, p(i, COL_X1), p(i, COL_Y1), p(i, COL_X2), p(i, COL_Y2),
           p(i, COL_SIZE), p(i, COL_COUNT), p(i, COL_INDEX), text, static_cast<int>(text.size())});
  // Selection marks belong to the screen only: the page file never gets them.
  if (state == ST_ON && psswitch.flag == 0) DRWSEL(p, i);
}

}  // namespace dorva
