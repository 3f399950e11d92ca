// Panel layouts of the common dialogs. Each is drawn round (2047, 1565) and
// moved onto the dialog centre when it opens. Pickable rows carry their own
// row number as hit id.
#include <array>
#include <string_view>

#include "panels/dialogs.hpp"
#include "panels/layout.hpp"

namespace dorva {

namespace {

// ERROR box: a title strip, the message area and the OK button.
constexpr std::array<std::string_view, 3> kErrorTexts{"ERROR", "ERROR-ERROR", "OK"};
constexpr Layout E{kErrorTexts};
constexpr LayoutRow kErrorRows[] = {
    fillbox(1, 15, 1447, 1865, 2647, 1265, 2),                 // background
    box(2, 1, 1447, 1865, 2647, 1265, 1, ST_HIDDEN),           // frame
    box(3, 0, 1447, 1865, 2647, 1265, 11),                     // black edge
    frame(4, 11, 1447, 1865, 2647, 1265, 0),                   // outer frame
    frame(5, 11, 1477, 1835, 2617, 1735, 2),                   // title groove
    frame(6, 15, 1477, 1715, 2617, 1465, 2),                   // message area
    frame(7, 11, 1477, 1445, 2617, 1295, 2),                   // button groove
    frame(8, 15, 1877, 1425, 2217, 1315, 1, 0),                // edge round OK
    E.text(9, 0, 0, 2047, 1757, 3, 0, 56, 1),                  // title, baseline on y1
    E.text(10, 0, 2, 2047, 1590, 3, 3, 56, 2),                 // message
    E.button(ERR_OK, 15, 1887, 1415, 2207, 1325, 3),           // OK
};

// Confirmation box: wide enough for an 80-character question.
constexpr std::array<std::string_view, 4> kAskTexts{"QUESTION?", "ATTENTION-ATTENTION", "OK",
                                                    "CANCEL"};
constexpr Layout A{kAskTexts};
constexpr LayoutRow kAskRows[] = {
    fillbox(1, 15, 697, 1865, 3397, 1265, 2),                  // background
    box(2, 1, 697, 1865, 3397, 1265, 1, ST_HIDDEN),            // frame
    box(3, 0, 697, 1865, 3397, 1265, 11),                      // black edge
    frame(4, 11, 697, 1865, 3397, 1265, 0),                    // outer frame
    frame(5, 11, 727, 1835, 3367, 1735, 2),                    // title groove
    frame(6, 15, 727, 1715, 3367, 1465, 2),                    // question area
    frame(7, 11, 727, 1445, 3367, 1295, 2),                    // button groove
    frame(8, 15, 1527, 1425, 2567, 1315, 1, 0),                // edge round the buttons
    A.text(9, 0, 0, 2047, 1785, 3, 3, 56, 1),                  // title
    A.text(10, 0, 2, 2047, 1590, 3, 3, 56, 2),                 // question
    A.button(ASK_OK, 15, 1537, 1415, 2017, 1325, 3),           // OK
    A.button(ASK_CANCEL, 15, 2077, 1415, 2557, 1325, 4),       // CANCEL
};

// HELP box: the list area with its scroll bar, the Subject field and the
// Re-Format and DONE buttons.
constexpr std::array<std::string_view, 5> kHelpTexts{"HELP!", "Help...", "Subject",
                                                     "Re-Format", "DONE"};
constexpr Layout H{kHelpTexts};
constexpr LayoutRow kHelpRows[] = {
    fillbox(1, 15, 847, 2865, 3247, 485, 2),                   // background
    box(2, 1, 847, 2865, 3247, 485, 1, ST_HIDDEN),             // frame
    box(3, 0, 847, 2865, 3247, 485, 11),                       // black edge
    frame(4, 11, 847, 2865, 3247, 485, 0),                     // outer frame
    frame(5, 11, 877, 2835, 3217, 2735, 2),                    // title groove
    frame(6, 15, 877, 2715, 3217, 735, 2),                     // list groove
    H.text(7, 0, 0, 2047, 2785, 3, 3, 56, 1),                  // title
    scroll(HLP_SCROLL, 3087, 2695, 3187, 755, 0),              // scroll bar
    frame(9, 11, 877, 715, 3217, 515, 2),                      // control groove
    fillbox(HLP_AREA, 1, 907, 2695, 3067, 755),                // list area
    frame(11, 15, 1237, 685, 2457, 545, 1, 0),                 // edge round the field
    H.field(HLP_FIELD, 1, 1247, 675, 2447, 555, 2),            // Subject field
    H.text(13, 0, 0, 1207, 615, 2, 3, 56, 3),                  // its label
    frame(14, 15, 2487, 685, 3197, 545, 1, 0),                 // edge round the buttons
    H.button(HLP_REFORMAT, 15, 2497, 675, 2867, 555, 4),       // Re-Format
    H.button(HLP_DONE, 15, 2897, 675, 3187, 555, 5),           // DONE
};

// Busy notice: a title, a small drawing of wheels and boxes, the message.
constexpr std::array<std::string_view, 2> kBusyTexts{"CLUNK, WHIRR...",
                                                     "Talk amongst yourselves...."};
constexpr Layout B{kBusyTexts};
constexpr LayoutRow kBusyRows[] = {
    fillbox(1, 15, 1397, 1865, 2697, 1265, 2),                 // background
    box(2, 1, 1397, 1865, 2697, 1265, 1, ST_HIDDEN),           // frame
    box(3, 0, 1397, 1865, 2697, 1265, 11),                     // black edge
    frame(4, 11, 1397, 1865, 2697, 1265, 0),                   // outer frame
    frame(5, 11, 1427, 1835, 2667, 1735, 2),                   // title groove
    frame(6, 15, 1427, 1715, 2667, 1465, 1),                   // drawing well
    B.text(7, 0, 0, 2047, 1785, 3, 3, 56, 1),                  // title
    disc(8, 4, 1647, 1590, 80),                                // left wheel
    circle(9, 0, 1647, 1590, 80, 2),                           // its rim
    disc(10, 1, 1647, 1590, 20),                               // its hub
    disc(11, 2, 2447, 1590, 80),                               // right wheel
    circle(12, 0, 2447, 1590, 80, 2),                          // its rim
    disc(13, 1, 2447, 1590, 20),                               // its hub
    fillbox(14, 7, 1867, 1660, 2227, 1520),                    // machine body
    box(15, 0, 1867, 1660, 2227, 1520, 2),                     // its outline
    fillbox(16, 14, 1987, 1700, 2107, 1660),                   // chimney
    line(17, 0, 1727, 1590, 1867, 1590, 4),                    // left shaft
    line(18, 0, 2227, 1590, 2367, 1590, 4),                    // right shaft
    line(19, 0, 1647, 1670, 2447, 1670, 1, 1),                 // belt, top
    line(20, 0, 1647, 1510, 2447, 1510, 1, 1),                 // belt, bottom
    frame(BSY_AREA, 15, 1427, 1445, 2667, 1295, 2),            // message area
    B.text(BSY_TEXT, 0, 2, 2047, 1370, 3, 3, 56, 2),           // message
};

// ABOUT screen: a diagram of the system's parts over a help list. Its
// pickable rows sit at the row numbers that are their ids; the rows between
// them are hidden place holders.
constexpr int ABTROW = 229;
constexpr int ABTLAST = 211;  // the last pickable row
constexpr std::array<std::string_view, 11> kAboutTexts{
    "ABOUT DORVA v2.1", "TABle file", "Spreadsheet", "View ASER", "Plots", "1-D",
    "2-D",              "PS Editor",  "HardCopy",    "EPS",       "RETURN"};
constexpr Layout T{kAboutTexts};
constexpr LayoutRow kAboutRows[] = {
    fillbox(1, 15, 247, 3015, 3847, 115, 2),
    box(2, 1, 247, 3015, 3847, 115, 1, ST_HIDDEN),
    box(3, 0, 247, 3015, 3847, 115, 11),
    frame(4, 11, 247, 3015, 3847, 115, 0),
    frame(5, 11, 277, 2985, 3817, 2865, 2),                    // title groove
    frame(6, 15, 277, 2845, 3817, 1585, 2),                    // diagram well
    frame(7, 15, 277, 1565, 3817, 145, 2),                     // list well
    T.text(8, 0, 0, 2047, 2925, 3, 3, 56, 1),                  // title
    // Connections of the diagram.
    line(9, 0, 907, 2350, 1197, 2350, 4, 0, 1),                // table -> sheet
    line(10, 0, 1807, 2350, 2097, 2350, 4, 0, 1),              // sheet -> plots
    line(11, 0, 1497, 2195, 1497, 1955, 4, 0, 1),              // sheet -> viewer
    line(12, 0, 2607, 2350, 2897, 2350, 4, 0, 1),              // plots -> editor
    line(13, 0, 3147, 2195, 3147, 1955, 4, 0, 1),              // editor -> copy
    circle(14, 0, 3547, 1800, 90, 3),                          // EPS ring
    line(15, 0, 3407, 1800, 3457, 1800, 4, 0, 1),              // copy -> EPS
    disc(16, 3, 2357, 2500, 40),                               // 1-D mark
    disc(17, 4, 2357, 2200, 40),                               // 2-D mark
    // Labels.
    T.text(18, 0, 0, 652, 2350, 3, 3, 56, 2),                  // "TABle file"
    T.text(19, 0, 0, 1502, 2350, 3, 3, 56, 3),                 // "Spreadsheet"
    T.text(20, 0, 0, 1502, 1800, 3, 3, 56, 4),                 // "View ASER"
    T.text(21, 0, 0, 2352, 2650, 3, 3, 56, 5),                 // "Plots"
    T.text(22, 0, 0, 2440, 2500, 1, 3, 56, 6),                 // "1-D"
    T.text(23, 0, 0, 2440, 2200, 1, 3, 56, 7),                 // "2-D"
    T.text(24, 0, 0, 3152, 2350, 3, 3, 56, 8),                 // "PS Editor"
    T.text(25, 0, 0, 3152, 1800, 3, 3, 56, 9),                 // "HardCopy"
    T.text(26, 0, 0, 3547, 1800, 3, 3, 56, 10),                // "EPS"
    // The pickable rows at their own numbers.
    scroll(ABT_SCROLL, 3697, 1535, 3787, 175, 0),              // scroll bar
    pick_box(166, ABT_GROUP, 2, 1197, 2500, 1807, 2200, 3),    // spreadsheet
    pick_box(167, ABT_GROUP, 0, 2097, 2800, 2607, 2000, 3),    // plots
    pick_box(168, ABT_GROUP, 0, 1197, 1950, 1807, 1650, 3),    // entry viewer
    pick_box(169, ABT_GROUP, 0, 2897, 2500, 3407, 2200, 3),    // PostScript editor
    fillbox(ABT_AREA, 1, 307, 1535, 3667, 175),                // list area
    pick_box(172, ABT_GROUP, 0, 397, 2500, 907, 2200, 3),      // table file
    pick_box(210, ABT_GROUP, 0, 2897, 1950, 3407, 1650, 3),    // hard copy
    T.button(ABT_RETURN, 15, 3337, 2975, 3787, 2875, 11),      // RETURN
};

}  // namespace

Panel error_box_panel() {
  return make_panel(ERRROW, int(kErrorTexts.size()) + ERRLIN - 1, kErrorTexts, {kErrorRows});
}

Panel ask_box_panel() {
  return make_panel(13, int(kAskTexts.size()), kAskTexts, {kAskRows});
}

Panel help_box_panel() {
  return make_panel(17, int(kHelpTexts.size()), kHelpTexts, {kHelpRows});
}

Panel busy_box_panel() {
  return make_panel(23, int(kBusyTexts.size()), kBusyTexts, {kBusyRows});
}

Panel about_panel() {
  Panel p = make_panel(ABTROW, int(kAboutTexts.size()), kAboutTexts, {kAboutRows});
  // Hidden points hold the place of every row up to the last pickable one.
  for (int r = 3; r <= ABTLAST; ++r)
    if (p(r, COL_TYPE) == PRM_END) p.set_row(r, hidden(r).cols);
  return p;
}

}  // namespace dorva
