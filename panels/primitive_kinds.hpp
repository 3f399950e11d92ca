// What each primitive type of a panel row is: one table, read by every walk
// over panel rows that treats types differently (drawing, hit testing,
// moving, scaling, handles, text placement, widget behaviour). The PRM_
// numbers themselves are in panels/panel.hpp.
#pragma once

namespace dorva {

// How columns 7 to 10 place the row: its bounding box (PRMBOX) and what a
// move of the panel moves (MOVPRM: both corners of Ends and Box, the anchor
// of Round, Text and Bar).
enum class Geometry {
  Fixed,  // no box of its own, stays in place
  Ends,   // a line from (x1, y1) to (x2, y2)
  Box,    // a box as stored: left x1, top y1, right x2, bottom y2
  Round,  // centre (x1, y1), radius x2
  Text,   // a text anchored at (x1, y1), alignment codes x2 and y2
  Bar,    // base centre (x1, y1), angle x2, length y2, base width column 11
};

// What a scale of the row (SCLPRM) changes; "at least 1" marks sizes that
// never scale to nothing.
enum class Scale {
  None,
  BoxWidth,    // columns 7-10 and the line width
  Box,         // columns 7-10
  BoxFont,     // columns 7-10 and the font size, at least 1
  BoxThumb,    // columns 7-10 and the thumb offsets in columns 12 and 13
  Circle,      // centre, radius and line width, the last two at least 1
  Disc,        // centre and radius, at least 1
  AnchorFont,  // anchor and font size, at least 1
  Bar,         // base centre, length and base width, the last two at least 1
};

// The hit test (PICPRM).
enum class Hit {
  Never,
  Near,          // within 29 of the line
  EdgeOrInside,  // page mode: within 5 of an edge; otherwise inside the box
  Inside,        // inside the box
  Outline,       // page mode: within 5 of the outline; otherwise the bounding square
  Square,        // the bounding square
  TextExtent,    // the text's extent as TXTPOS gives it
  Bar,           // the rotated bar (HITROT)
};

// Handles of a selected row in page mode (DRWSEL), and those that the shape
// editor moves (HNDHIT, MOVSHP, RSZSHP: Ends, Box and Square).
enum class Handles {
  None,
  Ends,    // the two end points
  Box,     // eight on the box
  Square,  // eight on the bounding square of a circle
  Text,    // eight on the text's extent; the shape editor moves the anchor
  Bar,     // eight on the bounding box of the bar's corners
};

// When the shape check (CHKSHP) calls a row shapeless.
enum class Degenerate {
  Never,
  Always,    // a point
  SameEnds,  // columns 9 and 10 equal columns 7 and 8
  FlatBox,   // no width or no height
};

// What a shift of rows moves (the page editor's nudge PSNUDG, SHFPNL).
enum class Move { None, Anchor, Corners };

// Where TXTPOS puts the row's text.
enum class Place {
  None,
  Centred,     // in the middle of the box
  AfterMark,   // right of the button's mark
  Inset,       // half a "W" in from the left edge
  RightEnd,    // ending at the right edge
  AfterWidth,  // its own width in from the left edge
  Caption,     // in the gap of the top edge
  TopLine,     // the first line below the top edge
  Anchored,    // at the anchor by the alignment codes
};

// Behaviour on a mouse event (PRCMOU). Widgets are drawn in state 0 on a
// page being edited.
enum class Widget {
  None,
  Bevel,  // toggles, or switches its radio group
  Push,   // arms on a press, clicks on the release (on the window)
  Radio,  // switches its radio group
  Check,  // toggles, and its dependent rows follow
  Field,  // takes the focus and the keys
};

struct PrimitiveKind {
  int type;               // the PRM_ number, the row's column 1
  Geometry geometry;
  Scale scale;
  Hit hit;
  Handles handles;
  Degenerate degenerate;
  Move nudge;             // what the page editor's nudge moves
  Move shift;             // what SHFPNL moves
  Place place;
  bool own_text;          // carries a text of its own (HASTXT)
  Widget widget;
};

// The kind of a type; a type outside 1..PRM_MAXTYPE is the kind of an empty
// row (never drawn, hit, moved or scaled).
const PrimitiveKind& kind_of(int type);

// Rows of these widgets form radio groups when their column 4 is set.
constexpr bool groups_as_radio(Widget w) {
  return w == Widget::Bevel || w == Widget::Push || w == Widget::Radio;
}
// Widgets drawn as buttons, shaded by state.
constexpr bool is_button(Widget w) { return groups_as_radio(w) || w == Widget::Check; }

}  // namespace dorva
