// The least-squares line of a scattergram: its Plot Data figures and the
// line drawn across the plot box.
#pragma once

#include <array>

#include "panels/panel.hpp"
#include "plots/plot_model.hpp"

namespace dorva {

// Fewest points a line is fitted to: with two the fit is exact and has no
// error estimate.
constexpr int MINREG = 3;

// Plot Data values 19..25 of a scattergram from the N collected pairs X, Y:
// 19 gradient b, 20 its standard error, 21 intercept a, 22 its standard
// error, 23 correlation coefficient r, 24 F, 25 probability of F. COEF gets
// (a, b). With fewer than MINREG pairs or no spread in X or Y there is no
// line: values 19..25 are 0, COEF is not a number, plot_stats_valid
// .regression is cleared (the Plot Data panel shows "n/a") and false is
// returned.
bool regression_figures(int N, const float* X, const float* Y,
                        std::array<float, NPDVAL + 1>& PDVAL, std::array<float, 2>& COEF);

// The line y = a + b x, COEF = (a, b), from the left side of the plot box to
// the right, each end clipped on its own to the bottom or top side, written
// into the first row from row 3 whose type is 0 (NOBJ is not raised). The
// line is no data object: hit id 0. Coefficients that are not numbers, a
// level line outside the Y limits or a picture without a free row draw
// nothing.
void PLTREG(Panel& PIC, const PlotStyle& PLTSTY, const std::array<float, 2>& COEF, float XMIN,
            float YMIN, float XMAX, float YMAX);

}  // namespace dorva
