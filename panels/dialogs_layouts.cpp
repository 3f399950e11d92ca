// Panel layouts of the common dialogs. Each is drawn round (2047, 1565) and
// moved onto the dialog centre when it opens. Pickable rows carry their own
// row number as hit id.
//
// Columns: type, state, id, group, master, colour, x1, y1, x2, y2, size,
// count, index.
#include <array>
#include <string_view>

#include "panels/dialogs.hpp"

namespace dorva {

namespace {

// ERROR box: a title strip, the message area and the OK button.
constexpr std::array<PanelRow, 12> kErrorRows{{
    {{4, 2, 0, 0, 0, 15, 1447, 1865, 2647, 1265, 0, 0, 0}},     // 1 background
    {{3, 4, 0, 0, 0, 1, 1447, 1865, 2647, 1265, 1, 0, 0}},      // 2 frame
    {{3, 0, 0, 0, 0, 0, 1447, 1865, 2647, 1265, 11, 0, 0}},     // 3 black edge
    {{16, 0, 0, 0, 0, 11, 1447, 1865, 2647, 1265, 1, 0, 0}},    // 4 outer frame
    {{16, 0, 0, 0, 0, 11, 1477, 1835, 2617, 1735, 1, 2, 0}},    // 5 title groove
    {{16, 0, 0, 0, 0, 15, 1477, 1715, 2617, 1465, 1, 2, 0}},    // 6 message area
    {{16, 0, 0, 0, 0, 11, 1477, 1445, 2617, 1295, 1, 2, 0}},    // 7 button groove
    {{16, 0, 0, 0, 0, 15, 1877, 1425, 2217, 1315, 0, 1, 0}},    // 8 edge round OK
    {{7, 0, 0, 0, 0, 0, 2047, 1757, 3, 0, 56, 5, 1}},           // 9 title, baseline on y1
    {{7, 0, 0, 0, 0, 2, 2047, 1590, 3, 3, 56, 11, 2}},          // 10 message
    {{11, 0, 11, 0, 0, 15, 1887, 1415, 2207, 1325, 56, 2, 3}},  // 11 OK
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},                  // 12 end
}};
constexpr std::array<std::string_view, 3> kErrorTexts{"ERROR", "ERROR-ERROR", "OK"};

// Confirmation box: wide enough for an 80-character question.
constexpr std::array<PanelRow, 13> kAskRows{{
    {{4, 2, 0, 0, 0, 15, 697, 1865, 3397, 1265, 0, 0, 0}},      // 1 background
    {{3, 4, 0, 0, 0, 1, 697, 1865, 3397, 1265, 1, 0, 0}},       // 2 frame
    {{3, 0, 0, 0, 0, 0, 697, 1865, 3397, 1265, 11, 0, 0}},      // 3 black edge
    {{16, 0, 0, 0, 0, 11, 697, 1865, 3397, 1265, 1, 0, 0}},     // 4 outer frame
    {{16, 0, 0, 0, 0, 11, 727, 1835, 3367, 1735, 1, 2, 0}},     // 5 title groove
    {{16, 0, 0, 0, 0, 15, 727, 1715, 3367, 1465, 1, 2, 0}},     // 6 question area
    {{16, 0, 0, 0, 0, 11, 727, 1445, 3367, 1295, 1, 2, 0}},     // 7 button groove
    {{16, 0, 0, 0, 0, 15, 1527, 1425, 2567, 1315, 0, 1, 0}},    // 8 edge round the buttons
    {{7, 0, 0, 0, 0, 0, 2047, 1785, 3, 3, 56, 9, 1}},           // 9 title
    {{7, 0, 0, 0, 0, 2, 2047, 1590, 3, 3, 56, 19, 2}},          // 10 question
    {{11, 0, 11, 0, 0, 15, 1537, 1415, 2017, 1325, 56, 2, 3}},  // 11 OK
    {{11, 0, 12, 0, 0, 15, 2077, 1415, 2557, 1325, 56, 6, 4}},  // 12 CANCEL
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},                  // 13 end
}};
constexpr std::array<std::string_view, 4> kAskTexts{"QUESTION?", "ATTENTION-ATTENTION", "OK",
                                                    "CANCEL"};

// HELP box: the list area with its scroll bar, the Subject field and the
// Re-Format and DONE buttons.
constexpr std::array<PanelRow, 17> kHelpRows{{
    {{4, 2, 0, 0, 0, 15, 847, 2865, 3247, 485, 0, 0, 0}},       // 1 background
    {{3, 4, 0, 0, 0, 1, 847, 2865, 3247, 485, 1, 0, 0}},        // 2 frame
    {{3, 0, 0, 0, 0, 0, 847, 2865, 3247, 485, 11, 0, 0}},       // 3 black edge
    {{16, 0, 0, 0, 0, 11, 847, 2865, 3247, 485, 1, 0, 0}},      // 4 outer frame
    {{16, 0, 0, 0, 0, 11, 877, 2835, 3217, 2735, 1, 2, 0}},     // 5 title groove
    {{16, 0, 0, 0, 0, 15, 877, 2715, 3217, 735, 1, 2, 0}},      // 6 list groove
    {{7, 0, 0, 0, 0, 0, 2047, 2785, 3, 3, 56, 5, 1}},           // 7 title
    {{14, 0, 8, 0, 0, 15, 3087, 2695, 3187, 755, 0, -1, 0}},    // 8 scroll bar
    {{16, 0, 0, 0, 0, 11, 877, 715, 3217, 515, 1, 2, 0}},       // 9 control groove
    {{4, 0, 0, 0, 0, 1, 907, 2695, 3067, 755, 0, 0, 0}},        // 10 list area
    {{16, 0, 0, 0, 0, 15, 1237, 685, 2457, 545, 0, 1, 0}},      // 11 edge round the field
    {{15, 0, 12, 0, 0, 1, 1247, 675, 2447, 555, 56, 7, 2}},     // 12 Subject field
    {{7, 0, 0, 0, 0, 0, 1207, 615, 2, 3, 56, 7, 3}},            // 13 its label
    {{16, 0, 0, 0, 0, 15, 2487, 685, 3197, 545, 0, 1, 0}},      // 14 edge round the buttons
    {{11, 0, 15, 0, 0, 15, 2497, 675, 2867, 555, 56, 9, 4}},    // 15 Re-Format
    {{11, 0, 16, 0, 0, 15, 2897, 675, 3187, 555, 56, 4, 5}},    // 16 DONE
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},                  // 17 end
}};
constexpr std::array<std::string_view, 5> kHelpTexts{"HELP!", "Help...", "Subject",
                                                     "Re-Format", "DONE"};

// Busy notice: a title, a small drawing of wheels and boxes, the message.
constexpr std::array<PanelRow, 23> kBusyRows{{
    {{4, 2, 0, 0, 0, 15, 1397, 1865, 2697, 1265, 0, 0, 0}},     // 1 background
    {{3, 4, 0, 0, 0, 1, 1397, 1865, 2697, 1265, 1, 0, 0}},      // 2 frame
    {{3, 0, 0, 0, 0, 0, 1397, 1865, 2697, 1265, 11, 0, 0}},     // 3 black edge
    {{16, 0, 0, 0, 0, 11, 1397, 1865, 2697, 1265, 1, 0, 0}},    // 4 outer frame
    {{16, 0, 0, 0, 0, 11, 1427, 1835, 2667, 1735, 1, 2, 0}},    // 5 title groove
    {{16, 0, 0, 0, 0, 15, 1427, 1715, 2667, 1465, 1, 1, 0}},    // 6 drawing well
    {{7, 0, 0, 0, 0, 0, 2047, 1785, 3, 3, 56, 15, 1}},          // 7 title
    {{6, 0, 0, 0, 0, 4, 1647, 1590, 80, 0, 1, 0, 0}},           // 8 left wheel
    {{5, 0, 0, 0, 0, 0, 1647, 1590, 80, 0, 2, 0, 0}},           // 9 its rim
    {{6, 0, 0, 0, 0, 1, 1647, 1590, 20, 0, 1, 0, 0}},           // 10 its hub
    {{6, 0, 0, 0, 0, 2, 2447, 1590, 80, 0, 1, 0, 0}},           // 11 right wheel
    {{5, 0, 0, 0, 0, 0, 2447, 1590, 80, 0, 2, 0, 0}},           // 12 its rim
    {{6, 0, 0, 0, 0, 1, 2447, 1590, 20, 0, 1, 0, 0}},           // 13 its hub
    {{4, 0, 0, 0, 0, 7, 1867, 1660, 2227, 1520, 0, 0, 0}},      // 14 machine body
    {{3, 0, 0, 0, 0, 0, 1867, 1660, 2227, 1520, 2, 0, 0}},      // 15 its outline
    {{4, 0, 0, 0, 0, 14, 1987, 1700, 2107, 1660, 0, 0, 0}},     // 16 chimney
    {{2, 0, 0, 0, 0, 0, 1727, 1590, 1867, 1590, 4, 0, 0}},      // 17 left shaft
    {{2, 0, 0, 0, 0, 0, 2227, 1590, 2367, 1590, 4, 0, 0}},      // 18 right shaft
    {{2, 0, 0, 0, 0, 0, 1647, 1670, 2447, 1670, 1, 1, 0}},      // 19 belt, top
    {{2, 0, 0, 0, 0, 0, 1647, 1510, 2447, 1510, 1, 1, 0}},      // 20 belt, bottom
    {{16, 0, 0, 0, 0, 15, 1427, 1445, 2667, 1295, 1, 2, 0}},    // 21 message area
    {{7, 0, 0, 0, 0, 2, 2047, 1370, 3, 3, 56, 27, 2}},          // 22 message
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},                  // 23 end
}};
constexpr std::array<std::string_view, 2> kBusyTexts{"CLUNK, WHIRR...",
                                                     "Talk amongst yourselves...."};

// ABOUT screen: a diagram of the system's parts over a help list. Its
// pickable rows sit at the row numbers that are their ids; the rows between
// them are hidden place holders.
constexpr int ABTROW = 229;
struct PlacedRow {
  int row;
  PanelRow v;
};
constexpr std::array<PlacedRow, 36> kAboutRows{{
    {1, {{4, 2, 0, 0, 0, 15, 247, 3015, 3847, 115, 0, 0, 0}}},
    {2, {{3, 4, 0, 0, 0, 1, 247, 3015, 3847, 115, 1, 0, 0}}},
    {3, {{3, 0, 0, 0, 0, 0, 247, 3015, 3847, 115, 11, 0, 0}}},
    {4, {{16, 0, 0, 0, 0, 11, 247, 3015, 3847, 115, 1, 0, 0}}},
    {5, {{16, 0, 0, 0, 0, 11, 277, 2985, 3817, 2865, 1, 2, 0}}},       // title groove
    {6, {{16, 0, 0, 0, 0, 15, 277, 2845, 3817, 1585, 1, 2, 0}}},       // diagram well
    {7, {{16, 0, 0, 0, 0, 15, 277, 1565, 3817, 145, 1, 2, 0}}},        // list well
    {8, {{7, 0, 0, 0, 0, 0, 2047, 2925, 3, 3, 56, 16, 1}}},            // title
    // Connections of the diagram.
    {9, {{2, 0, 0, 0, 0, 0, 907, 2350, 1197, 2350, 4, 0, 1}}},         // table -> sheet
    {10, {{2, 0, 0, 0, 0, 0, 1807, 2350, 2097, 2350, 4, 0, 1}}},       // sheet -> plots
    {11, {{2, 0, 0, 0, 0, 0, 1497, 2195, 1497, 1955, 4, 0, 1}}},       // sheet -> viewer
    {12, {{2, 0, 0, 0, 0, 0, 2607, 2350, 2897, 2350, 4, 0, 1}}},       // plots -> editor
    {13, {{2, 0, 0, 0, 0, 0, 3147, 2195, 3147, 1955, 4, 0, 1}}},       // editor -> copy
    {14, {{5, 0, 0, 0, 0, 0, 3547, 1800, 90, 0, 3, 0, 0}}},            // EPS ring
    {15, {{2, 0, 0, 0, 0, 0, 3407, 1800, 3457, 1800, 4, 0, 1}}},       // copy -> EPS
    {16, {{6, 0, 0, 0, 0, 3, 2357, 2500, 40, 0, 1, 0, 0}}},            // 1-D mark
    {17, {{6, 0, 0, 0, 0, 4, 2357, 2200, 40, 0, 1, 0, 0}}},            // 2-D mark
    // Labels.
    {18, {{7, 0, 0, 0, 0, 0, 652, 2350, 3, 3, 56, 10, 2}}},            // "TABle file"
    {19, {{7, 0, 0, 0, 0, 0, 1502, 2350, 3, 3, 56, 11, 3}}},           // "Spreadsheet"
    {20, {{7, 0, 0, 0, 0, 0, 1502, 1800, 3, 3, 56, 9, 4}}},            // "View ASER"
    {21, {{7, 0, 0, 0, 0, 0, 2352, 2650, 3, 3, 56, 5, 5}}},            // "Plots"
    {22, {{7, 0, 0, 0, 0, 0, 2440, 2500, 1, 3, 56, 3, 6}}},            // "1-D"
    {23, {{7, 0, 0, 0, 0, 0, 2440, 2200, 1, 3, 56, 3, 7}}},            // "2-D"
    {24, {{7, 0, 0, 0, 0, 0, 3152, 2350, 3, 3, 56, 9, 8}}},            // "PS Editor"
    {25, {{7, 0, 0, 0, 0, 0, 3152, 1800, 3, 3, 56, 8, 9}}},            // "HardCopy"
    {26, {{7, 0, 0, 0, 0, 0, 3547, 1800, 3, 3, 56, 3, 10}}},           // "EPS"
    // The pickable rows at their own numbers.
    {164, {{14, 0, 164, 0, 0, 15, 3697, 1535, 3787, 175, 0, -1, 0}}},  // scroll bar
    {166, {{3, 0, 166, 166, 0, 2, 1197, 2500, 1807, 2200, 3, 0, 0}}},  // spreadsheet
    {167, {{3, 0, 167, 166, 0, 0, 2097, 2800, 2607, 2000, 3, 0, 0}}},  // plots
    {168, {{3, 0, 168, 166, 0, 0, 1197, 1950, 1807, 1650, 3, 0, 0}}},  // entry viewer
    {169, {{3, 0, 169, 166, 0, 0, 2897, 2500, 3407, 2200, 3, 0, 0}}},  // PostScript editor
    {170, {{4, 0, 0, 0, 0, 1, 307, 1535, 3667, 175, 0, 0, 0}}},        // list area
    {172, {{3, 0, 172, 166, 0, 0, 397, 2500, 907, 2200, 3, 0, 0}}},    // table file
    {210, {{3, 0, 210, 166, 0, 0, 2897, 1950, 3407, 1650, 3, 0, 0}}},  // hard copy
    {211, {{11, 0, 211, 0, 0, 15, 3337, 2975, 3787, 2875, 56, 6, 11}}},  // RETURN
    {212, {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
}};
constexpr std::array<std::string_view, 11> kAboutTexts{
    "ABOUT DORVA v2.1", "TABle file", "Spreadsheet", "View ASER", "Plots", "1-D",
    "2-D",              "PS Editor",  "HardCopy",    "EPS",       "RETURN"};

}  // namespace

Panel error_box_panel() {
  return Panel(static_cast<int>(kErrorRows.size()), kErrorRows,
               static_cast<int>(kErrorTexts.size()), kErrorTexts);
}

Panel ask_box_panel() {
  return Panel(static_cast<int>(kAskRows.size()), kAskRows, static_cast<int>(kAskTexts.size()),
               kAskTexts);
}

Panel help_box_panel() {
  return Panel(static_cast<int>(kHelpRows.size()), kHelpRows,
               static_cast<int>(kHelpTexts.size()), kHelpTexts);
}

Panel busy_box_panel() {
  return Panel(static_cast<int>(kBusyRows.size()), kBusyRows,
               static_cast<int>(kBusyTexts.size()), kBusyTexts);
}

Panel about_panel() {
  Panel p(ABTROW, static_cast<int>(kAboutTexts.size()));
  p.load_texts(kAboutTexts);
  // Hidden points hold the place of every row up to the last pickable one.
  for (int r = 3; r < 212; ++r) p.set_row(r, {PRM_POINT, ST_HIDDEN});
  for (const PlacedRow& pr : kAboutRows) p.set_row(pr.row, pr.v);
  return p;
}

}  // namespace dorva
