// Pictures for the page editor's tests: a small picture of known rows and
// the histogram of a sample, and the editor entered on them with its
// drawing going to a terminal stream (no window needed).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/text.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/panels.hpp"
#include "plots/page_dialogs.hpp"
#include "plots/page_editor.hpp"
#include "plots/plots.hpp"
#include "tables/table_store.hpp"

namespace dorva::test {

// Rows of the small picture (before the page inserts its background).
enum SmallRow {
  SM_FRAME = 3, SM_TITLE = 4, SM_POINT1 = 5, SM_POINT2 = 6, SM_EDGE1 = 7, SM_EDGE2 = 8,
  SM_EDGE3 = 9, SM_LINE = 10, SM_CAPTION = 11, SM_LAST = 11
};

// A black plot area, a white frame box, a title, two symbols of one group,
// a closed polygon of three edges, a line and a caption.
inline void small_picture(Panel& pic) {
  reset_plot_records();
  reset_picture(pic);
  pic.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
  pic.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
  append_row(pic, {PRM_BOX, 0, 0, 1, 0, 1, 500, 2500, 3000, 800, 2, 0, 0});
  append_text(pic, {PRM_TEXT, 0, 0, 2, 0, 1, 1700, 2600, 3, 0, 56, 0, 0}, "TITLE");
  append_row(pic, {PRM_SYMBOL, 0, 1, 101, 0, 7, 980, 1520, 1020, 1480, 2, 1, 0});
  append_row(pic, {PRM_SYMBOL, 0, 1, 101, 0, 7, 1980, 2020, 2020, 1980, 2, 1, 0});
  append_row(pic, {PRM_POLYEDGE, 0, 1, 5, 0, 3, 1200, 1000, 1600, 1000, 2, 1, 0});
  append_row(pic, {PRM_POLYEDGE, 0, 1, 5, 0, 3, 1600, 1000, 1400, 1400, 2, 2, 0});
  append_row(pic, {PRM_POLYEDGE, 0, 1, 5, 0, 3, 1400, 1400, 1200, 1000, 2, 3, 0});
  append_row(pic, {PRM_LINE, 0, 0, 6, 0, 2, 2200, 1000, 2800, 1000, 2, 0, 0});
  append_text(pic, {PRM_TEXT, 0, 0, 7, 0, 1, 1700, 650, 3, 0, 56, 0, 0}, "X (A)");
}

// The histogram of a fixed sample of 300 values in the demo's plot area.
inline void histogram_picture(Panel& pic) {
  reset_plot_records();
  reset_store();
  PlotStyle style{};
  PLTDEF(style);
  store.NROWS = 300;
  for (int i = 1; i <= 300; ++i)
    PLTDAT(i, 1) = 1.45f + 0.1f * float((i * 7919) % 1000) / 1000.0f *
                               float((i * 104729) % 1000) / 1000.0f;
  PLTOPT.ICOLX = 1;
  PLTOPT.KINDX = 2;
  PLTOPT.MARKRS = 1;
  PLTTXT.TITLE = blank_padded("DIST", 80);
  PLTTXT.XCAPTN = PLTTXT.TITLE;
  PLTTXT.YCAPTN = blank_padded("N", 80);
  reset_picture(pic);
  pic.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
  pic.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 28, 2937, 3327, 521, 0, 0, 0});
  plot_geometry(28, 2937, 3327, 521, style, 1);
  set_limits_from_data(PLTDAT, store.NROWS, store.SUPENT);
  int n = 0, fault = -1;
  ASSERT_EQ(plot_statistics(1, PLTDAT, n), PST_OK);
  PLTHIS(pic, store.NROWS, store.SUPENT, PLTDAT, style, fault);
  ASSERT_EQ(fault, 0);
}

}  // namespace dorva::test
