// The text pane laid out for entries built in memory: the rows of the
// groups, wrapping at break characters, the six-column groups, fields
// without keyword, the kinds' short layouts, and every text inside the pane.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace dorva
