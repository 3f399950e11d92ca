// Whole terminal sessions: the start-up and a first screen in each terminal
// family, decoded byte by byte by the test's own decoders; and the rules of
// the library that show in the command stream.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gl_test_support.hpp"
#include "graphics/graphics.hpp"
#include "tek_decoder.hpp"

namespace dorva {
namespace {

using test::Terminal;
using Lines = std::vector<std::string>;

// Line ends are taken out before decoding because a command may continue across them and the
// decoder knows no newline. The length check does not stop the test, so the decoded commands can
// still be compared; a byte that fits no command throws and fails the test.
Lines decode41(const std::string& stream) {
  bool short_lines = false;
  std::string bytes = test::join_lines(stream, 80, short_lines);
  EXPECT_TRUE(short_lines) << "a line longer than 80 bytes";
  return test::Tek4100Decoder(bytes).decode();
}

// Works as decode41, with the four-byte addresses and the escapes of the 4014.
Lines decode40(const std::string& stream) {
  bool short_lines = false;
  std::string bytes = test::join_lines(stream, 80, short_lines);
  EXPECT_TRUE(short_lines) << "a line longer than 80 bytes";
  return test::Tek4014Decoder(bytes).decode();
}

// A first screen drawn the way the screens draw: clear, frame, title,
// filled box, marker, circle, cleared box, bell.
void first_screen(int circle_radius) {
  GLCLR();
  GLCOLR(2);
  GLMV2I(100, 100);
  GLDR2I(4000, 100);
  GLDR2I(4000, 3000);
  GLRCTI(200, 200, 800, 600);
  // Height comes first here but second in the command: (56, 40, 8) is sent as "MC 40 56 8".
  GLCHSZ(56, 40, 8);
  GLTCOL(7);
  // The trailing blanks must not reach the terminal; the tests expect 'TABLE SPREADSHEET' without
  // them.
  GLCHAR(300, 2800, "TABLE SPREADSHEET   ", 1);
  GLPNFL(3);
  GLRCTF(1000, 1000, 1500, 1400);
  GLMKS(5);
  GLDRMK(2000, 2000);
  GLCCI(3000, 1500, circle_radius);
  // The last colour sent is 4, not the 2 set at the top, as the cleared box changes the line index
  // for its border.
  GLCLRR(4, 100, 100, 400, 300);
  GLBELL();
  // With a record length set, commands wait in the buffer; this call sends what is left of the
  // screen.
  GLBWRT();
}

TEST(TerminalSession, Tek4200StartUpAndFirstScreen) {
  Terminal t(test::TERM_T42, 64);
  // Set before init() so that the start-up commands are packed into lines of at most 80 bytes too.
  GLBLEN(80);
  t.init();
  first_screen(200);
  // Outlines and panels end differently: the VEC list repeats its first point to close the
  // rectangle, while a panel lists its other three corners and leaves the last side to LE. The
  // circle is one arc command, from the left point through the right one and back, so its radius
  // does not change the length of this list.
  const Lines expected = {
      // start-up
      "%! 0", "KA 1", "KA 0", "NF 3", "SK -1", "SP 2047,2047", "LL 24", "TM 3 0 1", "IM 0",
      "NT 2 46 13", "IU 10 8 0 128 256 384 512 640 768 896 1024", "KA 1", "MV 0",
      "TG -1 4 0 0 0 0", "TG -1 4 1 0 100 0", "TG -1 4 2 120 50 100", "TG -1 4 3 240 50 100",
      "TG -1 4 4 360 50 100", "TG -1 4 5 300 50 100", "TG -1 4 6 60 50 100",
      "TG -1 4 7 180 50 100", "TG -1 4 8 150 50 100", "TG -1 4 9 210 50 100",
      "TG -1 4 10 270 50 100", "TG -1 4 11 330 50 100", "TG -1 4 12 30 50 100",
      "TG -1 4 13 90 50 100", "TG -1 4 14 0 33 0", "TG -1 4 15 0 67 0", "MM 1",
      // first screen (the dialog area is on, so moves and draws are single commands)
      "CLEAR", "ML 2", "LF 100,100", "LG 4000,100", "LG 4000,3000",
      "VEC 200,200 200,600 800,600 800,200 200,200", "MC 40 56 8", "MT 7", "LF 300,2800",
      "LT 'TABLE SPREADSHEET'", "MP 3", "LF 1000,1000", "LP 1000,1000 0", "LG 1000,1400",
      "LG 1500,1400", "LG 1500,1000", "LE", "MM 5", "LH 2000,2000",
      "LF 2800,1500", "UC 1 2 3200,1500 2800,1500", "MP 0", "ML 4", "LP 100,100 1",
      "LG 100,300", "LG 400,300", "LG 400,100", "LE", "BELL"};
  EXPECT_EQ(decode41(t.take()), expected);
}

TEST(TerminalSession, Tek4100StartUpAndFirstScreen) {
  Terminal t(test::TERM_T41);
  GLBLEN(80);
  t.init();
  // The small radius keeps the polygon, and with it the expected list, short.
  first_screen(24);
  // Differs from the 4200 in eight colours instead of sixteen, and in the dialog area, which is
  // switched on around each panel and off after it. Each circle side is a pair of LF and LG; the
  // second corner is 3000 - 24 / 2 = 2988 and 1500 + 24 * 0.866 = 1521, rounded.
  const Lines expected = {
      "%! 0", "MV 0", "NF 3", "LL 24",
      // eight colours, surface 1
      "TG 1 4 0 0 0 0", "TG 1 4 1 0 100 0", "TG 1 4 2 120 50 100", "TG 1 4 3 240 50 100",
      "TG 1 4 4 360 50 100", "TG 1 4 5 300 50 100", "TG 1 4 6 60 50 100", "TG 1 4 7 180 50 100",
      "MM 1",
      // the dialog area is off: every line re-sends its start point
      "CLEAR", "ML 2", "LF 100,100", "LG 4000,100", "LF 4000,100", "LG 4000,3000",
      "VEC 200,200 200,600 800,600 800,200 200,200", "MC 40 56 8", "MT 7", "LF 300,2800",
      "LT 'TABLE SPREADSHEET'", "MP 3",
      // the panel switches the dialog area on (its first use: once) and off again
      "KA 1", "LP 1000,1000 0", "LG 1000,1400", "LG 1500,1400", "LG 1500,1000", "LE", "KA 0",
      "MM 5", "LH 2000,2000",
      // a circle of radius 24 is a polygon of six sides
      "LF 2976,1500", "LG 2988,1521", "LF 2988,1521", "LG 3012,1521", "LF 3012,1521",
      "LG 3024,1500", "LF 3024,1500", "LG 3012,1479", "LF 3012,1479", "LG 2988,1479",
      "LF 2988,1479", "LG 2976,1500",
      "MP 0", "ML 4", "KA 1", "LP 100,100 1", "LG 100,300", "LG 400,300",
      "LG 400,100", "LE", "KA 0", "BELL"};
  EXPECT_EQ(decode41(t.take()), expected);
}

TEST(TerminalSession, Tek4014StartUpAndFirstScreen) {
  Terminal t(test::TERM_T40);
  GLBLEN(80);
  t.init();
  // The strokes for width 3 lie at y = 98, 100 and 102. On the 4-unit grid of the 4014 they become
  // 96, 100 and 100, which is why two of the three expected strokes are equal.
  GLLWID(3);
  GLMV2I(100, 100);
  GLDR2I(200, 100);
  GLLWID(1);
  GLCLR();
  GLCOLR(2);  // no colour on the 4014: nothing
  GLMV2I(0, 0);
  // Multiples of 4 pass through the 10-bit addresses unchanged, so the expected end point is the
  // one given.
  GLDR2I(4092, 3128);
  GLRCTI(200, 200, 800, 600);
  GLCHAR(300, 2800, "TITLE ", 1);
  GLTEXT("MORE");
  GLMKS(1);
  // The arms end at 2000 - 10 = 1990 and 2000 + 10 = 2010, which the 4-unit grid cuts down to 1988
  // and 2008.
  GLDRMK(2000, 2000);
  GLRCTF(1000, 1000, 1500, 1400);
  GLBELL();
  GLBWRT();
  // A stroke decodes to four lines: the style, a dark move, a draw to the same point and the draw
  // to the end. The second text has no move before it, since it goes on where the title stopped.
  const Lines expected = {
      "STYLE 0",
      // three strokes two units apart for width 3
      "STYLE 0", "MOVE 100,96", "DRAW 100,96", "DRAW 200,96",
      "STYLE 0", "MOVE 100,100", "DRAW 100,100", "DRAW 200,100",
      "STYLE 0", "MOVE 100,100", "DRAW 100,100", "DRAW 200,100",
      "CLEAR",
      "STYLE 0", "MOVE 0,0", "DRAW 0,0", "DRAW 4092,3128",
      // rectangle outline: four strokes
      "STYLE 0", "MOVE 200,200", "DRAW 200,200", "DRAW 200,600",
      "STYLE 0", "MOVE 200,600", "DRAW 200,600", "DRAW 800,600",
      "STYLE 0", "MOVE 800,600", "DRAW 800,600", "DRAW 800,200",
      "STYLE 0", "MOVE 800,200", "DRAW 800,200", "DRAW 200,200",
      "STYLE 0", "MOVE 300,2800", "TEXT 'TITLE'", "STYLE 0", "TEXT 'MORE'",
      // plus marker of arm 10
      "STYLE 0", "MOVE 2000,1988", "DRAW 2000,1988", "DRAW 2000,2008",
      "STYLE 0", "MOVE 1988,2000", "DRAW 1988,2000", "DRAW 2008,2000",
      // a filled box has no panel on the 4014: three sides
      "STYLE 0", "MOVE 1000,1000", "DRAW 1000,1000", "DRAW 1000,1400",
      "STYLE 0", "MOVE 1000,1400", "DRAW 1000,1400", "DRAW 1500,1400",
      "STYLE 0", "MOVE 1500,1400", "DRAW 1500,1400", "DRAW 1500,1000",
      "BELL"};
  EXPECT_EQ(decode40(t.take()), expected);
}

// ---------------------------------------------------------------------------
// Rules that show in the stream.

TEST(TerminalRules, SecondInitOn4200RepeatsNoSetUp) {
  Terminal t(test::TERM_T42, 64);
  t.init();
  t.take();
  // Leaves Tektronix mode, so the following init() has a mode change to send.
  GLVT();
  EXPECT_EQ(decode41(t.take()), Lines{"%! 2"});
  t.init();
  // Back to Tektronix mode and the marker reset; the line style and the
  // colours are unchanged and not sent again.
  EXPECT_EQ(decode41(t.take()), (Lines{"%! 0", "MM 1"}));
  // The mode is already the wanted one, so nothing is sent.
  GLTEK();
  EXPECT_EQ(t.take(), "");
}

// Each setting is compared with the last one sent. Start-up has already sent style 0, marker type
// 1 and 24 dialog lines, so asking for these sends nothing, and neither does the second of two
// equal calls.
TEST(TerminalRules, ChangesOnlyAreSent) {
  Terminal t(test::TERM_T41);
  t.init();
  t.take();
  GLLS(0);
  GLLS(2);
  GLLS(2);
  GLCOLR(5);
  GLCOLR(5);
  GLTCOL(3);
  GLTCOL(3);
  GLDCOL(4);
  GLDCOL(4);
  GLCOLM(1, 3, 255, 0, 0);
  // Colour 3 starts out as green (hue 240), so the first call changes it to red (hue 120) and this
  // repeat is dropped.
  GLCOLM(1, 3, 255, 0, 0);
  GLCHSZ(20, 10, 5);
  // A height that differs by 0.004 counts as unchanged, so no second MC appears.
  GLCHSZ(20.004f, 10, 5);
  GLMKS(1);
  GLDALN(24);
  GLDALN(10);
  GLDALN(10);
  GLDA(1);
  GLDA(1);
  EXPECT_EQ(decode41(t.take()), (Lines{"MV 2", "ML 5", "MT 3", "LI 4 0 0", "TG 1 4 3 120 50 100",
                                       "MC 10 20 5", "LL 10", "KA 1"}));
}

TEST(TerminalRules, FirstDialogSwitchOfTheRunOpensTheArea) {
  Terminal t(test::TERM_T41);
  t.init();
  t.take();
  // Off is the state already in force, yet the first use still sends on and then off; a later
  // switch sends just its own command.
  GLDA(0);
  EXPECT_EQ(decode41(t.take()), (Lines{"KA 1", "KA 0"}));
}

TEST(TerminalRules, TextAndCharacterCounts) {
  Terminal t(test::TERM_T41);
  t.init();
  t.take();
  GLCHAR(10, 10, "AB   ", 1);
  std::string bytes = t.take();
  // ESC, "LF" and five address bytes make 8; ESC, "LT", a one-byte count and "AB" make 6. The
  // three trailing blanks are neither counted nor sent.
  EXPECT_EQ(bytes.size(), 14u + 1);  // 14 bytes and the line end
  // Text of blanks alone sends nothing, not even the move to its start point.
  GLCHAR(10, 10, "     ", 1);
  GLTEXT("    ");
  EXPECT_EQ(t.take(), "");
  GLCHAR(10, 10, "HI", 0);  // alpha text: dialog area off first
  EXPECT_EQ(decode41(t.take()), (Lines{"KA 1", "KA 0", "LF 10,10", "ALPHA 'HI'"}));
}

TEST(TerminalRules, LongTextIsSentWholeThroughTheBuffer) {
  Terminal t(test::TERM_T42, 64);
  t.init();
  GLBLEN(80);
  t.take();
  std::string text;
  for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
  GLCHAR(500, 500, text, 1);
  GLBWRT();
  // decode41 is not used because it rejects lines above 80 bytes, and this text is sent as one
  // long string. Its length 300 = 18 * 16 + 12 takes two count characters.
  Lines got = test::Tek4100Decoder([&] {
    bool ok = false;
    return test::join_lines(t.take(), 1000, ok);
  }()).decode();
  EXPECT_EQ(got, (Lines{"LF 500,500", "LT '" + text + "'"}));
}

TEST(TerminalRules, ColouredTextRuns) {
  Terminal t(test::TERM_T41);
  t.init();
  t.take();
  const int colours[] = {2, 2, 5};
  // Neighbours of equal colour are joined into one string: A and B share colour 2, C has 5. One LF
  // is enough, as the second string continues from the end of the first.
  CLTEXT(100, 200, "ABC", 1, 3, 3, colours);
  EXPECT_EQ(decode41(t.take()), (Lines{"MT 2", "LF 100,200", "LT 'AB'", "MT 5", "LT 'C'"}));
  EXPECT_EQ(GLBUF.RECL, 80);
  testing::internal::CaptureStdout();
  CLTEXT(100, 200, "ABC", 1, 3, 2, colours);
  CLTEXT(100, 200, "ABC", 0, 3, 3, colours);
  // Two things are wrong here, two colours for three characters and no third character; the
  // expected message shows that the character range is checked first.
  CLTEXT(100, 200, "AB", 1, 3, 2, colours);
  unit_flush(6);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            " CLTEXT: WARNING - Not enough values to determine colour\n"
            " CLTEXT: Cannot write character number: 0\n"
            " CLTEXT: Cannot write character number: 3\n");
  EXPECT_EQ(t.take(), "");
}

TEST(TerminalRules, OutputOffSendsNothingAndQueriesAnswerZero) {
  Terminal t(test::TERM_T42, 64);
  t.init();
  GLCOLR(2);
  t.take();
  // While output is off, calls must neither send bytes nor change the remembered state; otherwise
  // the first command after switching on would rest on settings the terminal never received.
  GLSWON(0);
  first_screen(100);
  GLCHAR(1, 1, "X", 1);
  GLSGDL(2);
  GLDA(0);
  int colour = -999, marker = -999, text = -999;
  // A variable holding -999 turns the call into a query that overwrites it with the current value.
  GLCOLR(colour);
  GLMKS(marker);
  GLTCOL(text);
  EXPECT_EQ(colour, 0);
  EXPECT_EQ(marker, 0);
  EXPECT_EQ(text, 0);
  EXPECT_EQ(GLSTWD("ABC"), 0);
  EXPECT_EQ(GLSTFT("ABC", 3, 1000), 0);
  EXPECT_EQ(t.take(), "");
  GLSWON(1);
  colour = -999;
  GLCOLR(colour);
  // first_screen ends with colour 4, so reading 2 proves that its calls left the stored colour
  // alone.
  EXPECT_EQ(colour, 2);  // the colour from before: nothing changed while off
  GLBELL();
  EXPECT_EQ(decode41(t.take()), Lines{"BELL"});
}

TEST(TerminalRules, QueriesPerDevice) {
  struct Case {
    int word, qcol, qgin, qpan, qseg, isfs, mxcl;
  };
  // The columns after the terminal family are the expected answers of the queries below, in the
  // order of the fields of Case.
  const Case cases[] = {
      {test::TERM_T40, 0, 1, 0, 0, 0, 2},
      {test::TERM_T41, 1, 1, 1, 0, 0, 7},
      {test::TERM_T42, 1, 1, 1, 1, 0, 15},
  };
  for (const auto& c : cases) {
    Terminal t(c.word);
    t.init();
    EXPECT_EQ(GLQINI(), 1);
    EXPECT_EQ(GLQCOL(), c.qcol) << c.word;
    EXPECT_EQ(GLQGIN(), c.qgin) << c.word;
    EXPECT_EQ(GLQPAN(), c.qpan) << c.word;
    EXPECT_EQ(GLQSEG(), c.qseg) << c.word;
    EXPECT_EQ(GLISFS(), c.isfs) << c.word;
    EXPECT_EQ(GLMXCL(), c.mxcl) << c.word;
    EXPECT_FALSE(ISPOST());
  }
  // With no terminal chosen, the library counts as not started and the capability queries answer
  // 0.
  test::fresh_library(0);
  EXPECT_EQ(GLQINI(), 0);
  EXPECT_EQ(GLQCOL(), 0);
}

TEST(TerminalRules, ColourAndMarkerQueriesOnTheDevice) {
  Terminal t(test::TERM_T40);
  t.init();
  int c = -999;
  GLCOLR(c);
  // Unlike a query with output off, which answers 0, this one leaves -999 in place, so a caller
  // must be ready to see it come back.
  EXPECT_EQ(c, -999);  // no colour on the 4014: the argument is left alone
  Terminal u(test::TERM_T41);
  u.init();
  GLCOLR(6);
  GLCOLR(c);
  EXPECT_EQ(c, 6);
  int m = -999;
  GLMKS(m);
  EXPECT_EQ(m, 1);  // the start-up reset leaves type 1
  // Only -999 asks for the type; another negative number sets it, and its magnitude is what the
  // next query returns.
  GLMKS(-3);
  m = -999;
  GLMKS(m);
  EXPECT_EQ(m, 3);
}

TEST(TerminalRules, HueLightnessSaturation) {
  struct Case {
    int r, g, b, h, l, s;
  };
  // Hue runs red 120, green 240, blue 360, and is 0 for greys. Lightness is the mean of the
  // largest and smallest component: (64, 0, 0) gives 64 / 255 / 2 = 0.125, rounded to 13 percent.
  const Case cases[] = {
      {255, 255, 255, 0, 100, 0}, {255, 0, 0, 120, 50, 100}, {0, 0, 255, 360, 50, 100},
      {0, 255, 0, 240, 50, 100},  {128, 128, 128, 0, 50, 0}, {255, 128, 128, 120, 75, 100},
      {64, 0, 0, 120, 13, 100},
  };
  for (const auto& c : cases) {
    // The three results are fractions of 1, scaled below to degrees and percent and rounded before
    // they are compared.
    float h, l, s;
    RGBHLS(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, h, l, s);
    EXPECT_EQ(static_cast<int>(std::lround(360 * h)), c.h) << c.r << " " << c.g << " " << c.b;
    EXPECT_EQ(static_cast<int>(std::lround(100 * l)), c.l) << c.r << " " << c.g << " " << c.b;
    EXPECT_EQ(static_cast<int>(std::lround(100 * s)), c.s) << c.r << " " << c.g << " " << c.b;
  }
}

TEST(TerminalRules, ColourComponentsAreClampedWhenUsed) {
  Terminal t(test::TERM_T41);
  t.init();
  t.take();
  GLCOLM(1, 3, 300, -20, 0);  // as (255, 0, 0)
  EXPECT_EQ(decode41(t.take()), Lines{"TG 1 4 3 120 50 100"});
}

// The 4014 has no fills: a disc is drawn as its outline and the run goes on.
TEST(TerminalRules, DiscOnThe4014IsItsOutline) {
  Terminal t(test::TERM_T40);
  t.init();
  t.take();
  GLCRCF(3000, 1500, 24);
  Lines got = decode40(t.take());
  // Six sides of four decoded lines each. The assertion must stop the test on another size, as the
  // indexes below would run past the end. Index 1 is the first move and 23 the last draw, so equal
  // points mean a closed outline.
  ASSERT_EQ(got.size(), 6u * 4u);
  EXPECT_EQ(got[1], "MOVE 2976,1500");
  EXPECT_EQ(got[23], "DRAW 2976,1500");
}

TEST(TerminalRules, TextWidthsAndFitting) {
  Terminal t(test::TERM_T41);
  t.init();
  GLCHSZ(20, 10, 2);  // n characters are 12n - 2 units wide
  EXPECT_EQ(GLSTWD("ABC"), 34);
  EXPECT_EQ(GLSTWD("ABC  "), 58);  // trailing blanks count
  struct Case {
    int width, fit;
  };
  // Three characters need 3 * 12 - 2 = 34 units, so 33 holds two. Eight need 94, so 93 holds
  // seven, and a width of 1000 is still limited by the eight characters given.
  const Case cases[] = {{34, 3}, {33, 2}, {9, 0}, {10, 1}, {1000, 8}, {94, 8}, {93, 7}};
  for (const auto& c : cases) EXPECT_EQ(GLSTFT("ABCDEFGH", 8, c.width), c.fit) << c.width;
  GLCHSZ(20.5f, 10.4f, 2.6f);
  EXPECT_EQ(GLSTWD("AB"), 23);  // 2 x 10.4 + 2.6, truncated
}

TEST(TerminalRules, EmulatedDialogAreaOfThe4014) {
  Terminal t(test::TERM_T40);
  t.init();
  GLCLR();
  // The writing position starts at 90 units per dialog line plus 41: 24 lines give 2201 and 10
  // lines give 941.
  EXPECT_FLOAT_EQ(GLSTAT.DPOS40, 24 * 90 + 41);
  GLDALN(31);  // too many: nothing changes
  GLCLRD();
  EXPECT_FLOAT_EQ(GLSTAT.DPOS40, 24 * 90 + 41);
  GLDALN(10);
  GLCLRD();
  EXPECT_FLOAT_EQ(GLSTAT.DPOS40, 10 * 90 + 41);
}

TEST(TerminalRules, CircleOfRadiusBelowHalfOn4200) {
  Terminal t(test::TERM_T42, 64);
  t.init();
  t.take();
  // Centre and radius are rounded separately, to (1000, 1000) and 0, so both arc points fall on
  // the centre. Rounding the sum 1000.2 + 0.4 would give 1001 instead.
  GLCC(1000.2f, 999.7f, 0.4f);
  EXPECT_EQ(decode41(t.take()), (Lines{"LF 1000,1000", "UC 1 2 1000,1000 1000,1000"}));
}

}  // namespace
}  // namespace dorva
