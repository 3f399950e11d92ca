// The Plot Data panel: the job, the counts and the statistics of the
// plotted values, in one column beside a square or polar plot or in four
// columns across the bottom.
#include <algorithm>
#include <string>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "panels/panels.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_statistics.hpp"
#include "tables/table_store.hpp"

namespace dorva {

namespace {

constexpr std::string_view XY_LABELS[7] = {"Min.=",     "Max.=",      "Range=", "Mean=",
                                           "Mean SE=",  "Sample SD=", "R bar="};
constexpr std::string_view HIST_LABELS[7] = {"Median=", "Skew=",      "Quantile=", "LQ=",
                                             "HQ=",     "Bin Width=", "Max. Bin ="};
constexpr std::string_view REG_LABELS[7] = {"Gradient=",   "Grad. SD.=", "Intercept=", "Int. SD.=",
                                            "Cor.Coeff.=", "F stat.=",   "Signif.="};

struct Layout {
  const PlotStyle& S;
  Panel& pic;
  int colw;    // width of one column
  int h;       // line height
  int top;     // top of the panel
  int halfw;   // half the width of "W"

  int x(int column) const { return S[SUMX0] + (column - 1) * colw + halfw; }
  int y(int line) const { return top - line * h; }

  void title(int column, int line, std::string_view text) const {
    append_text(pic, {PRM_TEXT, 0, 0, GRP_SUMTITLE, 0, 2, x(column), y(line), 1, 0, S[TXTSIZ], 0, 0},
                text);
  }
  void value_line(int column, int line, std::string_view text) const {
    append_text(pic, {PRM_TEXT, 0, 0, GRP_SUMLINE, 0, 3, x(column), y(line), 1, 0, S[TXTSIZ], 0, 0},
                text);
  }
};

std::string real_text(float v) {
  std::string t;
  int len = 0;
  REATXT(v, t, len, 3);
  return t.substr(0, static_cast<std::size_t>(len < 0 ? 0 : len));
}

std::string int_text(float v) { return int_string(static_cast<int>(v)); }

std::string na_text() {
  std::string t(8, ' ');
  int len = 0;
  SETNA(t, len);
  return t.substr(0, static_cast<std::size_t>(len));
}

// A block: its title, then seven labelled values from PDVAL[first..]; the
// R bar line is left out when its value is below 0 and a value the
// statistics could not give shows as "N/A". Returns the last line used.
int block(const Layout& L, int column, int line, std::string_view title,
          const std::string_view (&labels)[7], int first, bool rbar_line,
          const std::array<bool, 7>& usable) {
  L.title(column, line, title);
  for (int k = 0; k < 7; ++k) {
    const float v = PLTOPT.PDVAL[first + k];
    if (rbar_line && k == 6 && v < 0) continue;
    ++line;
    L.value_line(column, line, std::string(labels[k]) + (usable[k] ? real_text(v) : na_text()));
  }
  return line;
}

constexpr std::array<bool, 7> ALL{true, true, true, true, true, true, true};

std::array<bool, 7> histogram_usable() {
  const PlotStatsValid& v = plot_stats_valid;
  return {v.median, v.skew, true, v.median, v.median, true, true};
}

}  // namespace

int widest_plot_data_line(int SIZE) {
  int widest = 0;
  auto take = [&](std::string_view label) {
    const std::string line = std::string(label) + "-999.999";
    widest = std::max(widest, TXTWID(line, static_cast<int>(line.size()), SIZE));
  };
  for (const auto* labels : {&XY_LABELS, &HIST_LABELS, &REG_LABELS})
    for (std::string_view l : *labels) take(l);
  for (std::string_view l : {"Tot.Obs.=", "Supp.="}) take(l);
  return widest;
}

void PLTSUM(Panel& PIC, const PlotStyle& S, int PLTMOD) {
  const PlotOptions& o = PLTOPT;
  const bool polar = PLTMOD == PM_POLARHIST || PLTMOD == PM_POLARSCAT;
  const bool single = polar || o.SQAXES != 0;
  const int size = S[TXTSIZ];
  const int halfw = width_of_W(size) / 2;
  const int colw = single ? S[SUMWID] : S[SUMWID] / 4;
  const Layout L{S, PIC, colw, S[SUMHGT] / (single ? 34 : 9), S[SUMY0] + S[SUMHGT], halfw};

  // 1. The box.
  append_row(PIC, {PRM_BOX, 0, 0, GRP_FRAME, 0, 1, S[SUMX0], S[SUMY0] + S[SUMHGT], S[SUMX0] + S[SUMWID],
                   S[SUMY0], S[LINWID], 0, 0});
  // 2. The job and the counts.
  L.title(1, 1, "Plot Data");
  std::string file = "File=" + std::string(used_part(store.ROOTNM));
  int n = static_cast<int>(file.size());
  FITTXT(file, n, size, colw - halfw);
  L.value_line(1, 2, file.substr(0, static_cast<std::size_t>(n)));
  static constexpr std::string_view count_labels[4] = {"Test=", "Tot.Obs.=", "Obs.=", "Supp.="};
  for (int k = 0; k < 4; ++k)
    L.value_line(1, 3 + k, std::string(count_labels[k]) + int_text(o.PDVAL[1 + k]));
  // 3. A corrected histogram shows no statistics.
  if (PLTMOD == PM_HISTOGRAM && o.CONICL != 0) return;
  // 4. The X block.
  int column = single ? 1 : 2;
  int line = single ? 8 : 1;
  line = block(L, column, line, "X-axis", XY_LABELS, 5, true, ALL);
  auto next_block = [&]() {
    if (single) {
      line += 2;
    } else {
      ++column;
      line = 1;
    }
  };
  // 5. The middle block.
  if (PLTMOD == PM_SCATTER || PLTMOD == PM_POLARSCAT) {
    next_block();
    line = block(L, column, line, "Y-axis", XY_LABELS, 12, true, ALL);
  } else if (PLTMOD == PM_HISTOGRAM) {
    next_block();
    line = block(L, column, line, "Histogram", HIST_LABELS, 12, false, histogram_usable());
  }
  // 6. The last block.
  if (PLTMOD == PM_SCATTER && o.LINREG != 0) {
    next_block();
    const bool ok = plot_stats_valid.regression;
    block(L, column, line, "Regression", REG_LABELS, 19, false, {ok, ok, ok, ok, ok, ok, ok});
  } else if (polar && o.POLHIS != 0) {
    next_block();
    block(L, column, line, "Histogram", HIST_LABELS, PLTMOD == PM_POLARHIST ? 12 : 19, false,
          histogram_usable());
  }
}

}  // namespace dorva
