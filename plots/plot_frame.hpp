// The parts every plot picture shares: the plot geometry, the device box
// of a bin or point, the frame, title box, captions, cartesian axes, the
// Plot Data panel, and the selection colours of data objects.
//
// Every routine appends to the picture through append_row/append_text and
// reads PLTOPT, PLTTXT and the table store's ROOTNM.
#pragma once

#include "panels/panel.hpp"
#include "plots/plot_model.hpp"

namespace dorva {

// Plot modes (PLTMOD).
constexpr int PM_HISTOGRAM = 1;
constexpr int PM_SCATTER = 2;
constexpr int PM_POLARHIST = 3;
constexpr int PM_POLARSCAT = 4;

// Kinds of PLTMAP.
constexpr int MAP_BIN = 1;     // a histogram bin
constexpr int MAP_POINT = 2;   // a scattergram point or cell, by SCMODE

// Picture groups (column 4).
constexpr int GRP_AXES = 1, GRP_NUMBERS = 2, GRP_BARS = 3, GRP_OUTLINES = 4, GRP_SYMBOLS = 5,
              GRP_GRID = 6, GRP_FRAME = 7, GRP_CAPTIONS = 8, GRP_SUMTITLE = 9, GRP_SUMLINE = 10,
              GRP_POINTS = 100, GRP_MARKERS = 201;

// The twelve geometry words of PLTSTY from row AREA of the PLOT panel
// (the plot area's box: x1, y1 top, x2, y2 bottom).
void PLTBOX(const Panel& PLOT, int AREA, PlotStyle& PLTSTY, int PLTMOD);
// The same from the plot area's box itself.
void plot_geometry(int x1, int y1, int x2, int y2, PlotStyle& PLTSTY, int PLTMOD);
// The switches of PLTOPT that shape the geometry.
struct LayoutSwitches {
  int SHTITL, SQAXES, SHSUMM;
};
// The geometry for the given switches in place of PLTOPT's.
void plot_geometry(int x1, int y1, int x2, int y2, PlotStyle& PLTSTY, int PLTMOD,
                   const LayoutSwitches& SW);

// Device box of histogram bin A (kind 1) or of scattergram point (A, B) or
// cell (A, B) (kind 2, by SCMODE). Another kind writes " Unknown plot mode."
// on standard output and stops the program.
void PLTMAP(float A, float B, int KIND, const PlotStyle& PLTSTY, int& X1, int& Y1, int& X2,
            int& Y2);

// PLTFRM; PLTSUM when SHSUMM is on; PLTHED when SHTITL is on.
void PLTDEC(Panel& PIC, const PlotStyle& PLTSTY, int PLTMOD);
void PLTFRM(Panel& PIC, const PlotStyle& PLTSTY, int PLTMOD);
void PLTHED(Panel& PIC, const PlotStyle& PLTSTY, int PLTMOD);
void PLTCAP(Panel& PIC, const PlotStyle& PLTSTY);
void PLTSUM(Panel& PIC, const PlotStyle& PLTSTY, int PLTMOD);
// Grid, axes box, ticks and numbers for NX X and NY Y intervals (each at
// least 1; fewer draw as one).
void PLTAXS(Panel& PIC, const PlotStyle& PLTSTY, int NX, int NY);

// Width of the widest line the Plot Data panel can show (its widest label
// with a value of 8 characters) at text size SIZE.
int widest_plot_data_line(int SIZE);

// Axis numbers stand PITCH device units apart; each needs EXTENT along the
// axis, room to the next one included. The step between labelled ticks:
// the smallest of 1, 2, 5, 10, 20, 50 ... with STEP x PITCH >= EXTENT.
int label_step(float PITCH, int EXTENT);
// Room the numbers of a horizontal axis leave between them: the width of
// "0"; numbers stacked up an axis: a quarter of the text height.
int number_room_across(int size);
int number_room_up(int size);

// Colour of a data object for selection STATE (1 selected, 0 not), and the
// state read back from a colour (unchanged for a colour of neither).
void SELCOL(int& COLOUR, int STATE, int PLTMOD, int HSTYLE, int SCMODE);
void SELSTA(int COLOUR, int& STATE, int PLTMOD, int HSTYLE, int SCMODE);

// Text height and the widths of "W" and "0" at a size, from the toolkit's metrics.
int text_height(int size);
int width_of_W(int size);
int width_of_0(int size);

}  // namespace dorva
