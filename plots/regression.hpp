// The least-squares line of a scattergram, drawn across the plot box from
// the regression figures of the Plot Data statistics.
#pragma once

#include <array>

#include "panels/panel.hpp"
#include "plots/plot_model.hpp"

namespace dorva {

// The line's coefficients (a, b) from the Plot Data regression values of
// the last rebuild (intercept PDVAL 21, gradient PDVAL 19), or two values
// that are not numbers when that regression could not be computed (fewer
// than three pairs, or no spread in X or Y), so that no line is drawn.
std::array<float, 2> regression_coefficients();

// The line y = a + b x, COEF = (a, b), from the left side of the plot box to
// the right, each end clipped on its own to the bottom or top side, written
// into the first row from row 3 whose type is 0 (NOBJ is not raised). The
// line is no data object: hit id 0. Coefficients that are not numbers, a
// level line outside the Y limits or a picture without a free row draw
// nothing.
void PLTREG(Panel& PIC, const PlotStyle& PLTSTY, const std::array<float, 2>& COEF, float XMIN,
            float YMIN, float XMAX, float YMAX);

}  // namespace dorva
