// Text-entry fields: editing keys, the full test, cursor placement and the
// multi-line geometry. Metrics are those of the 4014 terminal (a character
// of size 56 is 36 units wide, with 11.2 between characters).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/units.hpp"
#include "harness_terminal.hpp"
#include "postscript_fixture.hpp"
#include "panels/events.hpp"
#include "panels/fields.hpp"
#include "panels/panels.hpp"

namespace dorva {
namespace {

using test::TerminalUi;

constexpr int FX1 = 1000;  // left edge of the test fields

Panel field_panel(std::string_view text, int x2 = 3000, int type = PRM_FIELD, int y2 = 500) {
  Panel p(6, 2, 20);
  p.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 15, 0, 3130, 4095, 0});
  p.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1});
  p.set_row(3, {type, ST_ON, 3, 0, 0, 1, FX1, 600, x2, y2, 56,
                static_cast<int>(text.size()), 1});
  p.set_text(1, text);
  return p;
}

std::string field_text(const Panel& p) { return std::string(p.row_text(3)); }

class UiFields : public TerminalUi {};

TEST_F(UiFields, EditingKeys) {
  struct Case {
    const char* text;
    int cursor;
    int value, aux;
    int numonly;
    const char* want;
    int want_cursor;
    int bell;
  };
  const Case cases[] = {
      {"ABCD", 2, KEY_CHAR, 'x', 0, "ABxCD", 3, 0},              // insert at the cursor
      {"ABCD", 2, KEY_CHAR, CHR_BACKSPACE, 0, "ACD", 1, 0},    // removes the character left
      {"ABCD", 2, KEY_CURSOR, KEY_DELETE2, 0, "ACD", 1, 0},    // the second delete key
      {"ABCD", 0, KEY_CHAR, CHR_BACKSPACE, 0, "ABCD", 0, 1},   // nothing left of the cursor
      {"ABCD", 0, KEY_CURSOR, KEY_LEFT, 0, "ABCD", 0, 1},
      {"ABCD", 1, KEY_CURSOR, KEY_LEFT, 0, "ABCD", 0, 0},
      {"ABCD", 4, KEY_CURSOR, KEY_RIGHT, 0, "ABCD", 4, 1},
      {"ABCD", 9, KEY_CURSOR, KEY_RIGHT, 0, "ABCD", 4, 1},     // cursor clamped to the text
      {"ABCD", 2, KEY_CURSOR, KEY_UP, 0, "ABCD", 2, 0},        // ignored
      {"12", 2, KEY_CHAR, 'a', 1, "12", 2, 1},                 // numbers only: a letter
      {"12", 2, KEY_CHAR, '.', 1, "12.", 3, 0},
      {"12", 0, KEY_CHAR, '-', 1, "-12", 1, 0},
      {"12", 2, KEY_CHAR, '+', 1, "12+", 3, 0},
      {"AB", 1, KEY_CHAR, 7, 0, "AB", 1, 1},                   // a control character
      {"AB", 1, KEY_CHAR, 0, 0, "AB", 1, 1},                   // NUL
      {"AB", 1, KEY_CHAR, -174, 0, "AB", 1, 1},                // a key symbol (sign-extended)
      {"AB", 1, KEY_CHAR, 127, 0, "AB", 1, 1},                 // DEL
  };
  for (const Case& c : cases) {
    Panel p = field_panel(c.text);
    int cursor = c.cursor;
    EDTFLD(3, p, c.value, c.aux, cursor, 80, c.numonly);
    EXPECT_EQ(field_text(p), c.want) << c.text << " key " << c.aux;
    EXPECT_EQ(cursor, c.want_cursor) << c.text << " key " << c.aux;
    EXPECT_EQ(bells(), c.bell) << c.text << " key " << c.aux;
  }
}

TEST_F(UiFields, ReturnEndsTheFocusAndIsSeenByTheCaller) {
  Panel p = field_panel("AB");
  int focus = 3, cursor = 1, maxlen = 80, numonly = 0;
  PRCKEY(p, KEY_CHAR, CHR_RETURN, focus, cursor, maxlen, numonly);
  EXPECT_EQ(p(3, COL_STATE), ST_OFF);
  EXPECT_EQ(focus, 0);
  EXPECT_EQ(field_text(p), "AB");
}

TEST_F(UiFields, FullFieldsAndTheMaximumLength) {
  // Usable width: 300 - 36/2 - 10 = 272. Six characters are 277 wide: the
  // text plus one "W" reaches the width at six characters.
  Panel p = field_panel("", FX1 + 300);
  int cursor = 0;
  for (char ch : std::string("ABCDEFG")) EDTFLD(3, p, KEY_CHAR, ch, cursor, 80, 0);
  EXPECT_EQ(field_text(p), "ABCDEF");
  EXPECT_GE(tw(6) + tw(1), 272);
  EXPECT_LT(tw(5) + tw(1), 272);
  EXPECT_EQ(bells(), 1);

  // A maximum length below the room in the field.
  Panel q = field_panel("");
  cursor = 0;
  for (char ch : std::string("12345")) EDTFLD(3, q, KEY_CHAR, ch, cursor, 3, 0);
  EXPECT_EQ(field_text(q), "123");
  EXPECT_EQ(bells(), 2);

  // The text slot bounds the field whatever the maximum length says.
  Panel r = field_panel("", 4000);
  cursor = 0;
  for (int k = 0; k < 25; ++k) EDTFLD(3, r, KEY_CHAR, 'a', cursor, 80, 0);
  EXPECT_EQ(static_cast<int>(field_text(r).size()), 20);
  EXPECT_EQ(cursor, 20);
}

TEST_F(UiFields, CursorFromAClick) {
  // Text anchor: x1 + W/2 = 1018. Boundary k is at 1018 + width of k characters.
  Panel p = field_panel("ABCD");
  const int x0 = FX1 + tw(1) / 2;
  const int b1 = x0 + tw(1), b2 = x0 + tw(2);
  const int middle2 = b2 - tw(1) / 2;  // middle of the second character
  struct Case {
    int x, want;
  };
  const Case cases[] = {
      {x0 - 50, 0},        // left of the text
      {x0, 0},
      {middle2, 1},        // exactly on the middle: before it
      {middle2 + 1, 2},    // one unit right: after it
      {b1 + 1, 1},
      {x0 + tw(4), 4},     // at the end
      {3500, 4},           // far right
  };
  for (const Case& c : cases) {
    int cursor = -1;
    SETCUR(3, p, c.x, 550, x0, cursor);
    EXPECT_EQ(cursor, c.want) << "x " << c.x;
  }
  Panel e = field_panel("");
  int cursor = 7;
  SETCUR(3, e, 2000, 550, x0, cursor);
  EXPECT_EQ(cursor, 0);
}

// A plain text row carries a cursor too (the calculator's expression line);
// rows of other types refuse one with a message and no drawing.
TEST_F(UiFields, CursorOnTextRowsAndOtherTypes) {
  Panel p = field_panel("ABCD", 3000, PRM_TEXT);
  p(3, COL_X2) = 1;  // left end at the anchor, baseline on y1
  p(3, COL_Y2) = 0;
  int cursor = -1;
  SETCUR(3, p, FX1 + tw(2) + 1, 600, FX1, cursor);
  EXPECT_EQ(cursor, 2);
  SETCUR(3, p, 4000, 600, FX1, cursor);
  EXPECT_EQ(cursor, 4);

  Panel b = field_panel("OK", 3000, PRM_BUTTON);
  ::testing::internal::CaptureStdout();
  cursor = 5;
  SETCUR(3, b, 2000, 550, FX1, cursor);
  unit_flush(6);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Primitive no. 11 does not support a cursor\n");
  EXPECT_EQ(cursor, 0);
}

// What the field routines draw, read from the drawing layer's lines: the
// wrapped text on its baselines and the cursor bars at the caret.
TEST_F(UiFields, DrawnTextAndCursorGeometry) {
  // Box 1000..1300 x 600..400: anchor (1018, 534), five characters a line,
  // line height 61, three lines.
  Panel p = field_panel("ABCDEFGHIJKL", FX1 + 300, PRM_MLFIELD, 400);
  auto shown = [](const std::vector<std::string>& lines) {
    std::vector<std::string> v;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
      if (lines[k].find("moveto") != std::string::npos && lines[k + 1].find(") show") != std::string::npos)
        v.push_back(lines[k] + " " + lines[k + 1]);
    return v;
  };
  EXPECT_EQ(shown(test::ps_trace([&] { DRWFLD(p, 3); })),
            (std::vector<std::string>{"  1018   534 moveto (ABCDE) show",
                                      "  1018   473 moveto (FGHIJ) show",
                                      "  1018   412 moveto (KL) show"}));
  // Two lines of room: the rest is not drawn. A one-line field shows only
  // the leading characters that fit.
  Panel low = field_panel("ABCDEFGHIJKL", FX1 + 300, PRM_MLFIELD, 450);
  EXPECT_EQ(shown(test::ps_trace([&] { DRWFLD(low, 3); })).size(), 2u);
  Panel one = field_panel("ABCDEFGHIJKL", FX1 + 300);
  EXPECT_EQ(shown(test::ps_trace([&] { DRWFLD(one, 3); })),
            (std::vector<std::string>{"  1018   522 moveto (ABCDE) show"}));

  // The cursor: a bar W/2 wide centred on the caret, from the baseline up
  // to the text height, with a stroke through the middle.
  struct Case {
    int pos;
    int caret, baseline;  // caret 0: nothing drawn
  };
  const Case cases[] = {
      {0, 1018, 534},
      {5, 1018 + tw(5), 534},   // the end of the first line, not the start of the next
      {7, 1018 + tw(2), 473},
      {12, 1018 + tw(2), 412},
      {40, 1018 + tw(2), 412},  // clamped to the text's end
  };
  for (const Case& c : cases) {
    const int x1 = c.caret - tw(1) / 4, x2 = x1 + tw(1) / 2, top = c.baseline + 56;
    char a[64], b[64], m[64], d[64];
    std::snprintf(a, sizeof a, "%6d%6d moveto", x1, top);
    std::snprintf(b, sizeof b, "%6d%6d lineto", x2, top);
    std::snprintf(m, sizeof m, "%6d%6d moveto", (x1 + x2) / 2, top);
    std::snprintf(d, sizeof d, "%6d%6d lineto", (x1 + x2) / 2, c.baseline);
    const std::string got = test::joined(test::ps_trace([&] { DRWCUR(p, 3, c.pos, 14); }));
    EXPECT_NE(got.find(std::string(a) + "\n" + b + "\n"), std::string::npos) << c.pos << "\n" << got;
    EXPECT_NE(got.find(std::string(m) + "\n" + d + "\nstroke\n"), std::string::npos) << c.pos << "\n" << got;
    EXPECT_NE(got.find(" 0.33 0.33 0.33 setrgbcolor "), std::string::npos);  // colour 14
  }
  // A cursor beyond the last line is not drawn.
  EXPECT_TRUE(test::ps_trace([&] { DRWCUR(low, 3, 11, 14); }).empty());

  // The line under a height: line k reaches from just above the baseline
  // of line k + 1 up to the baseline of line k - 1.
  const int lines_at[][2] = {{590, 1}, {535, 1}, {534, 2}, {474, 2}, {473, 3}, {100, 9}};
  for (const auto& c : lines_at) EXPECT_EQ(FLDLIN(p, 3, c[0]), c[1]) << c[0];
  EXPECT_EQ(FLDLIN(one, 3, 100), 1);
}

TEST_F(UiFields, MultiLineWrappingAndLines) {
  // Box 1000..1300 wide: usable 272, five characters a line; 600..400 high:
  // (200 - 10) / 61 = 3 lines.
  Panel p = field_panel("ABCDEFGHIJKL", FX1 + 300, PRM_MLFIELD, 400);
  EXPECT_EQ(LINHGT(56), 61);
  EXPECT_EQ(FLDNLN(p, 3), 3);
  auto lines = wrap_field_text(p.text(1), 12, 56, FLDWID(p, 3));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].start, 6);
  EXPECT_EQ(lines[2].count, 2);
  EXPECT_EQ(FLDHGT(p, 3), 61 * 3 + 30);
  EXPECT_FALSE(FLDFUL(p, 3));

  // A click on the second line near its start.
  int x0 = FX1 + tw(1) / 2, y0 = 600 - 56 - 10;
  int cursor = -1;
  SETCUR(3, p, x0 + 1, y0 - 61 + 10, x0, cursor);
  EXPECT_EQ(cursor, 5);
  // Clicks far above or below the field land on its first or last line.
  SETCUR(3, p, x0 + 1, 3000, x0, cursor);
  EXPECT_EQ(cursor, 0);
  SETCUR(3, p, 3000, 0, x0, cursor);
  EXPECT_EQ(cursor, 12);

  // A text that wraps onto more lines than the field has is full, and
  // typing rings the bell.
  Panel q = field_panel("ABCDEFGHIJKLMNOP", FX1 + 300, PRM_MLFIELD, 400);
  EXPECT_TRUE(FLDFUL(q, 3));
  cursor = 16;
  EDTFLD(3, q, KEY_CHAR, 'Z', cursor, 80, 0);
  EXPECT_EQ(field_text(q), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(bells(), 1);
}

TEST(UiFieldGeometry, NarrowFieldsStillWrap) {
  // A field narrower than one character: every line takes one character.
  auto lines = wrap_field_text("ABC", 3, 56, 5);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].start, 3);
  EXPECT_TRUE(wrap_field_text("ABC", 0, 56, 500).empty());
}

}  // namespace
}  // namespace dorva
