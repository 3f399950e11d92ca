// Field values by field code on small entries built in memory.
#include "db/fields.hpp"

#include <gemmi/unitcell.hpp>
#include <gtest/gtest.h>

#include "entry_fixture.hpp"
#include "frame/text.hpp"

namespace dorva {
namespace {

using test::EntryBuilder;

// Reads fields of a built entry by numeric code and compares text, width and keyword with fixed
// values. An EntryBuilder installs the shared `entry`, KWVALU then writes the field into a blank
// buffer of the given room, and this helper drops the trailing blanks. The later tests take the
// lower-level pieces on their own: number formatting, group splitting, cell volume and journal
// names.
std::string value(int code, std::size_t room = 40) {
  std::string t(room, ' ');
  KWVALU(code, t);
  return std::string(used_part(t));
}

// A cell of 10 A edges (one decimal) and 90 degree angles: volume 1000.
EntryBuilder cubic_entry() {
  EntryBuilder e;
  e.word(21, 1001).word(22, 1001).word(23, 1001).word(24, 900).word(25, 900).word(26, 900);
  return e;
}

TEST(KWVALU, MaskFieldsWithTheirDecimals) {
  struct Case {
    int word, stored, code;
    const char* text;
    int width;
  };
  // In these rows the code is the mask word plus 60. Cell words carry their number of decimals in
  // the last digit: 123453 is 12345 with 3 decimals, 12.345, and 900 is 90 with none. Other fields
  // have fixed decimals, so 400 in word 17 is 4.00.
  const Case cases[] = {
      {21, 123453, 81, "12.345", 6}, {24, 900, 84, "90", 2},     {14, 456, 74, ".0456", 4},
      {17, 400, 77, "4.00", 4},      {15, -5, 75, "-5", 2},       {15, 0, 75, "0", 1},
      {11, 0, 71, "0", 2},           {9, 1987, 69, "1987", 4},    {29, -12345, 89, "-.12345", 7},
      {13, 14, 73, "14", 2},         {1, 19991231, 61, "19991231", 8},
  };
  for (const Case& k : cases) {
    EntryBuilder().word(k.word, k.stored).install();
    EXPECT_EQ(value(k.code), k.text) << k.code;
    EXPECT_EQ(KWWIDT(k.code), k.width) << k.code;
  }
}

TEST(KWVALU, CellVolumeAndVolumePerFormulaUnit) {
  // Word 17 holds 4.00, so the volume per formula unit is 1000 / 4 = 250.
  cubic_entry().word(17, 400).install();
  EXPECT_EQ(value(230), "1000");
  EXPECT_EQ(value(229), "250.000");
  cubic_entry().install();  // no Z: the whole cell
  EXPECT_EQ(value(229), "1000.000");
  EXPECT_EQ(KWWIDT(229), -1);
}

TEST(KWVALU, TextSectionsAndFields) {
  EntryBuilder e;
  e.refcode("ABCDEF01");
  e.fields.replace(16, 8, "12      ");
  e.fields.replace(32, 8, "P21/c   ");
  e.text[1] = "C6 H12 O6";          // formula, section 2
  e.text[7] = "Remarks of 30 characters here";
  e.word(8, 1);
  e.install();
  // Codes 31 to 41 are text sections 1 to 11, and 46 to 50 the five fixed fields. A section's
  // width is its actual length, while a fixed field keeps width 8 even when its text is shorter.
  EXPECT_EQ(value(31), "");  // section 1 ends at character 40
  EXPECT_EQ(KWWIDT(31), 0);
  EXPECT_EQ(value(32), "C6 H12 O6");
  EXPECT_EQ(KWWIDT(32), 9);
  EXPECT_EQ(value(46), "ABCDEF01");
  EXPECT_EQ(value(48), "12");
  EXPECT_EQ(value(50), "P21/c");
  EXPECT_EQ(KWWIDT(50), 8);
  EXPECT_EQ(value(51), "Acta Crystallogr.");
  EXPECT_EQ(KWWIDT(51), 17);
  EXPECT_EQ(value(41), "");

  // Longer than the output: the first L characters and one warning line.
  testing::internal::CaptureStdout();
  EXPECT_EQ(value(38, 10), "Remarks of");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            " WARNING - *REMA truncated by KWVALU for entry ABCDEF01\n");
  testing::internal::CaptureStdout();
  // The remark is exactly 29 characters long, so this room is just enough and no warning may
  // appear.
  EXPECT_EQ(value(38, 29), "Remarks of 30 characters here");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(KWVALU, ClassListsAndSumFormula) {
  EntryBuilder packed;
  // With CLSMRK in word 10 the classes come from word 56 as two-digit groups, 03 05 00 00, joined
  // by a slash. Without it they come from connectivity section 12, separated by blanks.
  packed.word(10, CLSMRK).word(56, 3050000).install();
  EXPECT_EQ(value(118), "3/5");
  packed.word(56, 0).install();
  EXPECT_EQ(value(118), "");

  EntryBuilder words;
  words.conn[0] = {5, 12};
  words.install();
  EXPECT_EQ(value(118), "5 12");

  EntryBuilder formula;
  // Each word is the count times 1000000 plus the element code: 12000002 is 12 of element 2, H.
  formula.conn[12] = {6000001, 12000002, 6000064};  // C6 H12 O6
  formula.install();
  EXPECT_EQ(value(119), "C6 H12 O6");
  EXPECT_EQ(value(119, 5), "C6 H1");
  EXPECT_EQ(KWWIDT(119), -1);
  EntryBuilder().install();
  EXPECT_EQ(value(119), "");
}

TEST(KWVALU, CodesWithoutValueAreBlank) {
  cubic_entry().install();
  // Codes 229 and 230 do have values for this entry, so the blank at 228 is due to the code
  // itself.
  for (int code : {0, 1, 30, 42, 45, 52, 60, 115, 120, 228, 240, 241, -3}) {
    EXPECT_EQ(value(code), "") << code;
    EXPECT_EQ(KWWIDT(code), -1) << code;
  }
}

TEST(KWNAME, KeywordsByCode) {
  struct Case {
    int code;
    const char* name;
  };
  // Codes outside 1 to 240 give four blanks, which differs from the "****" of codes 31 and 237.
  const Case cases[] = {{0, "    "},  {241, "    "}, {31, "****"}, {32, "FORM"}, {61, "ADAT"},
                        {81, "CELA"},  {114, "NW03"}, {118, "CLAS"}, {175, "TC12"}, {195, "DA32"},
                        {201, ".EQ."}, {224, "CIF "}, {229, "MVOL"}, {237, "****"}, {240, "EVER"}};
  for (const Case& k : cases) {
    std::string t;
    KWNAME(t, k.code);
    EXPECT_EQ(t, k.name) << k.code;
  }
}

TEST(FMTDIG, ImpliedDecimalPoint) {
  struct Case {
    int v, d;
    const char* text;
  };
  // Zero is a bare "0" whatever the decimals; otherwise no zero is put before the point, but
  // trailing zeros stay.
  const Case cases[] = {{0, 3, "0"},    {5, 2, ".05"},   {12345, 2, "123.45"}, {-5, 0, "-5"},
                        {-5, 1, "-.5"}, {456, 4, ".0456"}, {400, 2, "4.00"},   {100, 2, "1.00"},
                        {7, 0, "7"},    {-2147483647, 3, "-2147483.647"}};
  for (const Case& k : cases) {
    std::string t;
    int n = 0;
    FMTDIG(k.v, k.d, t, n);
    EXPECT_EQ(t, k.text) << k.v << " " << k.d;
    EXPECT_EQ(n, static_cast<int>(t.size()));
  }
}

TEST(KWSPLT, NonZeroGroupsFromTheLeft) {
  struct Case {
    int v;
    std::vector<int> groups;
  };
  // The value is read as eight digits in pairs: 99000001 is 99 00 00 01, and dropping the zero
  // pairs leaves 99 and 1.
  const Case cases[] = {{3050000, {3, 5}}, {0, {}}, {1020304, {1, 2, 3, 4}}, {99000001, {99, 1}}, {12, {12}}};
  for (const Case& k : cases) {
    std::array<int, 4> v{};
    int n = -1;
    KWSPLT(k.v, v, n);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + n), k.groups) << k.v;
  }
}

TEST(CELVOL, AgreesWithGemmiAndIsZeroForImpossibleCells) {
  const float cells[][6] = {{5.12f, 6.34f, 7.56f, 78.5f, 95.25f, 103.75f},
                            {10.2f, 12.4f, 8.6f, 90, 105.3f, 90},
                            {4.5f, 5.5f, 6.5f, 90, 90, 90}};
  for (const auto& c : cells) {
    float v;
    CELVOL(v, c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_NEAR(v, gemmi::UnitCell(c[0], c[1], c[2], c[3], c[4], c[5]).volume, 1e-3 * v);
  }
  float v = -1;
  // 170 exceeds 10 + 10, so no such cell exists. The next call has possible angles, but an edge so
  // short that it counts as zero.
  CELVOL(v, 10, 10, 10, 10, 10, 170);
  EXPECT_EQ(v, 0.0f);
  CELVOL(v, 10, 10, 0.0005f, 90, 90, 90);
  EXPECT_EQ(v, 0.0f);
}

TEST(JNLNAM, SlotsAndTheirLengths) {
  std::string t(20, 'x');
  EXPECT_EQ(JNLNAM(4, t), 14);
  EXPECT_EQ(t, "J.Am.Chem.Soc.      ");
  EXPECT_EQ(JNLLEN(6), 15);
  for (int code : {0, -1, 1878, 1980, 1981}) {
    EXPECT_EQ(JNLNAM(code, t), 0) << code;
    EXPECT_EQ(t, std::string(20, ' '));
    EXPECT_EQ(JNLLEN(code), 0);
  }
  // A short buffer takes the start of the name, and the result is the number of characters stored,
  // not the full length.
  std::string shortt(5, ' ');
  EXPECT_EQ(JNLNAM(1, shortt), 5);
  EXPECT_EQ(shortt, "Acta ");
}

}  // namespace
}  // namespace dorva
