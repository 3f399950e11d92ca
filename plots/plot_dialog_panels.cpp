// The panels of the plot option dialogs as data: constexpr rows built with
// the layout builders, loaded into a Panel when a dialog's record is made.
// Each panel is laid out on the middle of the window; opening a dialog
// centres it on the plot area.
#include <array>
#include <string_view>

#include "panels/layout.hpp"
#include "plots/plot_dialogs.hpp"

namespace dorva {

namespace {

// The widget shapes every dialog uses, on top of the layout builders.
template <std::size_t N>
struct Rows {
  // Held by reference, so the Layout must outlive the Rows. Each one below is a constant at
  // namespace scope, which also lets the Rows built on it be constexpr.
  const Layout<N>& L;
  // Y grows upwards, so the title sits 100 units below the top edge Y1, centred between the two
  // sides.
  constexpr LayoutRow title(int x1, int x2, int y1, int text) const {
    return L.text(8, 0, 1, (x1 + x2) / 2, y1 - 100, 3, 3, 56, text);
  }
  // OK and CANCEL mirror each other: both are 310 wide and 110 high, 110 units in from their side
  // and 110 above the bottom edge Y2.
  constexpr LayoutRow ok(int row, int x1, int y2, int text) const {
    return L.button(row, 11, x1 + 110, y2 + 220, x1 + 420, y2 + 110, text);
  }
  constexpr LayoutRow cancel(int row, int x2, int y2, int text) const {
    return L.button(row, 11, x2 - 420, y2 + 220, x2 - 110, y2 + 110, text);
  }
  // GROUP is the row of the first button of the set, and the buttons that exclude each other must
  // pass the same one. Each starts off; the dialog's values have to switch one on.
  constexpr LayoutRow radio(int row, int group, int x, int y, int text) const {
    return L.radio(row, group, ST_OFF, 11, x, y, x + 520, y - 65, text);
  }
  // The builder takes no master, so it is written into the finished row afterwards. Column numbers
  // count from 1 and the array from 0, hence the minus one. A master of 0 names no row.
  constexpr LayoutRow check(int row, int x, int y, int text, int master = 0,
                            int width = 560) const {
    LayoutRow r = L.check(row, 11, x, y, x + width, y - 80, text);
    r.cols.c[COL_MASTER - 1] = master;
    return r;
  }
  // A field one line high and its prompt, right-aligned before it.
  constexpr LayoutRow field(int row, int x1, int y, int x2, int text, int master = 0) const {
    // TEXT is the field's own slot in the text list, which must not be shared with a caption,
    // since it holds what is typed.
    return L.field(row, 1, x1, y, x2, y - 110, text, ST_OFF, master);
  }
  // Takes the same X1 and Y as its field: the text ends 28 units left of the field, and 55 is half
  // the field's height of 110, so both share one middle line.
  constexpr LayoutRow prompt(int row, int x1, int y, int text) const {
    return L.text(row, 0, 1, x1 - 28, y - 55, 2, 3, 56, text);
  }
  constexpr LayoutRow label(int row, int x, int y, int h, int size, int text) const {
    return L.text(row, 0, 1, x, y, h, 3, size, text);
  }
};

// Sides shared by the histogram, scattergram, one-axis and symbol panels. Their middle is 2047,
// and the other panels' sides are chosen around that same middle.
constexpr int X1 = 1347, X2 = 2747;

// ---- histogram options ----
constexpr int HY1 = 2015, HY2 = 1075;
// Rows name these texts by position, counting from 1: HISTOGRAM is 1 and the quantile field's slot
// is 12. A text put in the middle shifts the numbers of those after it, so the rows must be
// changed with it.
constexpr std::array<std::string_view, 12> kHistTexts{
    "HISTOGRAM", "OK", "CANCEL", "Binned", "Line", "Level", "Conical cor.", "Easy pick",
    "Markers", "Percent", "Quantile(%) :", ""};
constexpr Layout HL{kHistTexts};
// The template argument must equal the number of texts in the list, so it changes whenever a text
// is added or removed.
constexpr Rows<12> H{HL};
constexpr auto kHistFrame = dialog_frame(X1, HY1, X2, HY2);
// The checks start 10 units higher than the radios beside them because they are 80 high instead of
// 65; their middles then nearly meet (1760 against 1757.5).
constexpr LayoutRow kHistRows[] = {
    H.title(X1, X2, HY1, 1),
    H.ok(H_OK, X1, HY2, 2),
    H.cancel(H_CANCEL, X2, HY2, 3),
    H.radio(H_BINNED, H_BINNED, X1 + 90, 1790, 4),
    H.radio(H_LINE, H_BINNED, X1 + 90, 1700, 5),
    H.radio(H_LEVEL, H_BINNED, X1 + 90, 1610, 6),
    H.check(H_CONICAL, X1 + 760, 1800, 7),
    H.check(H_EASY, X1 + 760, 1710, 8),
    H.check(H_MARKERS, X1 + 760, 1620, 9),
    H.check(H_PERCENT, X1 + 760, 1530, 10),
    H.prompt(21, X1 + 560, 1460, 11),
    H.field(H_QUANTILE, X1 + 560, 1460, X1 + 800, 12),
};

// ---- scattergram options ----
constexpr int SY1 = 2015, SY2 = 1115;
constexpr std::array<std::string_view, 9> kScatTexts{
    "Scattergram Options", "OK", "CANCEL", "Scatter", "Colour", "Numerical", "Contour",
    "Linear regression", "Solid"};
constexpr Layout SL{kScatTexts};
constexpr Rows<9> SR{SL};
constexpr auto kScatFrame = dialog_frame(X1, SY1, X2, SY2);
// Solid has the Contour radio as its master and stands on the same line. The width of 620 brings
// the checks to x 2667, the same right end as in the histogram panel.
constexpr LayoutRow kScatRows[] = {
    SR.title(X1, X2, SY1, 1),
    SR.ok(SC_OK, X1, SY2, 2),
    SR.cancel(SC_CANCEL, X2, SY2, 3),
    SR.radio(SC_R_SCATTER, SC_R_SCATTER, X1 + 90, 1790, 4),
    SR.radio(SC_R_COLOUR, SC_R_SCATTER, X1 + 90, 1700, 5),
    SR.radio(SC_R_NUMERICAL, SC_R_SCATTER, X1 + 90, 1610, 6),
    SR.radio(SC_R_CONTOUR, SC_R_SCATTER, X1 + 90, 1520, 7),
    SR.check(SC_LINREG, X1 + 700, 1800, 8, 0, 620),
    SR.check(SC_SOLID, X1 + 700, 1530, 9, SC_R_CONTOUR, 620),
};

// ---- polar options: four preset buttons, each with a compass of a
// circle and its four angle labels (right, top, left, bottom) in rows after
// the button, so that they are drawn over it.
constexpr int PX1 = 1197, PX2 = 2897, PY1 = 2115, PY2 = 1015;
// The first eight texts serve the controls; each preset then takes four, in the order right, top,
// left, bottom that preset_label counts on.
constexpr std::array<std::string_view, 24> kPolarTexts{
    "Polar Plot Options", "OK", "CANCEL", "Scatterplot", "Histogram", "Easy pick", "Quantile :",
    "",
    "+90", "0", "-90", "180",    // button 37: 12 o'clock, clockwise
    "-90", "0", "+90", "180",    // button 21: 12 o'clock, anticlockwise
    "0", "+90", "180", "-90",    // button 29: 3 o'clock, clockwise
    "0", "-90", "180", "+90"};   // button 16: 3 o'clock, anticlockwise
constexpr Layout PL{kPolarTexts};
constexpr Rows<24> PR{PL};
// Four buttons and three gaps take 4 * 330 + 3 * 60 = 1500 of the panel's 1700 units, starting 130
// in, so a fifth button would not fit.
constexpr int PW = 330, PGAP = 60, PTOP = 1620, PBOTTOM = 1300, PRAD = 70;
// K is the place from the left, counted from 0, and ROW the table row, which also goes in as the
// button's id. P_GROUP joins the four into one set.
constexpr LayoutRow preset_button(int k, int row) {
  const int x1 = PX1 + 130 + k * (PW + PGAP);
  return {row, {{PRM_BEVBOX, 0, row, P_GROUP, 0, 15, x1, PTOP, x1 + PW, PBOTTOM, 1, 0, 0}}};
}
// Repeats the left edge worked out in preset_button, so the two must change together or the
// compass leaves its button. Preset 0 has its centre at 1197 + 130 + 165 = 1492.
constexpr int preset_cx(int k) { return PX1 + 130 + k * (PW + PGAP) + PW / 2; }
constexpr int PCY = (PTOP + PBOTTOM) / 2;
// Label J (0 right, 1 top, 2 left, 3 bottom) of preset K in row ROW.
constexpr LayoutRow preset_label(int k, int j, int row) {
  // Labels stand 12 units outside the circle, at 82 from the centre.
  const int cx = preset_cx(k), d = PRAD + 12;
  const int x = j == 0 ? cx + d : j == 2 ? cx - d : cx;
  const int y = j == 1 ? PCY + d : j == 3 ? PCY - d : PCY;
  // The alignment turns each label away from the circle: the right one starts at its point, the
  // left one ends there, and the top and bottom ones are centred on it.
  const int h = j == 0 ? 1 : j == 2 ? 2 : 3;
  const int v = j == 1 ? 1 : j == 3 ? 0 : 3;
  // Eight control texts come before the labels, so preset 2 with label 1 gives 9 + 8 + 1 = 18, the
  // +90 at the top of the third button.
  const int text = 9 + 4 * k + j;
  return {row, {{PRM_TEXT, 0, 0, 0, 0, 1, x, y, h, v, 40, PL.len(text), text}}};
}
constexpr LayoutRow preset_circle(int k, int row) { return circle(row, 1, preset_cx(k), PCY, PRAD, 1); }
constexpr auto kPolarFrame = dialog_frame(PX1, PY1, PX2, PY2);
// The presets do not follow row order from left to right: their buttons are rows 37, 21, 29 and
// 16. What must hold is that a circle and its labels have higher rows than their own button. Easy
// pick and Quantile have the Histogram check as their master.
constexpr LayoutRow kPolarRows[] = {
    PR.title(PX1, PX2, PY1, 1),
    PR.ok(P_OK, PX1, PY2, 2),
    PR.cancel(P_CANCEL, PX2, PY2, 3),
    PR.check(P_SCATTER, PX1 + 90, 1910, 4),
    PR.check(P_HISTOGRAM, PX1 + 90, 1820, 5),
    PR.check(P_EASY, PX1 + 90, 1730, 6, P_HISTOGRAM),
    PR.prompt(49, PX1 + 1200, 1910, 7),
    PR.field(P_QUANTILE, PX1 + 1200, 1910, PX1 + 1500, 8, P_HISTOGRAM),
    preset_button(0, 37), preset_circle(0, 38), preset_label(0, 0, 39), preset_label(0, 1, 40),
    preset_label(0, 2, 41), preset_label(0, 3, 42),
    preset_button(1, 21), preset_circle(1, 23), preset_label(1, 0, 24), preset_label(1, 1, 25),
    preset_label(1, 2, 26), preset_label(1, 3, 27),
    preset_button(2, 29), preset_circle(2, 30), preset_label(2, 0, 31), preset_label(2, 1, 32),
    preset_label(2, 2, 33), preset_label(2, 3, 34),
    preset_button(3, 16), preset_circle(3, 17), preset_label(3, 0, 18), preset_label(3, 1, 19),
    preset_label(3, 2, 20), preset_label(3, 3, 22),
};

// ---- axes, X and Y ----
// The number fields hold what any value of an axis needs, a typed one
// included (-179.9600, 1.5E-03, -1.234567E+05): 13 characters of digits.
constexpr int AFW = 700;
constexpr int AX1 = 947, AX2 = 3147, AY1 = 2215, AY2 = 835;
// The second column repeats the first one's 330 units of prompt space: fields run from 1277 to
// 1977 and from 2307 to 3007, inside the right edge at 3147.
constexpr int AFX = AX1 + 330, AGX = AFX + AFW + 330;
constexpr std::array<std::string_view, 26> kAxes2Texts{
    "Set Plot Axes", "OK", "CANCEL", "X Min :", "X Max :", "X Inc. :", "X Bin :", "Y Min :",
    "Y Max :", "Y Inc. :", "Y Bin :", "Define Limits", "Show Numbering", "Show Ticks",
    "Show Axes", "Square Axes", "Grid", "Colour Key", "", "", "", "", "", "", "", ""};
constexpr Layout A2L{kAxes2Texts};
constexpr Rows<26> A2{A2L};
constexpr auto kAxes2Frame = dialog_frame(AX1, AY1, AX2, AY2);
// Minimum, maximum and increment of both axes have Define Limits as their master; the two bin
// fields have none, so they do not depend on that check.
constexpr LayoutRow kAxes2Rows[] = {
    A2.title(AX1, AX2, AY1, 1),
    A2.ok(A_OK, AX1, AY2, 2),
    A2.cancel(A_CANCEL, AX2, AY2, 3),
    A2.prompt(9, AFX, 2010, 4),   A2.field(A_XMIN, AFX, 2010, AFX + AFW, 19, A_DEFINE),
    A2.prompt(14, AFX, 1890, 5),  A2.field(A_XMAX, AFX, 1890, AFX + AFW, 20, A_DEFINE),
    A2.prompt(15, AFX, 1770, 6),  A2.field(A_XINC, AFX, 1770, AFX + AFW, 21, A_DEFINE),
    A2.prompt(17, AFX, 1650, 7),  A2.field(A_XBIN, AFX, 1650, AFX + AFW, 22),
    A2.prompt(20, AGX, 2010, 8),  A2.field(A_YMIN, AGX, 2010, AGX + AFW, 23, A_DEFINE),
    A2.prompt(21, AGX, 1890, 9),  A2.field(A_YMAX, AGX, 1890, AGX + AFW, 24, A_DEFINE),
    A2.prompt(24, AGX, 1770, 10), A2.field(A_YINC, AGX, 1770, AGX + AFW, 25, A_DEFINE),
    A2.prompt(25, AGX, 1650, 11), A2.field(A_YBIN, AGX, 1650, AGX + AFW, 26),
    A2.check(A_DEFINE, AX1 + 90, 1500, 12),
    A2.check(A_NUMBERS, AX1 + 90, 1410, 13),
    A2.check(A_TICKS, AX1 + 90, 1320, 14),
    A2.check(A_AXES, AX1 + 760, 1500, 15),
    A2.check(A_SQUARE, AX1 + 760, 1410, 16),
    A2.check(A_GRID, AX1 + 760, 1320, 17),
    A2.check(A_KEY, AX1 + 760, 1230, 18),
};

// ---- axes, X only ----
constexpr int A1Y1 = 2215, A1Y2 = 915, A1FX = X1 + 330;
// Without the Y and colour key texts the numbers differ from the two-axis list: Define Limits is 8
// here and 12 there. Rows cannot be copied between the panels without renumbering.
constexpr std::array<std::string_view, 17> kAxes1Texts{
    "Set Plot Axes", "OK", "CANCEL", "X Min :", "X Max :", "X Inc. :", "X Bin :",
    "Define Limits", "Show Numbering", "Show Ticks", "Show Axes", "Square Axes", "Grid", "", "",
    "", ""};
constexpr Layout A1L{kAxes1Texts};
constexpr Rows<17> A1{A1L};
constexpr auto kAxes1Frame = dialog_frame(X1, A1Y1, X2, A1Y2);
// Lines up with the two-axis panel: the top edge and the heights of the fields and checks are the
// same.
constexpr LayoutRow kAxes1Rows[] = {
    A1.title(X1, X2, A1Y1, 1),
    A1.ok(A1_OK, X1, A1Y2, 2),
    A1.cancel(A1_CANCEL, X2, A1Y2, 3),
    A1.prompt(9, A1FX, 2010, 4),  A1.field(A1_XMIN, A1FX, 2010, A1FX + AFW, 14, A1_DEFINE),
    A1.prompt(14, A1FX, 1890, 5), A1.field(A1_XMAX, A1FX, 1890, A1FX + AFW, 15, A1_DEFINE),
    A1.prompt(15, A1FX, 1770, 6), A1.field(A1_XINC, A1FX, 1770, A1FX + AFW, 16),
    A1.prompt(17, A1FX, 1650, 7), A1.field(A1_XBIN, A1FX, 1650, A1FX + AFW, 17),
    A1.check(A1_DEFINE, X1 + 90, 1500, 8),
    A1.check(A1_NUMBERS, X1 + 90, 1410, 9),
    A1.check(A1_TICKS, X1 + 90, 1320, 10),
    A1.check(A1_AXES, X1 + 760, 1500, 11),
    A1.check(A1_SQUARE, X1 + 760, 1410, 12),
    A1.check(A1_GRID, X1 + 760, 1320, 13),
};

// ---- labels ----
constexpr int LX1 = 1047, LX2 = 3047, LY1 = 2115, LY2 = 1015;
// The captions are checks 340 wide, from 1137 to 1477, which leaves 30 units before the fields at
// 1507. The default width of 560 would run into the fields.
constexpr int LCX = LX1 + 90, LFX = LX1 + 460, LFX2 = LX2 - 90;
constexpr std::array<std::string_view, 12> kLabelTexts{
    "Plot Labels", "OK", "CANCEL", "Title :", "X axis :", "Y axis :", "Text size :",
    "Analysis Summary", "", "", "", ""};
constexpr Layout LL{kLabelTexts};
constexpr Rows<12> LR{LL};
constexpr auto kLabelFrame = dialog_frame(LX1, LY1, LX2, LY2);
// Each of the first three checks serves as both the prompt and the master of the field beside it.
// The text size has a plain prompt and no master.
constexpr LayoutRow kLabelRows[] = {
    LR.title(LX1, LX2, LY1, 1),
    LR.ok(L_OK, LX1, LY2, 2),
    LR.cancel(L_CANCEL, LX2, LY2, 3),
    LR.check(L_SHTITL, LCX, 1900, 4, 0, 340),
    LR.field(L_TITLE, LFX, 1905, LFX2, 9, L_SHTITL),
    LR.check(L_SHXCAP, LCX, 1770, 5, 0, 340),
    LR.field(L_XCAP, LFX, 1775, LFX2, 10, L_SHXCAP),
    LR.check(L_SHYCAP, LCX, 1640, 6, 0, 340),
    LR.field(L_YCAP, LFX, 1645, LFX2, 11, L_SHYCAP),
    LR.prompt(19, LFX + 250, 1500, 7),
    LR.field(L_SIZE, LFX + 250, 1500, LFX + 500, 12),
    LR.check(L_SUMMARY, LX1 + 1100, 1495, 8, 0, 620),
};

// ---- symbols: ten bevelled shape buttons, each with its sample symbol ----
constexpr int YY1 = 1915, YY2 = 1115, YW = 110, YGAP = 24, YTOP = 1690;
// The shape buttons carry no text, so this list holds just the captions and, last, the slot of the
// size field.
constexpr std::array<std::string_view, 6> kSymbolTexts{"Plot Symbols", "OK", "CANCEL",
                                                       "Symbol size", "pixels", ""};
constexpr Layout YL{kSymbolTexts};
constexpr Rows<6> YR{YL};
// Rows run on from Y_FIRST, so a button's shape index is its row minus Y_FIRST. The ten share
// Y_FIRST as their group, which makes them one set.
constexpr LayoutRow shape_button(int k) {
  const int x1 = X1 + 70 + k * (YW + YGAP);
  return {Y_FIRST + k,
          {{PRM_BEVBOX, 0, Y_FIRST + k, Y_FIRST, 0, 15, x1, YTOP, x1 + YW, YTOP - YW, 1, 0, 0}}};
}
// The left edge must match shape_button. An inset of 25 on each side leaves a 60 unit square for
// the symbol, and the symbol number is K + 1, so 1 to 10. The places where the button holds its
// row and group are 0 here.
constexpr LayoutRow shape_sample(int k) {
  const int x1 = X1 + 70 + k * (YW + YGAP);
  return {22 + k, {{PRM_SYMBOL, 0, 0, 0, 0, 1, x1 + 25, YTOP - 25, x1 + YW - 25,
                    YTOP - YW + 25, 2, k + 1, 0}}};
}
constexpr auto kSymbolFrame = dialog_frame(X1, YY1, X2, YY2);
// Ten buttons of 110 with nine gaps of 24 take 1316 units, from 70 inside the left edge to 14
// short of the right one, so more shapes need narrower buttons or a wider panel.
constexpr LayoutRow kSymbolRows[] = {
    YR.title(X1, X2, YY1, 1),
    YR.ok(Y_OK, X1, YY2, 2),
    YR.cancel(Y_CANCEL, X2, YY2, 3),
    shape_button(0), shape_button(1), shape_button(2), shape_button(3), shape_button(4),
    shape_button(5), shape_button(6), shape_button(7), shape_button(8), shape_button(9),
    shape_sample(0), shape_sample(1), shape_sample(2), shape_sample(3), shape_sample(4),
    shape_sample(5), shape_sample(6), shape_sample(7), shape_sample(8), shape_sample(9),
    YR.prompt(33, X1 + 560, 1500, 4),
    YR.field(Y_SIZE, X1 + 560, 1500, X1 + 760, 6),
    YR.label(34, X1 + 790, 1445, 1, 56, 5),
};

// ---- line width ----
constexpr int WX1 = 1547, WX2 = 2547, WY1 = 1915, WY2 = 1115;
constexpr std::array<std::string_view, 6> kWidthTexts{"Set Line Width", "OK", "CANCEL", "-",
                                                      "+", ""};
constexpr Layout WL{kWidthTexts};
constexpr Rows<6> WR{WL};
constexpr auto kWidthFrame = dialog_frame(WX1, WY1, WX2, WY2);
// Minus, field and plus stand symmetrically about the panel's middle, 500 units in, with 50
// between them. The sample line starts at width 2 and has a row of its own, so it can be redrawn
// at another width.
constexpr LayoutRow kWidthRows[] = {
    WR.title(WX1, WX2, WY1, 1),
    WR.ok(LW_OK, WX1, WY2, 2),
    WR.cancel(LW_CANCEL, WX2, WY2, 3),
    WL.button(LW_MINUS, 11, WX1 + 200, 1700, WX1 + 330, 1590, 4),
    WR.field(LW_FIELD, WX1 + 380, 1700, WX1 + 620, 6),
    WL.button(LW_PLUS, 11, WX1 + 670, 1700, WX1 + 800, 1590, 5),
    line(LW_SAMPLE, 0, WX1 + 150, 1480, WX2 - 150, 1480, 2),
};

}  // namespace

// The text count comes from the list itself, but the row count is written by hand and has to cover
// the highest row used. The Panel is returned by value, so changing it leaves the constant tables
// as they are.
Panel histogram_dialog_panel() {
  return make_panel(22, int(kHistTexts.size()), kHistTexts, {kHistFrame, kHistRows}, true);
}
Panel scatter_dialog_panel() {
  return make_panel(18, int(kScatTexts.size()), kScatTexts, {kScatFrame, kScatRows}, true);
}
Panel polar_dialog_panel() {
  return make_panel(51, int(kPolarTexts.size()), kPolarTexts, {kPolarFrame, kPolarRows}, true);
}
Panel axes2_dialog_panel() {
  return make_panel(37, int(kAxes2Texts.size()), kAxes2Texts, {kAxes2Frame, kAxes2Rows}, true);
}
Panel axes1_dialog_panel() {
  return make_panel(28, int(kAxes1Texts.size()), kAxes1Texts, {kAxes1Frame, kAxes1Rows}, true);
}
Panel labels_dialog_panel() {
  return make_panel(24, int(kLabelTexts.size()), kLabelTexts, {kLabelFrame, kLabelRows}, true);
}
Panel symbols_dialog_panel() {
  // The highest row numbered here is 34, the pixels label, which the count of 35 covers.
  return make_panel(35, int(kSymbolTexts.size()), kSymbolTexts, {kSymbolFrame, kSymbolRows},
                    true);
}
Panel width_dialog_panel() {
  return make_panel(17, int(kWidthTexts.size()), kWidthTexts, {kWidthFrame, kWidthRows}, true);
}

}  // namespace dorva
