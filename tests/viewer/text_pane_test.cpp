// The text pane laid out for entries built in memory: the rows of the
// groups, wrapping at break characters, the six-column groups, fields
// without keyword, the kinds' short layouts, and every text inside the pane.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../db/entry/entry_fixture.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/text_pane.hpp"

namespace dorva {
namespace {

using test::EntryBuilder;

constexpr int LEFT = 0, BOTTOM = 960, RIGHT = 2730, TOP = 2937;
constexpr int COMP_SECTION = 2, REMA_SECTION = 7, CCOM_SECTION = 6;

std::vector<PaneText> lay_out(EntryBuilder e, int kind = 0) {
  e.refcode("ABCDEF01");
  if (kind != 0) e.word(38, kind);
  e.install();
  DWSTAT.reset();
  VPINFO(LEFT, BOTTOM, RIGHT, TOP);
  return text_pane_texts();
}

const PaneText* keyword(const std::vector<PaneText>& t, std::string_view key) {
  for (const PaneText& p : t)
    if (p.keyword && p.text == key) return &p;
  return nullptr;
}

// The value lines that follow keyword KEY, in order.
std::vector<PaneText> value_lines(const std::vector<PaneText>& t, std::string_view key) {
  std::vector<PaneText> out;
  bool in = false;
  for (const PaneText& p : t) {
    if (p.keyword) {
      in = p.text == key;
      continue;
    }
    if (in) out.push_back(p);
  }
  return out;
}

TEST(TextPane, RowsOfTheFullLayout) {
  EntryBuilder e;
  e.text[COMP_SECTION] = "Butane";
  auto t = lay_out(e);
  ASSERT_NE(keyword(t, "COMP"), nullptr);
  ASSERT_NE(keyword(t, "SYNO"), nullptr);
  // A short COMP still leaves a row before SYNO.
  EXPECT_EQ(keyword(t, "SYNO")->row, keyword(t, "COMP")->row + 2);
  EXPECT_EQ(keyword(t, "REFC")->row, 1);
  EXPECT_GE(keyword(t, "CODE")->row, 9);
  EXPECT_GE(keyword(t, "BATC")->row, 23);
  // Six columns: the seventh field of the group starts the next row in column 1.
  EXPECT_EQ(keyword(t, "ZVAL")->row, keyword(t, "SPGN")->row + 1);
  EXPECT_EQ(keyword(t, "ZVAL")->x, keyword(t, "SPGN")->x);
  EXPECT_EQ(keyword(t, "SPAC")->x, LEFT + (RIGHT - LEFT) / 6 + 20);
  // Field code 31 has no keyword: nothing shows for it.
  EXPECT_EQ(keyword(t, "****"), nullptr);
  // The value of REFC on its row.
  auto ref = value_lines(t, "REFC");
  ASSERT_EQ(ref.size(), 1u);
  EXPECT_EQ(ref[0].text, "ABCDEF01");
}

TEST(TextPane, LongValuesBreakAfterTheirBreakCharacters) {
  EntryBuilder e;
  std::string comp;
  for (int k = 1; comp.size() < 200; ++k) comp += "tetrakis(ethylene)-" + std::to_string(k) + ",";
  std::string form;
  for (int k = 0; k < 20; ++k) form += "C12 H22 O11.";
  e.text[COMP_SECTION] = comp;
  e.text[1] = form;
  auto t = lay_out(e);
  for (auto [key, text, breaks] : {std::tuple{"COMP", comp, std::string(", ")},
                                   std::tuple{"FORM", form, std::string(".,-) ")}}) {
    auto lines = value_lines(t, key);
    ASSERT_GT(lines.size(), 1u) << key;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      joined += lines[i].text;
      if (i > 0) EXPECT_EQ(lines[i].row, lines[i - 1].row + 1);
      if (i + 1 < lines.size())
        EXPECT_NE(breaks.find(lines[i].text.back()), std::string::npos)
            << key << " line " << i << ": " << lines[i].text;
    }
    EXPECT_EQ(joined, text) << key;
  }
}

TEST(TextPane, EveryTextStaysInsideThePane) {
  EntryBuilder e;
  std::string remark;
  for (int k = 0; k < 60; ++k) remark += "A remark that goes on and on. ";
  e.text[REMA_SECTION] = remark;
  e.text[CCOM_SECTION] = remark;
  auto t = lay_out(e);
  ASSERT_FALSE(t.empty());
  const int L = (TOP - BOTTOM) / TXTROWS;
  for (const PaneText& p : t) {
    EXPECT_GE(p.row, 1);
    EXPECT_LE(p.row, TXTROWS) << p.text;
    EXPECT_GE(p.y, BOTTOM);
    EXPECT_LE(p.y, TOP);
    EXPECT_LT(p.x, RIGHT);
    // Fixed cells of 46/85 L without a device: the text ends inside the pane.
    EXPECT_LE(p.x + int(p.text.size()) * (46 * L / 85), RIGHT) << p.text;
  }
}

TEST(TextPane, ShortLayoutsOfTheKinds) {
  EntryBuilder e;
  e.text[COMP_SECTION] = "Lysozyme";
  auto five = lay_out(e, 5);
  EXPECT_NE(keyword(five, "REMA"), nullptr);
  EXPECT_NE(keyword(five, "AUTH"), nullptr);
  EXPECT_EQ(keyword(five, "SPGN"), nullptr);
  EXPECT_EQ(keyword(five, "SYNO"), nullptr);
  auto four = lay_out(e, 4);
  ASSERT_NE(keyword(four, "ERRO"), nullptr);
  EXPECT_EQ(keyword(four, "REMA"), nullptr);
  // The sequence window below the citation row b: 23 - b lines.
  const int b = keyword(four, "YEAR")->row;
  const int L = (TOP - BOTTOM) / TXTROWS;
  EXPECT_EQ(SCRWND.left, LEFT);
  EXPECT_EQ(SCRWND.right, RIGHT - 100);
  EXPECT_EQ(SCRWND.bottom, BOTTOM + 5 * L);
  EXPECT_EQ(SCRWND.top, TOP - b * L);
  EXPECT_EQ(SCRWND.lines, 23 - b);
}

TEST(TextPane, Alignment) {
  EXPECT_EQ(TXTALN(1, 3, 100, 500, 20), 100);
  EXPECT_EQ(TXTALN(2, 3, 100, 500, 20), 270);
  EXPECT_EQ(TXTALN(3, 3, 100, 500, 20), 440);
}

// The sequence window, filled from a synthetic sequence (nothing in the
// system fills it): pieces, their chains and first positions, the limit.
struct SequenceCase {
  int start, length, chain, position;
};

TEST(TextPane, SequenceSplitsAtChainWarningAndWidth) {
  SCRWND.reset();
  SEQTXT.reset();
  SEQTXT.text = std::string("Chain A   ") + "ACDEFGHIKLMN" + "Chain B   " + "PQ[SEP]RS" + "Warning x";
  int pieces = 0, status = 0;
  SEQCHN(10, 1, pieces, status);
  EXPECT_EQ(status, 0);
  const std::vector<SequenceCase> want{
      {0, 10, 1, 0},   // "Chain A   ": no number
      {10, 10, 1, 1},  // full width
      {20, 2, 1, 11},  // ends before "Chain"
      {22, 10, 2, 0},
      {32, 9, 2, 1},   // ends before "Warning"
      {41, 9, 2, 0},
  };
  ASSERT_EQ(pieces, int(want.size()));
  ASSERT_EQ(SCRWND.text.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(SCRWND.text[k].start, want[k].start);
    EXPECT_EQ(SCRWND.text[k].length, want[k].length);
    EXPECT_EQ(SCRWND.text[k].chain, want[k].chain);
    EXPECT_EQ(SCRWND.text[k].position, want[k].position);
  }
  // The residue after "PQ[SEP]RST" is the sixth of chain B: [..] holds no residues.
  SEQTXT.text = "Chain B   PQ[SEP]RSTV";
  SEQCHN(10, 1, pieces, status);
  ASSERT_EQ(pieces, 3);
  EXPECT_EQ(SCRWND.text[2].position, 6);
}

TEST(TextPane, SequenceLimitOfPieces) {
  for (int n : {SEQPIECES, SEQPIECES + 1}) {
    SCOPED_TRACE(n);
    SCRWND.reset();
    SEQTXT.reset();
    SEQTXT.text = std::string(std::size_t(n) * 10, 'A');
    int pieces = 0, status = 0;
    SEQCHN(10, 1, pieces, status);
    EXPECT_EQ(pieces, SEQPIECES);
    EXPECT_EQ(status, n > SEQPIECES ? -937 : 0);
  }
}

TEST(TextPane, ResidueNumberTexts) {
  SEQTXT.reset();
  SEQTXT.numbering = {{{1, ' ', false}, {12, 'A', false}, {0, ' ', true}, {12345, ' ', false},
                       {-12, ' ', false}}};
  struct Case {
    int chain, position;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{1, 1, "   1 "}, {1, 2, "  12A"}, {1, 3, "---  "},
                                         {1, 4, "**** "}, {1, 5, " -12 "}, {1, 6, "     "},
                                         {1, 0, "     "}, {2, 1, "     "}, {0, 1, "     "}}) {
    std::string t = "x";
    SEQNUM(c.chain, c.position, t);
    EXPECT_EQ(t, c.text) << c.chain << " " << c.position;
  }
}

TEST(TextPane, SequenceWindowLinesAndColours) {
  SCRWND.reset();
  SEQTXT.reset();
  SEQTXT.text = "Chain A   ACD[X]EF";
  SEQTXT.numbering = {{{10, ' ', false}, {11, ' ', false}}};
  SCRWIN(0, 0, 2630, 300, 3);
  int pieces = 0, status = 0;
  SEQCHN(10, 1, pieces, status);
  SCRWND.first = 1;
  SCRWND.last = 2;
  const auto lines = sequence_window_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "     Chain A   ");
  EXPECT_EQ(lines[1], "  10 ACD[X]EF");
  EXPECT_EQ(sequence_colours("AB[CD]E[F"), (std::vector<int>{1, 1, 11, 11, 11, 11, 1, 11, 11}));
  // SCRTXT keeps the first visible line and shows as many lines as fit.
  SEQTXT.text = std::string(3000, 'A');
  SCRWIN(0, 0, 2630, 300, 3);
  SCRWND.first = 5;
  SCRTXT();
  EXPECT_GT(SCRWND.nlines, 7);
  EXPECT_EQ(SCRWND.first, 5);
  EXPECT_EQ(SCRWND.last, 7);
  EXPECT_EQ(sequence_window_lines().size(), 3u);
  SCRWND.reset();
  SEQTXT.reset();
}

TEST(TextPane, ScrollBarGeometry) {
  const ScrollBarShape v = scroll_bar_shape(0, 0, 100, 1000);
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.orientation, 2);
  EXPECT_EQ(v.m, 100);
  EXPECT_EQ(v.t, 800);
  EXPECT_EQ(v.near_end, (std::array<int, 4>{0, 0, 100, 100}));
  EXPECT_EQ(v.far_end, (std::array<int, 4>{0, 900, 100, 1000}));
  EXPECT_EQ(v.track, (std::array<int, 4>{0, 100, 100, 900}));
  EXPECT_EQ(v.near_arrow[0], (std::array<int, 2>{50, 20}));  // tip points down
  EXPECT_EQ(v.near_arrow[3], (std::array<int, 2>{65, 80}));
  EXPECT_EQ(v.far_arrow[0], (std::array<int, 2>{50, 980}));  // tip points up
  EXPECT_EQ(v.far_arrow[3], (std::array<int, 2>{65, 920}));
  EXPECT_EQ(v.near_arrow[7], v.near_arrow[0]);
  const ScrollBarShape h = scroll_bar_shape(0, 0, 1000, 100);
  EXPECT_EQ(h.orientation, 1);
  EXPECT_EQ(h.t, 800);
  EXPECT_EQ(h.track, (std::array<int, 4>{100, 0, 900, 100}));
  EXPECT_EQ(h.near_arrow[0], (std::array<int, 2>{20, 50}));
  EXPECT_EQ(h.far_arrow[0], (std::array<int, 2>{980, 50}));
  // Neither clearly tall nor clearly wide.
  EXPECT_EQ(scroll_bar_shape(0, 0, 100, 200).status, -1);
  EXPECT_EQ(scroll_bar_shape(0, 0, 200, 100).status, -1);
  int status = 0;
  SCRBAR(0, 0, 100, 150, 1, 10, 1, 0, 1, 3, 0, 15, 14, status);
  EXPECT_EQ(status, -1);
}

TEST(TextPane, SliderCoversTheVisibleRange) {
  struct Case {
    double first, last, start, end;
    int orientation;
    std::array<int, 4> rect;
  };
  // Vertical track x 0..100, y 100..900 (800 long), first line at the top.
  for (const Case& c : std::vector<Case>{
           {1, 51, 1, 101, 2, {0, 500, 100, 900}},
           {-10, 500, 1, 101, 2, {0, 100, 100, 900}},   // clipped to the range
           {1, 3, 1, 1, 2, {0, 100, 100, 900}},         // flat range: whole track
           {1, 0, 1, 0, 2, {0, 100, 100, 900}},         // empty window: whole track
           {1, 3, 1, 1 + 5e-8, 2, {0, 100, 100, 900}},  // below 1e-7
       }) {
    EXPECT_EQ(slider_rect(c.first, c.last, 0, 100, 100, 900, c.start, c.end, 800, c.orientation),
              c.rect)
        << c.first << " " << c.last << " " << c.start << " " << c.end;
  }
  EXPECT_EQ(slider_rect(5, 10, 100, 0, 900, 100, 0, 10, 800, 1), (std::array<int, 4>{500, 0, 900, 100}));
  EXPECT_EQ(slider_rect(5, 10, 100, 0, 900, 100, 0, 10, 800, 3), (std::array<int, 4>{0, 0, 0, 0}));
  testing::internal::CaptureStdout();
  SCRSLD(5, 10, 14, 15, 100, 0, 900, 100, 0, 10, 800, 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** Illegal value of ORIENT ***\n");
}

}  // namespace
}  // namespace dorva
