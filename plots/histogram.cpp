// The histogram builder and its counts, correction, styles and markers.
#include "plots/histogram.hpp"

namespace dorva {

void PLTHIS(Panel&, int, const std::array<int, MAXFRG + 1>&, const PlotData&, PlotStyle&, int& IFAULT) {
  IFAULT = 1;
}
int HISCNT(const float*, int, const std::array<int, MAXFRG + 1>&, BinCounts&, int&, float, float, float,
           float, int, int) {
  return 0;
}
void CONCOR(BinCounts&, int&, float, float, int) {}
void HISBAR(Panel&, const PlotStyle&, const BinCounts&, float) {}
void HISLIN(Panel&, const PlotStyle&, const BinCounts&, float) {}
void HISLEV(Panel&, const PlotStyle&, const BinCounts&, float) {}
void HISMRK(Panel&, float, float, float, float, const PlotStyle&) {}

}  // namespace dorva
