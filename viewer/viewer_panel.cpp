// The viewer panel: 100 rows with 60 texts. A pickable row's hit id is its
// own row number; unused rows are hidden points.
#include <array>

#include "panels/layout.hpp"
#include "viewer/viewer_screen.hpp"

namespace dorva {

namespace {

// Texts are numbered from 1 in the order given and the rows below name them by that number, so a
// new text goes at the end: one put in the middle would shift the labels of the rows that name
// later ones. Texts 7 and 8 serve many buttons, while the message line, the refcode and the two
// increment fields have one to themselves, as the screen rewrites those four at run time.
constexpr std::array<std::string_view, 40> kTexts = {
    "DIASTR",             // 1: message line
    "DORVA v.2.1",        // 2
    "VIEW ASER :",        // 3
    "--------",           // 4: refcode of the shown entry
    "QUIT",               // 5
    "RETURN",             // 6
    "-",                  // 7
    "+",                  // 8
    "Rotation",           // 9
    "Translation",        // 10
    "X",                  // 11
    "Y",                  // 12
    "Z",                  // 13
    "5.0",                // 14: rotation increment field
    "0.20",               // 15: translation increment field
    "Rot. Inc.",          // 16
    "Trans. Inc.",        // 17
    "Unit Cell",          // 18
    "Labels",             // 19
    "Packing",            // 20
    "Hydrogens",          // 21
    "Key",                // 22
    "Label Atom",         // 23
    "Calc. Dist.",        // 24
    "Calc. Angle",        // 25
    "Calc. Tors.",        // 26
    "No Action",          // 27
    "Element",            // 28
    "Fragment",           // 29
    "Bond Type",          // 30
    "Residue",            // 31
    "Refcodes",           // 32
    "Parameter Values",   // 33
    "Reset",              // 34
    "Refresh",            // 35
    "Help...",            // 36
    "Save Coords...",     // 37
    "Render Options",     // 38
    "Bond Colour",        // 39
    "Atom Picking",       // 40
};
// The list may be shorter than the VWTEXTS places that make_panel is given, but a longer one stops
// the build here.
static_assert(kTexts.size() <= VWTEXTS);

// Carries the texts so that a builder can look up a label's length by its number, as group_button
// does with L.len; there a changed label needs no count changed by hand.
constexpr Layout L{kTexts};

// A push button of radio GROUP.
constexpr LayoutRow group_button(int row, int group, int state, int x1, int y1, int x2, int y2,
                                 int text) {
  // The row number goes in twice, as the place in the panel and as the hit id. GROUP ties the row
  // to the others that RENGRP redraws together.
  return {row, {{PRM_BUTTON, state, row, group, 0, 11, x1, y1, x2, y2, 56, L.len(text), text}}};
}

// A pane area: a box outline of group 10 picked as its own row.
constexpr LayoutRow area(int row, int x1, int y1, int x2, int y2) {
  // The first y is the top edge and the second the bottom, and area_box in the screen relies on
  // that. RENGRP redraws group 10 to put the three frames back over the panes; the number is
  // unrelated to row 10, which is one of the areas.
  return {row, {{PRM_BOX, 0, row, 10, 0, 15, x1, y1, x2, y2, 3, 0, 0}}};
}

// Rotation block x 3213..3611, translation block 3640..4038; rows X, Y, Z.
constexpr int RX = 3213, TX = 3640;
// The bottom of one row is the top of the next, so the buttons stack without a gap. The axis
// letters sit at the middle of their row, written out by hand: (476 + 366) / 2 is the 421 of the X
// letters, so new edges need new letter heights too.
constexpr int ROWTOP[3] = {476, 366, 256}, ROWBOT[3] = {366, 256, 147};

// Entries carry their row number and are grouped by their place on the screen, not by number. The
// start states must agree with the screen's: Label Atom is on here, and viewer_enter starts with
// PICKMD at VW_LABELATOM. The area rows are the source of the pane boxes, and DIALOG_CENTRE_Y
// repeats the 960 and 2937 of area 10, so it has to follow them.
constexpr LayoutRow kRows[] = {
    fillbox(1, 0, 0, 3130, 4095, 0),
    box(2, 0, 0, 3130, 4095, 0, 0, ST_HIDDEN),
    // Heading.
    fillbox(3, 8, 0, 3130, 4095, 2965),
    fillbox(5, 14, 0, 960, 4095, 0),
    L.text(31, 0, 0, 625, 3006, 3, 0, 100, 2),
    L.text(33, 0, 4, 1264, 3045, 1, 0, 56, 3),
    L.text(74, 74, 15, 1638, 3044, 1, 0, 80, 4),
    L.button(32, 13, 3611, 3102, 4066, 2992, 5),
    L.button(34, 11, 3128, 3102, 3583, 2992, 6),
    // The three panes.
    fillbox(8, 0, 0, 2937, 2730, 960),
    area(10, 0, 2937, 2730, 960),
    area(11, 2730, 1943, 4095, 960),
    area(12, 2730, 2937, 4095, 1943),
    // Message line.
    {82, {{PRM_TEXT, 0, 0, 0, 0, 15, 56, 873, 1, 0, 56, 0, 1}}},
    L.button(87, 11, 2770, 906, 3112, 817, 35),
    L.button(88, 11, 3180, 906, 3521, 817, 36),
    L.button(96, 11, 3576, 906, 4054, 817, 37),
    // Rotation and translation blocks.
    L.text(13, 0, 0, 3412, 500, 2, 0, 56, 9),
    L.text(14, 0, 0, 3839, 500, 2, 0, 56, 10),
    L.text(15, 0, 0, RX + 40, 421, 2, 3, 56, 11),
    L.text(16, 0, 0, RX + 40, 311, 2, 3, 56, 12),
    L.text(17, 0, 0, RX + 40, 201, 2, 3, 56, 13),
    L.button(36, 11, RX + 85, ROWTOP[0], RX + 240, ROWBOT[0], 7),
    L.button(38, 11, RX + 243, ROWTOP[0], RX + 398, ROWBOT[0], 8),
    L.button(39, 11, RX + 85, ROWTOP[1], RX + 240, ROWBOT[1], 7),
    L.button(41, 11, RX + 243, ROWTOP[1], RX + 398, ROWBOT[1], 8),
    L.button(42, 11, RX + 85, ROWTOP[2], RX + 240, ROWBOT[2], 7),
    L.button(44, 11, RX + 243, ROWTOP[2], RX + 398, ROWBOT[2], 8),
    L.text(18, 0, 0, TX + 40, 421, 2, 3, 56, 11),
    L.text(19, 0, 0, TX + 40, 311, 2, 3, 56, 12),
    L.text(20, 0, 0, TX + 40, 201, 2, 3, 56, 13),
    L.button(45, 11, TX + 85, ROWTOP[0], TX + 240, ROWBOT[0], 7),
    L.button(47, 11, TX + 243, ROWTOP[0], TX + 398, ROWBOT[0], 8),
    L.button(48, 11, TX + 85, ROWTOP[1], TX + 240, ROWBOT[1], 7),
    L.button(50, 11, TX + 243, ROWTOP[1], TX + 398, ROWBOT[1], 8),
    L.button(51, 11, TX + 85, ROWTOP[2], TX + 240, ROWBOT[2], 7),
    L.button(53, 11, TX + 243, ROWTOP[2], TX + 398, ROWBOT[2], 8),
    // Increments.
    L.text(21, 0, 0, 3412, 700, 2, 0, 56, 16),
    L.text(22, 0, 0, 3839, 700, 2, 0, 56, 17),
    L.button(75, 11, RX, 671, RX + 100, 588, 7),
    L.field(79, 1, RX + 110, 671, RX + 288, 588, 14),
    L.button(76, 11, RX + 298, 671, RX + 398, 588, 8),
    L.button(77, 11, TX, 671, TX + 100, 588, 7),
    L.field(80, 1, TX + 110, 671, TX + 288, 588, 15),
    L.button(78, 11, TX + 298, 671, TX + 398, 588, 8),
    // Render options.
    L.group(23, 2390, 720, 3160, 400, 38),
    L.check(57, 11, 2417, 644, 2730, 589, 18),
    L.check(58, 11, 2815, 644, 3128, 589, 19),
    L.check(59, 11, 2417, 562, 2730, 507, 20),
    L.check(60, 11, 2417, 479, 2786, 425, 21, ST_ON),
    L.check(89, 11, 2815, 562, 2985, 507, 22, ST_ON),
    // Atom picking.
    L.group(24, 1848, 720, 2303, 80, 40),
    group_button(94, PICKGRP, ST_ON, 1876, 657, 2275, 567, 23),
    group_button(61, PICKGRP, ST_OFF, 1876, 547, 2275, 457, 24),
    group_button(62, PICKGRP, ST_OFF, 1876, 437, 2275, 347, 25),
    group_button(63, PICKGRP, ST_OFF, 1876, 327, 2275, 237, 26),
    group_button(95, PICKGRP, ST_OFF, 1876, 217, 2275, 108, 27),
    // Bond colour.
    L.group(25, 2390, 370, 3160, 80, 39),
    group_button(90, COLRGRP, ST_ON, 2417, 273, 2755, 195, 28),
    group_button(91, COLRGRP, ST_OFF, 2761, 273, 3099, 195, 29),
    group_button(92, COLRGRP, ST_OFF, 2417, 186, 2755, 108, 30),
    group_button(93, COLRGRP, ST_OFF, 2761, 186, 3099, 108, 31),
    L.button(86, 11, 3453, 128, 3794, 39, 34),
    // Refcode and values lists.
    L.text(26, 0, 0, 468, 680, 2, 0, 56, 32),
    box(66, 1, 227, 631, 710, 82, 1, 0, 66),
    scroll(67, 753, 658, 838, 54, 0),
    L.button(68, 11, 85, 329, 167, 54, 8),
    L.button(69, 11, 85, 658, 170, 384, 7),
    L.text(27, 0, 0, 1279, 680, 2, 0, 56, 33),
    box(71, 1, 966, 631, 1592, 82, 1, 0, 71),
    scroll(72, 1634, 658, 1719, 54, 0),
};

}  // namespace

// The tables are constant and the panel is returned by value, so states, texts and boxes that the
// screen changes later do not alter the layout that another call starts from.
Panel make_viewer_panel() { return make_panel(VWROWS, VWTEXTS, kTexts, {kRows}, true); }

}  // namespace dorva
