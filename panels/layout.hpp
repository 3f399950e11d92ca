// Panel layouts written as data: constexpr rows built with the primitive
// type names, loaded into a Panel with make_panel.
//
//   constexpr std::array<std::string_view, 3> kTexts{"SEARCH", "OK", "CANCEL"};
//   constexpr Layout L{kTexts};
//   constexpr LayoutRow kRows[] = {
//       L.text(8, 0, 1, 2096, 2030, 3, 3, 56, 1),        // title, text 1
//       L.button(9, 11, 1558, 1426, 1869, 1316, 2),       // OK, hit id 9
//       frame(4, 11, 1388, 2139, 2804, 1206, 0),
//   };
//   Panel p = make_panel(23, 16, kTexts, {kRows});
//
// Texts are numbered from 1; a builder that names a text takes its length
// from the table. A pickable row's hit id is its own row number.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "panels/panel.hpp"

namespace dorva {

// One row of a layout: the row number and its thirteen columns.
struct LayoutRow {
  int row;
  PanelRow cols;
};

// Builders of the rows that carry a text of TEXTS.
template <std::size_t N>
class Layout {
 public:
  constexpr explicit Layout(const std::array<std::string_view, N>& texts) : texts_(texts) {}
  constexpr int len(int text) const { return int(texts_[std::size_t(text - 1)].size()); }

  // A push button.
  constexpr LayoutRow button(int row, int colour, int x1, int y1, int x2, int y2, int text,
                             int state = 0) const {
    return {row, {{PRM_BUTTON, state, row, 0, 0, colour, x1, y1, x2, y2, 56, len(text), text}}};
  }
  // A radio button of GROUP.
  constexpr LayoutRow radio(int row, int group, int state, int colour, int x1, int y1, int x2,
                            int y2, int text) const {
    return {row,
            {{PRM_RADIO, state, row, group, 0, colour, x1, y1, x2, y2, 56, len(text), text}}};
  }
  // A check button.
  constexpr LayoutRow check(int row, int colour, int x1, int y1, int x2, int y2, int text,
                            int state = 0) const {
    return {row, {{PRM_CHECK, state, row, 0, 0, colour, x1, y1, x2, y2, 56, len(text), text}}};
  }
  // A text anchored at (x, y) with horizontal code h and vertical code v.
  constexpr LayoutRow text(int row, int id, int colour, int x, int y, int h, int v, int size,
                           int text) const {
    return {row, {{PRM_TEXT, 0, id, 0, 0, colour, x, y, h, v, size, len(text), text}}};
  }
  // A one-line text field holding text TEXT; MASTER the row it follows.
  constexpr LayoutRow field(int row, int colour, int x1, int y1, int x2, int y2, int text,
                            int state = 0, int master = 0) const {
    return {row,
            {{PRM_FIELD, state, row, 0, master, colour, x1, y1, x2, y2, 56, len(text), text}}};
  }
  // A box outline with its caption in the top edge.
  constexpr LayoutRow group(int row, int x1, int y1, int x2, int y2, int text) const {
    return {row, {{PRM_GROUPFRAME, 0, 0, 0, 0, 15, x1, y1, x2, y2, 56, len(text), text}}};
  }

 private:
  const std::array<std::string_view, N>& texts_;
};

// Rows without a text.
constexpr LayoutRow fillbox(int row, int colour, int x1, int y1, int x2, int y2,
                            int state = 0) {
  return {row, {{PRM_FILLBOX, state, 0, 0, 0, colour, x1, y1, x2, y2, 0, 0, 0}}};
}
constexpr LayoutRow box(int row, int colour, int x1, int y1, int x2, int y2, int width,
                        int state = 0, int id = 0) {
  return {row, {{PRM_BOX, state, id, 0, 0, colour, x1, y1, x2, y2, width, 0, 0}}};
}
// A frame of STYLE (0 raised edge, 1 sunk, 2 groove) and line SIZE.
constexpr LayoutRow frame(int row, int colour, int x1, int y1, int x2, int y2, int style,
                          int size = 1) {
  return {row, {{PRM_FRAME, 0, 0, 0, 0, colour, x1, y1, x2, y2, size, style, 0}}};
}
// A box outline picked as hit id ROW, one of radio GROUP.
constexpr LayoutRow pick_box(int row, int group, int colour, int x1, int y1, int x2, int y2,
                             int width) {
  return {row, {{PRM_BOX, 0, row, group, 0, colour, x1, y1, x2, y2, width, 0, 0}}};
}
// A scroll bar, vertical (0) or horizontal (1); its hit id is its row.
constexpr LayoutRow scroll(int row, int x1, int y1, int x2, int y2, int orientation) {
  return {row, {{PRM_SCROLL, 0, row, 0, 0, 15, x1, y1, x2, y2, orientation, -1, 0}}};
}
constexpr LayoutRow line(int row, int colour, int x1, int y1, int x2, int y2, int width,
                         int dash = 0, int heads = 0) {
  return {row, {{PRM_LINE, 0, 0, 0, 0, colour, x1, y1, x2, y2, width, dash, heads}}};
}
constexpr LayoutRow circle(int row, int colour, int x, int y, int r, int width) {
  return {row, {{PRM_CIRCLE, 0, 0, 0, 0, colour, x, y, r, 0, width, 0, 0}}};
}
constexpr LayoutRow disc(int row, int colour, int x, int y, int r) {
  return {row, {{PRM_DISC, 0, 0, 0, 0, colour, x, y, r, 0, 1, 0, 0}}};
}
// A place holder that is never drawn nor hit.
constexpr LayoutRow hidden(int row) {
  return {row, {{PRM_POINT, ST_HIDDEN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}};
}

// Rows 1 to 7 of a dialog: background, outlines, the outer frame (row 4)
// and three frames inside it: the title groove, the work area and the
// button groove (round buttons 110 to 220 units above the bottom edge).
constexpr std::array<LayoutRow, 7> dialog_frame(int x1, int y1, int x2, int y2) {
  return {{
      fillbox(1, 14, x1, y1, x2, y2),
      box(2, 1, x1, y1, x2, y2, 1),
      box(3, 0, x1 - 6, y1 + 6, x2 + 6, y2 - 6, 11),
      frame(4, 11, x1, y1, x2, y2, 0),
      frame(5, 15, x1 + 28, y1 - 28, x2 - 28, y1 - 172, 2, 0),
      frame(6, 15, x1 + 28, y1 - 186, x2 - 28, y2 + 262, 2, 0),
      frame(7, 11, x1 + 28, y2 + 248, x2 - 28, y2 + 28, 1, 0),
  }};
}

// A panel of ROWS rows and TEXTS texts of TEXT_LEN characters holding the
// text table and the layout rows. With HIDDEN_FILL every row from 3 to the
// last but one starts as a hidden place holder, so that no row of type 0
// ends the table early; the last row then ends it.
Panel make_panel(int rows, int texts, std::span<const std::string_view> text_table,
                 std::initializer_list<std::span<const LayoutRow>> layout,
                 bool hidden_fill = false, int text_len = PNLTXL);

}  // namespace dorva
