// The panel table: every screen, dialog, list and plot page is an integer
// table of N rows by 13 columns, one row per primitive or widget, with a
// table of NT blank-padded texts of one length beside it.
//
// The integers are stored column by column, as the toolkit addresses them:
// row r, column k (both from 1) is element (r - 1) + N * (k - 1). Rows in use
// run from row 1 to the row before the first row of type 0 (or to row N).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// Column count of every panel.
constexpr int PNLCOL = 13;

// Column numbers (1-based), as the routines take them.
constexpr int COL_TYPE = 1;    // primitive type (PRMTVE); 0 ends the table
constexpr int COL_STATE = 2;   // widget state, below
constexpr int COL_ID = 3;      // hit id (0 passive)
constexpr int COL_GROUP = 4;   // radio group / redraw group
constexpr int COL_MASTER = 5;  // hit id of the master row, or 0
constexpr int COL_COLOUR = 6;  // colour index 0..15
constexpr int COL_X1 = 7;      // box: left; line: start x; circle/text: centre/anchor x
constexpr int COL_Y1 = 8;      // box: top
constexpr int COL_X2 = 9;      // box: right; circle: radius; text: horizontal code
constexpr int COL_Y2 = 10;     // box: bottom; text: vertical code
constexpr int COL_SIZE = 11;   // font size, line width, scroll-bar orientation
constexpr int COL_COUNT = 12;  // text length, dash index, character number, shape...
constexpr int COL_INDEX = 13;  // text index, arrow heads, fill flag, thumb end

// Primitive types (column 1).
constexpr int PRM_END = 0;
constexpr int PRM_POINT = 1;
constexpr int PRM_LINE = 2;
constexpr int PRM_BOX = 3;          // box outline
constexpr int PRM_FILLBOX = 4;      // filled box
constexpr int PRM_CIRCLE = 5;
constexpr int PRM_DISC = 6;
constexpr int PRM_TEXT = 7;
constexpr int PRM_CHARROW = 8;      // characters one every 36 units (screen only)
constexpr int PRM_NUMCHAR = 9;      // one numbered character
constexpr int PRM_BEVBOX = 10;      // bevelled box
constexpr int PRM_BUTTON = 11;      // push button
constexpr int PRM_RADIO = 12;       // radio button (diamond)
constexpr int PRM_CHECK = 13;       // check button
constexpr int PRM_SCROLL = 14;      // scroll bar
constexpr int PRM_FIELD = 15;       // one-line text field
constexpr int PRM_FRAME = 16;
constexpr int PRM_SWATCH = 17;      // filled box with a label
constexpr int PRM_LISTROW = 18;     // filled box with left-aligned text
constexpr int PRM_ROTBAR = 19;      // rotated bar
constexpr int PRM_SYMBOL = 20;      // symbol sample
constexpr int PRM_GROUPFRAME = 21;  // box outline with its caption in the top edge
constexpr int PRM_POLYEDGE = 22;    // one edge of a polygon
constexpr int PRM_MLFIELD = 23;     // multi-line text field
constexpr int PRM_MAXTYPE = 23;

// Widget states (column 2).
constexpr int ST_OFF = 0;
constexpr int ST_ON = 1;       // on, pressed, focused, selected
constexpr int ST_DIM_ON = 2;
constexpr int ST_DIM_OFF = 3;
constexpr int ST_HIDDEN = 4;

// Panel-wide modes: the state of row 1.
constexpr int MODE_TEXTMARK = 2;  // texts in state 1 outlined in red
constexpr int MODE_BARMARK = 3;   // filled boxes in state 1 get a red dot
constexpr int MODE_PAGE = 4;      // page being edited: handles, widgets drawn plain

// Text length of screen and dialog panels.
constexpr int PNLTXL = 80;

// One row written as a literal, columns 1..13 in order. Static panel layouts
// are kept as constexpr arrays of these and loaded into a Panel.
struct PanelRow {
  int32_t c[PNLCOL];
};

class Panel {
 public:
  Panel() = default;
  // An empty panel of `rows` rows (all zero) and `texts` blank texts of
  // `text_len` characters.
  Panel(int rows, int texts, int text_len = PNLTXL);
  // A panel of capacity `rows` holding the given rows (row-major literals)
  // from row 1 on and the given texts from text 1 on; the rest zero/blank.
  Panel(int rows, std::span<const PanelRow> init, int texts,
        std::span<const std::string_view> init_texts, int text_len = PNLTXL);

  int rows() const { return n_; }          // N, the capacity
  int cols() const { return PNLCOL; }      // M, always 13
  int texts() const { return nt_; }        // NT
  int text_len() const { return len_; }    // L

  // Element of row r, column k (1-based). Out-of-range access is a program
  // fault; at() checks it, operator() does not.
  int32_t& operator()(int r, int k) { return ip_[(r - 1) + n_ * (k - 1)]; }
  int32_t operator()(int r, int k) const { return ip_[(r - 1) + n_ * (k - 1)]; }
  int32_t& at(int r, int k);
  int32_t at(int r, int k) const;
  bool valid_row(int r) const { return r >= 1 && r <= n_; }

  // The column-major integer table itself, N * 13 elements.
  int32_t* data() { return ip_.data(); }
  const int32_t* data() const { return ip_.data(); }
  std::span<int32_t> table() { return ip_; }
  std::span<const int32_t> table() const { return ip_; }

  // Text i (1-based), always exactly text_len() characters, blank-padded.
  // An index outside 1..NT gives an empty view / is ignored on write.
  std::string_view text(int i) const;
  void set_text(int i, std::string_view s);   // padded or cut to L
  bool valid_text(int i) const { return i >= 1 && i <= nt_; }

  // The text of row r: the first (column 12) characters of text (column 13),
  // cut to the text length. Empty when the index or count is outside the
  // text table, so a bad row draws nothing instead of reading past it.
  std::string_view row_text(int r) const;

  // Row r as a whole: read all 13 columns, or write them (row-major).
  PanelRow row(int r) const;
  void set_row(int r, const PanelRow& v);
  void set_row(int r, std::initializer_list<int32_t> cols);
  void clear_row(int r);

  // Load rows from row `first` on (row-major literals) / texts from text
  // `first` on. Rows or texts beyond the capacity are dropped.
  void load_rows(std::span<const PanelRow> init, int first = 1);
  void load_texts(std::span<const std::string_view> init, int first = 1);
  // Load a whole column-major table of exactly rows() * 13 elements.
  void load_columns(std::span<const int32_t> column_major);

  // Number of rows in use: rows before the first row of type 0 (or N).
  int used_rows() const;

 private:
  int n_ = 0;
  int nt_ = 0;
  int len_ = PNLTXL;
  std::vector<int32_t> ip_;
  std::vector<std::string> txt_;
};

// Capacity of the plot picture: rows for one symbol per row of a full test
// (10000 rows) with the largest decorations beside them (a polar
// scattergram's 180 sectors filled and outlined, its two radial scales and
// grid, the Plot Data panel, the title; or axes of 20 intervals with their
// grid, ticks and numbers), with 100 texts of 80 characters.
constexpr int PICROW = 10600;
constexpr int PICTXT = 100;

}  // namespace dorva
