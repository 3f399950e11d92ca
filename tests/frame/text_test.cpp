// Fixed-length text utilities, with the quirks their callers rely on.
#include <gtest/gtest.h>

#include "frame/files.hpp"
#include "frame/text.hpp"

namespace dorva {
namespace {

TEST(TextLengths, UsedLengthAndJustification) {
  EXPECT_EQ(LENSTR("    "), 0);
  EXPECT_EQ(LENSTR("AB "), 2);
  EXPECT_EQ(LENSTR(""), 0);
  // Only the first three characters, "AB ", are looked at; the "CD" beyond them does not count.
  EXPECT_EQ(LENTRM("AB  CD", 3), 2);
  EXPECT_EQ(LENTRM("AB", 0), 0);
  EXPECT_EQ(LENTRM(std::string(300, ' ') + "X", 301), 301);
  EXPECT_EQ(ISALLB("   "), 1);
  EXPECT_EQ(ISALLB(" a "), 0);

  struct Case {
    const char* in;
    const char* out;
  };
  // Leading blanks move to the end and the length stays the same. Blanks between words are kept,
  // so " A B" becomes "A B ".
  for (Case c : {Case{"  AB", "AB  "}, Case{"AB  ", "AB  "}, Case{"    ", "    "}, Case{" A B", "A B "}}) {
    std::string t = c.in;
    LFTJST(t);
    EXPECT_EQ(t, c.out) << c.in;
  }
  std::string t = "   XYZ  ";
  // n goes in as the used length, 6 for three blanks and "XYZ", and comes back as 3 once the
  // blanks are gone.
  int n = 6;
  LJSTLN(t, n);
  EXPECT_EQ(t, "XYZ     ");
  EXPECT_EQ(n, 3);
  t = "  QR";
  LJUSTL(t, n);
  EXPECT_EQ(n, 2);
  // Positions count from 1: the search starts at the blank in position 2 and stops at the "B" in
  // position 5.
  int pos = 2;
  SKPBLK("A   B", pos);
  EXPECT_EQ(pos, 5);
  pos = 2;
  SKPBLK("A    ", pos);
  EXPECT_EQ(pos, 2);  // unchanged when no non-blank follows
}

TEST(TextBlanks, DeleteSqueezeRemoveChop) {
  std::string t = " A B  C ";
  // DELBLK closes up the text and pads it to its old size: of 8 characters 3 are kept, and len
  // reports those 3.
  int len = 0;
  DELBLK(t, len);
  EXPECT_EQ(t, "ABC     ");
  EXPECT_EQ(len, 3);
  t = " A B  C ";
  // SQZBLK drops the leading blank but keeps one blank of each inner run, so the used length is 5.
  SQZBLK(t, len);
  EXPECT_EQ(t, "A B C   ");
  EXPECT_EQ(len, 5);
  t = "A B  CD";
  DELBLK(t, len);
  EXPECT_EQ(len, 4);
  t = " X Y Z ";
  RMVBLK(t);
  EXPECT_EQ(t, "XYZ    ");
  t = "a,b,,c";
  // Commas are replaced one for one, so two together leave two blanks and the text keeps its
  // length.
  CMMBLK(t);
  EXPECT_EQ(t, "a b  c");

  struct Chop {
    const char* in;
    const char* out;
  };
  // The part up to and including the first run of blanks is dropped. A leading blank therefore
  // counts as that part, and " FIRST SECOND" loses the blank but keeps FIRST.
  for (Chop c : {Chop{"FIRST SECOND", "SECOND      "}, Chop{" FIRST SECOND", "FIRST SECOND "},
                 Chop{"ONLYWORD", "        "}, Chop{"A  B C", "B C   "}}) {
    std::string s = c.in;
    CHPWRD(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
  // LCHOP1 does the opposite of CHPWRD: it keeps the first word, moved to the left, and blanks the
  // rest.
  t = "  one two ";
  LCHOP1(t);
  EXPECT_EQ(t, "one       ");
}

TEST(TextBlanks, InsertAndDeleteOneCharacter) {
  std::string t = "ABC ";
  int len = 3;
  // The text moves right by one place and len grows from 3 to 4, which fills the string.
  INSBLK(t, len);
  EXPECT_EQ(t, " ABC");
  EXPECT_EQ(len, 4);
  INSBLK(t, len);  // full: the last character is lost, the length stays
  EXPECT_EQ(t, "  AB");
  EXPECT_EQ(len, 4);
  t = "XABC";
  len = 4;
  DELCH1(t, len);
  EXPECT_EQ(t, "ABC ");
  EXPECT_EQ(len, 3);
}

TEST(TextBlanks, NulCharactersAreReportedAndBlanked) {
  // The line is joined from pieces because a NUL inside a plain literal would end the string
  // there.
  std::string line = std::string("AB") + '\0' + "C";
  LIBUNT[6] = 0;
  ::testing::internal::CaptureStderr();
  NULSPC(line);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(line, "AB C");
  EXPECT_EQ(err,
            " WARNING - NULL character encountered at position  3 in the following line:\n"
            " AB C\n"
            "           That NULL character is converted to a SPACE.\n");
}

TEST(CaseFolding, TableDrivenAndPlainFamilies) {
  std::string t = "abc-xyz";
  // The bounds count from 1 and both are included, so 2 to 3 changes "bc" and leaves the "a"
  // alone.
  UPSUBS(t, 2, 3);
  EXPECT_EQ(t, "aBC-xyz");
  LOCASE(t, 1, 7);
  EXPECT_EQ(t, "abc-xyz");
  t = "AbC";
  CASEUP(t);  // lower-cases, as its callers expect
  EXPECT_EQ(t, "abc");
  t = "AbC";
  UPCASE(t);
  EXPECT_EQ(t, "ABC");
  t = "ab1#z_";
  CHTRAN(t, 1, 6);
  EXPECT_EQ(t, "AB1#Z_");
  t = std::string("a") + '\0' + "b";
  ::testing::internal::CaptureStdout();
  CHTRAN(t, 1, 3);
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(t, "A B");
  // The message repeats the character as it was, so the expected text needs a real NUL between the
  // slashes.
  EXPECT_EQ(out, std::string(" ERROR calling P105.  Erroneous character:/") + '\0' +
                     "/\n Converting that character to a SPACE\n");
  // The target is given its size beforehand, as with the other fixed-length texts here.
  std::string target(5, ' ');
  UPSTR(target, "mixed");
  EXPECT_EQ(target, "MIXED");
}

TEST(CharClasses, CharacterClassTable) {
  struct Case {
    char c;
    int digit, numc, letter, open, close, punct;
  };
  // A character can be in more than one class: "." is numeric and punctuation, "[" is a letter and
  // an opening bracket. "@" and "{" lie just outside the range from "A" to "z", so they are not
  // letters.
  const Case cases[] = {
      {'5', 1, 1, 0, 0, 0, 0}, {'+', 0, 1, 0, 0, 0, 0}, {'.', 0, 1, 0, 0, 0, 1}, {'A', 0, 0, 1, 0, 0, 0},
      {'z', 0, 0, 1, 0, 0, 0}, {'_', 0, 0, 1, 0, 0, 0},  // between "Z" and "a": counts as a letter
      {'[', 0, 0, 1, 1, 0, 0}, {'@', 0, 0, 0, 0, 0, 0}, {'{', 0, 0, 0, 1, 0, 0}, {'>', 0, 0, 0, 0, 1, 0},
      {'?', 0, 0, 0, 0, 0, 1}, {' ', 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.c));
    EXPECT_EQ(ISDIGT(c.c), c.digit);
    EXPECT_EQ(ISNUMC(c.c), c.numc);
    EXPECT_EQ(ISLETR(c.c), c.letter);
    EXPECT_EQ(ISOPBR(c.c), c.open);
    EXPECT_EQ(ISCLBR(c.c), c.close);
    EXPECT_EQ(ISPUNC(c.c), c.punct);
  }
}

TEST(TextTokens, TokenBeginning) {
  int pos = 8, flag = -1;
  TOKBEG("one two-three", 1, pos, 13, flag);  // inside "two-three": back to the "-"
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(flag, 0);
  // Position 11 is the "r" of "three"; the scan goes back to the "-" at 8 and stops on it, not
  // after it.
  pos = 11;
  TOKBEG("one two-three", 1, pos, 13, flag);
  EXPECT_EQ(pos, 8);
  pos = 6;
  TOKBEG("ab(cdefgh", 1, pos, 9, flag);  // an opening bracket: the position before it
  EXPECT_EQ(pos, 2);
  // No separator comes before position 5, so the flag is set to 1 to report that no token
  // beginning was found.
  pos = 5;
  TOKBEG("abcdefgh", 1, pos, 8, flag);
  EXPECT_EQ(flag, 1);
  pos = 3;
  TOKBEG("abc def", 1, pos, 7, flag);  // the next character is a blank: nothing happens
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(flag, 0);
}

TEST(TextCopying, AppendWithRoomCheck) {
  std::string target(8, ' ');
  // p is the number of characters already used. Adding 3 to 6 would pass the size of 8, so nothing
  // at all is copied; adding 2 fills the target exactly.
  int p = 6;
  ::testing::internal::CaptureStdout();
  CATSTR("abc", 3, target, p);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), " CATSTR: not enough room to add abc\n");
  EXPECT_EQ(p, 6);
  EXPECT_EQ(target, "        ");
  CATSTR("ab", 2, target, p);
  EXPECT_EQ(p, 8);
  EXPECT_EQ(target, "      ab");
  p = -1;
  CATSTR("x", 1, target, p);
  EXPECT_EQ(p, -1);
  std::string t(10, ' ');
  p = 0;
  // CATINT moves p on by the characters it writes, 3 for "-42", so the next piece follows
  // directly.
  CATINT(-42, t, p);
  CATSTR("!", 1, t, p);
  EXPECT_EQ(t, "-42!      ");
  EXPECT_EQ(p, 4);
}

TEST(TextCopying, ArraysAndTexts) {
  // A 3-row, 2-column table stored column by column; rows 1..2 are copied.
  int src[6] = {1, 2, 3, 4, 5, 6};
  // With three rows to a column, the copy takes indexes 0, 1, 3 and 4; the third row, indexes 2
  // and 5, keeps its zeros.
  int dst[6] = {0, 0, 0, 0, 0, 0};
  ICPYLP(src, dst, 3, 2, 2);
  EXPECT_EQ(std::vector<int>(dst, dst + 6), (std::vector<int>{1, 2, 0, 4, 5, 0}));
  std::vector<std::string> from{"abcdef", "xy"};
  // The size of each target decides the result: a longer source is cut and a shorter one padded
  // with blanks.
  std::vector<std::string> to{std::string(4, '?'), std::string(4, '?')};
  CPYSTA(from, to, 2);
  EXPECT_EQ(to[0], "abcd");
  EXPECT_EQ(to[1], "xy  ");
  std::string key = "beta";
  int idx = -1;
  // Case is ignored, the index counts from 1, and the first of two equal keys wins.
  FNDKEY(key, 4, {"ALPHA", "BETA", "BETA"}, 3, idx);
  EXPECT_EQ(idx, 2);
  std::string d(5, 'x');
  DASHES(d, 3);
  EXPECT_EQ(d, "---  ");
  DASHES(d, 9);
  EXPECT_EQ(d, "-----");
  int len = 0;
  std::string na(5, 'x');
  SETNA(na, len);
  EXPECT_EQ(na, "N/A  ");
  EXPECT_EQ(len, 3);
  std::string st(3, ' ');
  // len is the trimmed length of the source, 5 for "hello", even though only 3 characters fit. It
  // must not be taken as the length stored.
  SETTXT(st, len, "hello  ");
  EXPECT_EQ(st, "hel");
  EXPECT_EQ(len, 5);
}

TEST(SmallIntegerRoutines, DivisionGridAndRanges) {
  struct Div {
    int a, b, q, r;
  };
  // The quotient is rounded up and the remainder is the size of the last group: 10 by 4 gives 3
  // groups with 2 in the last, and 8 by 4 gives 2 with a full 4. Zero items or a negative divisor
  // give 0 and 0.
  for (Div c : {Div{10, 4, 3, 2}, Div{8, 4, 2, 4}, Div{1, 4, 1, 1}, Div{0, 4, 0, 0}, Div{5, -1, 0, 0}}) {
    int q = -1, r = -1;
    IDIVUP(c.a, c.b, q, r);
    EXPECT_EQ(q, c.q) << c.a << "/" << c.b;
    EXPECT_EQ(r, c.r) << c.a << "/" << c.b;
  }
  struct Grid {
    int in, step, out;
  };
  // Halves round away from zero, so 150 goes to 200 and -150 to -200. A step of 0 leaves the value
  // as it is.
  for (Grid g : {Grid{149, 100, 100}, Grid{150, 100, 200}, Grid{-150, 100, -200}, Grid{-149, 100, -100},
                 Grid{0, 50, 0}, Grid{1234, 0, 1234}}) {
    int i = g.in, j = g.in;
    RNDGRD(i, j, g.step);
    EXPECT_EQ(i, g.out) << g.in;
    EXPECT_EQ(j, g.out) << g.in;
  }
  // The flag is 0 inside the range and 1 outside it.
  int flag = -1;
  RNGCHR(1.5f, 1.0f, 2.0f, flag);
  EXPECT_EQ(flag, 0);
  RNGCHI(3, 1, 2, flag);
  EXPECT_EQ(flag, 1);
  int i = 10;
  INTERP(i, 0, 0.55f);
  EXPECT_EQ(i, 5);
}

TEST(SmallIntegerRoutines, SpecialElementLookup) {
  // The table is shared state, so it is cleared before the test and again at its end.
  spcelm = SpecialElements{};
  EXPECT_EQ(LKPVAL(1), 6);  // empty table
  spcelm.n = 2;
  spcelm.element[0] = 2;
  spcelm.colour[0] = 1;
  spcelm.element[1] = 1;
  spcelm.colour[1] = 3;
  // The lookup goes by element number and not by slot: element 1 is in the second slot and gives
  // colour 3. Element 7 is not listed and gets the default 6.
  EXPECT_EQ(LKPVAL(1), 3);
  EXPECT_EQ(LKPVAL(2), 1);
  EXPECT_EQ(LKPVAL(7), 6);
  spcelm = SpecialElements{};
}

}  // namespace
}  // namespace dorva
