// The Plot Data statistics of a rebuild.
#include "plots/plot_statistics.hpp"

namespace dorva {

void set_limits_from_data(const PlotData&, int, const std::array<int, MAXFRG + 1>&) {}
int plot_statistics(int, const PlotData&, int& N) {
  N = 0;
  return PST_FEW;
}

}  // namespace dorva
