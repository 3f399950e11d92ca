// The dialog text ring: typing, line ends, backspace and scrolling. These need
// no display: the ring is kept whether or not the window is open.
#include <gtest/gtest.h>

#include <string>

#include "graphics/x11/xdriver.hpp"

namespace dorva {
namespace {

class DialogRing : public ::testing::Test {
 protected:
  void SetUp() override {
    xd_dialog = DialogArea{};
    xd_dialog.prompt = "> ";
    xd_dialog.cursor = '_';
    xddialog();
  }
  DialogArea& a = xd_dialog;
  void type(const std::string& s) {
    for (char c : s) xddchar(static_cast<std::int16_t>(c));
  }
};

TEST_F(DialogRing, ResetPutsPromptAndCursorOnTheLastVisibleLine) {
  EXPECT_EQ(a.current, 4);
  EXPECT_EQ(a.top, 0);
  EXPECT_EQ(a.column, 2);
  EXPECT_EQ(a.line(4), "> _");
  for (int i = 0; i < XD_DLG_LINES; ++i) {
    if (i != 4) {
      EXPECT_EQ(a.line(i), "> ") << i;
    }
  }
}

TEST_F(DialogRing, TypedCharactersTakeTheCursorPlaceAndCarriageReturnEndsTheLine) {
  type("ab");
  EXPECT_EQ(a.line(4), "> ab_");
  xddchar(13);
  EXPECT_EQ(a.line(4), "> ab\r");  // the return stays where the cursor was
  EXPECT_EQ(a.current, 5);
  EXPECT_EQ(a.top, 1);
  EXPECT_EQ(a.line(5), "> _");
}

TEST_F(DialogRing, AFullLineStartsTheNextWithoutCarriageReturn) {
  // A prompt of 2 leaves 81 characters on an 83-character line.
  type(std::string(80, 'x'));
  EXPECT_EQ(a.current, 4);
  EXPECT_EQ(a.line(4), "> " + std::string(80, 'x') + "_");
  xddchar('y');
  EXPECT_EQ(a.current, 5);
  EXPECT_EQ(a.line(4), "> " + std::string(80, 'x') + "y");
  EXPECT_LE(a.length[4], XD_DLG_WIDTH);
  EXPECT_EQ(a.line(5), "> _");
  type("z");
  EXPECT_EQ(a.line(5), "> z_");
}

TEST_F(DialogRing, BackspaceRemovesTheLastCharacterAndStopsAtThePrompt) {
  type("ab");
  xddbackspace();
  EXPECT_EQ(a.line(4), "> a_");
  xddbackspace();
  EXPECT_EQ(a.line(4), "> _");
  xddbackspace();  // at the prompt: bell only
  EXPECT_EQ(a.line(4), "> _");
  EXPECT_EQ(a.column, 2);
}

TEST_F(DialogRing, NewlineDropsTheCursor) {
  type("ok");
  xddnewline();
  EXPECT_EQ(a.line(4), "> ok");
  EXPECT_EQ(a.line(5), "> _");
}

TEST_F(DialogRing, WholeLineIsCutToTheLineWidth) {
  xddline(std::string(100, 'q'), 100);
  EXPECT_EQ(a.line(4), "> " + std::string(80, 'q'));
  EXPECT_EQ(a.current, 5);
  xddline("hello", 3);
  EXPECT_EQ(a.line(5), "> hel");
}

TEST_F(DialogRing, ScrollingWrapsTheRingAndStopsAtTheCurrentLine) {
  for (int i = 0; i < 100; ++i) xddchar(13);
  EXPECT_EQ(a.current, 4);  // wrapped: 4 + 100
  EXPECT_EQ(a.top, 0);
  for (int i = 0; i < 95; ++i) xddback();
  EXPECT_EQ(a.top, 5);  // 0 - 95 wraps to 5: the top is now above the current line
  int forwards = 0;
  while ((a.top + a.count - 1) % XD_DLG_LINES != a.current && forwards < 200) {
    xddforward();
    ++forwards;
  }
  EXPECT_EQ(forwards, 95);
  int top = a.top;
  xddforward();  // at the current line: bell, no move
  EXPECT_EQ(a.top, top);
}

TEST_F(DialogRing, ScrollingBackPastTheOldestLineWraps) {
  EXPECT_EQ(a.top, 0);
  xddback();
  EXPECT_EQ(a.top, 99);
  xddback();
  EXPECT_EQ(a.top, 98);
}

TEST_F(DialogRing, VisibleLineCountChanges) {
  xddchar(13);
  xddchar(13);  // current 6
  xddlines(200);  // above the largest number: ignored
  EXPECT_EQ(a.count, 5);
  xddlines(3);
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(a.top, 4);  // shows the current line and the two before it
  xddlines(0);
  EXPECT_EQ(a.count, 3);
}

TEST(DialogSetup, LargestLineCountIsAtLeastTwo) {
  xd_dialog = DialogArea{};
  xd_dialog.max_count = 1;
  xddialog();
  EXPECT_EQ(xd_dialog.max_count, 2);
  EXPECT_TRUE(xd_dialog.set_up);
  EXPECT_EQ(xd_dialog.line(4), " ");  // empty prompt, blank cursor
}

}  // namespace
}  // namespace dorva
