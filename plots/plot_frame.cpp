// Plot geometry, bin and point boxes, frame, title, captions, axes, the
// Plot Data panel and the selection colours.
#include "plots/plot_frame.hpp"

namespace dorva {

void PLTBOX(const Panel&, int, PlotStyle&, int) {}
void plot_geometry(int, int, int, int, PlotStyle&, int) {}
void PLTMAP(float, float, int, const PlotStyle&, int&, int&, int&, int&) {}
void PLTDEC(Panel&, const PlotStyle&, int) {}
void PLTFRM(Panel&, const PlotStyle&, int) {}
void PLTHED(Panel&, const PlotStyle&, int) {}
void PLTCAP(Panel&, const PlotStyle&) {}
void PLTSUM(Panel&, const PlotStyle&, int) {}
void PLTAXS(Panel&, const PlotStyle&, int, int) {}
void SELCOL(int&, int, int, int, int) {}
void SELSTA(int, int&, int, int, int) {}
int text_height(int) { return 0; }
int width_of_W(int) { return 0; }
int width_of_0(int) { return 0; }

}  // namespace dorva
