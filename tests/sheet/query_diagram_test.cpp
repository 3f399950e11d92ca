// The query-fragment diagram without a display (terminal text metrics: a
// character is 0.66 size wide with 0.2 size between, the height is the size).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "panels/panel.hpp"
#include "sheet/query_diagram.hpp"
#include "tables/query.hpp"
#include "tests/support/support.hpp"
#include "db/elements.hpp"

namespace dorva {
namespace {

struct Atom {
  int number;
  const char* symbol;
  int x, y;
  int test = 1;
};
struct Bond {
  int a, b, type;
  int test = 1;
};

void load_query(const std::vector<Atom>& atoms, const std::vector<Bond>& bonds) {
  query = QueryTables{};
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    auto& r = query.QATOMS[i];
    r[0] = atoms[i].number;
    r[6] = atoms[i].x;
    r[7] = atoms[i].y;
    r[8] = atoms[i].test;
    query.QATSYM[i] = std::string(atoms[i].symbol) + std::string(2 - std::string(atoms[i].symbol).size(), ' ');
  }
  for (std::size_t j = 0; j < bonds.size(); ++j)
    query.QBONDS[j] = {bonds[j].a, bonds[j].b, bonds[j].type, 0, bonds[j].test};
  query.NQATOM = int(atoms.size());
  query.NQBOND = int(bonds.size());
}

// A diagram panel over the box (left, top, right, bottom).
Panel diagram_panel(int left = 0, int top = 3000, int right = 3000, int bottom = 0) {
  Panel p(DGRROW, DGRTXT, DGRLBL);
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, left, top, right, bottom, 0, 0, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 1, left, top, right, bottom, 1, 0, 0});
  return p;
}

std::vector<int> rows_of_type(const Panel& p, int type) {
  std::vector<int> r;
  for (int i = 3; i <= p.used_rows(); ++i)
    if (p(i, COL_TYPE) == type) r.push_back(i);
  return r;
}

std::vector<std::string> texts_of(const Panel& p) {
  std::vector<std::string> t;
  for (int i : rows_of_type(p, PRM_TEXT)) t.emplace_back(p.row_text(i));
  return t;
}

class QueryDiagram : public ::testing::Test {
 protected:
  void SetUp() override {
    SPELEM.reset();
    query = QueryTables{};
  }
  void TearDown() override { query = QueryTables{}; }
};

TEST_F(QueryDiagram, GroupAbbreviationsByNumberElseQuestionMarks) {
  struct Case { int n; const char* label; } cases[] = {
      {1, "Ph    "}, {5, "Bu    "}, {18, "ClO4O-"}, {26, "pTos  "}, {0, "??    "}, {27, "??    "}};
  for (const Case& c : cases) {
    std::string label;
    DGRLAB(label, c.n);
    EXPECT_EQ(label, c.label) << c.n;
  }
}

TEST_F(QueryDiagram, AtomRowFoundByNumberAndTest) {
  load_query({{1, "C", 10, 10, 1}, {2, "C", 20, 10, 1}, {1, "O", 30, 10, 3}}, {});
  EXPECT_EQ(BNDFND(2, 1), 2);
  EXPECT_EQ(BNDFND(1, 3), 3);
  EXPECT_EQ(BNDFND(2, 3), 0);
  EXPECT_EQ(BNDFND(9, 1), 0);
}

TEST_F(QueryDiagram, BondsByType) {
  struct Case { int type, lines, width; } cases[] = {
      {1, 1, 1}, {2, 2, 1}, {3, 3, 8}, {4, 4, 8}, {5, 2, 1}, {6, 9, 1}, {7, 2, 1},
      {9, 1, 1}, {99, 1, 1}, {8, 0, 0}};
  for (const Case& c : cases) {
    Panel p = diagram_panel();
    int row = 2;
    EXPECT_TRUE(DGRSEG(p, row, 100, 200, 900, 800, c.type, 40, 30, 3));
    ASSERT_EQ(row - 2, c.lines) << c.type;
    for (int r = 3; r <= row; ++r) {
      EXPECT_EQ(p(r, COL_TYPE), PRM_LINE);
      EXPECT_EQ(p(r, COL_COLOUR), 3);
      EXPECT_EQ(p(r, COL_SIZE), c.width) << c.type;
    }
  }
  // The dash codes of the second line, and the zigzag's last point.
  Panel p = diagram_panel();
  int row = 2;
  DGRSEG(p, row, 100, 200, 900, 800, 5, 40, 30, 1);
  EXPECT_EQ(p(3, COL_COUNT), 0);
  EXPECT_EQ(p(4, COL_COUNT), 7);
  row = 2;
  DGRSEG(p, row, 100, 200, 900, 800, 6, 40, 30, 1);
  // theta = atan(600/800); the bond stops trunc(cos * 40) = 32, trunc(sin * 40) = 24 short.
  EXPECT_EQ(p(3, COL_X1), 132);
  EXPECT_EQ(p(3, COL_Y1), 224);
  EXPECT_EQ(p(11, COL_X2), 868);
  EXPECT_EQ(p(11, COL_Y2), 776);
}

TEST_F(QueryDiagram, VerticalBondShortenedByTheSineTermOnly) {
  Panel p = diagram_panel();
  int row = 2;
  DGRSEG(p, row, 500, 100, 500, 900, 1, 50, 20, 1);
  const int b = int(std::sin(90.0f * 0.01745f) * 50.0f);   // 49: sin is just below 1
  EXPECT_EQ(b, 49);
  EXPECT_EQ(p(3, COL_X1), 500);
  EXPECT_EQ(p(3, COL_X2), 500);
  EXPECT_EQ(p(3, COL_Y1), 100 + b);
  EXPECT_EQ(p(3, COL_Y2), 900 - b);
}

TEST_F(QueryDiagram, BracketPairWithItsNumber) {
  Panel p = diagram_panel();
  int row = 2, text = 0;
  EXPECT_TRUE(DGRBOX(p, row, text, 100, 500, 260, 300, 3, 4, 40));
  ASSERT_EQ(row, 9);
  EXPECT_EQ(p(3, COL_X1), 120);   // d = 160 / 8
  EXPECT_EQ(p(9, COL_TYPE), PRM_TEXT);
  EXPECT_EQ(p.row_text(9), "4");
  EXPECT_EQ(p(9, COL_X1), 260);
  EXPECT_EQ(p(9, COL_Y1), 300);
}

TEST_F(QueryDiagram, LabelsAbbreviationsColoursAndUnplacedAtoms) {
  load_query({{1, "C", 100, 100},
              {2, "O", 300, 100},
              {3, "C", 200, 5120},      // "Bu" at y = 120
              {4, "C", 400, 27100},     // no abbreviation 27
              {5, "N", 0, 0},           // unplaced
              {6, "Cl", 500, 300}},
             {{1, 2, 1}, {2, 5, 1}});
  Panel p = diagram_panel();
  DGRDRW(p, 1, 0, 0, 0, 1);
  EXPECT_EQ(texts_of(p), (std::vector<std::string>{"C", "O", "Bu", "??", "Cl"}));
  std::vector<int> t = rows_of_type(p, PRM_TEXT);
  EXPECT_EQ(p(t[0], COL_COLOUR), 3);   // C
  EXPECT_EQ(p(t[1], COL_COLOUR), 2);   // O
  EXPECT_EQ(p(t[2], COL_COLOUR), 13);  // abbreviation
  EXPECT_EQ(p(t[4], COL_COLOUR), 6);   // any other element
  EXPECT_EQ(p(t[0], COL_X2), 3);
  EXPECT_EQ(p(t[0], COL_Y2), 3);
  // "Bu" sits at y = 120, 20 query units above the first atom's 100.
  EXPECT_GT(p(t[2], COL_Y1), p(t[0], COL_Y1));
  // Only the bond between placed atoms is drawn.
  EXPECT_EQ(rows_of_type(p, PRM_LINE).size(), 1u);
  // Colour coding off: every label in colour 1.
  DGRDRW(p, 1, 0, 0, 0, 0);
  for (int r : rows_of_type(p, PRM_TEXT)) EXPECT_EQ(p(r, COL_COLOUR), 1);
  // Numbering on: a number beside each label, right-aligned above it.
  DGRDRW(p, 1, 0, 1, 0, 1);
  EXPECT_EQ(texts_of(p), (std::vector<std::string>{"C", "1", "O", "2", "Bu", "3", "??", "4",
                                                   "Cl", "6"}));
  t = rows_of_type(p, PRM_TEXT);
  EXPECT_EQ(p(t[1], COL_X2), 2);
  EXPECT_EQ(p(t[1], COL_SIZE), p(t[0], COL_SIZE) * 8 / 10);
}

TEST_F(QueryDiagram, LongAbbreviationCutToFiveCharacters) {
  load_query({{1, "O", 100, 18100}, {2, "C", 300, 100}}, {});
  Panel p = diagram_panel();
  DGRDRW(p, 1, 0, 0, 0, 1);
  EXPECT_EQ(texts_of(p)[0], "ClO4O");
}

TEST_F(QueryDiagram, BracketGroupsAndTheirBonds) {
  load_query({{1, "C", 100, 100},
              {2, "C", 1300, 100},     // group 1
              {3, "C", 1300, 100},     // group 1, same place
              {4, "C", -2500, 200},    // group -2
              {5, "C", -2600, 200}},   // group -2
             {{1, 2, 1}, {2, 3, 1}, {4, 5, 1}});
  Panel p = diagram_panel();
  DGRDRW(p, 1, 0, 0, 0, 1);
  // Only the standalone atom has a label; one bond into the group is drawn,
  // the bonds inside the groups are not; two bracket pairs of 6 lines each.
  std::vector<std::string> t = texts_of(p);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], "C");
  EXPECT_EQ(t[1], "3");   // group 1: two atoms at the first one's place, + 1
  EXPECT_EQ(t[2], "2");   // group -2: one atom there, + 1
  EXPECT_EQ(rows_of_type(p, PRM_LINE).size(), 1u + 12u);
  for (int r : rows_of_type(p, PRM_LINE))
    if (r > 3) EXPECT_EQ(p(r, COL_COLOUR), 3);
}

TEST_F(QueryDiagram, HighlightJoinsTheDefineAtoms) {
  load_query({{1, "C", 100, 100}, {2, "C", 300, 200}, {3, "C", 500, 100}, {4, "C", 700, 200}},
             {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
  query.QDEFS[0] = {1, 2, 3, 0, 0};         // a distance
  query.QDEFS[1] = {1, 1, 2, 3, 0};         // an angle
  query.QDEFS[2] = {1, 1, 2, 3, 4};         // a torsion
  struct Case { int def, segments; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  for (const Case& c : cases) {
    Panel p = diagram_panel();
    DGRDRW(p, 1, c.def, 0, 1, 1);
    int hil = 0;
    for (int r : rows_of_type(p, PRM_LINE)) hil += p(r, COL_COLOUR) == DGRHIL;
    EXPECT_EQ(hil, c.segments) << c.def;
    DGRDRW(p, 1, c.def, 0, 0, 1);   // switch off: none
    for (int r : rows_of_type(p, PRM_LINE)) EXPECT_NE(p(r, COL_COLOUR), DGRHIL);
  }
}

TEST_F(QueryDiagram, EmptyAndDegenerateDiagramsDrawAtScaleOne) {
  // No query file: only the end of the table.
  Panel p = diagram_panel();
  DGRDRW(p, 1, 0, 1, 1, 1);
  EXPECT_EQ(p(3, COL_TYPE), PRM_END);
  // No placed atom: nothing drawn, no division by a zero span.
  load_query({{1, "C", 0, 0}, {2, "C", 0, 0}}, {{1, 2, 1}});
  DGRDRW(p, 1, 0, 1, 1, 1);
  EXPECT_EQ(p(3, COL_TYPE), PRM_END);
  // All atoms on one line in a box too low for text (size 0): the x scale
  // alone fits the drawing; every point stays inside the box.
  load_query({{1, "C", 100, 50}, {2, "C", 300, 50}, {3, "C", 500, 50}}, {{1, 2, 1}, {2, 3, 2}});
  Panel flat = diagram_panel(0, 1020, 3000, 1000);
  DGRDRW(flat, 1, 0, 0, 0, 1);
  ASSERT_EQ(rows_of_type(flat, PRM_TEXT).size(), 3u);
  for (int r : rows_of_type(flat, PRM_TEXT)) {
    EXPECT_GE(flat(r, COL_X1), 0);
    EXPECT_LE(flat(r, COL_X1), 3000);
    EXPECT_EQ(flat(r, COL_Y1), 1010);
  }
  // One atom alone: drawn at the centre at scale 1.
  load_query({{1, "S", 400, 400}}, {});
  Panel one = diagram_panel(0, 0, 0, 0);
  DGRDRW(one, 1, 0, 0, 0, 1);
  ASSERT_EQ(rows_of_type(one, PRM_TEXT).size(), 1u);
  EXPECT_EQ(one(3, COL_X1), 0);
  EXPECT_EQ(one(3, COL_Y1), 0);
}

TEST_F(QueryDiagram, PanelRowsNeverExceededExcessDroppedWithAWarning) {
  std::vector<Atom> atoms;
  std::vector<Bond> bonds;
  for (int i = 1; i <= 300; ++i) atoms.push_back({i, "C", 3 * i, (i % 2) ? 100 : 400});
  for (int i = 1; i < 300; ++i) bonds.push_back({i, i + 1, 4});   // 4 rows each
  load_query(atoms, bonds);
  Panel p = diagram_panel();
  std::vector<std::string> out =
      test_support::capture_unit(6, [&] { DGRDRW(p, 1, 0, 1, 0, 1); });
  EXPECT_LT(p.used_rows(), p.rows());
  EXPECT_EQ(p(p.rows(), COL_TYPE), PRM_END);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find(DGRFULL_MSG), std::string::npos);
}

TEST_F(QueryDiagram, AtomNumbersThatNameNoAtomSkippedWithAMessage) {
  load_query({{1, "C", 100, 100}, {2, "C", 300, 200}, {3, "N", 500, 100, 2}},
             {{1, 2, 1}, {2, 14, 2}, {2, 3, 1}});
  query.QDEFS[0] = {1, 1, 2, 9, 0};
  Panel p = diagram_panel();
  std::vector<std::string> out =
      test_support::capture_unit(6, [&] { DGRDRW(p, 1, 1, 0, 1, 1); });
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("no atom 14 3 9 in test 1"), std::string::npos) << out[0];
  int hil = 0, plain = 0;
  for (int r : rows_of_type(p, PRM_LINE)) (p(r, COL_COLOUR) == DGRHIL ? hil : plain)++;
  EXPECT_EQ(plain, 1);   // 1-2 only
  EXPECT_EQ(hil, 1);     // 1-2 of the DEFINE row; 2-9 skipped
}

}  // namespace
}  // namespace dorva
