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

bool HASTXT(int type) {
  switch (type) {
    case PRM_TEXT: case PRM_BUTTON: case PRM_RADIO: case PRM_CHECK: case PRM_FIELD:
    case PRM_SWATCH: case PRM_LISTROW: case PRM_GROUPFRAME: case PRM_MLFIELD:
      return true;
    default:
      return false;
  }
}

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
    const int type = p(r, COL_TYPE);
    if (type == PRM_POINT || type == PRM_CHARROW) continue;  // no box of their own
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

void RENONE(const Panel& p, int i) {
  if (!p.valid_row(i)) return;
  const int type = p(i, COL_TYPE);
  const int state = p(i, COL_STATE);
  if (type == PRM_END || (i >= 3 && state == ST_HIDDEN)) return;
  const int col = p(i, COL_COLOUR);
  const int x1 = p(i, COL_X1), y1 = p(i, COL_Y1), x2 = p(i, COL_X2), y2 = p(i, COL_Y2);
  const int c11 = p(i, COL_SIZE), c12 = p(i, COL_COUNT), c13 = p(i, COL_INDEX);
  const bool page_mode = p.rows() >= 1 && p(1, COL_STATE) == MODE_PAGE;
  // Widgets of a page being edited are drawn plain.
  const int wstate = page_mode ? ST_OFF : state;
  const std::string_view text = p.row_text(i);
  const int n = static_cast<int>(text.size());

  PSLCOL(col);
  switch (type) {
    case PRM_POINT:
      PSMOVE(x1, y1);
      PSDRAW(x1, y1);
      break;
    case PRM_LINE:
      DRWLIN(p, i);
      break;
    case PRM_BOX:
      PSLWID(c11);
      PSDASH(c12);
      PSQUAD(x1, y1, x2, y1, x2, y2, x1, y2, col);
      break;
    case PRM_FILLBOX:
      PSPOLY(x1, y1, x2, y1, x2, y2, x1, y2, col);
      break;
    case PRM_CIRCLE:
    case PRM_DISC:
      PSLWID(c11);
      PSDASH(c12);
      PSLCOL(col);
      PSCIRC(x1, y1, x2);
      if (type == PRM_DISC) {
        GLPNFL(-col);
        PSDISC(x1, y1, x2);
      }
      break;
    case PRM_TEXT: {
      int x = 0, y = 0, h = 0, w = 0;
      TXTPOS(p, i, x, y, h, w);
      PSTCOL(col);
      PSTEXT(text, n, x, y, c11);
      break;
    }
    case PRM_CHARROW: {
      // Straight to the GL: this type never reaches a page.
      float sz = static_cast<float>(c11);
      GLCHSZ(sz, 0.66f * sz, 0.2f * sz);
      GLTCOL(int{col});
      for (int k = 1; k <= n; ++k)
        GLCHAR(static_cast<float>(x1 + 36 * (k - 1)), static_cast<float>(y1),
               text.substr(static_cast<std::size_t>(k - 1), 1), 1);
      break;
    }
    case PRM_NUMCHAR: {
      int x = 0, y = 0, h = 0, w = 0;
      TXTPOS(p, i, x, y, h, w);
      PSTCOL(col);
      std::string ch;
      NUMCHR(ch, c12);
      PSTEXT(ch, 1, x, y, c11);
      break;
    }
    case PRM_BEVBOX:
      PSLWID(0);
      PSDASH(0);
      BEVBOX(x1, y1, x2, y2, col, wstate);
      break;
    case PRM_BUTTON:
      PSLWID(0);
      PSDASH(0);
      BEVBTN(x1, y1, x2, y2, col, text, n, c11, wstate);
      break;
    case PRM_RADIO:
      RADBTN(x1, y1, x2, y2, col, text, n, c11, wstate);
      break;
    case PRM_CHECK:
      CHKBTN(x1, y1, x2, y2, col, text, n, c11, wstate);
      break;
    case PRM_FIELD:
      LABBOX(x1, y1, x2, y2, col, text, n, c11, wstate);
      break;
    case PRM_MLFIELD:
      LSTBOX(x1, y1, x2, y2, col, text, n, c11, wstate);
      break;
    case PRM_SCROLL:
      SCBREN(x1, y1, x2, y2, c11, c12, c13, col);
      break;
    case PRM_FRAME:
      PNLBOX(x1, y1, x2, y2, col, c11, c12);
      break;
    case PRM_SWATCH:
      TXTSWA(x1, y1, x2, y2, col, text, n, c11, state);
      break;
    case PRM_LISTROW:
      FLDBOX(x1, y1, x2, y2, col, p(1, COL_COLOUR), text, n, c11, state);
      break;
    case PRM_ROTBAR:
      DRWROT(x1, y1, y2, c11, x2, c13, c12, col);
      break;
    case PRM_SYMBOL:
      DRWSWT(x1, y1, x2, y2, col, c12, c11);
      break;
    case PRM_GROUPFRAME:
      DRWTXB(x1, y1, x2, y2, col, n, c11, text);
      break;
    case PRM_POLYEDGE:
      DRWPLY(x1, y1, x2, y2, col, c12, c13);
      break;
    default: {
      list_write_unit(6, {std::string_view("ERROR: bad  graphics primitive in RENONE")});
      list_write_unit(6, {std::string_view("       PRMTVE="), type});
      return;
    }
  }
  // Selection marks belong to the screen only: the page file never gets them.
  if (state == ST_ON && psswitch.flag == 0) DRWSEL(p, i);
}

}  // namespace dorva
