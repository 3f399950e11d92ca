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

// Sets the switch: FLAG 0 draws on the screen, otherwise PostScript on UNIT.
void PSUNIT(int flag, int unit);
// Move to / line to a device point ("moveto", "lineto"; a line with no
// current point only moves).
void PSMOVE(int x, int y);
void PSDRAW(int x, int y);
// Fills the polygon begun (on the screen the GL's fill; "fill").
void PSFILL();
// Strokes the path (nothing on the screen; "stroke").
void PSSTRK();
// Dash pattern K of 0..7 (any other K: solid).
void PSDASH(int k);
// Line width W.
void PSLWID(int w);
// Line colour; text colour (on a page both set the RGB colour).
void PSLCOL(int col);
void PSTCOL(int col);
// The first N characters of TEXT at (X, Y) in font size SIZE.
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

// Outline of the quadrilateral through the four points in colour COL.
void PSQUAD(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int col);
// The same quadrilateral filled in colour COL.
void PSPOLY(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int col);
// Outline of the triangle through the three points.
void DRWTRI(int x1, int y1, int x2, int y2, int x3, int y3, int col);
// The same triangle filled (arrow heads, filled triangle symbols).
void DRWARW(int x1, int y1, int x2, int y2, int x3, int y3, int col);
// Circle outline; filled disc (centre, radius).
void PSCIRC(int x, int y, int r);
void PSDISC(int x, int y, int r);
// CH = character K of "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ#", "?" otherwise.
void NUMCHR(std::string& ch, int k);
// Corners of a bar W wide and L long standing on (X0, Y0), turned by ANG degrees.
void ROTBOX(int x0, int y0, int l, int w, int ang, std::array<int, 4>& xs,
            std::array<int, 4>& ys);

// A line row: width, dash pattern, and arrow heads of kinds 1..6 at its
// end (4..6 at both ends).
void DRWLIN(const Panel& p, int i);
// One edge of a polygon drawn edge by edge: KIND 1 the first (FILL 1 starts
// a filled one), 2 a middle edge, 3 the last, which fills or strokes it.
void DRWPLY(int x1, int y1, int x2, int y2, int col, int kind, int fill);
// A turned bar (ROTBOX): outlined, filled, or filled with its first SPLIT
// percent in colour 2.
void DRWROT(int x0, int y0, int l, int w, int ang, int fill, int split, int col);
// Plot symbol SHAPE 1..10 centred in the box at line width LW (circle,
// disc, triangle, filled triangle, square, filled square, diamond, filled
// diamond, plus, cross).
void DRWSWT(int x1, int y1, int x2, int y2, int col, int shape, int lw);
// A frame with the first N characters of TEXT as its caption in the top
// edge (the caption on the screen only).
void DRWTXB(int x1, int y1, int x2, int y2, int col, int n, int size, std::string_view text);

// The selection marks of row I by the panel's mode (row 1's state): a
// text's box, a bar's disc, or on a page the handles round the row.
void DRWSEL(const Panel& p, int i);
// A dashed box in the complementary colour with handles at two corners
// (K 2) or at its corners and edge middles (K 8).
void DRWRSL(int x1, int y1, int x2, int y2, int col, int k);

// A circle or disc row (centre, radius).
void DRWCRC(const Panel& p, int i);
// A triangle pointing DIR ("NORTH", "SOUTH", "EAST", "WEST") with its lit
// and shaded sides by STATE.
void DRWDIR(int x1, int y1, int x2, int y2, int state, std::string_view dir);
// Shading fractions of a widget row by its type and state: lit face A,
// shaded face B, dimming D.
void BTNCOL(const Panel& p, int i, float& a, float& b, float& d);

// Middle edges of the polygon being drawn (kept between DRWPLY calls).
struct PolygonState {
  int edges = 0;
};
inline PolygonState drwply_state;
constexpr int MAXPLY = 500;

// ---------------------------------------------------------------------------
// Widget renderers (widgets_draw.cpp). Boxes from (x1, y1) top left to
// (x2, y2) bottom right; STATE 0 off, 1 on, 2 dimmed on, 3 dimmed off.

// A filled box with bevelled edges, pressed in when on.
void BEVBOX(int x1, int y1, int x2, int y2, int col, int state);
// A push button: the bevelled box with its label centred (dark when dimmed).
void BEVBTN(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
// A radio button: a bevelled diamond and the label to its right.
void RADBTN(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
// A check button: a bevelled square and the label to its right.
void CHKBTN(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
// A scroll bar: the trough, the thumb from T1 to T2 (none when T1 < 0) and
// the two arrows; ORIENT 0 upright, else across.
void SCBREN(int x1, int y1, int x2, int y2, int orient, int t1, int t2, int col);
// A one-line field: the sunken box and as much of its text as fits.
void LABBOX(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
// A panel box: STYLE 1 raised, 0 flat; BEVEL 2 a double frame, else the
// bevel state.
void PNLBOX(int x1, int y1, int x2, int y2, int col, int style, int bevel);
// A colour swatch: filled, dashed outline and right-aligned label, the
// colours swapped when on.
void TXTSWA(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
// A text field on background BG: when on (focused) drawn in COL with the
// text in its complement.
void FLDBOX(int x1, int y1, int x2, int y2, int col, int bg, std::string_view text, int n,
            int size, int state);
// A multi-line text box: the sunken box and the text broken into the
// lines that fit.
void LSTBOX(int x1, int y1, int x2, int y2, int col, std::string_view text, int n, int size,
            int state);
// A bevelled diamond (the radio indicator).
void DRWBVL(int x1, int y1, int x2, int y2, int col, int state);
// A bevelled arrow pointing DIR ("NORTH", "SOUTH", "EAST", "WEST"), as on
// scroll bars.
void DRWCMP(int x1, int y1, int x2, int y2, int col, int state, std::string_view dir);
// A double bevelled frame: MODE 1 filled bevels, 0 black and white lines.
void FRMBEV(int x1, int y1, int x2, int y2, int col, int mode);
// A flat box with black and white edges, the colours swapped when on.
void DRWBEV(int x1, int y1, int x2, int y2, int col, int state);

}  // namespace dorva
