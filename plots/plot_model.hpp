// The plot model every plot is built from: the plot option record PLTOPT,
// the word layout of the main program's plot style PLTSTY, the three plot
// texts, the plot data of the shown test, the work columns, the symbol of
// each row, the polar preset and the picture PICTAB with the one helper
// through which every primitive is appended to it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "panels/panel.hpp"
#include "tables/main_storage.hpp"

namespace dorva {

// ---- Limits ----
constexpr int NPDVAL = 25;    // values of the Plot Data panel
constexpr int MAXBNH = 200;   // histogram bins (the histogram dialog's limit)
constexpr int MAXGRD = 100;   // cells of the scattergram count grid each way
constexpr int PLTTXL = 80;    // characters of each plot text
constexpr std::string_view PICFULL_MSG = "picture full";

// ---- The plot option record, field by field in its fixed order ----
struct PlotOptions {
  int NBINSX = 40;   // X cells of the scattergram count grid (1..100)
  int NBINSY = 40;   // Y cells of the scattergram count grid (1..100)
  int NBINSH = 40;   // histogram bins, also the sectors of polar histograms
  int KINDX = 2;     // X data: 1 integer column, 2 real column
  int KINDY = 2;     // Y data: 1 integer, 2 real
  int IPARX = 1;     // global parameter on X (0 none); the fragment view's position
  int IPARY = 0;     // global parameter on Y (0 none)
  int HSTYLE = 1;    // histogram style: 1 bars, 2 line, 3 levels
  int SCMODE = 3;    // scattergram: 1 numerical, 2 colour, 3 scatter, 5 contour
  int NOBJ = 2;      // PICTAB rows in use
  int NTEXT = 0;     // PICTAB texts in use
  float XMIN = 0, XMAX = 0;
  float YMIN = 0, YMAX = 0;
  int SHTITL = 1;    // show the title
  int SHXCAP = 1;    // show the X caption
  int SHYCAP = 1;    // show the Y caption
  int SHGRID = 1;    // "Grid"
  int SQAXES = 1;    // "Square Axes"
  int SHSUMM = 1;    // "Analysis Summary": the Plot Data panel
  int EASYPK = 0;    // "Easy pick"
  int AUTOLM = 1;    // limits follow the data at the next rebuild
  int LINREG = 0;    // "Linear regression" of scattergrams
  int CONICL = 0;    // "Conical cor." of histograms
  int MARKRS = 0;    // "Markers" of histograms
  int PERCNT = 0;    // "Percent": histogram counts as percentages
  int SHNUMB = 1;    // "Show Numbering"
  int SHAXES = 1;    // "Show Axes"
  int SHTICK = 1;    // "Show Ticks"
  int POLHIS = 1;    // polar plots draw the sector histogram
  int POLSCT = 1;    // polar plots draw the points
  std::array<float, NPDVAL + 1> PDVAL{};   // PDVAL[1..25], the Plot Data values
  int QUANTL = 10;   // quantile in percent for LQ and HQ (1..50)
  float XINCS = 0;   // X axis increment used by the axes
  float YINC = 0;    // Y axis increment
  float XINCH = 0;   // X increment of histograms and polar plots
  int XDEC = 1;      // decimals of the X numbering
  int YDEC = 1;      // decimals of the Y numbering
  float XSCALE = 1;  // device units per X data unit
  float YSCALE = 1;  // device units per Y data unit
  float XBINW = 1;   // width of one X bin or cell in data units
  float YBINW = 1;   // height of one Y cell in data units
  int ICOLX = 0;     // PLTDAT column holding X (1; 0 none)
  int ICOLY = 0;     // PLTDAT column holding Y (2; 0 none)
  int SHCKEY = 1;    // "Colour Key"
  int SOLID = 1;     // "Solid" cells of the colour and contour scattergrams
};
inline PlotOptions PLTOPT;

// ---- Words of PLTSTY (1-based, as PlotStyle is indexed) ----
constexpr int ARX0 = 1, ARY0 = 2, ARHGT = 3, ARWID = 4;        // plot area
constexpr int BOXX0 = 5, BOXY0 = 6, BOXHGT = 7, BOXWID = 8;    // plot box (polar: centre, radius)
constexpr int SUMX0 = 9, SUMY0 = 10, SUMHGT = 11, SUMWID = 12; // Plot Data panel
constexpr int TXTSIZ = 13, SYMSHP = 14, SYMSIZ = 15, LINWID = 16;

// ---- The three plot texts, each 80 characters, blank-padded ----
struct PlotTexts {
  std::string TITLE = std::string(PLTTXL, ' ');
  std::string XCAPTN = std::string(PLTTXL, ' ');
  std::string YCAPTN = std::string(PLTTXL, ' ');
};
inline PlotTexts PLTTXT;

// ---- Plot data: two real columns of 10000 rows, stored column by column
// as the table store's column readers fill them: X(i) is data[i - 1],
// Y(i) is data[MAXFRG + i - 1]. Row n is row n of the shown test.
struct PlotData {
  std::array<float, 2 * MAXFRG> data{};
  float* column(int col) { return data.data() + MAXFRG * (col - 1); }
  const float* column(int col) const { return data.data() + MAXFRG * (col - 1); }
  float& operator()(int row, int col) { return data[(row - 1) + MAXFRG * (col - 1)]; }
  float operator()(int row, int col) const { return data[(row - 1) + MAXFRG * (col - 1)]; }
};
inline PlotData PLTDAT;

// ---- Work columns of collected values. CORPTX[0] is the first value, so
// they go to the statistics routines as they are.
inline std::array<float, MAXFRG> CORPTX{};
inline std::array<float, MAXFRG> CORPTY{};

// ---- Scattergram symbol code of each row of the shown test, ROWSYM[1..10000] ----
inline std::array<int, MAXFRG + 1> ROWSYM{};

// ---- Polar preset: clock position of the zero angle (12 top, 3 right)
// and the sense in which angles grow (1 or -1).
struct PolarPreset {
  int POLZER = 12;
  int POLDIR = 1;
};
inline PolarPreset polar;

// ---- The picture: PICROW rows with 100 texts of 80 characters ----
inline Panel PICTAB{PICROW, PICTXT};

// Status of the append helpers.
constexpr int PIC_OK = 0;
constexpr int PIC_FULL = 1;

// Set when an append was refused because the picture was full; cleared by
// reset_picture. The message "picture full" is then in message line 2.
struct PictureState {
  bool full = false;
};
inline PictureState picture;

// Appends ROW at row NOBJ + 1 of the picture and raises NOBJ. A row past the
// picture's capacity is refused: PIC_FULL, nothing written, "picture full"
// in message line 2 and picture.full set.
int append_row(Panel& pic, const PanelRow& row);
int append_row(Panel& pic, std::initializer_list<int32_t> cols);
// Appends a text primitive: TEXT goes to text slot NTEXT + 1, whose number
// goes to column 13 and the used length of the text to column 12. Refused
// like append_row when either the rows or the texts are used up.
int append_text(Panel& pic, const PanelRow& row, std::string_view text);
int append_text(Panel& pic, std::initializer_list<int32_t> cols, std::string_view text);

// Rows 3 onward and every text of the picture cleared, NOBJ = 2, NTEXT = 0,
// picture.full cleared. Rows 1 and 2 (the plot area's boxes) are kept.
void reset_picture(Panel& pic);

// Every plot record back to its start value (for tests and a fresh start).
void reset_plot_records();

// ---- Defaults and data preparation ----

// Style words 13..16 of PLTSTY and every default of PLTOPT; returns 0.
int PLTDEF(PlotStyle& PLTSTY);

// Prepares the plot of mode PLTMOD from the shown test's selected
// parameters: columns into PLTDAT, limits, kinds and texts. On refusal
// REFUSED is above 0, its reason is in message line 2 and PLTDAT is as it
// was. Y is the first parameter clicked and X the second.
void PLTPRP(int PLTMOD, const ParSel& PARSEL, const NpSel& NPSEL, int& REFUSED);

// TEXT := FIRST without trailing blanks, " vs ", SECOND without trailing
// blanks (blank-padded to the text's size, at least 80); returns the used length.
int PLTTTL(std::string& TEXT, std::string_view FIRST, std::string_view SECOND);

}  // namespace dorva
