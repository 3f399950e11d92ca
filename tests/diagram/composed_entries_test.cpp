// Composed entries from text descriptions, through the database tool, the
// list and the current-entry reader to the drawn diagram (recorded).
#include <algorithm>

#include "tests/diagram/composed_entry_fixture.hpp"

namespace dorva::test {
namespace {

std::vector<std::string> label_texts() {
  std::vector<std::string> r;
  for (const auto& o : G2REC.ops)
    if (o.kind == 'A') r.push_back(o.text);
  return r;
}
int count(char kind) {
  return static_cast<int>(std::count_if(G2REC.ops.begin(), G2REC.ops.end(), [&](const DiagramOp& o) { return o.kind == kind; }));
}
bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST_F(ComposedEntries, DiagramsAsDrawn) {
  struct Case {
    const char* refcode;
    std::vector<std::string> labels;   // label strings that must be drawn
    int circles;
    int min_draws;
  };
  const Case cases[] = {
      {"BENZEN", {}, 1, 6},
      {"SQUASH", {}, 0, 6 + 32},
      {"CARBXL", {"HOOC", "COO\"-"}, 0, 3},
      {"ACETAT", {"H<3C", "O", "O\"-"}, 0, 3 + 4},
      {"PROPAN", {"CH<3", "CH<2"}, 0, 2},
      {"BRACKT", {"Ni\"2\"-", "NH<4?\"+", "2"}, 0, 4 + 6},
      {"POLYET", {"(CH<2", "CH<2)<4"}, 0, 3},
      {"CHARGD", {"H<3C", "\"+PPh<3"}, 0, 1},
  };
  for (const auto& c : cases) {
    fetch(c.refcode);
    G2REC.reset();
    G2REC.on = true;
    set_diagram_pane(100, 100, 2000, 1600);
    G200(1);
    const auto labels = label_texts();
    std::string all;
    for (const auto& l : labels) all += "[" + l + "]";
    for (const auto& l : c.labels) EXPECT_TRUE(has(labels, l)) << c.refcode << ": " << l << " not in " << all;
    EXPECT_EQ(count('C'), c.circles) << c.refcode;
    EXPECT_GE(count('D'), c.min_draws) << c.refcode;
    // Everything inside the pane.
    for (const auto& o : G2REC.ops)
      if (o.kind == 'D' || o.kind == 'T') {
        EXPECT_GE(o.x, 100) << c.refcode;
        EXPECT_LE(o.x, 2000) << c.refcode;
        EXPECT_GE(o.y, 100) << c.refcode;
        EXPECT_LE(o.y, 1600) << c.refcode;
      }
  }
}

TEST_F(ComposedEntries, SameEntryIsReadOnce) {
  fetch("BENZEN");
  G2REC.on = true;
  set_diagram_pane(100, 100, 2000, 1600);
  G200(1);
  const int conns = entry.ENTSTA.conns;
  const int x1 = DIA2D.IATX[1];
  G200(1);
  EXPECT_EQ(entry.ENTSTA.conns, conns);
  // The layout shifts the kept positions again to the same place.
  EXPECT_EQ(DIA2D.IATX[1], x1);
}

}  // namespace
}  // namespace dorva::test
