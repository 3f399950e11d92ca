// The plots and the page editor as the other screens see them: the plot
// model with its records and data preparation, the shared numeric
// routines, the plot frame and axes, the histogram builder, the Plot Data
// statistics, and the two screens.
#pragma once

#include "panels/panel.hpp"
#include "plots/histogram.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_model.hpp"
#include "plots/plot_numeric.hpp"
#include "plots/plot_statistics.hpp"
#include "tables/main_storage.hpp"

namespace dorva {

// Process 2, the PLOT screen.
int PLTSCR(int& IPROC, int& IRETPR, int& PLTMOD, Panel& PICTAB, RefList& VWRREF, RowList& VWRROW,
           int& NVWREF, PlotStyle& PLTSTY);
// Process 4, the POSTSCRIPT EDITOR.
int PSEDIT(int& IPROC, int& IRETPR, Panel& PICTAB);

}  // namespace dorva
