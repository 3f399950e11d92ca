// The viewer screen's record driven by events without a display: entry
// stepping, a refcode that is not in the database, increments, colouring
// modes, pane swapping; and the measurement texts and picks against
// values computed apart (numpy).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "frame/text.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "tables/table_store.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/model.hpp"
#include "viewer/model_cache.hpp"
#include "viewer/rendering.hpp"
#include "viewer/view_transform.hpp"
#include "viewer/viewer.hpp"
#include "viewer/viewer_screen.hpp"
#include "tests/panels/harness_terminal.hpp"

namespace dorva {
namespace {

// Four atoms C1, O2, N3, C4 (and a hydrogen H5) with identity view, 10
// plane units per Angstrom.
void four_atoms() {
  reset_viewer_records();
  MVINIT();
  const float xyz[5][3] = {{0, 0, 0}, {1.2f, 0.3f, -0.4f}, {1.9f, 1.5f, 0.2f}, {3.3f, 1.4f, 0.9f},
                           {-1.0f, -1.0f, 0.0f}};
  const char* labels[5] = {"C1", "O2", "N3", "C4", "H5"};
  const int elements[5] = {1, 0, 0, 1, 2};
  auto& A = MDLATM;
  A.TATOM = A.NATOWN = 5;
  for (int i = 0; i < 5; ++i) {
    A.ATX[i] = xyz[i][0];
    A.ATY[i] = xyz[i][1];
    A.ATZ[i] = xyz[i][2];
    A.ATELEM[i] = elements[i];
    A.ATCOL[i] = 3;
    MDLLAB.LABEL[i] = (std::string(labels[i]) + "          ").substr(0, LABLEN);
  }
  VWXFRM.VWSCAL = 10.0f;
}

TEST(ViewerMeasure, TextsAgainstNumpy) {
  four_atoms();
  std::string text;
  // numpy: |p2 - p1| = 1.300; angle at O2 = 119.208; torsion C1-O2-N3-C4 = 123.785.
  GEOLAB({1, 2, 0, 0}, 2, text);
  EXPECT_EQ(text, "C1-O2=1.300 Ang.");
  GEOLAB({1, 2, 3, 0}, 3, text);
  EXPECT_EQ(text, "C1-O2-N3=119.208 deg.");
  GEOLAB({1, 2, 3, 4}, 4, text);
  EXPECT_EQ(text, "C1-O2-N3-C4=123.785 deg.");
}

// Picked torsions and angles near 0 and 180 keep their digits (gemmi's
// dihedral and angle of the same points: 0.100, -179.995 and 179.990; the
// single-precision arc cosine gave 0.099 for the first).
TEST(ViewerMeasure, TextsNearCisTransAndStraight) {
  struct Case {
    float xyz[4][3];
    int n;
    const char* text;
  };
  const double t1 = 0.1 * M_PI / 180.0, t2 = -179.995 * M_PI / 180.0, a = 0.01 * M_PI / 180.0;
  const Case cases[] = {
      {{{1, 0, 0}, {0, 0, 0}, {0, 0, 1.5f}, {float(std::cos(t1)), float(std::sin(t1)), 1.5f}},
       4, "C1-O2-N3-C4=0.100 deg."},
      {{{1, 0, 0}, {0, 0, 0}, {0, 0, 1.5f}, {float(std::cos(t2)), float(std::sin(t2)), 1.5f}},
       4, "C1-O2-N3-C4=-179.995 deg."},
      {{{1.4f, 0, 0}, {0, 0, 0}, {float(-1.2 * std::cos(a)), float(1.2 * std::sin(a)), 0}, {}},
       3, "C1-O2-N3=179.990 deg."},
  };
  for (const Case& k : cases) {
    four_atoms();
    for (int i = 0; i < 4; ++i) {
      MDLATM.ATX[std::size_t(i)] = k.xyz[i][0];
      MDLATM.ATY[std::size_t(i)] = k.xyz[i][1];
      MDLATM.ATZ[std::size_t(i)] = k.xyz[i][2];
    }
    std::string text;
    GEOLAB({1, 2, 3, 4}, k.n, text);
    EXPECT_EQ(text, k.text);
  }
}

TEST(ViewerMeasure, PicksCollectUntilTheModeIsComplete) {
  four_atoms();
  std::array<int, 4> list{};
  int n = 0;
  std::string text;
  bool bell = false;
  EXPECT_FALSE(VWRPIK(0.5f, 0.5f, list, n, VW_DIST, text, bell));   // near C1
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(bell);
  EXPECT_FALSE(VWRPIK(100.0f, 100.0f, list, n, VW_DIST, text, bell));  // away from all
  EXPECT_TRUE(bell);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(VWRPIK(12.0f, 3.0f, list, n, VW_DIST, text, bell));   // O2
  EXPECT_EQ(text, "C1-O2=1.300 Ang.");
  EXPECT_EQ(n, 0);
}

TEST(ViewerPick, ReachAndHiddenAtoms) {
  four_atoms();
  // Exactly 2.5 plane units from C1 picks it; a little more picks nothing.
  EXPECT_EQ(MVPICK(0.0f, 2.5f), 1);
  EXPECT_EQ(MVPICK(0.0f, 2.6f), 0);
  // H5 at (-10, -10): picked while hydrogens are shown, not once hidden.
  EXPECT_EQ(MVPICK(-10.0f, -10.0f), 5);
  MDLATM.HYDSW = 0;
  EXPECT_EQ(MVPICK(-10.0f, -10.0f), 0);
  // Label toggling skips the hidden atom too.
  MVTAG(-10.0f, -10.0f);
  EXPECT_EQ(MDLATM.ATLFLG[4], 0);
  MVTAG(12.0f, 3.0f);
  EXPECT_EQ(MDLATM.ATLFLG[1], 1);
  EXPECT_EQ(MDLATM.LABSW, 1);
  MVTAG(12.0f, 3.0f);
  EXPECT_EQ(MDLATM.ATLFLG[1], 0);
}

TEST(ViewerRoutines, CoordinatesPlaneUnitsAndColouring) {
  four_atoms();
  EXPECT_FLOAT_EQ(COOR3D(2, 1), 1.2f);
  EXPECT_FLOAT_EQ(COOR3D(3, 3), 0.2f);
  EXPECT_FLOAT_EQ(COOR3D(0, 2), 0.0f);
  EXPECT_FLOAT_EQ(COOR3D(-1, 2), 0.0f);
  VP3D(0, 960, 2730, 2937);
  float x = 1365.0f + 98.85f, y = 1948.5f - 19.77f;
  SCRWLD(x, y);
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  EXPECT_NEAR(y, -2.0f, 1e-3f);
  SETCMD(0, 5);
  EXPECT_EQ(MDLATM.ACOLMD, 0);
  EXPECT_EQ(MDLBND.BCOLMD, 5);
  SETCMD(-1, 3);
  EXPECT_EQ(MDLATM.ACOLMD, 0);
  EXPECT_EQ(MDLBND.BCOLMD, 3);
  HILFLG.HIL3D[0] = 2;
  HILFLG.NHILPR = 4;
  HILCLR(HILFLG);
  EXPECT_EQ(HILFLG.HIL3D[0], 1);
  EXPECT_EQ(HILFLG.KCOLA[3999], 1);
  EXPECT_EQ(HILFLG.NHILPR, 0);
}

// The refcode list the viewer is called with, and the event its work gets.
struct ViewerListCall {
  RefList refs{};
  RowList rows{};
  int nref = 0, iproc = 3, iretpr = 1;
  ViewerCall call{iproc, iretpr, refs, rows, nref};
  Event e;
};

// A left click on the viewer screen's hit id ID: press and release at the
// middle of its row.
void click_on_screen(int id) {
  const Panel& p = viewer_screen.vpanel;
  const int x = (p(id, COL_X1) + p(id, COL_X2)) / 2, y = (p(id, COL_Y1) + p(id, COL_Y2)) / 2;
  for (int aux : {1, 0}) {
    Event ev{x, y, EV_MOUSE, BTN_LEFT, aux};
    screen_event(viewer_screen, ev);
  }
}

// The screen record with a refcode list; no database is open, so every
// refcode is one that is not found.
class ViewerScreenTest : public ::testing::Test, protected ViewerListCall {
 protected:
  void SetUp() override {
    reset_viewer_records();
    MVINIT();
    viewer_screen.reset();
    store.FGNFLG = 0;
    for (int i = 1; i <= 3; ++i) {
      refs[std::size_t(i)] = std::string("REFCD") + char('0' + i) + "  ";
      rows[std::size_t(i)] = i;
    }
  }
  void open(int n) {
    nref = n;
    viewer_enter(viewer_screen, call);
    viewer_screen.do_work(e);
  }
  // A click on hit id ID, then the screen's work.
  void click(int id) {
    click_on_screen(id);
    viewer_screen.do_work(e);
  }
  int state(int id) const { return viewer_screen.vpanel(id, COL_STATE); }
  std::string field(int id) const {
    return std::string(viewer_screen.vpanel.row_text(id));
  }
  std::string message() const { return std::string(viewer_screen.vpanel.row_text(VW_MESSAGE)); }

};

TEST_F(ViewerScreenTest, SteppingThroughTheList) {
  open(3);
  EXPECT_EQ(state(VW_PREV), ST_DIM_OFF);
  EXPECT_EQ(state(VW_NEXT), ST_OFF);
  click(VW_NEXT);
  click(VW_NEXT);
  EXPECT_EQ(viewer_screen.VWCUR, 3);
  EXPECT_EQ(viewer_screen.current_refcode, "REFCD3  ");
  EXPECT_EQ(state(VW_NEXT), ST_DIM_OFF);
  EXPECT_EQ(state(VW_PREV), ST_OFF);
  EXPECT_EQ(viewer_screen.selection[2], 1);
  EXPECT_EQ(viewer_screen.selection[0] + viewer_screen.selection[1], 0);
  click(VW_PREV);
  EXPECT_EQ(viewer_screen.VWCUR, 2);
  click(VW_RETURN);
  EXPECT_TRUE(viewer_screen.leave);
  EXPECT_EQ(iproc, 1);
}

TEST_F(ViewerScreenTest, OneEntryDimsBothStepsAndNotFoundIsSaid) {
  open(1);
  EXPECT_EQ(state(VW_PREV), ST_DIM_OFF);
  EXPECT_EQ(state(VW_NEXT), ST_DIM_OFF);
  // Not the nearest entry under the asked name: no model, and the message.
  EXPECT_FALSE(viewer_screen.entry_found);
  EXPECT_EQ(MDLATM.TATOM, 0);
  EXPECT_EQ(message().substr(0, 40), "Refcode REFCD1 not found in the database");
}

TEST_F(ViewerScreenTest, IncrementsStayInRange) {
  open(1);
  // 200 typed into the rotation field: a rotation keeps the old increment
  // and shows it again.
  viewer_screen.vpanel.set_text(viewer_screen.vpanel(VW_ROTFIELD, COL_INDEX), "200");
  viewer_screen.vpanel(VW_ROTFIELD, COL_COUNT) = 3;
  viewer_screen.rot_edited = true;
  click(VW_ROTXP);
  EXPECT_FLOAT_EQ(viewer_screen.ROTINC, 5.0f);
  EXPECT_EQ(field(VW_ROTFIELD), "5.0");
  // A valid value is taken.
  viewer_screen.vpanel.set_text(viewer_screen.vpanel(VW_ROTFIELD, COL_INDEX), "179.5");
  viewer_screen.vpanel(VW_ROTFIELD, COL_COUNT) = 5;
  viewer_screen.rot_edited = true;
  click(VW_ROTINCP);
  EXPECT_FLOAT_EQ(viewer_screen.ROTINC, 180.0f);
  click(VW_ROTINCP);
  EXPECT_FLOAT_EQ(viewer_screen.ROTINC, 180.0f);
  EXPECT_EQ(field(VW_ROTFIELD), "180.0");
  for (int k = 0; k < 25; ++k) click(VW_TRNINCP);
  EXPECT_FLOAT_EQ(viewer_screen.TRNINC, 2.0f);
  EXPECT_EQ(field(VW_TRNFIELD), "2.00");
  for (int k = 0; k < 25; ++k) click(VW_TRNINCM);
  EXPECT_FLOAT_EQ(viewer_screen.TRNINC, 0.1f);
  for (int k = 0; k < 4; ++k) click(VW_TRNINCP);
  EXPECT_FLOAT_EQ(viewer_screen.TRNINC, 0.5f);
  const float before = VWXFRM.VWZOOM;
  click(VW_ZOOMP);
  EXPECT_NEAR(VWXFRM.VWZOOM / before, 1.05f, 1e-5f);
}

TEST_F(ViewerScreenTest, ColouringPickingModesAndPaneSwap) {
  store.FGNFLG = 0;
  viewer_screen.vpanel(VW_FRAGMENT, COL_STATE) = ST_ON;
  viewer_screen.vpanel(VW_ELEMENT, COL_STATE) = ST_OFF;
  MDLATM.ACOLMD = 2;
  open(1);
  // Without the .fgn the fragment colouring gives way to element colouring.
  EXPECT_EQ(state(VW_FRAGMENT), ST_DIM_OFF);
  EXPECT_EQ(state(VW_ELEMENT), ST_ON);
  EXPECT_EQ(MDLATM.ACOLMD, 1);
  click(VW_BONDTYPE);
  EXPECT_EQ(MDLATM.ACOLMD, 0);
  EXPECT_EQ(MDLBND.BCOLMD, 5);
  click(VW_DIST);
  EXPECT_EQ(viewer_screen.PICKMD, VW_DIST);
  EXPECT_EQ(message().substr(0, 43), "Click on 2 atoms to calculate the distance.");
  viewer_screen.NPICK = 1;
  click(VW_ANGLE);
  EXPECT_EQ(viewer_screen.NPICK, 0);
  // The diagram into the main area: picking is dimmed, the mode dimmed-on.
  click(VW_LOWER);
  EXPECT_EQ(viewer_screen.PANE3D, VW_LOWER);
  EXPECT_EQ(viewer_screen.PANEDG, VW_MAIN);
  EXPECT_EQ(state(VW_ANGLE), ST_DIM_ON);
  EXPECT_EQ(state(VW_DIST), ST_DIM_OFF);
  EXPECT_FLOAT_EQ(DWSTAT.DWCLPW[0], 2730.0f);
  EXPECT_EQ(DWSTAT.DIAWIN[0], 0);
  click(VW_LOWER);
  EXPECT_EQ(viewer_screen.PANE3D, VW_MAIN);
  EXPECT_EQ(state(VW_ANGLE), ST_ON);
}

// Save Coords... of an entry that is not in the database is refused: the
// ERROR box opens, not the Export Coordinates dialog.
TEST_F(ViewerScreenTest, SaveCoordsOfAnEntryNotFoundIsRefused) {
  open(1);
  click(VW_SAVECOORDS);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), "Refcode REFCD1 not found in the database");
  while (dialogs.SCRSTK.count > 0) {
    Event ok{0, 0, EV_KEY, KEY_CHAR, CHR_RETURN};
    screen_event(viewer_screen, ok);
  }
}

// The viewer on the terminal, whose drawing goes to a file in order.
class ViewerOnTerminal : public test::TerminalUi, protected ViewerListCall {
 protected:
  void SetUp() override {
    TerminalUi::SetUp();
    reset_viewer_records();
    MVINIT();
    viewer_screen.reset();
    store.FGNFLG = 0;
    refs[1] = "REFCD1  ";
    rows[1] = 1;
    nref = 1;
    viewer_enter(viewer_screen, call);
    viewer_screen.do_work(e);
  }
  void TearDown() override {
    viewer_screen.reset();
    TerminalUi::TearDown();
  }
  std::string drawn() {
    GLBWRT();
    unit_flush(test::TEK_UNIT);
    std::ifstream in(test::tek_path(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

// Help...: the prompt goes on the message line before the HELP box is drawn,
// so the box stays on top of the screen and nothing is written over its
// Subject field.
TEST_F(ViewerOnTerminal, PromptBeforeTheHelpBox) {
  const std::size_t before = drawn().size();
  click_on_screen(VW_HELP);
  ASSERT_EQ(top_dialog(), DLG_HELP);
  const std::string after = drawn().substr(before);
  const std::size_t prompt = after.rfind("Click on the button of interest for more information.");
  const std::size_t box = after.find("HELP!");
  ASSERT_NE(prompt, std::string::npos);
  ASSERT_NE(box, std::string::npos);
  EXPECT_LT(prompt, box);
  EXPECT_EQ(std::string(used_part(viewer_screen.vpanel.row_text(VW_MESSAGE))),
            "Click on the button of interest for more information.");
  EXPECT_EQ(std::string(used_part(dialogs.MSGLIN[0])), "ASER");
}

// Refresh draws the whole screen again at once: every button, not only the
// one clicked, and the entry's message line.
TEST_F(ViewerOnTerminal, RefreshDrawsTheWholeScreen) {
  const std::size_t before = drawn().size();
  click_on_screen(VW_REFRESH);
  const std::string after = drawn().substr(before);
  for (int id : {VW_HELP, VW_SAVECOORDS, VW_RETURN, VW_MESSAGE}) {
    const std::string text(used_part(viewer_screen.vpanel.row_text(id)));
    EXPECT_NE(after.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(dialogs.SCRSTK.count, 0);
}

}  // namespace
}  // namespace dorva
