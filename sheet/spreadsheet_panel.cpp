// The TABLE SPREADSHEET panel: 111 rows with 62 texts. A pickable row's hit
// id is its own row number; rows not otherwise used are hidden points so
// that no row of type 0 ends the table early.
#include <array>

#include "panels/layout.hpp"
#include "sheet/sheet.hpp"

namespace dorva {

namespace {

// Static description of the TABLE SPREADSHEET panel: a table of label strings, a table of drawing
// rows that point into it, and one function that turns both into a Panel. A row names its label by
// the 1-based number in the trailing comments, so label 30, "QUIT", is used by row 31. Each label
// belongs to exactly one row; that is why "Parameters" and "Refcodes" stand here twice, once for
// the status area and once for a command group. Inserting or removing an entry shifts the numbers
// after it, and the rows using them must follow.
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
// Strictly smaller, not equal: the panel is made with SPRNTX text slots, so at least one slot is
// left over beyond the 61 fixed labels. Raising the array size without room in SPRNTX stops the
// build here.
static_assert(kTexts.size() < SPRNTX);

// Rows that carry a label are built through L, which holds the label table; plain shapes such as
// frames, discs and scroll bars use the free helpers. Row 10 is the exception, written out by hand
// with its label number, 1, as the last value.
constexpr Layout L{kTexts};

// The first number of an entry is its row, and entries need not be in row order. Clickable rows
// are known elsewhere by that number: SheetId lists them, and row_command switches on 58, 59, 60,
// 62, 63 and 74 directly, so renumbering a button means changing those too. Larger y is higher on
// the screen. The corners of row 3, 28, 2251, 2934, 261, are repeated as the starting SPRBOX of
// SpreadsheetScreen and must agree with it. The status cells are not numbered in reading order:
// Selected Refcodes, at x 1734 and y 2442, is row 85 with label 20.
constexpr LayoutRow kRows[] = {
    // Background and its (hidden) frame.
    fillbox(1, 0, 0, 3130, 4095, 0),
    box(2, 0, 0, 3130, 4095, 0, 0, ST_HIDDEN),
    // The grid box, the message line and the scroll bars.
    box(3, 1, 28, 2251, 2934, 261, 1, 0, 3),
    {10, {{PRM_TEXT, 0, 10, 0, 0, 7, 56, 68, 1, 3, 56, 0, 1}}},  // empty until a message
    scroll(50, 2957, 2251, 3042, 247, 0),
    scroll(51, 28, 247, 2957, 164, 1),
    // Heading: top bars, command column frame, titles, emblem.
    fillbox(4, 8, 0, 3130, 1222, 2965),
    fillbox(5, 15, 1222, 3130, 4095, 2965),
    frame(6, 11, 3071, 2965, 4095, 0, 0),
    L.text(7, 0, 0, 625, 3006, 3, 0, 100, 2),
    L.text(8, 0, 4, 1279, 3047, 1, 0, 80, 3),
    disc(9, 2, 130, 3047, 62),
    circle(11, 2, 130, 3047, 78, 3),
    disc(12, 8, 130, 3047, 28),
    circle(13, 8, 130, 3047, 45, 2),
    // File line.
    frame(14, 14, 28, 2937, 3042, 2800, 1),
    L.text(15, 0, 1, 412, 2868, 2, 0, 56, 4),
    L.text(93, 93, 7, 426, 2867, 1, 0, 56, 5),
    // Status area: thumbnail, counts, test stepping.
    frame(16, 14, 28, 2800, 625, 2278, 1),
    box(80, 1, 56, 2773, 597, 2306, 1, 0, 80),
    frame(17, 14, 625, 2800, 2815, 2278, 1),
    frame(18, 14, 2815, 2800, 3042, 2278, 1),
    L.button(78, 11, 2843, 2663, 3014, 2580, 6, ST_DIM_OFF),
    L.button(79, 11, 2843, 2471, 3014, 2388, 7, ST_DIM_OFF),
    L.text(19, 0, 1, 684, 2726, 1, 0, 56, 8),
    L.text(91, 91, 2, 900, 2726, 1, 0, 56, 9),
    L.text(20, 0, 1, 1194, 2622, 1, 0, 56, 10),
    L.text(21, 0, 1, 1734, 2622, 1, 0, 56, 11),
    L.text(22, 0, 1, 2275, 2622, 1, 0, 56, 12),
    L.text(23, 0, 1, 739, 2524, 1, 0, 56, 13),
    L.text(24, 0, 1, 739, 2442, 1, 0, 56, 14),
    L.text(25, 0, 1, 739, 2360, 1, 0, 56, 15),
    L.text(83, 83, 2, 1194, 2524, 1, 0, 56, 16),
    L.text(84, 84, 2, 1734, 2524, 1, 0, 56, 17),
    L.text(81, 81, 14, 2275, 2524, 1, 0, 56, 18),
    L.text(82, 82, 2, 1194, 2442, 1, 0, 56, 19),
    L.text(85, 85, 14, 1734, 2442, 1, 0, 56, 20),
    L.text(86, 86, 14, 2275, 2442, 1, 0, 56, 21),
    L.text(87, 87, 2, 1194, 2360, 1, 0, 56, 22),
    L.text(88, 88, 2, 1734, 2360, 1, 0, 56, 23),
    L.text(89, 89, 2, 2275, 2360, 1, 0, 56, 24),
    // Message-line frame.
    frame(26, 14, 0, 137, 3071, 0, 1),
    // Command groups.
    L.group(27, 3099, 2937, 4066, 2663, 25),
    L.group(28, 3099, 2635, 4066, 1949, 26),
    L.group(29, 3099, 1921, 4066, 1125, 27),
    L.group(30, 3099, 1098, 4066, 411, 28),
    L.group(32, 3099, 384, 4066, 27, 29),
    // Command buttons.
    L.button(31, 13, 3611, 3102, 4066, 2992, 30),
    L.button(70, 11, 3156, 2800, 3554, 2718, 31),
    L.button(69, 11, 3611, 2800, 4009, 2718, 32),
    L.button(40, 11, 3156, 2525, 3554, 2443, 33),
    L.button(41, 11, 3611, 2525, 4009, 2443, 34),
    L.button(46, 11, 3156, 2416, 3554, 2333, 35),
    L.button(55, 11, 3611, 2416, 4009, 2333, 36),
    L.button(54, 11, 3156, 2306, 4009, 2223, 37),
    L.button(42, 11, 3156, 2196, 4009, 2114, 38),
    L.button(73, 11, 3156, 2086, 4009, 2004, 39),
    L.button(43, 11, 3156, 1812, 4009, 1729, 40),
    L.button(38, 11, 3156, 1702, 3554, 1619, 41),
    L.button(37, 11, 3611, 1702, 4009, 1619, 42),
    L.button(49, 11, 3156, 1592, 3554, 1510, 43),
    L.button(52, 11, 3611, 1592, 4009, 1510, 44),
    L.button(56, 11, 3156, 1482, 3554, 1400, 45),
    L.button(53, 11, 3611, 1482, 4009, 1400, 46),
    L.button(66, 11, 3156, 1372, 3554, 1290, 47),
    L.button(65, 11, 3611, 1372, 4009, 1290, 48),
    L.button(48, 13, 3384, 1262, 3782, 1180, 49),
    L.button(63, 11, 3156, 988, 3554, 906, 50),
    L.button(58, 11, 3611, 988, 4009, 906, 51),
    L.button(74, 11, 3156, 880, 3554, 796, 52),
    L.button(61, 13, 3611, 878, 4009, 796, 53),
    L.button(59, 11, 3156, 770, 4009, 686, 54),
    L.button(62, 11, 3156, 661, 4009, 576, 55),
    L.button(60, 11, 3156, 549, 3554, 466, 56),
    L.button(110, 11, 3611, 549, 4009, 466, 57),
    L.button(109, 11, 3156, 274, 3554, 192, 58),
    L.button(35, 11, 3611, 274, 4009, 192, 59),
    L.button(34, 11, 3156, 164, 3554, 82, 60),
    L.button(47, 11, 3611, 164, 4009, 82, 61),
};

}  // namespace

// Builds a fresh Panel on each call. SpreadsheetScreen uses it as the initial value of
// sheet_panel, and the global screen object is constructed at program start; that works because
// kTexts and kRows are constexpr and therefore ready before any run-time initialization. The
// constant tables keep the starting layout, whatever the screen later does to its own panel.
// SPRROW and SPRNTX set the sizes, so a new row or label has to fit within them.
Panel make_spreadsheet_panel() {
  return make_panel(SPRROW, SPRNTX, kTexts, {kRows}, true);
}

}  // namespace dorva
