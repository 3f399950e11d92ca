// Atom labels: which carbons are labelled, facing, hydrogens, charges and
// repeat counts, group abbreviations, and the mark-up drawing of a string.
#include <cmath>

#include "tests/diagram/diagram_fixture.hpp"

namespace dorva::test {
namespace {

// One atom as it goes straight into the DIA2D tables, without the packed words of DiagramEntry.
// The label text is two characters wide, blank-padded, so a one-letter element needs its trailing
// space.
struct LAtom {
  int x, y;
  std::string lab = "C ";
  int spec = 0, chg = 0, hyd = 0;
};

// Checks labels through the recorder: 'A' ops hold a whole label with its mark-up, 'T' ops the
// drawn characters and 'S' ops their sizes. The first tests go through build, the later ones call
// G2LTXT or G2ITOC directly.
class Labels : public DiagramTest {
 protected:
  // Tables set directly, then the connection lists and the labels.
  void build(const std::vector<LAtom>& atoms, const std::vector<DBond>& bonds) {
    auto& d = DIA2D;
    d.NAT2D = static_cast<int>(atoms.size());
    // The tables count from 1 and the vector from 0, so a bond {1, 2} joins atoms[0] and atoms[1].
    for (int i = 1; i <= d.NAT2D; ++i) {
      const auto& a = atoms[i - 1];
      d.IATX[i] = a.x, d.IATY[i] = a.y, d.LAB[i] = a.lab, d.ISPEC[i] = a.spec;
      d.ICHG[i] = a.chg, d.IHYD[i] = a.hyd;
    }
    d.NBND2D = static_cast<int>(bonds.size());
    for (int b = 1; b <= d.NBND2D; ++b)
      d.IBO[b] = bonds[b - 1].a1, d.JBO[b] = bonds[b - 1].a2, d.IBT[b] = bonds[b - 1].t, d.KCOLB[b] = 1;
    G2LAY.SCL2D = 1;
    G2CONN();
    G2LABS();
  }
  // The label strings drawn, in order.
  static std::vector<DiagramOp> labels() { return ops('A'); }
};

const float W = 35.0f * 0.75f, H = 35.0f;

TEST_F(Labels, ElementLabelCases) {
  struct Case {
    const char* what;
    std::vector<LAtom> atoms;
    std::vector<DBond> bonds;
    std::string text;   // label of atom 1 ("" none)
    // Counted in character widths W, with a small character as one half: "NH<2" is 1 + 1 + 0.5 =
    // 2.5.
    float width;
    float dx;           // start x - atom x
  };
  // Part of each expected start offset, 26.25 / 3 = 8.75. For "HO" the start is -1.5 * 26.25 +
  // 8.75 = -30.625 from the atom, which puts the O, not the H, at the bonded atom.
  const float a = W / 3;
  const Case cases[] = {
      {"NH2+ facing right", {{500, 500, "N ", 0, 1, 2}, {400, 500}}, {{1, 2}}, "NH<2?\"+", 2.5f, -1.25f * W + a},
      {"terminal OH bonded on its right", {{500, 500, "O ", 0, 0, 1}, {600, 500}}, {{1, 2}}, "HO", 2, -1.5f * W + a},
      {"water", {{500, 500, "O ", 0, 0, 2}}, {}, "H<2O", 2.5f, -0.75f * 2.5f * W + a},
      {"CH2 at 120 degrees", {{500, 500, "C ", 0, 0, 2}, {400, 442}, {600, 442}}, {{1, 2}, {1, 3}}, "", 0, 0},
      {"CH2 in a straight line", {{500, 500, "C ", 0, 0, 2}, {400, 500}, {600, 500}}, {{1, 2}, {1, 3}}, "CH<2",
       2.5f, -1.25f * W + a},
      {"carbanion with three bonds",
       {{500, 500, "C ", 0, -1, 0}, {400, 442}, {600, 442}, {500, 600}},
       {{1, 2}, {1, 3}, {1, 4}},
       "C\"-",
       1.5f,
       -0.75f * W + a},
      {"charge -2", {{500, 500, "S ", 0, -2, 0}}, {}, "S\"2\"-", 2, -W + a},
      {"carbon with four bonds",
       {{500, 500}, {400, 500}, {600, 500}, {500, 600}, {500, 400}},
       {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
       "",
       0,
       0},
  };
  for (const auto& c : cases) {
    // Clears the tables and the recorded ops of the previous case; otherwise l[0] would still be
    // that case's label.
    SetUp();
    build(c.atoms, c.bonds);
    const auto l = labels();
    // Atom 1 is labelled first when it is labelled at all.
    const DiagramOp* first = nullptr;
    // A neighbour may have a label of its own, so the first label counts as atom 1's only if it is
    // on that atom's line, y = 500 - 35 / 3, and starts within 60 of its x. The neighbours stand
    // about 100 away.
    if (!l.empty() && std::fabs(l[0].y - (500 - H / 3)) < 0.01f && std::fabs(l[0].x - 500) < 60) first = &l[0];
    if (c.text.empty()) {
      EXPECT_EQ(first, nullptr) << c.what;
      EXPECT_EQ(DIA2D.LABEXT[1], 0) << c.what;
      continue;
    }
    ASSERT_NE(first, nullptr) << c.what;
    EXPECT_EQ(first->text, c.text) << c.what;
    EXPECT_FLOAT_EQ(DIA2D.LABEXT[1], c.width) << c.what;
    EXPECT_NEAR(first->x - 500, c.dx, 1e-3) << c.what;
  }
}

TEST_F(Labels, GroupAbbreviations) {
  struct Case {
    const char* what;
    LAtom group;
    // 400 puts the bond on the group's left and 600 on its right, which decides the facing: the
    // same carboxylate reads COO\"- with 400 and \"-OOC with 600.
    int other_x;        // the bonded atom's x (the group stands at 500)
    std::string text;
    float width;
    float dx;
  };
  const float a = W / 3;
  const Case cases[] = {
      {"phenyl bonded on its right", {500, 500, "C ", 1}, 600, "Ph", 2, -W + a},
      {"phenyl bonded on its left", {500, 500, "C ", 1}, 400, "Ph", 2, -0.5f * W + a},
      {"carboxylate right-facing", {500, 500, "C ", 9, -1}, 400, "COO\"-", 3.5f, -0.5f * W + a},
      {"carboxylate left-facing", {500, 500, "C ", 9, -1}, 600, "\"-OOC", 3.5f, -(3.5f - 0.75f) * W + a},
      {"carboxylic acid left-facing", {500, 500, "C ", 9, 0, 1}, 600, "HOOC", 4, -(4 - 0.75f) * W + a},
      {"cyanide with charge -2", {500, 500, "C ", 13, -2}, 400, "CN", 2, -0.5f * W + a},
      {"perchlorate bonded on its right", {500, 500, "C ", 18}, 600, "ClO<4\"-", 4, -0.5f * W + a},
      {"dimethylammonium", {500, 500, "C ", 23, 1, 2}, 400, "\"+H<2NMe<2", 5.5f, -0.5f * W + a},
      {"hydroxy code 20", {500, 500, "C ", 20}, 600, "HO", 2, -1.5f * W + a},
      {"code 49", {500, 500, "C ", 49}, 400, "", 0, 0},
      {"code 60", {500, 500, "C ", 60}, 400, "", 0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    build({c.group, {c.other_x, 500}}, {{1, 2}});
    const auto l = labels();
    if (c.text.empty()) {
      // The bonded atom may still be labelled, so only a label starting within 50 of the group's x
      // = 500 is refused.
      for (const auto& o : l) EXPECT_GT(std::fabs(o.x - 500), 50) << c.what;
      EXPECT_EQ(DIA2D.LABEXT[1], 0) << c.what;
      continue;
    }
    ASSERT_FALSE(l.empty()) << c.what;
    EXPECT_EQ(l[0].text, c.text) << c.what;
    EXPECT_FLOAT_EQ(DIA2D.LABEXT[1], c.width) << c.what;
    EXPECT_NEAR(l[0].x - 500, c.dx, 1e-3) << c.what;
    EXPECT_NEAR(l[0].y, 500 - H / 3, 1e-3) << c.what;
  }
}

TEST_F(Labels, ResidueLabelWithCharge) {
  // Code 52 takes its text from RESTXT[2]. The blanks fill the slot to RESLEN, and the atom's
  // charge of -2 must follow the last nonblank character.
  DIA2D.RESTXT[2] = "Na\"+" + std::string(RESLEN - 4, ' ');
  build({{500, 500, "C ", 52, -2}}, {});
  const auto l = labels();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].text, "Na\"+\"2\"-");
  // 4 characters, one mark at -1.5, and two appended pairs.
  EXPECT_FLOAT_EQ(DIA2D.LABEXT[1], 4 - 1.5f + 1.0f);
  // The charge belongs to the drawn label only; a blank in fifth place shows that the stored text
  // was not extended.
  EXPECT_EQ(DIA2D.RESTXT[2].substr(0, 5), "Na\"+ ");
}

TEST_F(Labels, SubscriptIsSmallAndLowered) {
  G2LAY.SCL2D = 2;
  // Positions are divided by the scale of 2 and then rounded: H goes to 126.25 / 2, so 63, and the
  // small 2 to 144.625 / 2, so 72, at height 191.25 / 2, so 96.
  G2LTXT(100, 200, "CH<2", 4);
  std::vector<DiagramOp> chars = ops('T'), sizes = ops('S');
  ASSERT_EQ(chars.size(), 3u);
  ASSERT_EQ(sizes.size(), 3u);
  // C at X, H one width on, the small 2 0.7 widths after H and 0.25 H lower.
  EXPECT_FLOAT_EQ(chars[0].x, std::round(100 / 2.0f));
  EXPECT_FLOAT_EQ(chars[1].x, std::round((100 + W) / 2.0f));
  EXPECT_FLOAT_EQ(chars[2].x, std::round((100 + W + 0.7f * W) / 2.0f));
  EXPECT_FLOAT_EQ(chars[2].y, std::round((200 - 0.25f * H) / 2.0f));
  EXPECT_FLOAT_EQ(chars[1].y, 100);
  // Letters as high as the label's character height, the small 2 half as high.
  EXPECT_FLOAT_EQ(sizes[0].x, H / 2);
  EXPECT_FLOAT_EQ(sizes[2].x, 0.5f * H / 2);
}

TEST_F(Labels, BackStepPlacesTheSmallCharacterUnderThePrevious) {
  G2LAY.SCL2D = 1;
  // Six characters of mark-up give three drawn ones. The 2 stands at 0.7 W and the raised minus at
  // 0.4 W, left of where the 2 starts.
  G2LTXT(0, 0, "S<2\"?-", 6);   // "?" right before the small character
  auto chars = ops('T');
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_FLOAT_EQ(chars[1].x, std::round(0.7f * W));
  EXPECT_FLOAT_EQ(chars[2].x, std::round(0.7f * W - 0.3f * W));   // a step back
  EXPECT_FLOAT_EQ(chars[2].y, std::round(0.75f * H));
}

TEST_F(Labels, LongLabelBreaksAfterAComma) {
  // 26 + 1 + 23 makes the 50 characters passed as the length. The break adds four dashes, two
  // ending the first line and two opening the second, so chars[29] is the first character of the
  // second line and chars[31] the first B.
  std::string t = std::string(26, 'A') + "," + std::string(23, 'B');
  G2LAY.SCL2D = 1;
  G2LTXT(0, 500, t, 50);
  std::string s = drawn_text();
  EXPECT_EQ(s, std::string(26, 'A') + ",----" + std::string(23, 'B'));
  auto chars = ops('T');
  // The second line is 1.5 heights lower, starting again at X.
  EXPECT_FLOAT_EQ(chars[29].y, std::round(500 - 1.5f * H));
  EXPECT_FLOAT_EQ(chars[29].x, 0);
  EXPECT_FLOAT_EQ(chars[31].y, std::round(500 - 1.5f * H));
}

TEST_F(Labels, IntegerText) {
  std::string t;
  int n = 0;
  // The text comes back blank-padded to eight characters while n counts the used ones; -1234567
  // fills all eight, sign included.
  G2ITOC(42, t, n);
  EXPECT_EQ(t, "42      ");
  EXPECT_EQ(n, 2);
  G2ITOC(-1234567, t, n);
  EXPECT_EQ(t, "-1234567");
  EXPECT_EQ(n, 8);
}

}  // namespace
}  // namespace dorva::test
