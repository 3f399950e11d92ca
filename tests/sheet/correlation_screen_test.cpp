// The correlation screen and "Generate P.C. Scores" fed as events on the
// terminal (drawing to a file), on the 30-row table of correlation_test.cpp:
// the grid's cells and colours on entry, the threshold fields and the Return
// key, RETURN; the spreadsheet's command with its report, the summary
// dialog's stepping and bells, OK adding the score columns, and the
// refusal when the unit pool has no room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "sheet/correlation_screen.hpp"
#include "sheet/spreadsheet_screen.hpp"
#include "tables/tables.hpp"
#include "tests/panels/harness_terminal.hpp"
#include "tests/support/support.hpp"
#include "tests/support/table_job.hpp"

namespace dorva {
namespace {

const std::string kTable = std::string(DORVA_TEST_DATA) + "/sheet/pca30";

// Common ground of both fixtures. The screens, the store and the correlation results are globals,
// so they are reset around each test, while the selection, the unit pool and the return codes live
// here and reach the screens through the call object of the derived fixture.
class Loaded : public test::TerminalUi {
 protected:
  void SetUp() override {
    TerminalUi::SetUp();
    reset_correlation();
    reset_pca_dialog();
    ASSERT_TRUE(test_support::load_job(kTable, pool));
    store.CURTST = 1;
    store.NROWS = store.TESTS[1][TSNROW];
  }
  // Resets both screens whichever one the test used, so the derived fixtures need no TearDown of
  // their own. The terminal base class goes last, after everything built on top of it.
  void TearDown() override {
    correlation_screen.reset();
    spreadsheet.reset();
    reset_sheet_dialogs();
    reset_pca_dialog();
    reset_correlation();
    reset_store();
    TerminalUi::TearDown();
  }
  // Fills the 1-based selection of test 1 with column positions, not parameter slots: {3, 4, 5}
  // sets NPSEL[1] to 3 and PARSEL[1][1..3] to 3, 4, 5. Entries past the new count keep their old
  // values.
  void select(const std::vector<int>& pos) {
    NPSEL[1] = int(pos.size());
    for (std::size_t i = 0; i < pos.size(); ++i) PARSEL[1][i + 1] = pos[i];
  }
  // A left-button press in the middle of a panel row's box; no release event follows it.
  static Event centre(const Panel& p, int row) {
    return {(p(row, COL_X1) + p(row, COL_X2)) / 2, (p(row, COL_Y1) + p(row, COL_Y2)) / 2,
            EV_MOUSE, BTN_LEFT, 1};
  }
  UnitPool pool{};
  ParSel PARSEL{};
  NpSel NPSEL{};
  int IPROC = 1, IRETPR = 0;
};

class CorrelationSheet : public Loaded {
 protected:
  // Resets the screen but not the global correlation results, so a second call in one test meets
  // the matrix left by the first. Tests read the grid only after the do_work pass.
  void enter() {
    correlation_screen.reset();
    correlation_enter(correlation_screen, call);
    Event e;
    correlation_screen.do_work(e);
  }
  // Handles one event as a single turn of the event loop: dispatch, then one do_work pass, so its
  // effects can be checked on return.
  void feed(Event e) {
    screen_event(correlation_screen, e);
    Event next;
    correlation_screen.do_work(next);
  }
  void click(int id) { feed(centre(correlation_screen.cor_panel, id)); }
  void press_return() { feed({0, 0, EV_KEY, KEY_CHAR, CHR_RETURN}); }
  // The click goes through the event path, but the text is put into the row directly instead of
  // key by key. A following Return then treats the field as edited.
  void type_into(int id, const std::string& text) {
    click(id);
    set_row_text(correlation_screen.cor_panel, id, text);
  }
  // Text of a grid cell, column first, both from 1. The stride is the number of columns that fit,
  // not the number shown: with fit_cols 5, cell(3, 4) is index 2 + 5 * 3 = 17. Cells with row >
  // col hold correlations, those with row < col covariances.
  std::string cell(int col, int row) const {
    const GridContents& g = correlation_screen.contents;
    return std::string(used_part(
        g.SPRTXT[std::size_t(col - 1) + std::size_t(correlation_screen.fit_cols) * (row - 1)]));
  }
  int colour(int col, int row) const {
    return correlation_screen.contents
        .SPRCLR[std::size_t(col - 1) + std::size_t(correlation_screen.fit_cols) * (row - 1)];
  }
  std::string field(int id) const {
    return std::string(used_part(correlation_screen.cor_panel.row_text(id)));
  }
  CorrelationCall call{IPROC, IRETPR, PARSEL, NPSEL};
};

TEST_F(CorrelationSheet, EntryShowsTheMatrixColouredByTheThresholds) {
  // Must come before enter(), which brings up the matrix: the expected figures are for the 27 rows
  // left.
  for (int r : {4, 11, 27}) store.SUPENT[r] = 1;
  select({3, 4, 5, 6});
  enter();
  const CorrelationScreen& s = correlation_screen;
  EXPECT_EQ(s.n, 4);
  EXPECT_EQ(s.shown_cols, 4);
  EXPECT_EQ(s.shown_rows, 4);
  EXPECT_EQ(s.contents.SPRCNM[0], "DA      ");
  EXPECT_EQ(s.contents.SPRRNM[3], "XD      ");
  // R: cor(DA, AB) 0.801 (above 0.8: 13), cor(AB, XD) 0.550 (1),
  // cor(NC, XD) -0.690 (4); cov(DA, AB) 0.100 above the diagonal (7).
  EXPECT_EQ(cell(1, 1), "1.000");
  EXPECT_EQ(colour(1, 1), 0);
  EXPECT_EQ(cell(1, 2), "0.801");
  EXPECT_EQ(colour(1, 2), 13);
  EXPECT_EQ(cell(2, 4), "0.550");
  EXPECT_EQ(colour(2, 4), 1);
  EXPECT_EQ(cell(3, 4), "-0.690");
  // The colour goes by magnitude: 0.690 lies between 0.6 and 0.8, so the negative sign makes no
  // difference.
  EXPECT_EQ(colour(3, 4), 4);
  EXPECT_EQ(cell(2, 1), "0.100");
  EXPECT_EQ(colour(2, 1), 7);
  EXPECT_EQ(field(CS_LOW), "0.600");
  EXPECT_EQ(field(CS_HIGH), "0.800");
  EXPECT_EQ(std::string(used_part(s.cor_panel.row_text(CS_MESSAGE))), "Done.");
}

// A refused pair has to overwrite both of its cells, or the covariance of the previous entry would
// still show above the diagonal.
TEST_F(CorrelationSheet, TooFewRowsLeaveNoOlderCovariances) {
  select({3, 4, 5, 6});
  enter();
  // Proves there is an older non-zero value, without which the zeros below would show nothing.
  EXPECT_NE(cell(2, 1), "0.000");
  // Back with all but two rows suppressed: both sides of every pair 0.
  for (int r = 3; r <= store.NROWS; ++r) store.SUPENT[r] = 1;
  enter();
  for (int c = 1; c <= 4; ++c)
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(cell(c, r), c == r ? "1.000" : "0.000") << c << r;
}

TEST_F(CorrelationSheet, ThresholdsReReadOnReturnOnlyWhenValid) {
  select({3, 4, 5, 6});
  enter();
  // Return with no field edited rings the bell.
  bells();
  press_return();
  EXPECT_EQ(bells(), 1);
  struct Case {
    const char *low, *high;
    float want_low, want_high;
  };
  const Case cases[] = {
      {"0.9", "0.5", 0.6F, 0.8F},   // high below low: both kept
      {"1.2", "0.9", 0.6F, 0.8F},   // low above 1
      {"0.5", "0.7", 0.5F, 0.7F},   // taken
      {"0.05", "0.801", 0.05F, 0.801F},
  };
  for (const Case& c : cases) {
    // Put back for each case, so that a refused pair is compared with 0.6 and 0.8 and not with
    // what an earlier case left.
    correlation.low = 0.6F;
    correlation.high = 0.8F;
    type_into(CS_LOW, c.low);
    type_into(CS_HIGH, c.high);
    press_return();
    EXPECT_FLOAT_EQ(correlation.low, c.want_low) << c.low << " " << c.high;
    EXPECT_FLOAT_EQ(correlation.high, c.want_high) << c.low << " " << c.high;
    // The fields show the thresholds held.
    std::string t(8, ' ');
    int len = 0;
    // Formats the held value as the field does, with 3 decimals. After a refusal the typed text
    // must be gone: "1.2" turns back into "0.600".
    REATXT(c.want_low, t, len, 3);
    EXPECT_EQ(field(CS_LOW), used_part(t));
  }
  // With 0.05 < |r| <= 0.801: cor(DA, AB) 0.8015 is now 4, cor(AB, NC) 0.052 is 4.
  EXPECT_EQ(colour(1, 2), 4);
  EXPECT_EQ(colour(2, 3), 4);
  // The marks were cleared by the Return: a second Return rings.
  bells();
  press_return();
  EXPECT_EQ(bells(), 1);
}

TEST_F(CorrelationSheet, ReComputeReReadsAnEditedFieldAndReturnLeaves) {
  select({3, 4, 5});
  enter();
  type_into(CS_LOW, "0.25");
  click(CS_RECOMPUTE);
  EXPECT_FLOAT_EQ(correlation.low, 0.25F);
  EXPECT_FALSE(correlation_screen.leave);
  click(CS_RETURN);
  EXPECT_TRUE(correlation_screen.leave);
  EXPECT_EQ(IPROC, 1);
  // IRETPR started at 0 in the fixture, so this shows that the screen writes its result back
  // through the call object.
  EXPECT_EQ(IRETPR, 24);
}

// ---- Generate P.C. Scores from the spreadsheet ----

class PcaCommand : public Loaded {
 protected:
  void SetUp() override {
    Loaded::SetUp();
    spreadsheet.reset();
    reset_sheet_dialogs();
    spreadsheet.load = 0;
    spreadsheet_enter(spreadsheet, call);
    Event e;
    spreadsheet.do_work(e);
  }
  void feed(Event e) {
    screen_event(spreadsheet, e);
    Event next;
    spreadsheet.do_work(next);
  }
  void click_dialog(int id) { feed(centre(pca_dialog_panel(), id)); }
  int PLTMOD = 0, NVWREF = 0, FLAG = 0;
  RefList VWRREF{};
  RowList VWRROW{};
  PlotStyle PLTSTY{};
  // Declared after the variables it binds, since members are initialised in declaration order.
  SheetCall call{IPROC, IRETPR, PLTMOD, pool, VWRREF, VWRROW, NVWREF, PARSEL, NPSEL, PLTSTY,
                 FLAG};
};

TEST_F(PcaCommand, ReportSummaryAndScoreColumns) {
  select({3, 4, 5});
  // The click itself runs the analysis and prints the report, so it has to happen inside the
  // capture.
  std::string out = test_support::capture_stdout(
      [&] { feed(centre(spreadsheet.sheet_panel, SP_PCA)); });
  EXPECT_NE(out.find("P R I N C I P A L  C O M P O N E N T S  A N A L Y S I S"),
            std::string::npos);
  EXPECT_NE(out.find("PC EIGENVECTORS - SCALED"), std::string::npos);
  ASSERT_EQ(top_dialog(), DLG_PCA_SUMMARY);
  EXPECT_EQ(used_part(spreadsheet.sheet_panel.row_text(SP_MESSAGE)),
            "Press OK to add PCs to the spreadsheet.");
  PcaDialogView v = pca_dialog_view();
  EXPECT_EQ(v.current, 1);
  EXPECT_EQ(v.component, "1");
  // The share of the first eigenvalue, 2 decimals and "%".
  const double sum = correlation.PCAEVL[0] + correlation.PCAEVL[1] + correlation.PCAEVL[2];
  std::string t(8, ' ');
  int len = 0;
  REATXT(float(100.0 * correlation.PCAEVL[0] / sum), t, len, 2);
  EXPECT_EQ(v.variance, std::string(used_part(t)) + "%");
  // "-" on the first and "+" on the last component ring the bell.
  bells();
  // bells() gives the rings since its previous call, so the bare call above drops earlier ones.
  // Component 1 is current, and "-" has nowhere to go.
  click_dialog(PCA_MINUS);
  EXPECT_EQ(bells(), 1);
  click_dialog(PCA_PLUS);
  click_dialog(PCA_PLUS);
  EXPECT_EQ(pca_dialog_view().current, 3);
  // Two steps from 1 reach 3 silently; only the next "+" goes past the last component.
  EXPECT_EQ(bells(), 0);
  click_dialog(PCA_PLUS);
  EXPECT_EQ(bells(), 1);
  click_dialog(PCA_MINUS);
  EXPECT_EQ(pca_dialog_view().current, 2);
  // A click on the list's third row makes component 3 current.
  const Panel& d = pca_dialog_panel();
  const int vis = pca_dialog_view().visible;
  // With fewer than three visible rows the click below would miss the third one.
  ASSERT_GE(vis, 3);
  const int pitch = (d(13, COL_Y1) - d(13, COL_Y2)) / vis;
  // Two and a half row heights below the upper edge is the middle of row three: with a pitch of 20
  // that is 50 down, in a row reaching from 40 to 60.
  feed({(d(13, COL_X1) + d(13, COL_X2)) / 2, d(13, COL_Y1) - pitch * 5 / 2, EV_MOUSE, BTN_LEFT,
        1});
  EXPECT_EQ(pca_dialog_view().current, 3);
  EXPECT_EQ(pca_dialog_view().component, "3");
  EXPECT_EQ(store.TESTS[1][TSNPAR], 6);  // nothing added while it is open
  click_dialog(PCA_OK);
  EXPECT_EQ(dialogs.SCRSTK.count, 0);
  // One score column for each selected parameter: 6 + 3 = 9. The new columns are named after their
  // table positions, hence PCA07 to PCA09.
  ASSERT_EQ(store.TESTS[1][TSNPAR], 9);
  EXPECT_EQ(store.PARNAM[store.PARLST[1][7]], "PCA07   ");
  EXPECT_EQ(store.PARNAM[store.PARLST[1][9]], "PCA09   ");
  EXPECT_EQ(store.PARTYP[store.PARLST[1][8]], 'X');
  EXPECT_EQ(spreadsheet.SPRNPT, 9);
}

TEST_F(PcaCommand, CancelAddsNothing) {
  select({3, 4, 5});
  // The report is printed before the user decides, so it is captured here just to keep it out of
  // the test output.
  test_support::capture_stdout([&] { feed(centre(spreadsheet.sheet_panel, SP_PCA)); });
  ASSERT_EQ(top_dialog(), DLG_PCA_SUMMARY);
  click_dialog(PCA_CANCEL);
  EXPECT_EQ(dialogs.SCRSTK.count, 0);
  EXPECT_EQ(store.TESTS[1][TSNPAR], 6);
}

// Four parameters need four column files, but only two units are left, so the command stops at the
// error box and the summary never opens.
TEST_F(PcaCommand, NoRoomInTheUnitPoolIsRefusedThroughTheErrorBox) {
  select({3, 4, 5, 6});
  int left = 0;
  // A unit counts as free when its pool entry is non-zero and it is not open. The first two free
  // ones are kept and the others zeroed; open units are left alone.
  for (int u = 1; u <= NUNITS; ++u)
    if (pool[u] != 0 && !unit_is_open(u)) {
      if (left < 2) ++left;
      else pool[u] = 0;
    }
  // Asked directly, the refusal gives the same text that the click then shows in the box.
  EXPECT_EQ(spreadsheet_refusal(spreadsheet, SP_PCA),
            "P.C. scores need 4 column files; free I/O units: 2");
  feed(centre(spreadsheet.sheet_panel, SP_PCA));
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), "P.C. scores need 4 column files; free I/O units: 2");
  EXPECT_EQ(store.TESTS[1][TSNPAR], 6);
}

// The room found when the command started may be gone by the time OK is pressed, so it is checked
// again then, before a column is added.
TEST_F(PcaCommand, UnitsTakenWhileTheSummaryIsOpenAreRefusedOnOk) {
  select({3, 4, 5});
  test_support::capture_stdout([&] { feed(centre(spreadsheet.sheet_panel, SP_PCA)); });
  ASSERT_EQ(top_dialog(), DLG_PCA_SUMMARY);
  for (int u = 1; u <= NUNITS; ++u) pool[u] = 0;
  click_dialog(PCA_OK);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), "P.C. scores need 3 column files; free I/O units: 0");
  EXPECT_EQ(store.TESTS[1][TSNPAR], 6);
}

}  // namespace
}  // namespace dorva
