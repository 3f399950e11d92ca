// The entry dump, line by line.
#include "db/dump.hpp"

#include <gtest/gtest.h>

#include "entry_fixture.hpp"

namespace dorva {
namespace {

using test::EntryBuilder;
using test::pack4;

// Installs a small entry in memory and compares the text that WRENTR prints for each part with
// exact expected lines. Each test calls install() first, because the dump reads the shared
// `entry`; the helper then captures standard output around one call. Part 1 is the mask, 2 the
// text, 3 the connectivity and 4 the data sections.
std::string dump(int part) {
  ::testing::internal::CaptureStdout();
  WRENTR(part, 6);
  return ::testing::internal::GetCapturedStdout();
}

EntryBuilder sample() {
  EntryBuilder e;
  e.refcode("ABCDEF01");
  e.fields.replace(16, 16, "12      345     ");
  e.text[1] = "C2 H6";
  e.conn[0] = {3, 5};
  e.conn[12] = {2000001, 6000002};
  e.data[4] = {1, 2, 3};
  e.data[7] = {1, pack4("12A ")};
  e.word(8, 4).word(9, 1990);
  return e;
}

TEST(WRENTR, MaskLines) {
  sample().install();
  std::string out = dump(1);
  EXPECT_EQ(out.substr(0, 11), " &&SCREEN:\n");
  // 108 words, 8 to a line: 14 lines after the heading, and the empty
  // line that the format's reversion and its slash leave after word 80.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 16);
  EXPECT_NE(out.find("\n          0         0         0         0         0         0         0         4\n"
                     "       1990"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n\n          0"), std::string::npos);
}

TEST(WRENTR, TextConnectivityAndData) {
  sample().install();
  EXPECT_EQ(dump(2),
            " &&TEXT:                       (   4,12      ,345     ,1990) J.Am.Chem.Soc.      \n"
            " Directory=   40   45   45   45   45   45   45   45   45   45   45\n"
            " ABCDEF01        12      345             C2 H6\n");
  // The directory holds cumulative ends: two words in section 12, nothing in 13 to 23, then two
  // more in 24, hence twelve 2s and a 4.
  EXPECT_EQ(dump(3),
            " &&CONN:\n"
            " Directory=    2    2    2    2    2    2    2    2    2    2    2    2    4\n"
            " >>Field 12 class\n"
            "          3         5\n"
            " >>Field 24 sumformula\n"
            "    2000001   6000002\n");
  // Label words print as a number and as text. The 1 unpacks to four blanks; "12A " is 825377056
  // as a number, too wide for its five columns, so asterisks appear.
  EXPECT_EQ(dump(4),
            " &&DATA\n"
            " Directory=   0   0   0   0   3   3   3   5\n"
            " >>Field 29 coords\n"
            "          1         2         3\n"
            " >>Field 32 atom labels\n"
            "    1     ***** 12A \n");
}

TEST(WRENTR, OnlyPartsThatWereReadAndAreNotEmpty) {
  EntryBuilder e = sample();
  e.word(8, 0);
  e.install();
  entry.ENTSTA.level = 2;
  EXPECT_EQ(dump(3), "");
  EXPECT_EQ(dump(4), "");
  EXPECT_EQ(dump(2).substr(0, 62), " &&TEXT:                       (   0,12      ,345     ,1990) ?");
  // install() sets the level back to 4, so here the zero mask words, not the level, silence the
  // parts.
  EntryBuilder().word(52, 0).word(53, 0).word(54, 0).install();
  EXPECT_EQ(dump(2), "");
  EXPECT_EQ(dump(3), "");
  EXPECT_EQ(dump(4), "");
  entry.ENTSTA.level = 0;
  EXPECT_EQ(dump(1), "");
}

TEST(WRSECT, SectionNameWithoutTrailingBlanks) {
  ::testing::internal::CaptureStdout();
  // The printed number is the sum of the first two arguments: 2 + 24 gives 26.
  WRSECT(2, 24, 6);
  WRSECT(1, 0, 6);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " >>Field 26 symm ops\n >>Field  1 author labels\n");
}

}  // namespace
}  // namespace dorva
