// The FRAGMENT VIEW fed as events without a window: the screen on the demo
// job (its query file read with the table), the terminal's drawing going to
// a file; each case reads the statistics block, the diagram and the bells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/text.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/panels.hpp"
#include "plots/plot_model.hpp"
#include "sheet/fragment_view.hpp"
#include "tables/query.hpp"
#include "tables/tables.hpp"
#include "tests/panels/harness_terminal.hpp"
#include "tests/support/contrast.hpp"
#include "tests/support/table_job.hpp"

namespace dorva {
namespace {

const std::string kDemo = std::string(DORVA_TEST_DATA) + "/sheet/demo/demo";

class FragmentView : public test::TerminalUi {
 protected:
  void SetUp() override {
    TerminalUi::SetUp();
    ASSERT_TRUE(test_support::load_job(kDemo, pool));
    ASSERT_EQ(store.TESTS[1][TSNPAR], 6);
    fragment_view.reset();
  }
  void TearDown() override {
    fragment_view.reset();
    reset_store();
    query = QueryTables{};
    PLTOPT = PlotOptions{};
    TerminalUi::TearDown();
  }
  void open(int position) {
    PLTOPT.IPARX = position;
    fragment_enter(fragment_view, IPROC);
    Event e;
    fragment_view.do_work(e);
    bells();
  }
  void click(int id) {
    const Panel& p = fragment_view.fv_panel;
    Event e{(p(id, COL_X1) + p(id, COL_X2)) / 2, (p(id, COL_Y1) + p(id, COL_Y2)) / 2, EV_MOUSE,
            BTN_LEFT, 1};
    screen_event(fragment_view, e);
    Event next;
    fragment_view.do_work(next);
  }
  std::string value(int line) const {
    return std::string(used_part(fragment_view.fv_panel.row_text(FVVAL1 + line)));
  }
  std::vector<std::string> values() const {
    std::vector<std::string> v;
    for (int k = 0; k < FVNSTA; ++k) v.push_back(value(k));
    return v;
  }
  int highlight_lines() const {
    const Panel& d = fragment_view.diagram;
    int n = 0;
    for (int r = 3; r <= d.used_rows(); ++r)
      n += d(r, COL_TYPE) == PRM_LINE && d(r, COL_COLOUR) == DGRHIL;
    return n;
  }
  bool note_shown() const { return fragment_view.fv_panel(FVNOTE, COL_COUNT) > 0; }

  UnitPool pool{};
  int IPROC = 23;
};

TEST_F(FragmentView, StatisticsOfTheChosenParameter) {
  // REFCOD, a text column: no statistics.
  open(2);
  EXPECT_EQ(values(), (std::vector<std::string>{"2", "REFCOD", "String", "N/A", "N/A", "N/A",
                                                "N/A", "N/A", "N/A", "N/A"}));
  EXPECT_FALSE(note_shown());
  // D1 as loaded: "Sample SD" with divisor n - 1, as the Plot Data gives it
  // (R: sd(c(1.512, 1.498, 1.530, 1.476, 1.541, 1.505)) = 0.02319; the
  // divisor-n value would read 0.021).
  open(3);
  EXPECT_EQ(value(8), "0.023");
  // D1, a distance: its statistics, no Rbar. The stored SD 0.05 over the
  // test's 6 rows is the sample SD 0.05 x sqrt(6/5).
  const int d1 = store.PARLST[1][3];
  store.PSTATS[d1][PSMIN] = 1.5f;
  store.PSTATS[d1][PSMAX] = 1.75f;
  store.PSTATS[d1][PSRANG] = 0.25f;
  store.PSTATS[d1][PSMEAN] = 1.6f;
  store.PSTATS[d1][PSSE] = 0.01f;
  store.PSTATS[d1][PSSD] = 0.05f;
  open(3);
  EXPECT_EQ(values(), (std::vector<std::string>{"3", "D1", "Distance", "1.500", "1.750",
                                                "0.250", "1.600", "0.010", "0.055", "N/A"}));
  EXPECT_FALSE(note_shown());
  // TOR1 with circular statistics: the mark, its Rbar and the note.
  const int tor = store.PARLST[1][5];
  store.PSTATS[tor][PSRBAR] = 0.85f;
  open(5);
  EXPECT_EQ(value(1), "TOR1*");
  EXPECT_EQ(value(2), "Torsion");
  EXPECT_EQ(value(9), "0.850");
  EXPECT_TRUE(note_shown());
  store.PSTATS[tor][PSRBAR] = -1.0f;   // linear statistics only
  click(FV_MINUS);
  click(FV_PLUS);
  EXPECT_EQ(value(1), "TOR1");
  EXPECT_EQ(value(9), "N/A");
  EXPECT_FALSE(note_shown());
}

// The statistics' values and the circular note read on the block's dark
// grey, and the labels too.
TEST_F(FragmentView, StatisticsReadOnTheirBackground) {
  open(3);
  const Panel& p = fragment_view.fv_panel;
  const int background = p(FV_STATS, COL_COLOUR);
  for (int k = 0; k < FVNSTA; ++k) {
    EXPECT_GE(test_support::contrast(p(FVVAL1 + k, COL_COLOUR), background), test_support::READABLE) << k;
  }
  EXPECT_GE(test_support::contrast(p(FVNOTE, COL_COLOUR), background), test_support::READABLE);
}

// A value that does not fit the statistics block with three decimals at its
// text size loses decimals, so that it ends inside the block's frame (here
// with the terminal's metrics, which leave room for five characters).
TEST_F(FragmentView, ValuesLoseDecimalsToFitTheirField) {
  struct Case {
    float value;
    const char* shown;
  };
  const Case cases[] = {{1.41f, "1.410"}, {12.5f, "12.50"}, {10000.0f, "10000"}, {-179.96f, "-180"}};
  const int d1 = store.PARLST[1][3];
  const Panel& p = fragment_view.fv_panel;
  const int maximum = 4;   // the "Maximum" line
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    store.PSTATS[d1][PSMAX] = c.value;
    open(3);
    EXPECT_EQ(value(maximum), c.shown);
    const int row = FVVAL1 + maximum;
    EXPECT_LE(p(row, COL_X1) + TXTWID(value(maximum), int(value(maximum).size()), p(row, COL_SIZE)),
              p(FV_STATS, COL_X2));
  }
}

TEST_F(FragmentView, PlusAndMinusRingTheBellAtTheEnds) {
  open(1);
  click(FV_MINUS);
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(fragment_view.chosen, 1);
  for (int i = 2; i <= 6; ++i) {
    click(FV_PLUS);
    EXPECT_EQ(fragment_view.chosen, i);
    EXPECT_EQ(value(0), std::to_string(i));
  }
  EXPECT_EQ(bells(), 0);
  click(FV_PLUS);
  EXPECT_EQ(bells(), 1);
  EXPECT_EQ(fragment_view.chosen, 6);
}

TEST_F(FragmentView, HighlightFollowsTheParameterAndItsSwitch) {
  // Test 1's DEFINE rows: D1 (2 atoms), A1 (3), TOR1 (4); NFRAG has none.
  struct Case { int position, lines; } cases[] = {{1, 0}, {3, 1}, {4, 2}, {5, 3}};
  for (const Case& c : cases) {
    open(c.position);
    EXPECT_EQ(highlight_lines(), c.lines) << c.position;
  }
  click(FV_HIGHLIGHT);
  EXPECT_EQ(fragment_view.highlight, 0);
  EXPECT_EQ(highlight_lines(), 0);
  click(FV_HIGHLIGHT);
  EXPECT_EQ(highlight_lines(), 3);
  // Numbering off: only the five labels remain as texts.
  click(FV_NUMBERING);
  EXPECT_EQ(fragment_view.numbering, 0);
  int texts = 0;
  for (int r = 3; r <= fragment_view.diagram.used_rows(); ++r)
    texts += fragment_view.diagram(r, COL_TYPE) == PRM_TEXT;
  EXPECT_EQ(texts, 5);
}

TEST_F(FragmentView, ReturnGoesBackAndTheSwitchesStay) {
  open(1);
  click(FV_COLOUR);
  EXPECT_EQ(fragment_view.colour, 0);
  click(FV_RETURN);
  EXPECT_EQ(IPROC, 1);
  EXPECT_TRUE(fragment_view.leave);
  IPROC = 23;
  open(4);
  EXPECT_EQ(fragment_view.colour, 0);
  EXPECT_EQ(fragment_view.fv_panel(FV_COLOUR, COL_STATE), ST_OFF);
  EXPECT_EQ(fragment_view.chosen, 4);
}

}  // namespace
}  // namespace dorva
