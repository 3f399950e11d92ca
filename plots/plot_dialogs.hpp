// The plot option dialogs of the PLOT screen: histogram, scattergram and
// polar options, the two axes dialogs, labels, symbols and line width. Each
// is called with the screen's event and answers STATUS 0 while open, 1 when
// cancelled and 2 when confirmed; on confirming it stores its values one by
// one as they pass, so that values stored before a refused field stay.
#pragma once

#include <string>
#include <string_view>

#include "panels/screen.hpp"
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
// Decimals of a typed increment: the characters after its first ".".
int decimals_of(std::string_view TEXT);
// Whether text size SIZE leaves a plot box of at least MINBOX in plot mode
// PLTMOD on the PLOT screen's plot area.
bool text_size_fits(int SIZE, int PLTMOD);

// The plot area of the PLOT screen (x1, y1 top, x2, y2 bottom).
constexpr int PLOT_AREA[4] = {28, 2937, 3327, 521};

}  // namespace dorva
