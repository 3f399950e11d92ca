// The plot option dialogs of the PLOT screen: histogram, scattergram and
// polar options, the two axes dialogs, labels, symbols and line width. Each
// is called with the screen's event and answers STATUS 0 while open, 1 when
// cancelled and 2 when confirmed; on confirming it stores its values one by
// one as they pass, so that values stored before a refused field stay.
#pragma once

#include <string>
#include <string_view>

#include "panels/screen.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_model.hpp"

namespace dorva {

void HISDLG(Event& e, int& STATUS, char TYPE);
void SCTDLG(Event& e, int& STATUS);
void POLDLG(Event& e, int& STATUS, int& POLZER, int& POLDIR, int PLTMOD);
void AX2DLG(Event& e, int& STATUS, int PLTMOD);
void AX1DLG(Event& e, int& STATUS);
// Edits the text size word of PLTSTY; PLTMOD tells the geometry that the
// size must leave room for.
void LABDLG(Event& e, int& STATUS, PlotStyle& PLTSTY, int PLTMOD);
void SYMDLG(Event& e, int& STATUS, PlotStyle& PLTSTY);
void LWDDLG(Event& e, int& STATUS, PlotStyle& PLTSTY);

// Every dialog closed, so that its next call opens it afresh (tests).
void reset_plot_dialogs();
// The panel of the dialog with screen-stack id ID (DLG_HISTOGRAM ...
// DLG_LINE_WIDTH of plots/plot_screen.hpp), as it stands: tests find the
// widgets on it and fill its fields.
Panel& plot_dialog_panel(int ID);

// Widget rows (each its hit id) of the dialogs.
constexpr int H_OK = 9, H_CANCEL = 10, H_CONICAL = 12, H_EASY = 13, H_MARKERS = 14,
              H_PERCENT = 15, H_BINNED = 17, H_LINE = 18, H_LEVEL = 19, H_QUANTILE = 20;
constexpr int SC_OK = 9, SC_CANCEL = 10, SC_R_SCATTER = 12, SC_R_COLOUR = 13,
              SC_R_NUMERICAL = 14, SC_R_CONTOUR = 15, SC_LINREG = 16, SC_SOLID = 17;
constexpr int P_OK = 11, P_CANCEL = 12, P_SCATTER = 13, P_HISTOGRAM = 14, P_EASY = 15,
              P_GROUP = 16, P_QUANTILE = 48;
constexpr int A_OK = 10, A_CANCEL = 11, A_XMIN = 12, A_XMAX = 13, A_XBIN = 16, A_YMIN = 18,
              A_YMAX = 19, A_DEFINE = 22, A_YBIN = 23, A_NUMBERS = 26, A_TICKS = 27,
              A_AXES = 28, A_SQUARE = 29, A_GRID = 30, A_XINC = 32, A_YINC = 34, A_KEY = 36;
constexpr int A1_OK = 10, A1_CANCEL = 11, A1_XMIN = 12, A1_XMAX = 13, A1_XBIN = 16,
              A1_DEFINE = 18, A1_NUMBERS = 20, A1_TICKS = 21, A1_AXES = 22, A1_SQUARE = 23,
              A1_GRID = 24, A1_XINC = 26;
constexpr int L_OK = 9, L_CANCEL = 10, L_TITLE = 12, L_SHTITL = 13, L_XCAP = 14,
              L_SHXCAP = 15, L_SHYCAP = 16, L_YCAP = 17, L_SIZE = 18, L_SUMMARY = 20;
constexpr int Y_OK = 9, Y_CANCEL = 10, Y_FIRST = 12, Y_SIZE = 32;
constexpr int LW_OK = 9, LW_CANCEL = 10, LW_FIELD = 12, LW_PLUS = 13, LW_MINUS = 14, LW_SAMPLE = 16;


// The dialogs' panels as laid out on the middle of the window.
Panel histogram_dialog_panel();
Panel scatter_dialog_panel();
Panel polar_dialog_panel();
Panel axes2_dialog_panel();
Panel axes1_dialog_panel();
Panel labels_dialog_panel();
Panel symbols_dialog_panel();
Panel width_dialog_panel();

// ---- The number checks, apart from the panels ----

// A count or size field: read as a real, truncated, tested inclusively.
struct CountCheck {
  int low, high;
  std::string_view not_a_number;
  std::string_view out_of_range;
};

constexpr CountCheck CHK_QUANTILE{1, 50, "Quantile : Not a number", "1% < Quantile < 50%"};
constexpr CountCheck CHK_XBIN_HIST{1, 200, "X Bin : Not a number", "1 < X Bin < 200"};
constexpr CountCheck CHK_XBIN_SCAT{1, 100, "X Bin : Not a number", "1 < X Bin < 100"};
constexpr CountCheck CHK_XBIN_POLAR{1, 180, "X Bin : Not a number", "1 < X Bin < 180"};
constexpr CountCheck CHK_YBIN{1, 100, "Y Bin : Not a number", "1 < Y bin < 100"};
constexpr CountCheck CHK_TEXT_SIZE{10, 150, "Text size : Not a number", "10 < Text size < 150"};
constexpr CountCheck CHK_SYMBOL_SIZE{10, 150, "Symbol size : Not a number",
                                     "10 < Symbol size < 150"};
constexpr CountCheck CHK_LINE_WIDTH{1, 20, "Line Width : Not a number", "1 < Line width < 20"};

// The messages of the limit and increment fields.
constexpr std::string_view MSG_XMIN_NAN = "X Min : Not a number";
constexpr std::string_view MSG_XMAX_NAN = "X Max : Not a number";
constexpr std::string_view MSG_XMAX_LOW = "X Max : Must be greater than X Min";
constexpr std::string_view MSG_XINC_NAN = "X Inc. : Not a number";
constexpr std::string_view MSG_XINC_RANGE = "(X Max - X Min)/20 < X Inc. < (X Max - X Min)";
constexpr std::string_view MSG_YMIN_NAN = "Y Min : Not a number";
constexpr std::string_view MSG_YMAX_NAN = "Y Max : Not a number";
constexpr std::string_view MSG_YMAX_LOW = "Y Max : Must be greater than Y Min";
constexpr std::string_view MSG_YMAX_PERCENT = "Y Max : Must be <= 100%";
constexpr std::string_view MSG_YINC_NAN = "Y Inc. : Not a number";
constexpr std::string_view MSG_YINC_RANGE = "(Y Max - Y Min)/20 < Y Inc. < (Y Max- Y Min)";
constexpr std::string_view MSG_NEITHER = "Neither Scattergram or Histogram enabled.";
// A text size with which the plot box would have no room in the plot area.
constexpr std::string_view MSG_TEXT_NO_ROOM = "Text size : No room left for the plot";
// A text size at which the Plot Data lines or the axis numbers would run
// into each other.
constexpr std::string_view MSG_TEXT_UNREADABLE =
    "Text size : Plot Data lines and axis numbers would overlap";
// The smallest plot box side, in device units, that a text size must leave.
constexpr int MINBOX = 100;

// The verdict of a check: "" when the value passes, else its message.
// A count: the truncated value into VALUE when it passes.
std::string check_count(std::string_view TEXT, const CountCheck& C, int& VALUE);
// A real (a limit): VALUE when it is a number.
std::string check_real(std::string_view TEXT, std::string_view NOT_A_NUMBER, float& VALUE);
// A maximum above LOW (and at most CAP when CAP > 0).
std::string check_max(std::string_view TEXT, float LOW, std::string_view NOT_A_NUMBER,
                      std::string_view TOO_LOW, float& VALUE, float CAP = 0,
                      std::string_view OVER_CAP = {});
// An increment within [(HIGH - LOW)/20, HIGH - LOW].
std::string check_increment(std::string_view TEXT, float LOW, float HIGH,
                            std::string_view NOT_A_NUMBER, std::string_view OUT_OF_RANGE,
                            float& VALUE);
// A range LOW..HIGH of axis AXIS in BINS bins that no plot box can draw
// (range_refusal over the largest box of the plot area).
std::string check_range(float LOW, float HIGH, int BINS, char AXIS);
// Decimals of a typed increment: the characters after its first ".".
int decimals_of(std::string_view TEXT);
// Whether text size SIZE leaves a plot box of at least MINBOX in plot mode
// PLTMOD on the PLOT screen's plot area.
bool text_size_fits(int SIZE, int PLTMOD);
// "" when text size SIZE leaves the plot of mode PLTMOD, with the layout
// switches SW, a plot box and readable texts on the PLOT screen's plot
// area: Plot Data lines as high as the text and as wide as their widest
// line, room on each axis for two numbers apart. Else the refusal.
std::string text_size_refusal(int SIZE, int PLTMOD, const LayoutSwitches& SW);

// The plot area of the PLOT screen (x1, y1 top, x2, y2 bottom).
constexpr int PLOT_AREA[4] = {28, 2937, 3327, 521};

}  // namespace dorva
