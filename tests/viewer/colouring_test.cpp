// Colouring of atoms and bonds in each mode, the colour key, the drawing
// order and the start-up values and toggles of the viewer.
#include <gtest/gtest.h>

#include "viewer_fixture.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "viewer/drawing_layer.hpp"

namespace dorva {
namespace {

using test::Crystal;
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }

std::string key(int col) {
  const std::string& t = MVLEG.LEGTXT[ix(col)];
  return t.substr(0, static_cast<std::size_t>(MVLEG.LEGLEN[ix(col)]));
}

class Colouring : public ::testing::Test {
 protected:
  void SetUp() override {
    gl_reset_state();
    GLSTAT.X = 1;              // a 16-colour device
    gl_choose_device();
    test::fresh_viewer();
  }
  void TearDown() override { gl_reset_state(); }
};

TEST_F(Colouring, StartUpValues) {
  EXPECT_EQ(MDLATM.ACOLMD, 1);
  EXPECT_EQ(MDLBND.BCOLMD, 1);
  EXPECT_EQ(MDLATM.LEGSW, 1);
  EXPECT_EQ(MDLATM.HYDSW, 1);
  EXPECT_EQ(MDLATM.QATSW, 1);
  EXPECT_EQ(MDLATM.LABSTA, 2);
  EXPECT_EQ(VWRSW.CELLSW, 0);
  EXPECT_EQ(VWRSW.OBJSW, 1);
  EXPECT_EQ(OBJDEF.KINDCL, (std::array<int, NOBJKD>{3, 3, 3, 6, 5, 7, 4, 2, 2, 2}));
  ASSERT_EQ(SPELEM.NSPEL, 5);
  EXPECT_EQ(element_colour(MVELEM("H ", 2)), 1);
  EXPECT_EQ(element_colour(MVELEM("C ", 2)), 3);
  EXPECT_EQ(element_colour(MVELEM("O ", 2)), 2);
  EXPECT_EQ(element_colour(MVELEM("N ", 2)), 5);
  EXPECT_EQ(element_colour(MVELEM("S ", 2)), 7);
  EXPECT_EQ(element_colour(MVELEM("CL", 2)), 6);
  gl_reset_state();
  GLSTAT.T40 = 1;              // a monochrome terminal: no key
  gl_choose_device();
  MVINIT();
  EXPECT_EQ(MDLATM.LEGSW, 0);
}

TEST_F(Colouring, ByElementKeyListsEachOnce) {
  Crystal c;
  for (const char* e : {"C", "C", "O", "N", "C", "Cl", "Br", "H"}) c.atoms.push_back({e, "1", 0.1, 0.2, 0.3});
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(MDLATM.ATCOL[0], 3);
  EXPECT_EQ(MDLATM.ATCOL[2], 2);
  EXPECT_EQ(MDLATM.ATCOL[5], 6);
  EXPECT_EQ(key(3), "C");
  EXPECT_EQ(key(6), "Cl,Br");
  EXPECT_EQ(key(1), "H");
  EXPECT_EQ(MVLEG.LEGMAX, 5);
  // A colour shared by many elements stops growing at 40 characters.
  test::fresh_viewer();
  c.atoms.clear();
  for (const char* e : {"Ag", "Al", "Au", "Ba", "Be", "Bi", "Ca", "Cd", "Ce", "Co", "Cr", "Cu", "Fe", "Ga", "Ge"})
    c.atoms.push_back({e, "1", 0.1, 0.2, 0.3});
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(key(6), "Ag,Al,Au,Ba,Be,Bi,Ca,Cd,Ce,Co,Cr,Cu,Fe");   // 38 characters: no room for ",Ga"
}

TEST_F(Colouring, ByResidueAndOperatorAndFragment) {
  Crystal c;
  for (int r = 0; r < 9; ++r) c.atoms.push_back({"C", std::to_string(r), 0.05 + 0.1 * r, 0.2, 0.3});
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  ASSERT_EQ(PCKATM.NRSOWN, 9);
  gl_reset_state();
  GLSTAT.T41 = 1;              // highest colour index 7
  gl_choose_device();
  MDLATM.ACOLMD = 3;
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(MDLATM.ATCOL[5], 6);
  EXPECT_EQ(MDLATM.ATCOL[6], 7);
  EXPECT_EQ(MDLATM.ATCOL[8], 7);
  EXPECT_EQ(key(7), "7,8,9");
  EXPECT_EQ(MDLATM.ADCOL[0], 3);
  // An atom without a residue (number 0) is listed once and does not
  // clear the key: residue 2's name stays single.
  MDLATM.ATRES[0] = 0;
  MDLATM.ATRES[2] = 2;
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(key(1), "0");
  EXPECT_EQ(key(2), "2");
  MDLATM.ACOLMD = 4;
  MDLATM.ATCODE[3] = 2565004;
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(MDLATM.ATCOL[3], 2);
  EXPECT_EQ(MDLATM.ATCOL[0], 1);
  EXPECT_EQ(key(2), "2");
  EXPECT_EQ(key(1), "1");
  MDLATM.ACOLMD = 2;
  HILFLG.HIL3D[4] = 2;
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(MDLATM.ATCOL[4], 2);
  EXPECT_EQ(MDLATM.ATCOL[3], 1);
  testing::internal::CaptureStdout();
  MDLATM.ACOLMD = 9;
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Invalid ACOLMD in module SETCOL"), std::string::npos);
  EXPECT_EQ(MDLATM.ATCOL[4], 2);   // colours kept
}

TEST_F(Colouring, ByBondType) {
  Crystal c;
  for (int i = 0; i < 5; ++i) c.atoms.push_back({"C", std::to_string(i + 1), 0.1 + 0.1 * i, 0.2, 0.3});
  c.bonds = {{1, 2}, {2, 3}, {3, 4}, {4, 5}};
  c.match = {1000, 2000, 3000, 4000, 5000};
  c.atoms2d = {0, 0, 0, 0, 0};
  c.bonds2d = {51001002, 55002003, 50003004};   // single, aromatic, type 0; 4-5 not listed
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  MDLBND.BCOLMD = 5;
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(MDLBND.BNDCOL[0], 1);
  EXPECT_EQ(MDLBND.BNDCOL[1], 5);
  EXPECT_EQ(MDLBND.BNDCOL[2], 15);
  EXPECT_EQ(MDLBND.BNDCOL[3], 15);              // not found: type 0
  EXPECT_EQ(MDLBND.BDCOL[0], 5);
  EXPECT_EQ(key(1), "Single");
  EXPECT_EQ(key(5), "Aromatic");
  EXPECT_EQ(key(15), "?");                      // not hidden by carbon's mark (element 1)
  gl_reset_state();
  GLSTAT.T41 = 1;              // 8 colours: type 0 takes 4
  gl_choose_device();
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(MDLBND.BNDCOL[2], 4);
  MDLBND.BCOLMD = 0;
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(key(1), "Mono");
}

TEST_F(Colouring, ByFragmentBonds) {
  Crystal c;
  for (int i = 0; i < 4; ++i) c.atoms.push_back({"C", std::to_string(i + 1), 0.1 + 0.1 * i, 0.2, 0.3});
  c.bonds = {{1, 2}, {2, 3}, {3, 4}};
  c.match = {1000, 2000, 3000, 4000};
  c.atoms2d = {0, 0, 0, 0};
  c.bonds2d = {51001002, 51002003, 51003004};
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  HILFLG.HIL3D[0] = HILFLG.HIL3D[1] = HILFLG.HIL3D[2] = 2;
  HILFLG.HILPR[0] = 2;
  HILFLG.HILPR[1] = 1;
  HILFLG.NHILPR = 2;
  HILFLG.HILPCL[0] = 2;
  MDLATM.ACOLMD = 2;
  MDLBND.BCOLMD = 2;
  SETCOL(entry, model3d, HILFLG, MVLEG);
  EXPECT_EQ(MDLBND.BNDCOL[0], 2);
  EXPECT_EQ(MDLBND.BNDCOL[1], 1);               // both ends highlighted, not a highlighted pair
  EXPECT_EQ(MDLBND.BDCOL[0], 2);
  // Atom 3 is coloured (2) and all its bonds are plain: they show its colour.
  EXPECT_EQ(MDLBND.BDCOL[1], 1);
  EXPECT_EQ(MDLBND.BDCOL[2], 1);
  EXPECT_EQ(key(2).substr(0, 1), "T");
}

TEST_F(Colouring, KeyMarksAndDrawingOrder) {
  LEGELM(0, 0, "", 0);
  LEGELM(5, 3, "Ab", 2);
  LEGELM(5, 3, "Ab", 2);
  LEGELM(7, 3, "C d", 3);
  LEGELM(125, 3, "X", 1);
  EXPECT_EQ(used_part(MVLEG.LEGTXT[2]), "Ab,Cd");
  LEGELM(-1, 0, "", 0);
  LEGELM(5, 3, "Ab", 2);
  EXPECT_EQ(used_part(MVLEG.LEGTXT[2]), "Ab,Cd,Ab");
  const std::array<int, 6> v{3, 1, 3, 7, 1, 3};
  std::array<int, 6> o{};
  ORDCOL(1000, 6, v, o, -1);
  EXPECT_EQ(o, (std::array<int, 6>{4, 1, 3, 6, 2, 5}));
  ORDCOL(1000, 6, v, o, 1);
  EXPECT_EQ(o, (std::array<int, 6>{2, 5, 1, 3, 6, 4}));
}

// Values of a few colours are counted into place, values of a wide range
// sorted: the order is the same either way, equal values by item number.
TEST(ORDCOL, EqualValuesByItemNumberOverNarrowAndWideRanges) {
  struct Case {
    std::array<int, 7> values;
    int increm;
    std::array<int, 7> order;
  };
  const Case cases[] = {
      {{-2, 5, -2, 0, 5, 5, 0}, -1, {2, 5, 6, 4, 7, 1, 3}},
      {{-2, 5, -2, 0, 5, 5, 0}, 1, {1, 3, 4, 7, 2, 5, 6}},
      {{90000, -5, 90000, 0, -5, 7, 0}, -1, {1, 3, 6, 4, 7, 2, 5}},
      {{90000, -5, 90000, 0, -5, 7, 0}, 1, {2, 5, 4, 7, 6, 1, 3}},
  };
  for (const Case& c : cases) {
    std::array<int, 7> o{};
    ORDCOL(1000, 7, c.values, o, c.increm);
    EXPECT_EQ(o, c.order) << c.values[0] << " " << c.increm;
  }
}

TEST_F(Colouring, LabelsAndToggles) {
  Crystal c;
  c.atoms = {{"C", "1", 0.1, 0.1, 0.1}, {"H", "1", 0.2, 0.1, 0.1}};
  c.bonds = {{1, 2}};
  test::install(c);
  GET3DM(entry, ENTCCH, model3d, VWXFRM);
  MVSALL();
  EXPECT_EQ(MDLATM.LABSTA, 1);
  EXPECT_EQ(MDLATM.LABSW, 1);
  EXPECT_EQ(MDLATM.ATLFLG[1], 1);
  MDLATM.ATLFLG[1] = 0;
  MVSALL();                                     // already all: nothing
  EXPECT_EQ(MDLATM.ATLFLG[1], 0);
  MVSNON();
  EXPECT_EQ(MDLATM.LABSTA, 2);
  EXPECT_EQ(MDLATM.ATLFLG[0], 0);
  MVTGAT();
  EXPECT_EQ(MDLATM.HYDSW, 0);
  EXPECT_FALSE(BNDVIS(1));
  MVTGLG();
  EXPECT_EQ(MDLATM.LEGSW, 0);
  MVTGCL();
  EXPECT_EQ(VWRSW.CELLSW, 1);
}

// The key's layout measured with the terminal's text metrics: every text
// drawn lies inside the 3D window and apart from the others; a window too
// short for the key leaves out whole entries (the last ones), one too narrow
// cuts a text by whole characters.
TEST(ColourKeyLayout, InsideTheWindowLeavingOutWholeEntries) {
  gl_reset_state();
  test::fresh_viewer();
  for (int k = 1; k <= NKEYCL; ++k) {
    const std::string name = "Name" + std::to_string(k);
    LEGELM(k, k, name, int(name.size()));
  }
  MVLEG.LEGMAX = 0;
  for (int k = 1; k <= NKEYCL; ++k) {
    MVLEG.LEGLEN[ix(k)] = LENSTR(MVLEG.LEGTXT[ix(k)]);
    MVLEG.LEGMAX = std::max(MVLEG.LEGMAX, MVLEG.LEGLEN[ix(k)]);
  }
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    bool all_entries, whole_texts;
  };
  const Case cases[] = {
      {"main area", 0, 960, 2730, 2937, true, true},
      {"small area", 2730, 1943, 4095, 2937, true, true},
      {"short window", 0, 0, 2000, 400, false, true},
      {"narrow window", 0, 0, 200, 2000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VP3D(c.x1, c.y1, c.x2, c.y2);
    const KeyLayout k = key_layout();
    ASSERT_FALSE(k.lines.empty());
    EXPECT_EQ(int(k.lines.size()) + k.left_out, NKEYCL);
    EXPECT_EQ(k.left_out == 0, c.all_entries);
    EXPECT_GE(k.size, int(KEYMINCHH));
    EXPECT_LE(k.size, int(KEYCHH));
    bool whole = true;
    float last_y = 1e9f;
    for (std::size_t i = 0; i < k.lines.size(); ++i) {
      const KeyLine& l = k.lines[i];
      EXPECT_EQ(l.colour, int(i) + 1);   // the entries left out are the last
      const std::string full = key(l.colour);
      EXPECT_EQ(full.substr(0, l.text.size()), l.text);
      whole = whole && l.text == full;
      EXPECT_GE(l.line_x2, float(c.x1));
      EXPECT_LE(l.x + float(TXTWID(l.text, int(l.text.size()), k.size)), float(c.x2));
      EXPECT_GE(l.y, float(c.y1));
      EXPECT_LE(l.y + float(k.size), float(c.y2));
      EXPECT_GE(last_y - l.y, float(k.size));
      last_y = l.y;
    }
    EXPECT_EQ(whole, c.whole_texts);
    EXPECT_GE(k.frame_bottom, float(c.y1));
  }
}

}  // namespace
}  // namespace dorva
