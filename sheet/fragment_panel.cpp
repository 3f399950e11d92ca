// The FRAGMENT VIEW panel and its bond legend. A pickable row's hit id is
// its own row number; rows not otherwise used are hidden points so that no
// row of type 0 ends the table early.
#include <array>

#include "panels/layout.hpp"
#include "sheet/fragment_view.hpp"

namespace dorva {

namespace {

constexpr std::array<std::string_view, FVTEXT> kTexts = {
    "DIASTR",                 // 1: message line placeholder
    "DORVA v.2.1",            // 2
    "FRAGMENT VIEW",          // 3
    "QUIT",                   // 4
    "RETURN",                 // 5
    "Parameters",             // 6
    "+",                      // 7
    "-",                      // 8
    "Atom Numbering",         // 9
    "Parameter Highlight",    // 10
    "Colour Code Atoms",      // 11
    "Fragment Display",       // 12
    "Help...",                // 13
    "Refresh",                // 14
    "Miscellaneous",          // 15
    "No.",                    // 16: statistics labels
    "Name",                   // 17
    "Type",                   // 18
    "Minimum",                // 19
    "Maximum",                // 20
    "Range",                  // 21
    "Mean",                   // 22
    "Mean SD",                // 23
    "Sample SD",              // 24
    "Rbar",                   // 25
    "----------",             // 26: statistics values
    "----------",             // 27
    "----------",             // 28
    "----------",             // 29
    "----------",             // 30
    "----------",             // 31
    "----------",             // 32
    "----------",             // 33
    "----------",             // 34
    "----------",             // 35
    "* Circular statistics",  // 36
    "Single",                 // 37: legend labels
    "Double",                 // 38
    "Triple",                 // 39
    "Quadruple",              // 40
    "Aromatic",               // 41
    "Polymeric",              // 42
    "Delocalised",            // 43
    "PI",                     // 44
    "Any",                    // 45
};
constexpr Layout L{kTexts};

// The legend's places: label x by column, y by line; types in reading order.
constexpr int kLegendX[3] = {568, 1649, 2673};
constexpr int kLegendY[3] = {466, 356, 247};
constexpr int kLegendTypes[9] = {1, 2, 3, 4, 5, 6, 7, 9, 99};
constexpr int LEGEND_SAMPLE = 255;   // length of a sample line
constexpr int LEGEND_GAP = 40;       // between a sample and its label

constexpr LayoutRow group_row(int group, LayoutRow r) {
  r.cols.c[COL_GROUP - 1] = group;
  return r;
}

constexpr LayoutRow kRows[] = {
    // Background and the frames that border the areas.
    fillbox(1, 14, 0, 3130, 4095, 0),
    frame(2, 14, 0, 3130, 4095, 0, 0),
    frame(3, 15, 14, 3116, 4081, 2965, 1),        // title bar
    frame(4, 15, 14, 2951, 3255, 617, 1),         // diagram area
    frame(5, 15, 14, 603, 3255, 180, 1),          // bond legend
    frame(6, 15, 14, 166, 3255, 14, 1),           // message line
    frame(7, 11, 3269, 2951, 4081, 14, 0),        // right column
    fillbox(8, 8, 14, 3116, 1222, 2965),          // under the banner
    L.group(9, 3327, 2880, 4023, 1850, 6),
    box(10, 1, 28, 2937, 3241, 631, 1),
    L.text(12, 0, 1, 56, 68, 1, 0, 56, 1),
    // Four small shapes at the top left.
    disc(13, 2, 80, 3040, 28),
    disc(14, 8, 150, 3040, 28),
    box(15, 2, 196, 3068, 252, 3012, 1),
    circle(16, 8, 300, 3040, 28, 1),
    // The display switches.
    L.group(18, 3327, 720, 4023, 350, 12),
    L.group(19, 3327, 220, 4023, 28, 15),
    L.button(46, 11, 3355, 137, 3668, 54, 13),
    L.button(47, 11, 3696, 137, 4009, 54, 14),
    L.text(67, 0, 0, 625, 3005, 3, 0, 100, 2),
    L.button(68, 11, 3611, 3102, 4066, 2992, 4),
    L.text(69, 0, 4, 1279, 3047, 1, 0, 80, 3),
    L.button(70, 11, 3128, 3102, 3583, 2992, 5),
    box(73, 1, 3384, 2800, 3867, 2004, 1, 0, 73),
    scroll(74, 3924, 2827, 4009, 1976, 0),
    L.button(75, 11, 3640, 1949, 3895, 1867, 7),
    L.button(76, 11, 3355, 1949, 3611, 1867, 8),
    L.check(78, 11, 3384, 658, 3924, 604, 9, ST_ON),
    L.check(79, 11, 3384, 549, 4009, 494, 10, ST_ON),
    L.check(80, 11, 3384, 439, 3981, 384, 11, ST_ON),
    // The block's values and its note in yellow: red did not read on its
    // dark grey.
    group_row(FVSTAT, frame(82, 14, 3355, 1812, 4009, 878, 1)),
#define FV_STAT_LINE(k)                                                                  \
  group_row(FVSTAT,                                                        \
            L.text(FVVAL1 + (k), 0, FVVALCOL, 3725, 1730 - 82 * (k), 1, 0, 56, 26 + (k))), \
      group_row(FVSTAT,                                                    \
                L.text(FVLAB1 + (k), 0, 1, 3384, 1730 - 82 * (k), 1, 0, 56, 16 + (k)))
    FV_STAT_LINE(0), FV_STAT_LINE(1), FV_STAT_LINE(2), FV_STAT_LINE(3), FV_STAT_LINE(4),
    FV_STAT_LINE(5), FV_STAT_LINE(6), FV_STAT_LINE(7), FV_STAT_LINE(8), FV_STAT_LINE(9),
#undef FV_STAT_LINE
    group_row(FVSTAT, L.text(FVNOTE, 0, FVVALCOL, 3384, 910, 1, 0, 56, 36)),
    // Legend labels.
    L.text(114, 0, 1, kLegendX[0], kLegendY[0], 1, 3, 56, 37),
    L.text(115, 0, 1, kLegendX[0], kLegendY[1], 1, 3, 56, 38),
    L.text(116, 0, 1, kLegendX[0], kLegendY[2], 1, 3, 56, 39),
    L.text(117, 0, 1, kLegendX[1], kLegendY[0], 1, 3, 56, 40),
    L.text(118, 0, 1, kLegendX[1], kLegendY[1], 1, 3, 56, 41),
    L.text(119, 0, 1, kLegendX[1], kLegendY[2], 1, 3, 56, 42),
    L.text(120, 0, 1, kLegendX[2], kLegendY[0], 1, 3, 56, 43),
    L.text(121, 0, 1, kLegendX[2], kLegendY[1], 1, 3, 56, 44),
    L.text(122, 0, 1, kLegendX[2], kLegendY[2], 1, 3, 56, 45),
};

}  // namespace

Panel make_fragment_panel() {
  Panel p = make_panel(FVROWS, FVTEXT, kTexts, {kRows}, true);
  p(FV_MESSAGE, COL_COUNT) = 0;
  return p;
}

Panel make_bond_legend() {
  Panel p(40, 1, 1);
  p.set_row(1, {PRM_POINT, ST_HIDDEN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  p.set_row(2, {PRM_POINT, ST_HIDDEN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  int row = 2;
  for (int k = 0; k < 9; ++k) {
    const int x2 = kLegendX[k / 3] - LEGEND_GAP, y = kLegendY[k % 3];
    const int first = row + 1;
    DGRSEG(p, row, x2 - LEGEND_SAMPLE, y, x2, y, kLegendTypes[k], 0, 24, 1);
    // The aromatic and pi samples show their dashed line with dash code 3.
    if (kLegendTypes[k] == 5 || kLegendTypes[k] == 9)
      for (int r = first; r <= row; ++r)
        if (p(r, COL_COUNT) == 7) p(r, COL_COUNT) = 3;
  }
  return p;
}

}  // namespace dorva
