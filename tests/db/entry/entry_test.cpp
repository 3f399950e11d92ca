// Accessors and unpackers of the current entry.
#include "db/entry.hpp"

#include <gtest/gtest.h>

#include "entry_fixture.hpp"

namespace dorva {
namespace {

using test::EntryBuilder;
using test::pack4;

TEST(CDMSK, AccessorsCheckTheirIndex) {
  EntryBuilder e;
  e.word(1, 11).word(108, 99);
  e.data[0] = {7, 8};
  e.install();
  EXPECT_EQ(CDMSK(1), 11);
  EXPECT_EQ(CDMSK(108), 99);
  EXPECT_EQ(CDID(2), 8);
  EXPECT_EQ(CDDIR2(1), 2);
  struct Case {
    int (*f)(int);
    int i;
    const char* line;
  };
  const Case cases[] = {{CDMSK, 0, " CDMSK: array subscript 0 out of range 1- 108\n"},
                        {CDMSK, 109, " CDMSK: array subscript 109 out of range 1- 108\n"},
                        {CDID, 10001, " CDID: array subscript 10001 out of range 1- 10000\n"},
                        {CDDIR2, 9, " CDDIR2: array subscript 9 out of range 1- 8\n"},
                        {CDDIR2, -1, " CDDIR2: array subscript -1 out of range 1- 8\n"}};
  for (const Case& k : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(k.f(k.i), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), k.line);
  }
}

TEST(SCRBIT, BitsOfMaskWords57To78) {
  struct Case {
    int word, value, bit, expected;
  };
  const Case cases[] = {{57, 1 << 30, 31, 1}, {57, 1 << 30, 30, 0}, {58, 1, 32, 1},  {58, 1, 31, 0},
                        {78, 1 << 30, 682, 1}, {57, 1, 1, 1},       {60, 1 << 5, 99, 1}, {60, 1 << 5, 98, 0}};
  for (const Case& k : cases) {
    EntryBuilder().word(k.word, k.value).install();
    EXPECT_EQ(SCRBIT(k.bit), k.expected) << k.bit;
  }
  // Message 925 on the message unit (standard error).
  testing::internal::CaptureStderr();
  EXPECT_EQ(SCRBIT(683), 0);
  EXPECT_EQ(SCRBIT(0), 0);
  std::string out = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("925 - Argument out-of-range"), std::string::npos) << out;
}

TEST(GETREF, RefcodeFromMaskWords43And44) {
  EntryBuilder().word(43, pack4("ABCD")).word(44, pack4("EF12")).install();
  std::string r;
  GETREF(r);
  EXPECT_EQ(r, "ABCDEF12");
  // Codes below 32 or above 126 unpack to blanks.
  EntryBuilder().word(43, pack4("A\x7f" "CD")).word(44, pack4("E\x1f\x80Z")).install();
  GETREF(r);
  EXPECT_EQ(r, "A CDE  Z");
  std::string longer(12, 'x');
  REFUNP(pack4("ABCD"), pack4("EFGH"), longer);
  EXPECT_EQ(longer, "ABCDEFGH    ");
}

TEST(UNPLAB, FourCharactersPerWord) {
  const int32_t words[2] = {pack4("12A "), pack4("H3  ")};
  std::string t(8, '.');
  EXPECT_EQ(UNPLAB(words, 2, t), 8);
  EXPECT_EQ(t, "12A H3  ");
  std::string s(6, '.');
  EXPECT_EQ(UNPLAB(words, 2, s), 6);  // as far as the text reaches
  EXPECT_EQ(s, "12A H3");
}

// Every byte value in every place of a word: 32..126 is that character,
// any other code a blank, whatever its neighbours are.
TEST(UNPLAB, EveryCodeInEveryPlace) {
  for (int place = 0; place < 4; ++place)
    for (unsigned code = 0; code < 256; ++code) {
      SCOPED_TRACE(testing::Message() << "place " << place << " code " << code);
      unsigned char bytes[4] = {'A', 0x7f, 'z', 0x9f};  // a printable and an unprintable beside
      bytes[place] = static_cast<unsigned char>(code);
      const auto word = static_cast<int32_t>(uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 |
                                             uint32_t{bytes[2]} << 8 | bytes[3]);
      std::string expected(4, ' ');
      for (int k = 0; k < 4; ++k)
        if (bytes[k] >= 32 && bytes[k] <= 126) expected[static_cast<size_t>(k)] = static_cast<char>(bytes[k]);
      std::string t(4, '.');
      ASSERT_EQ(UNPLAB(&word, 1, t), 4);
      ASSERT_EQ(t, expected);
    }
}

TEST(CDTXRG, RangesOfTextAndConnectivitySections) {
  EntryBuilder e;
  e.text[0] = "abc";
  e.text[2] = "compound";
  e.conn[0] = {1, 2, 3};
  e.conn[12] = {6001};
  e.install();
  struct Case {
    int k, first, last;
  };
  const Case cases[] = {{1, 41, 43}, {2, 44, 43}, {3, 44, 51}, {11, 52, 51}, {12, 1, 3},
                        {13, 4, 3},  {24, 4, 4},  {0, 0, 0},   {25, 0, 0},   {-1, 0, 0}};
  for (const Case& k : cases) {
    int f = -9, l = -9;
    CDTXRG(k.k, NCNSEC, entry.ENTTXD, f, l);
    EXPECT_EQ(f, k.first) << k.k;
    EXPECT_EQ(l, k.last) << k.k;
  }
}

// Directory words out of order or past the entry's T and C are used as an
// empty section, never as a range over other sections or outside the record.
TEST(CDTXRG, DirectoryOutOfOrderGivesAnEmptyRange) {
  EntryBuilder e;
  e.text[0] = "abcdef";
  e.conn[0] = {1, 2};
  e.install();
  struct Case {
    int word, value, k;
  };
  const Case cases[] = {
      {1, 30, 1},     // section 1 ending inside the five fields
      {1, 30, 2},     // and the next one starting there
      {2, 20, 2},     // below the end of section 1
      {3, 47, 3},     // past T (46)
      {12, 5, 12},    // past C (2)
      {13, 1, 13},    // below the end of section 12
      {12, -4, 12},
  };
  for (const Case& k : cases) {
    e.install();
    entry.ENTTXD[static_cast<std::size_t>(k.word - 1)] = k.value;
    int f = -9, l = -9;
    CDTXRG(k.k, NCNSEC, entry.ENTTXD, f, l);
    EXPECT_EQ(f, 1) << k.word << " " << k.k;
    EXPECT_EQ(l, 0) << k.word << " " << k.k;
  }
}

TEST(data_section_range, DirectoryWordsCheckedBeforeUse) {
  EntryBuilder e;
  e.data[0] = {1, 2};
  e.data[4] = {3, 4, 5};
  e.install();
  int f, l;
  EXPECT_TRUE(data_section_range(25, f, l));
  EXPECT_EQ(f, 1);
  EXPECT_EQ(l, 2);
  EXPECT_TRUE(data_section_range(29, f, l));
  EXPECT_EQ(f, 3);
  EXPECT_EQ(l, 5);
  EXPECT_TRUE(data_section_range(26, f, l));
  EXPECT_EQ(l, f - 1);
  EXPECT_FALSE(data_section_range(24, f, l));
  entry.ENTDIR[4] = 1;  // section 29 ends before it starts
  EXPECT_FALSE(data_section_range(29, f, l));
  EXPECT_EQ(f, 1);
  EXPECT_EQ(l, 0);
  entry.ENTDIR[4] = 6;  // past D (5)
  EXPECT_FALSE(data_section_range(29, f, l));
  entry.ENTMSK[ZEL_MASK_D - 1] = 20000;  // D beyond the record is held to its size
  entry.ENTDIR[4] = 10001;
  EXPECT_FALSE(data_section_range(29, f, l));
}

TEST(CDSECN, SectionNames) {
  std::string n;
  CDSECN(1, n);
  EXPECT_EQ(n, "author labels       ");
  CDSECN(17, n);
  EXPECT_EQ(n, "pdb seq             ");
  CDSECN(32, n);
  EXPECT_EQ(n, "atom labels         ");
  CDSECN(33, n);
  EXPECT_EQ(n, std::string(20, ' '));
  CDSECN(0, n);
  EXPECT_EQ(n, std::string(20, ' '));
}

TEST(CDYEAR, DateRepair) {
  struct Case {
    int w1, w2, r1, r2;
  };
  const Case cases[] = {{0, 20010101, 19000000, 39010101},
                        {19000000, 5, 38000000, 19000005},
                        {19000001, 5, 19000001, 5},
                        {20011231, 20020101, 20011231, 20020101}};
  for (const Case& k : cases) {
    std::array<int32_t, ZEL_MASK_WORDS> m{};
    m[0] = k.w1;
    m[1] = k.w2;
    CDYEAR(m);
    EXPECT_EQ(m[0], k.r1);
    EXPECT_EQ(m[1], k.r2);
  }
  EntryBuilder().word(1, 0).word(2, 5).install();
  MSKFIX();
  EXPECT_EQ(CDMSK(1), 19000000);
  EXPECT_EQ(CDMSK(2), 19000005);
}

}  // namespace
}  // namespace dorva
