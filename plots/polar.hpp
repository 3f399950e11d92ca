// Polar plots: the polar histogram (mode 3), a rose of sector bars of the
// angle column, and the polar scattergram (mode 4), a symbol per row at its
// angle and at a radius from the Y column, with the sectors round it when
// the histogram is on.
#pragma once

#include <array>
#include <string_view>

#include "panels/panel.hpp"
#include "plots/plot_model.hpp"

namespace dorva {

// Angle bins of the polar histograms.
constexpr int MAXSEC = 360;
using SectorCounts = std::array<float, MAXSEC + 1>;  // [1..NBINSH]
using RowFlags = std::array<int, MAXFRG + 1>;

// The four angle presets: 1 zero at the top, clockwise (POLZER 12, POLDIR
// 1); 2 zero at the top, counter-clockwise (12, -1); 3 zero at the right,
// counter-clockwise (3, 1); 4 zero at the right, clockwise (3, -1).
int polar_preset(int POLZER, int POLDIR);
// Screen angle in radians (counter-clockwise from the positive x direction)
// of data angle A in degrees, by the preset.
float polar_angle(float A, int POLZER, int POLDIR);
// Angle label at the right (k = 1), top (2), left (3) and bottom (4).
std::string_view polar_label(int POLZER, int POLDIR, int k);

// Builds the polar picture of plot mode 3 or 4; returns 0.
int PLTPOL(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
           PlotStyle& PLTSTY, int POLZER, int POLDIR, int PLTMOD, const RowFlags& ROWSYM);

// Counts of the NBINSH angle bins over the unsuppressed rows with
// XMIN <= angle <= XMAX (tested before the angle is wrapped into 0..360);
// M is the largest count.
void POLCNT(const PlotData& PLTDAT, int ICOLX, int NROWS, const RowFlags& SUPENT,
            SectorCounts& COUNTS, int& M, float XMIN, float XMAX, int NBINSH);

// Graticule, angle labels, radial scales and sectors; MTOP is the top of the
// count scale.
void PLTPAX(Panel& PIC, const PlotStyle& PLTSTY, const SectorCounts& COUNTS, int MTOP,
            int POLZER, int POLDIR, int PLTMOD);

// The points of a polar scattergram.
void POLPTS(Panel& PIC, int NROWS, const RowFlags& SUPENT, const PlotData& PLTDAT,
            const PlotStyle& PLTSTY, float XMIN, float XMAX, float YMIN, float YMAX, int POLZER,
            int POLDIR, const RowFlags& ROWSYM);

}  // namespace dorva
