// The TABLE SPREADSHEET panel: 111 rows with 62 texts. A pickable row's hit
// id is its own row number; rows not otherwise used are hidden points so
// that no row of type 0 ends the table early.
#include <array>

#include "sheet/sheet.hpp"

namespace dorva {

namespace {

// Row literal: type, state, id, group, master, colour, x1, y1, x2, y2,
// size, text length, text index.
struct Row {
  int row;
  PanelRow cols;
};

constexpr int T = PRM_TEXT, B = PRM_BUTTON, F = PRM_FRAME, G = PRM_GROUPFRAME;

constexpr std::array<std::string_view, 61> kTexts = {
    "DIASTR",                  // 1: message line placeholder
    "DORVA v.2.1",             // 2
    "TABLE SPREADSHEET",       // 3
    "Melvo File :",            // 4
    "NoFile",                  // 5
    "-",                       // 6
    "+",                       // 7
    "Test :",                  // 8
    "-----",                   // 9: test value
    "Total",                   // 10
    "Selected",                // 11
    "Suppressed",              // 12
    "Parameters",              // 13
    "Refcodes",                // 14
    "Fragments",               // 15
    "-----",                   // 16: id 83
    "-----",                   // 17: id 84
    "n/a",                     // 18: id 81
    "-----",                   // 19: id 82
    "n/a",                     // 20: id 85
    "n/a",                     // 21: id 86
    "-----",                   // 22: id 87
    "-----",                   // 23: id 88
    "-----",                   // 24: id 89
    "Melvo Files",             // 25
    "Data Visualization",      // 26
    "Parameters",              // 27
    "Refcodes",                // 28
    "Miscellaneous",           // 29
    "QUIT",                    // 30
    "Load...",                 // 31
    "Save...",                 // 32
    "Histogram",               // 33
    "Scattergram",             // 34
    "Polar Histo.",            // 35
    "Polar Scatt.",            // 36
    "View REFCODes",           // 37
    "Correlation/Covariance",  // 38
    "View Melvo Fragment",     // 39
    "Generate P.C. Scores",    // 40
    "Create...",               // 41
    "Transform...",            // 42
    "Search...",               // 43
    "Re-name...",              // 44
    "Export...",               // 45
    "Swap",                    // 46
    "Select Pars.",            // 47
    "Clear Pars.",             // 48
    "Delete Pars.",            // 49
    "Select Refs.",            // 50
    "Clear Refs.",             // 51
    "Invert",                  // 52
    "Delete Refs.",            // 53
    "Suppress Unselected",     // 54
    "Suppress Selected",       // 55
    "Restore",                 // 56
    "Save Coords...",          // 57
    "Text size...",            // 58
    "Refresh",                 // 59
    "Help...",                 // 60
    "About...",                // 61
};
static_assert(kTexts.size() < SPRNTX);

constexpr int len(int text) { return int(kTexts[std::size_t(text - 1)].size()); }

// A push button of the command column with its own row as hit id.
constexpr Row button(int row, int colour, int x1, int y1, int x2, int y2, int text) {
  return {row, {{B, 0, row, 0, 0, colour, x1, y1, x2, y2, 56, len(text), text}}};
}
// A text anchored at (x, y) with horizontal code h.
constexpr Row text(int row, int id, int colour, int x, int y, int h, int size, int text) {
  return {row, {{T, 0, id, 0, 0, colour, x, y, h, 0, size, len(text), text}}};
}
constexpr Row frame(int row, int colour, int x1, int y1, int x2, int y2, int style) {
  return {row, {{F, 0, 0, 0, 0, colour, x1, y1, x2, y2, 1, style, 0}}};
}
constexpr Row group(int row, int x1, int y1, int x2, int y2, int text) {
  return {row, {{G, 0, 0, 0, 0, 15, x1, y1, x2, y2, 56, len(text), text}}};
}

constexpr Row kRows[] = {
    // Background and its (hidden) frame.
    {1, {{PRM_FILLBOX, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 0, 0, 0}}},
    {2, {{PRM_BOX, 4, 0, 0, 0, 0, 0, 3130, 4095, 0, 0, 0, 0}}},
    // The grid box, the message line and the scroll bars.
    {3, {{PRM_BOX, 0, 3, 0, 0, 1, 28, 2251, 2934, 261, 1, 0, 0}}},
    {10, {{T, 0, 10, 0, 0, 7, 56, 68, 1, 3, 56, 0, 1}}},
    {50, {{PRM_SCROLL, 0, 50, 0, 0, 15, 2957, 2251, 3042, 247, 0, -1, 0}}},
    {51, {{PRM_SCROLL, 0, 51, 0, 0, 15, 28, 247, 2957, 164, 1, -1, 0}}},
    // Heading: top bars, command column frame, titles, emblem.
    {4, {{PRM_FILLBOX, 0, 0, 0, 0, 8, 0, 3130, 1222, 2965, 0, 0, 0}}},
    {5, {{PRM_FILLBOX, 0, 0, 0, 0, 15, 1222, 3130, 4095, 2965, 0, 0, 0}}},
    frame(6, 11, 3071, 2965, 4095, 0, 0),
    text(7, 0, 0, 625, 3006, 3, 100, 2),
    text(8, 0, 4, 1279, 3047, 1, 80, 3),
    {9, {{PRM_DISC, 0, 0, 0, 0, 2, 130, 3047, 62, 0, 1, 0, 0}}},
    {11, {{PRM_CIRCLE, 0, 0, 0, 0, 2, 130, 3047, 78, 0, 3, 0, 0}}},
    {12, {{PRM_DISC, 0, 0, 0, 0, 8, 130, 3047, 28, 0, 1, 0, 0}}},
    {13, {{PRM_CIRCLE, 0, 0, 0, 0, 8, 130, 3047, 45, 0, 2, 0, 0}}},
    // File line.
    frame(14, 14, 28, 2937, 3042, 2800, 1),
    text(15, 0, 1, 412, 2868, 2, 56, 4),
    text(93, 93, 7, 426, 2867, 1, 56, 5),
    // Status area: thumbnail, counts, test stepping.
    frame(16, 14, 28, 2800, 625, 2278, 1),
    {80, {{PRM_BOX, 0, 80, 0, 0, 1, 56, 2773, 597, 2306, 1, 0, 0}}},
    frame(17, 14, 625, 2800, 2815, 2278, 1),
    frame(18, 14, 2815, 2800, 3042, 2278, 1),
    {78, {{B, 3, 78, 0, 0, 11, 2843, 2663, 3014, 2580, 56, len(6), 6}}},
    {79, {{B, 3, 79, 0, 0, 11, 2843, 2471, 3014, 2388, 56, len(7), 7}}},
    text(19, 0, 1, 684, 2726, 1, 56, 8),
    text(91, 91, 2, 900, 2726, 1, 56, 9),
    text(20, 0, 1, 1194, 2622, 1, 56, 10),
    text(21, 0, 1, 1734, 2622, 1, 56, 11),
    text(22, 0, 1, 2275, 2622, 1, 56, 12),
    text(23, 0, 1, 739, 2524, 1, 56, 13),
    text(24, 0, 1, 739, 2442, 1, 56, 14),
    text(25, 0, 1, 739, 2360, 1, 56, 15),
    text(83, 83, 2, 1194, 2524, 1, 56, 16),
    text(84, 84, 2, 1734, 2524, 1, 56, 17),
    text(81, 81, 14, 2275, 2524, 1, 56, 18),
    text(82, 82, 2, 1194, 2442, 1, 56, 19),
    text(85, 85, 14, 1734, 2442, 1, 56, 20),
    text(86, 86, 14, 2275, 2442, 1, 56, 21),
    text(87, 87, 2, 1194, 2360, 1, 56, 22),
    text(88, 88, 2, 1734, 2360, 1, 56, 23),
    text(89, 89, 2, 2275, 2360, 1, 56, 24),
    // Message-line frame.
    frame(26, 14, 0, 137, 3071, 0, 1),
    // Command groups.
    group(27, 3099, 2937, 4066, 2663, 25),
    group(28, 3099, 2635, 4066, 1949, 26),
    group(29, 3099, 1921, 4066, 1125, 27),
    group(30, 3099, 1098, 4066, 411, 28),
    group(32, 3099, 384, 4066, 27, 29),
    // Command buttons.
    button(31, 13, 3611, 3102, 4066, 2992, 30),
    button(70, 11, 3156, 2800, 3554, 2718, 31),
    button(69, 11, 3611, 2800, 4009, 2718, 32),
    button(40, 11, 3156, 2525, 3554, 2443, 33),
    button(41, 11, 3611, 2525, 4009, 2443, 34),
    button(46, 11, 3156, 2416, 3554, 2333, 35),
    button(55, 11, 3611, 2416, 4009, 2333, 36),
    button(54, 11, 3156, 2306, 4009, 2223, 37),
    button(42, 11, 3156, 2196, 4009, 2114, 38),
    button(73, 11, 3156, 2086, 4009, 2004, 39),
    button(43, 11, 3156, 1812, 4009, 1729, 40),
    button(38, 11, 3156, 1702, 3554, 1619, 41),
    button(37, 11, 3611, 1702, 4009, 1619, 42),
    button(49, 11, 3156, 1592, 3554, 1510, 43),
    button(52, 11, 3611, 1592, 4009, 1510, 44),
    button(56, 11, 3156, 1482, 3554, 1400, 45),
    button(53, 11, 3611, 1482, 4009, 1400, 46),
    button(66, 11, 3156, 1372, 3554, 1290, 47),
    button(65, 11, 3611, 1372, 4009, 1290, 48),
    button(48, 13, 3384, 1262, 3782, 1180, 49),
    button(63, 11, 3156, 988, 3554, 906, 50),
    button(58, 11, 3611, 988, 4009, 906, 51),
    button(74, 11, 3156, 880, 3554, 796, 52),
    button(61, 13, 3611, 878, 4009, 796, 53),
    button(59, 11, 3156, 770, 4009, 686, 54),
    button(62, 11, 3156, 661, 4009, 576, 55),
    button(60, 11, 3156, 549, 3554, 466, 56),
    button(110, 11, 3611, 549, 4009, 466, 57),
    button(109, 11, 3156, 274, 3554, 192, 58),
    button(35, 11, 3611, 274, 4009, 192, 59),
    button(34, 11, 3156, 164, 3554, 82, 60),
    button(47, 11, 3611, 164, 4009, 82, 61),
};

}  // namespace

Panel make_spreadsheet_panel() {
  Panel p(SPRROW, SPRNTX);
  // Every row up to the end row starts as a hidden point.
  for (int r = 3; r < SPRROW; ++r)
    p.set_row(r, {PRM_POINT, ST_HIDDEN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (const Row& r : kRows) p.set_row(r.row, r.cols);
  p.clear_row(SPRROW);
  for (std::size_t i = 0; i < kTexts.size(); ++i) p.set_text(int(i + 1), kTexts[i]);
  return p;
}

}  // namespace dorva
