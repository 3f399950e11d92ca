// The panel toolkit's public header: the panel table, rendering and text
// services, the drawing layer with its PostScript switch, the page writer,
// the shape drawers and the widget renderers.
//
// Every routine takes a panel as one Panel (its table, row count, column
// count, texts, text count and text length travel together). Rows, columns
// and texts are numbered from 1. Coordinates are device units (0..4095
// across, 0..3130 up), colours indices 0..15.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "panels/panel.hpp"

namespace dorva {

// ---------------------------------------------------------------------------
// Rendering and text services (render.cpp, text_fit.cpp)

// Draws rows 1, 2, ... up to the first row of type 0 (or row N).
void RENALL(const Panel& p);
// Draws row I by its type, then its selection marks when it is in state 1.
void RENONE(const Panel& p, int i);
// The same walk, drawing only the rows whose column 4 equals G.
void RENGRP(const Panel& p, int g);
// The same walk, drawing only the rows whose column K equals V.
void RENCOL(const Panel& p, int k, int v);
// From row 3: draws each row whose bounding box overlaps the box (widening
// the box by every row drawn).
void RENBOX(const Panel& p, int xa, int ya, int xb, int yb);

// Complement of a colour index (bell and the index itself when outside 0..15).
int COMPCL(int col);
// Red, green and blue fractions of a colour index. Outside 0..15: bell, the
// line " Colour nnn not supported" on standard output, outputs 0, status -1.
int COLRGB(int col, float& r, float& g, float& b);
// True for the types that carry a text of their own.
bool HASTXT(int type);
// Rows in use and how many of them carry a text.
void CNTPRM(const Panel& p, int& nused, int& ntext);

// Baseline start (X, Y), height H and width W of row I's text. X and Y are
// left as they were for types without a placement rule.
void TXTPOS(const Panel& p, int i, int& x, int& y, int& h, int& w);
// Width of the first NCHAR characters of TEXT at font size SIZE.
int TXTWID(std::string_view text, int nchar, int size);
// Height of text of font size SIZE.
int TXTHGT(int size);
// Lowers NCHAR until the first NCHAR characters fit WIDTH; returns it too.
int FITTXT(std::string_view text, int& nchar, int size, int width);
// Rewrites row I for the page preview (texts become dashed baselines).
void PRVTXT(Panel& p, int i);
// Appends to LINES (NL lines in use, at most MAXL) the lines into which STR
// breaks at WIDTH for font size SIZE; NL is updated. LINES grows as needed.
void WRPTXT(std::string_view str, std::vector<std::string>& lines, int maxl, int& nl,
            int size, int width);

// ---------------------------------------------------------------------------
// Drawing layer and page writer (postscript.cpp)

// The PostScript switch: flag 0 sends every drawing-layer call to the GL;
// otherwise it is written as PostScript lines on the unit.
struct PostScriptSwitch {
  int flag = 0;
  int unit = 0;
  int write_failed = 0;  // a line could not be written while on
  int bad_colour = 0;    // a colour outside 0..15 was met while on
  int has_point = 0;     // the page's path has a current point
  // While a page is drawn its lines are kept here, so that the header's
  // bounding box can take in the widest line drawn (max_width).
  int collect = 0;
  int max_width = 1;     // PostScript's initial line width is 1
  std::vector<std::string> body;
};
inline PostScriptSwitch psswitch;

void PSUNIT(int flag, int unit);
void PSMOVE(int x, int y);
void PSDRAW(int x, int y);
void PSFILL();
void PSSTRK();
void PSDASH(int k);
void PSLWID(int w);
void PSLCOL(int col);
void PSTCOL(int col);
void PSTEXT(std::string_view text, int n, int x, int y, int size);

// Dash patterns 0..7 as PostScript arrays (blank-padded to 19).
std::string_view dash_pattern(int k);

// Page writer status.
constexpr int PSPAGE_OK = 0;
constexpr int PSPAGE_BADBOX = -1;     // row 3 missing, empty or inverted
constexpr int PSPAGE_OPEN = -2;       // the file could not be created
constexpr int PSPAGE_WRITE = -3;      // a write, close or rename failed
constexpr int PSPAGE_COLOUR = -4;     // a row's colour is outside 0..15
constexpr int PSPAGE_NOTF = -5;       // the name is that of something not a file (a directory)

// Writes the page panel as one PostScript (EPS non-zero: EPS) page on UNIT
// under NAME: written to a temporary name beside it and renamed at the end,
// so a failure leaves the old file (or none). COLMODE 3 monochrome; PCT the
// scale in percent; ROTATE non-zero landscape; CENTRE non-zero centred.
int PSPAGE(int unit, std::string_view name, const Panel& page, int colmode, int pct,
           int rotate, int centre, int eps);

// The page transform and EPS bounding box of a picture box (helpers of
// PSPAGE, exposed for the page editor and for tests). Status as PSPAGE.
struct PageTransform {
  float s = 0;
  int tx = 0, ty = 0;
  int llx = 0, lly = 0, urx = 0, ury = 0;
};
int page_transform(int x1, int y1, int x2, int y2, int pct, int rotate, int centre,
                   PageTransform& t);
// The EPS bounding box of a picture box drawn with lines up to WIDTH (in
// device units) wide: the box of page_transform widened to hold the whole
// of the picture box's edges and half the line width beyond them.
void page_ink_box(int x1, int y1, int x2, int y2, int rotate, int width, PageTransform& t);

// ---------------------------------------------------------------------------
// Shape drawers (shapes.cpp)

void PSQUAD(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int col);
void PSPOLY(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int col);
void DRWTRI(int x1, int y1, int x2, int y2, int x3, int y3, int col);
void DRWARW(int x1, int y1, int x2, int y2, int x3, int y3, int col);
void PSCIRC(int x, int y, int r);
void PSDISC(int x, int y, int r);
// CH = character K of "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ#", "?" otherwise.
void NUMCHR(std::string& ch, int k);
void ROTBOX(int x0, int y0, int l, int w, int ang, std::array<int, 4>& xs,
            std::array<int, 4>& ys);

void DRWLIN(const Panel& p, int i);
void DRWPLY(int x1, int y1, int x2, int y2, int col, int kind, int fill);
void DRWROT(int x0, int y0, int l, int w, int ang, int fill, int split, int col);
void DRWSWT(int x1, int y1, int x2, int y2, int col, int shape, int lw);
void DRWTXB(int x1, int y1, int x2, int y2, int col, int n, int size, std::string_view text);

void DRWSEL(const Panel& p, int i);
void DRWRSL(int x1, int y1, int x2, int y2, int col, int k);

void DRWCRC(const Panel& p, int i);
void DRWDIR(int x1, int y1, int x2, int y2, int state, std::string_view dir);
void BTNCOL(const Panel& p, int i, float& a, float& b, float& d);

// Middle edges of the polygon being drawn (kept between DRWPLY calls).
struct PolygonState {
  int edges = 0;
};
inline PolygonState drwply_state;
constexpr int MAXPLY = 500;

// ---------------------------------------------------------------------------
// Widget renderers (widgets_draw.cpp). Boxes from (x1, y1) top left to
// (x2, y2) bottom right.

void BEVBOX(int x1, int y1, int x2, int y2, int col, int state);
void BEVBTN(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
void RADBTN(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
void CHKBTN(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
void SCBREN(int x1, int y1, int x2, int y2, int orient, int t1, int t2, int col);
void LABBOX(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
void PNLBOX(int x1, int y1, int x2, int y2, int col, int style, int bevel);
void TXTSWA(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
void FLDBOX(int x1, int y1, int x2, int y2, int col, int bg, std::string_view text, int n,
            int size, int state);
void LSTBOX(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
void DRWBVL(int x1, int y1, int x2, int y2, int col, int state);
void DRWCMP(int x1, int y1, int x2, int y2, int col, int state, std::string_view dir);
void FRMBEV(int x1, int y1, int x2, int y2, int col, int mode);
void DRWBEV(int x1, int y1, int x2, int y2, int col, int state);

}  // namespace dorva
