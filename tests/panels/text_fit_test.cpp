// Text measurement, placement, fitting, preview and wrapping, with the
// terminal metrics (no window): a text of n characters at size s is
// n * 0.66 s + (n - 1) * 0.2 s units wide (truncated) and s high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "panels/panels.hpp"

namespace dorva {
namespace {

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { GLSTAT.X = 0; }
};

TEST_F(TextTest, WidthAndHeightOnATerminal) {
  EXPECT_EQ(TXTWID("ABC", 3, 100), 238);   // 198 + 40
  EXPECT_EQ(TXTWID("ABC", 3, 56), 133);    // 110.88 + 22.4
  EXPECT_EQ(TXTWID("W", 1, 100), 66);
  EXPECT_EQ(TXTWID("ABC", 0, 100), 0);
  EXPECT_EQ(TXTWID("ABC", -4, 100), 0);
  // A count beyond the text measures the text only.
  EXPECT_EQ(TXTWID("AB", 9, 100), TXTWID("AB", 2, 100));
  EXPECT_EQ(TXTHGT(56), 56);
  EXPECT_EQ(TXTHGT(0), 0);
  EXPECT_EQ(TXTHGT(-3), 0);
}

TEST_F(TextTest, FitLowersTheCountUntilTheTextFits) {
  struct Case { int n, width, want; };
  const Case cases[] = {
      {5, 10000, 5},   // fits already
      {5, 238, 3},     // exactly three characters
      {5, 237, 2},
      {5, 0, 0},       // nothing fits
      {-2, 500, 0},    // a negative count is raised to 0
  };
  for (const Case& c : cases) {
    int n = c.n;
    EXPECT_EQ(FITTXT("ABCDE", n, 100, c.width), c.want) << c.n << " " << c.width;
    EXPECT_EQ(n, c.want);
  }
}

// One panel row per type, box (100, 500)-(500, 300), text "ABC" at size 100:
// H = 100, W = 238, WW = 66.
TEST_F(TextTest, PlacementByTypeAndAnchorCodes) {
  struct Case { int type, x1, y1, x2, y2, count; int want_x, want_y, want_w; };
  const Case cases[] = {
      {PRM_BUTTON, 100, 500, 500, 300, 3, 181, 350, 238},
      {PRM_RADIO, 100, 500, 500, 300, 3, 333, 350, 238},
      {PRM_CHECK, 100, 500, 500, 300, 3, 333, 350, 238},
      {PRM_FIELD, 100, 500, 500, 300, 3, 133, 350, 238},
      {PRM_SWATCH, 100, 500, 500, 300, 3, 262, 350, 238},
      {PRM_LISTROW, 100, 500, 500, 300, 3, 338, 350, 238},
      {PRM_GROUPFRAME, 100, 500, 500, 300, 3, 166, 450, 238},
      {PRM_MLFIELD, 100, 500, 500, 300, 3, 133, 390, 238},
      // Texts: anchor (1000, 1000), horizontal code column 9, vertical column 10.
      {PRM_TEXT, 1000, 1000, 1, 0, 3, 1000, 1000, 238},
      {PRM_TEXT, 1000, 1000, 2, 0, 3, 762, 1000, 238},
      {PRM_TEXT, 1000, 1000, 3, 0, 3, 881, 1000, 238},   // centred, baseline on y1
      {PRM_TEXT, 1000, 1000, 2, 3, 3, 762, 950, 238},    // ends at anchor, centred on it
      {PRM_TEXT, 1000, 1000, 0, 1, 3, 1000, 900, 238},   // hangs below the anchor
      {PRM_TEXT, 1000, 1000, 9, 9, 3, 1000, 1000, 238},  // other codes act as 1 / baseline
      // Numbered character 10 is "A": one character wide.
      {PRM_NUMCHAR, 1000, 1000, 3, 0, 10, 967, 1000, 66},
      // A type without a placement rule leaves X and Y alone.
      {PRM_BOX, 100, 500, 500, 300, 3, -7, -7, 238},
  };
  for (const Case& c : cases) {
    Panel p(3, 1, 80);
    p.set_text(1, "ABC");
    p.set_row(3, {c.type, 0, 0, 0, 0, 0, c.x1, c.y1, c.x2, c.y2, 100, c.count, 1});
    int x = -7, y = -7, h = -1, w = -1;
    TXTPOS(p, 3, x, y, h, w);
    EXPECT_EQ(x, c.want_x) << "type " << c.type << " codes " << c.x2 << "," << c.y2;
    EXPECT_EQ(y, c.want_y) << "type " << c.type << " codes " << c.x2 << "," << c.y2;
    EXPECT_EQ(h, 100);
    EXPECT_EQ(w, c.want_w) << "type " << c.type;
  }
}

TEST_F(TextTest, RowTextOutsideTheTextTableIsEmpty) {
  Panel p(4, 2, 8);
  p.set_text(1, "ABCDEFGHIJ");  // cut to the text length 8
  p.set_text(2, "XY");
  EXPECT_EQ(p.text(1), "ABCDEFGH");
  EXPECT_EQ(p.text(2), "XY      ");
  struct Case { int count, index; std::string_view want; };
  const Case cases[] = {
      {3, 1, "ABC"}, {8, 2, "XY      "}, {20, 1, "ABCDEFGH"},  // count cut to the length
      {3, 0, ""},    {3, 3, ""},         {3, -1, ""},          // no such text
      {0, 1, ""},    {-5, 1, ""},
  };
  for (const Case& c : cases) {
    p.set_row(3, {PRM_TEXT, 0, 0, 0, 0, 0, 10, 10, 0, 0, 56, c.count, c.index});
    EXPECT_EQ(p.row_text(3), c.want) << c.count << " " << c.index;
    int x = 0, y = 0, h = 0, w = -1;
    TXTPOS(p, 3, x, y, h, w);
    EXPECT_EQ(w, TXTWID(c.want, static_cast<int>(c.want.size()), 56));
  }
}

TEST_F(TextTest, PreviewTurnsTextsIntoBaselinesAndHidesOtherTexts) {
  Panel p(5, 2, 80);
  p.set_text(1, "ABC");
  p.set_row(3, {PRM_TEXT, 1, 7, 0, 0, 4, 1000, 1000, 3, 0, 100, 3, 1});
  p.set_row(4, {PRM_BUTTON, 0, 4, 0, 0, 2, 100, 500, 500, 300, 100, 3, 1});
  p.set_row(5, {PRM_BOX, 0, 0, 0, 0, 2, 100, 500, 500, 300, 2, 3, 0});
  PRVTXT(p, 3);
  PRVTXT(p, 4);
  PRVTXT(p, 5);
  const PanelRow want3{{PRM_LINE, 1, 7, 0, 0, 4, 881, 1000, 881 + 238, 1000, 100, 1, 0}};
  for (int k = 0; k < PNLCOL; ++k) EXPECT_EQ(p.row(3).c[k], want3.c[k]) << "column " << k + 1;
  EXPECT_EQ(p(4, COL_COUNT), 0);
  EXPECT_EQ(p(4, COL_TYPE), PRM_BUTTON);
  EXPECT_EQ(p(5, COL_COUNT), 3);  // no text of its own: unchanged
}

// Wrapping at size 100: the usable width is WIDTH - 152 ("WW"), k characters
// are 86 k - 20 wide. WIDTH 735 leaves 583: seven characters (582) fit below it.
struct WrapCase {
  const char* name;
  std::string_view str;
  int width;
  int maxl;
  int nl_in;
  std::vector<std::string> want;  // lines appended
};

class WrapTest : public TextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, Lines) {
  const WrapCase& c = GetParam();
  std::vector<std::string> lines(static_cast<std::size_t>(c.nl_in), "old");
  int nl = c.nl_in;
  WRPTXT(c.str, lines, c.maxl, nl, 100, c.width);
  ASSERT_EQ(nl, c.nl_in + static_cast<int>(c.want.size()));
  for (std::size_t k = 0; k < c.want.size(); ++k)
    EXPECT_EQ(lines[static_cast<std::size_t>(c.nl_in) + k], c.want[k]) << "line " << k;
  for (int k = 0; k < c.nl_in; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)], "old");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(
        WrapCase{"fits_whole", "HELLO WORLD   ", 2000, 10, 0, {"HELLO WORLD"}},
        WrapCase{"breaks_at_blank", "HELLO WORLD", 735, 10, 0, {"HELLO", "WORLD"}},
        WrapCase{"appends_after_existing", "HELLO WORLD", 735, 10, 2, {"HELLO", "WORLD"}},
        WrapCase{"full_appends_nothing", "HELLO WORLD", 735, 3, 3, {}},
        WrapCase{"stops_at_maxl", "HELLO WORLD AGAIN", 735, 2, 1, {"HELLO"}},
        WrapCase{"long_word_cut_with_hyphen", "ABCDEFGHIJKLMNOPQRST", 735, 10, 0,
                 {"ABCDEF-", "GHIJKL-", "MNOPQR-", "ST"}},
        WrapCase{"breaks_after_punctuation", "ONE,TWO,THREE", 735, 10, 0,
                 {"ONE,", "TWO,", "THREE"}},
        WrapCase{"breaks_before_opening_bracket", "AB(CDEFGH)", 735, 10, 0,
                 {"AB", "(CDEFG-", "H)"}},
        WrapCase{"leading_bracket_still_progresses", "(ABCDEFGHIJ)", 735, 10, 0,
                 {"(ABCDE-", "FGHIJ)"}},
        WrapCase{"zero_width_one_character_a_line", "ABC", 0, 10, 0, {"A", "B", "C"}},
        WrapCase{"negative_width_bounded_by_maxl", "ABCDEFGH", -50, 4, 0, {"A", "B", "C", "D"}},
        WrapCase{"blank_text_one_empty_line", "    ", 735, 10, 0, {""}},
        WrapCase{"blanks_between_lines_skipped", "HELLO     WORLD", 735, 10, 0,
                 {"HELLO", "WORLD"}}),
    [](const ::testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace dorva

#include <random>

namespace dorva {
namespace {

// Whatever the text and width, the wrapper ends, and its lines hold every
// character of the text in order (cut words carry one added "-").
TEST_F(TextTest, WrappingKeepsEveryCharacterAndEnds) {
  std::mt19937 rng(11);
  const std::string alphabet = "abcdefgh     ,.;:!?()[]{}<>=+ABC";
  for (int round = 0; round < 300; ++round) {
    std::string s(rng() % 90, ' ');
    for (char& c : s) c = alphabet[rng() % alphabet.size()];
    const int width = static_cast<int>(rng() % 3200) - 200;
    const int size = 20 + static_cast<int>(rng() % 120);
    std::vector<std::string> lines;
    int nl = 0;
    WRPTXT(s, lines, 1000, nl, size, width);
    ASSERT_GE(nl, 1);
    // Every line takes at least one character of the text.
    ASSERT_LE(nl, std::max<int>(1, static_cast<int>(s.size())));
    std::string want, got;
    for (char c : s)
      if (c != ' ') want += c;
    for (int k = 0; k < nl; ++k) {
      std::string l = lines[static_cast<std::size_t>(k)];
      for (char c : l)
        if (c != ' ') got += c;
    }
    // Remove the hyphens the wrapper added: the text itself has none.
    std::string cleaned;
    for (char c : got)
      if (c != '-') cleaned += c;
    EXPECT_EQ(cleaned, want) << "\"" << s << "\" width " << width << " size " << size;
  }
}

}  // namespace
}  // namespace dorva
