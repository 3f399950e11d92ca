// The PLOT panel: 65 rows and a 66th that ends them. A pickable row's hit
// id is its own row number; rows not otherwise used are hidden points so
// that no row of type 0 ends the table early.
#include <array>

#include "panels/layout.hpp"
#include "plots/plot_screen.hpp"

namespace dorva {

namespace {

constexpr std::array<std::string_view, 35> kTexts = {
    "DIASTR",                // 1: message line placeholder
    "DORVA v.2.1",           // 2
    "PLOT",                  // 3
    "Select All",            // 4
    "De-Select All",         // 5
    "Select Range",          // 6
    "De-Select Range",       // 7
    "Suppress Selected",     // 8
    "Suppress Un-selected",  // 9
    "Invert",                // 10
    "Restore",               // 11
    "Plot Options...",       // 12
    "Set Axes...",           // 13
    "Text...",               // 14
    "Symbols...",            // 15
    "Line Width...",         // 16
    "Flip Axes",             // 17
    "Re-Plot",               // 18
    "Defaults",              // 19
    "PostScript",            // 20
    "Refresh",               // 21
    "Help...",               // 22
    "RETURN",                // 23
    "QUIT",                  // 24
    "Clear",                 // 25
    "Set",                   // 26
    "View REFCODes",         // 27
    "Miscellaneous",         // 28
    "Refcodes",              // 29
    "Plot Options",          // 30
    "",                      // 31
    "",                      // 32
    "",                      // 33
    "",                      // 34
    "",                      // 35
};
static_assert(kTexts.size() < PLTNTX);

constexpr Layout L{kTexts};

constexpr LayoutRow kRows[] = {
    // Background.
    fillbox(1, 15, 0, 3130, 4095, 0),
    box(2, 15, 0, 3130, 4095, 0, 0, ST_HIDDEN),
    // Frames around the plot area, the command area and the right-hand
    // column, and the groups of the right-hand column: drawn before the rows
    // inside them.
    frame(3, 14, 0, 2965, 3355, 493, 1),
    frame(4, 14, 0, 493, 3355, 0, 1),
    frame(5, 14, 3355, 2965, 4095, 0, 1),
    L.group(6, 3412, 1510, 4038, 576, 30),
    L.group(7, 3412, 439, 4038, 27, 28),
    L.text(8, 0, 1, 3685, 2860, 3, 3, 56, 29),
    // The plot area (outline colour 1 until the screen starts).
    box(9, 1, 28, 2937, 3327, 521, 1, 0, 9),
    // Title strip: the program's part with its emblem, the screen's part.
    fillbox(32, 8, 0, 3130, 1222, 2965),
    fillbox(33, 15, 1222, 3130, 4095, 2965),
    L.text(34, 0, 0, 625, 3006, 3, 0, 100, 2),
    L.text(35, 0, 4, 1279, 3047, 1, 0, 80, 3),
    disc(36, 2, 130, 3047, 62),
    circle(37, 2, 130, 3047, 78, 3),
    disc(38, 8, 130, 3047, 28),
    circle(39, 8, 130, 3047, 45, 2),
    // Message line (empty until a message).
    {21, {{PRM_TEXT, 0, 21, 0, 0, 1, 56, 411, 1, 3, 56, 0, 1}}},
    // Row commands.
    L.button(12, 11, 255, 274, 881, 192, 4),
    L.button(13, 11, 255, 164, 881, 82, 5),
    L.button(16, 11, 995, 274, 1620, 192, 6),
    L.button(17, 11, 995, 164, 1620, 82, 7),
    L.button(14, 11, 1734, 274, 2360, 192, 8),
    L.button(19, 11, 1734, 164, 2360, 82, 9),
    L.button(63, 11, 2474, 274, 3099, 192, 10),
    L.button(15, 11, 2474, 164, 3099, 82, 11),
    // Plot options.
    L.button(22, 11, 3497, 1455, 3952, 1372, 12),
    L.button(23, 11, 3497, 1345, 3952, 1262, 13),
    L.button(24, 11, 3497, 1235, 3952, 1153, 14),
    L.button(25, 11, 3497, 1125, 3952, 1043, 15),
    L.button(65, 11, 3497, 1015, 3952, 933, 16),
    L.button(27, 11, 3497, 906, 3952, 823, 17),
    L.button(26, 11, 3497, 796, 3952, 713, 18),
    L.button(64, 11, 3497, 686, 3952, 604, 19),
    L.button(29, 11, 3497, 384, 3952, 302, 20),
    L.button(31, 11, 3497, 274, 3952, 192, 21),
    L.button(30, 11, 3497, 164, 3952, 82, 22),
    // RETURN and QUIT in the title strip.
    L.button(54, 13, 3128, 3102, 3583, 2992, 23),
    L.button(52, 13, 3611, 3102, 4066, 2992, 24),
    // The refcode list.
    box(58, 0, 3440, 2800, 3931, 1867, 1, 0, 58),
    scroll(59, 3952, 2827, 4038, 1839, 0),
    L.button(60, 11, 3414, 1784, 3712, 1702, 25, ST_DIM_OFF),
    L.button(61, 11, 3740, 1784, 4038, 1702, 26, ST_DIM_OFF),
    L.button(62, 11, 3412, 1674, 4038, 1592, 27, ST_DIM_OFF),
};

}  // namespace

Panel make_plot_panel() { return make_panel(PLTROW, PLTNTX, kTexts, {kRows}, true); }

}  // namespace dorva
