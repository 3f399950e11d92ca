// Edit descriptors and list-directed I/O against reference values produced
// by an independent compiler run time (gfortran), kept here as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "frame/format.hpp"
#include "frame/units.hpp"

namespace dorva {
namespace {

struct RealRow {
  float x;
  const char* f17_8;
  const char* f5_3;
  const char* f4_3;
  const char* f6_2;
  const char* e8_2;
  const char* e10_3;
  const char* f3_1;
};

// gfortran output for the same values and descriptors. Where this run time
// differs on purpose it is marked: a negative value that rounds to all zeros
// is written without its minus sign here ("0.00"), gfortran keeps it ("-0.00").
const RealRow REALS[] = {
    {3.14159f, "       3.14159012", "3.142", "****", "  3.14", "0.31E+01", " 0.314E+01", "3.1"},
    {2.996f, "       2.99600005", "2.996", "****", "  3.00", "0.30E+01", " 0.300E+01", "3.0"},
    {9.96f, "       9.96000004", "9.960", "****", "  9.96", "0.10E+02", " 0.996E+01", "***"},
    {-9.96f, "      -9.96000004", "*****", "****", " -9.96", "-.10E+02", "-0.996E+01", "***"},
    {12345.678f, "   12345.67773438", "*****", "****", "******", "0.12E+05", " 0.123E+05", "***"},
    {0.5f, "       0.50000000", "0.500", ".500", "  0.50", "0.50E+00", " 0.500E+00", "0.5"},
    {-0.5f, "      -0.50000000", "-.500", "****", " -0.50", "-.50E+00", "-0.500E+00", "-.5"},
    {0.0f, "       0.00000000", "0.000", ".000", "  0.00", "0.00E+00", " 0.000E+00", "0.0"},
    {1.0e8f, "*****************", "*****", "****", "******", "0.10E+09", " 0.100E+09", "***"},
    {-1.0e7f, "*****************", "*****", "****", "******", "-.10E+08", "-0.100E+08", "***"},
    {123.456f, "     123.45600128", "*****", "****", "123.46", "0.12E+03", " 0.123E+03", "***"},
    // gfortran: " -0.00" and "-.0"; here the sign of an all-zero result is dropped.
    {-0.001f, "      -0.00100000", "-.001", "****", "  0.00", "-.10E-02", "-0.100E-02", "0.0"},
    {0.125f, "       0.12500000", "0.125", ".125", "  0.12", "0.12E+00", " 0.125E+00", "0.1"},
    {99999.0f, "   99999.00000000", "*****", "****", "******", "0.10E+06", " 0.100E+06", "***"},
};

TEST(EditDescriptors, RealsAgainstReferenceTable) {
  for (const RealRow& r : REALS) {
    SCOPED_TRACE(r.x);
    auto recs = fmt_write("(F17.8,'|',F5.3,'|',F4.3,'|',F6.2,'|',E8.2,'|',E10.3,'|',F3.1)",
                          {r.x, r.x, r.x, r.x, r.x, r.x, r.x});
    ASSERT_EQ(recs.size(), 1u);
    std::string want = std::string(r.f17_8) + "|" + r.f5_3 + "|" + r.f4_3 + "|" + r.f6_2 + "|" + r.e8_2 + "|" +
                       r.e10_3 + "|" + r.f3_1;
    EXPECT_EQ(recs[0], want);
  }
}

TEST(EditDescriptors, SingleFieldsAgainstReferenceTable) {
  struct Case {
    const char* format;
    FmtValue v;
    const char* want;
  };
  const Case cases[] = {
      {"(I5)", 99999, "99999"},
      {"(I5)", 100000, "*****"},
      {"(I5)", -9999, "-9999"},
      {"(I5)", -10000, "*****"},
      {"(E8.2)", 0.0f, "0.00E+00"},
      {"(E9.2)", 1.0e-10, " 0.10E-09"},
      {"(E8.2)", 1.0e100, "0.10+101"},  // three exponent digits take the place of the E
      {"(F8.0)", 2.5f, "      2."},     // exact halves go to the even neighbour
      {"(F8.0)", 3.5f, "      4."},
      {"(F4.2)", 0.125f, "0.12"},
      {"(F4.2)", 0.375f, "0.38"},
      {"(A5)", std::string_view("abc"), "  abc"},
      {"(A2)", std::string_view("xyz"), "xy"},
      {"(A)", std::string_view("as is "), "as is "},
      {"(I3.2)", 5, " 05"},
      {"(F6.2)", 1.0e30f, "******"},
      // Dropping the zero must leave a digit: F1.0 of a value below one half
      // has none, so the field is asterisks.
      {"(F1.0)", 0.0f, "*"},
      {"(F1.0)", 0.3f, "*"},
      {"(F2.0)", 0.3f, "0."},
      {"(F2.1)", 0.04f, ".0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    auto recs = fmt_write(c.format, {c.v});
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0], c.want);
  }
}

TEST(EditDescriptors, GroupsSlashesAndReversion) {
  struct Case {
    const char* format;
    std::vector<FmtValue> values;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"(I3,I3,I3,I3)", {1, 22, 333, 4444}, {"  1 22333***"}},
      // Reversion restarts the whole format on a new record when it has no group.
      {"(4(I3))", {1, 2, 3, 4, 5, 6}, {"  1  2  3  4", "  5  6"}},
      // ... and the last top-level group when it has one.
      {"(A,3(1X,I2))", {std::string_view("ab"), 1, 2, 3, 4, 5, 6, 7}, {"ab  1  2  3", "  4  5  6", "  7"}},
      {"(13(4x,f6.4))", {0.1f, 0.2f, 0.3f}, {"    0.1000    0.2000    0.3000"}},
      {"(I3/I3)", {7, 8}, {"  7", "  8"}},
      {"(A5,A2,A)", {std::string_view("abc"), std::string_view("xyz"), std::string_view("q")}, {"  abcxyq"}},
      // Literals up to the first data item without a value are written.
      {"(' N=',I3,' END')", {5}, {" N=  5 END"}},
      {"(' N=',I3,' X=',I3)", {5}, {" N=  5 X="}},
      {"('it''s',2X,\"q\")", {}, {"it's  q"}},
      // Trailing positioning adds nothing to the record.
      {"(A,5X)", {std::string_view("ab")}, {"ab"}},
      {"(' XXXXX WARNING',i4,' - ',60a1/21x,60a1)",
       {925, std::string_view("A"), std::string_view("r"), std::string_view("g")},
       {" XXXXX WARNING 925 - Arg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(fmt_write(c.format, c.values), c.want);
  }
}

TEST(EditDescriptors, LongMessageContinuesOnSecondRecord) {
  std::string text(70, 'x');
  std::vector<FmtValue> v{1};
  for (std::size_t k = 0; k < text.size(); ++k) v.emplace_back(std::string_view(text).substr(k, 1));
  auto recs = fmt_write("(' XXXXX WARNING',i4,' - ',60a1/21x,60a1)", v);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0], " XXXXX WARNING   1 - " + std::string(60, 'x'));
  EXPECT_EQ(recs[1], std::string(21, ' ') + std::string(10, 'x'));
}

TEST(ListDirected, OutputIsABlankAndTheItems) {
  // gfortran writes integers in a field of 12 (" txt           5         -12");
  // this run time writes an integer as a blank followed by its digits.
  EXPECT_EQ(list_write({std::string_view("txt"), 5, -12}), " txt 5 -12");
  EXPECT_EQ(list_write({std::string_view("NO SUCH PROCESS")}), " NO SUCH PROCESS");
  EXPECT_EQ(list_write({15}), " 15");
  EXPECT_EQ(list_write({}), "");
  EXPECT_EQ(list_write({std::string_view("a="), 1.5f, 3.0f}), " a= 1.5 3.");
}

struct ListCase {
  const char* line;
  int status;  // 0, or IOEND
  float a, b, c, d;
};

// gfortran list-directed reads of four reals preset to -1.
const ListCase LIST_READS[] = {
    {"1.5 2,3", IOEND, 1.5f, 2, 3, -1},
    {"1-2 1e3 2d-1 4", 0, 0.01f, 1000, 0.2f, 4},
    {"2*7 9", IOEND, 7, 7, 9, -1},
    {"1,,3 4", 0, 1, -1, 3, 4},
    {"5 / 6 7", 0, 5, -1, -1, -1},
    {"2* 8 9", 0, -1, -1, 8, 9},
    {" , 2 3 4", 0, -1, 2, 3, 4},
    {"1+2 .5 -.25 +3", 0, 100, 0.5f, -0.25f, 3},
    {"1.5e+1 2E-1 3.D2 4", 0, 15, 0.2f, 300, 4},
    {"3*2.5 1", 0, 2.5f, 2.5f, 2.5f, 1},
    {"1 2", IOEND, 1, 2, -1, -1},
};

TEST(ListDirected, ReadsAgainstReferenceTable) {
  for (const ListCase& c : LIST_READS) {
    SCOPED_TRACE(c.line);
    float a = -1, b = -1, cc = -1, d = -1;
    EXPECT_EQ(list_read({c.line}, {&a, &b, &cc, &d}), c.status);
    EXPECT_FLOAT_EQ(a, c.a);
    EXPECT_FLOAT_EQ(b, c.b);
    EXPECT_FLOAT_EQ(cc, c.c);
    EXPECT_FLOAT_EQ(d, c.d);
  }
}

// gfortran list-directed reads of four reals preset to -1 from several
// records: a comma before the end of a record still separates, so a comma
// at the start of the next one leaves a null between them.
TEST(ListDirected, ReadsOverRecordsAgainstReferenceTable) {
  struct Case {
    std::vector<std::string> records;
    int status;
    float a, b, c, d;
  };
  const Case cases[] = {
      {{"1,", ",3 4"}, 0, 1, -1, 3, 4},
      {{"1", ",3 4 5"}, 0, 1, 3, 4, 5},
      {{"2*,5 6"}, 0, -1, -1, 5, 6},
      {{"1 2 3 4,"}, 0, 1, 2, 3, 4},
      {{"1,", "", ",2 3"}, 0, 1, -1, 2, 3},
      {{"2*", "5 6"}, 0, -1, -1, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records[0]);
    float a = -1, b = -1, cc = -1, d = -1;
    EXPECT_EQ(list_read(c.records, {&a, &b, &cc, &d}), c.status);
    EXPECT_FLOAT_EQ(a, c.a);
    EXPECT_FLOAT_EQ(b, c.b);
    EXPECT_FLOAT_EQ(cc, c.c);
    EXPECT_FLOAT_EQ(d, c.d);
  }
}

// A repeat count stands before a quoted text too (gfortran: "a b", "a b").
TEST(ListDirected, RepeatedQuotedText) {
  std::string s1(6, 'x'), s2(6, 'y'), s3(6, 'z');
  EXPECT_EQ(list_read({"2*'a b' tail"}, {&s1, &s2, &s3}), 0);
  EXPECT_EQ(s1, "a b   ");
  EXPECT_EQ(s2, "a b   ");
  EXPECT_EQ(s3, "tail  ");
  int i = -1;
  EXPECT_EQ(list_read({"0*5"}, {&i}), IOERR_FORMAT);
  EXPECT_EQ(list_read({"2*'x'"}, {&i}), IOERR_FORMAT);  // a text is no integer
}

TEST(ListDirected, ErrorsIntegersTextsAndRecords) {
  float a = -1;
  EXPECT_EQ(list_read({"abc 1"}, {&a}), IOERR_FORMAT);
  int i = -1, j = -1, k = -1;
  EXPECT_EQ(list_read({"12 -3 +4"}, {&i, &j, &k}), 0);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(j, -3);
  EXPECT_EQ(k, 4);
  EXPECT_EQ(list_read({"1.5"}, {&i}), IOERR_FORMAT);  // not an integer
  EXPECT_EQ(list_read({"99999999999"}, {&i}), IOERR_FORMAT);
  std::string s(8, 'z');
  EXPECT_EQ(list_read({"'it''s' 5"}, {&s, &i}), 0);
  EXPECT_EQ(s, "it's    ");
  EXPECT_EQ(i, 5);
  // Values may run over several records; the end of a record is a separator.
  float b = 0, c = 0;
  EXPECT_EQ(list_read({"1", "", "2,", "3"}, {&a, &b, &c}), 0);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 2);
  EXPECT_FLOAT_EQ(c, 3);
  EXPECT_EQ(list_read({}, {&a}), IOEND);
}

TEST(FormattedRead, FieldsAgainstReferenceTable) {
  int i = -1, j = -1;
  EXPECT_EQ(fmt_read("(I4,I4)", {"  12  -3"}, {&i, &j}), 0);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(j, -3);
  EXPECT_EQ(fmt_read("(I4)", {" 1 2"}, {&i}), 0);  // blanks inside a field are ignored
  EXPECT_EQ(i, 12);
  EXPECT_EQ(fmt_read("(I4)", {" x12"}, {&i}), IOERR_FORMAT);
  struct RealCase {
    const char* format;
    const char* field;
    float want;
  };
  const RealCase reals[] = {
      {"(F6.2)", "  1234", 12.34f},  // no point: the last two digits are decimals
      {"(F6.2)", "  12.5", 12.5f},
      {"(E7.2)", "  1.5E2", 150.0f},
      {"(F8.2)", "   125-1", 0.125f},  // a bare sign starts the exponent
      {"(F6.2)", "      ", 0.0f},
  };
  for (const RealCase& r : reals) {
    SCOPED_TRACE(r.field);
    float x = -1;
    EXPECT_EQ(fmt_read(r.format, {r.field}, {&x}), 0);
    EXPECT_FLOAT_EQ(x, r.want);
  }
  std::string s(8, ' ');
  EXPECT_EQ(fmt_read("(A3)", {"abcdefgh"}, {&s}), 0);
  EXPECT_EQ(s, "abc     ");
  EXPECT_EQ(fmt_read("(A10)", {"abcdefghijk"}, {&s}), 0);
  EXPECT_EQ(s, "cdefghij");  // a wider field keeps its rightmost characters
  EXPECT_EQ(fmt_read("(A)", {"abc"}, {&s}), 0);
  EXPECT_EQ(s, "abc     ");  // a short record is padded with blanks
  // '/' and format reversion take the next record; running out is the end of file.
  EXPECT_EQ(fmt_read("(I2/I2)", {" 1", " 2"}, {&i, &j}), 0);
  EXPECT_EQ(j, 2);
  EXPECT_EQ(fmt_read("(I2)", {" 1"}, {&i, &j}), IOEND);
  EXPECT_EQ(fmt_read("(I2", {" 1"}, {&i}), IOERR_FORMAT);  // malformed format
  EXPECT_TRUE(fmt_write("(I2,Q3)", {1}).empty());
  EXPECT_EQ(fmt_write_unit(6, "('unclosed", {}), IOERR_FORMAT);
}

// One number per record goes a shorter way; its values are bit for bit
// those of the general reader (here forced by a second, empty target), and
// reals are correctly rounded to single precision, as strtof rounds.
TEST(ListDirected, OneNumberPerRecordReadsTheSameValues) {
  const char* texts[] = {
      "1.5", "  -0.25  ", "+3", "12", "1.500   ", "179.999", "-2147483648", "2147483647",
      "2147483648", ".5", "5.", "-.5", "1e3", "1.5E-3", "2.5e+2", "1.5D2", "1+2", "3*2.5",
      "1.5,", "1.5/", "7 8", "1.0000000596046447753906251", "0.1", "3.4028235e38", "1e39",
      "1e-50", "1e-40", "1e1234567", "abc", "1.5x", "", "   ", ",5", "/", "'7'", "1e", "-",
      "00012.3400", "123456789012345678901234567890",
  };
  for (const char* t : texts) {
    SCOPED_TRACE(std::string("[") + t + "]");
    float fast = -7, slow = -7, unused = -9;
    int ifast = -7, islow = -7, iunused = -9;
    double dfast = -7, dslow = -7, dunused = -9;
    // With two targets the record's first value is read the general way; a
    // record without a first value (blank, a null, a slash) goes on to the
    // next record there, so only its value is compared.
    const std::string_view v(t);
    const std::size_t b0 = v.find_first_not_of(' ');
    const bool has_value = b0 != std::string_view::npos && v[b0] != ',' && v[b0] != '/';
    const int rf = list_read({t}, {&fast});
    const int rs = list_read({t, "/"}, {&slow, &unused});
    if (has_value) EXPECT_EQ(rf == 0, rs == 0);
    EXPECT_EQ(std::memcmp(&fast, &slow, sizeof fast), 0) << fast << " " << slow;
    const int ri = list_read({t}, {&ifast});
    const int rj = list_read({t, "/"}, {&islow, &iunused});
    if (has_value) EXPECT_EQ(ri == 0, rj == 0);
    EXPECT_EQ(ifast, islow);
    float one = -7;
    EXPECT_EQ(list_read_record(t, {&one}), rf);
    EXPECT_EQ(std::memcmp(&one, &fast, sizeof one), 0);
    const int rd = list_read({t}, {&dfast});
    const int re = list_read({t, "/"}, {&dslow, &dunused});
    if (has_value) EXPECT_EQ(rd == 0, re == 0);
    EXPECT_EQ(std::memcmp(&dfast, &dslow, sizeof dfast), 0);
  }
  // Random decimals of the forms tables hold, and longer ones: single
  // precision as strtof rounds, double as strtod.
  unsigned seed = 99;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int k = 0; k < 200000; ++k) {
    std::string t = (next() % 3 == 0) ? "-" : "";
    const int before = static_cast<int>(next() % (k % 2 ? 5 : 12));
    const int after = static_cast<int>(next() % (k % 2 ? 4 : 14));
    for (int d = 0; d < before; ++d) t += static_cast<char>('0' + next() % 10);
    if (after > 0 || before == 0) t += '.';
    for (int d = 0; d < after || (before == 0 && d == 0); ++d) t += static_cast<char>('0' + next() % 10);
    float f = 0;
    double dv = 0;
    ASSERT_EQ(list_read({t}, {&f}), 0) << t;
    ASSERT_EQ(list_read({t}, {&dv}), 0) << t;
    const float want = std::strtof(t.c_str(), nullptr);
    const double dwant = std::strtod(t.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&f, &want, sizeof f), 0) << t;
    ASSERT_EQ(std::memcmp(&dv, &dwant, sizeof dv), 0) << t;
    if (k % 10 == 0) {  // the edit-descriptor reader rounds the same way
      float g = 0;
      ASSERT_EQ(fmt_read("(F30.0)", {t}, {&g}), 0) << t;
      ASSERT_EQ(std::memcmp(&g, &want, sizeof g), 0) << t;
    }
  }
  // Just above the midpoint between 1 and the next float: rounding through
  // double first would give 1.
  float x = 0;
  ASSERT_EQ(list_read({"1.0000000596046447753906251"}, {&x}), 0);
  EXPECT_EQ(x, std::nextafter(1.0f, 2.0f));
  ASSERT_EQ(fmt_read("(F30.0)", {"1.0000000596046447753906251"}, {&x}), 0);
  EXPECT_EQ(x, std::nextafter(1.0f, 2.0f));
  // Values beyond the range read as before: infinity and zero.
  ASSERT_EQ(list_read({"1e39"}, {&x}), 0);
  EXPECT_TRUE(std::isinf(x));
  ASSERT_EQ(list_read({"-1e-50"}, {&x}), 0);
  EXPECT_EQ(x, 0.0f);
}

// A format parsed once reads what the format text reads.
TEST(FormattedRead, ParsedFormatReadsAsItsText) {
  const FormatProgram header("(a1,1x,i6)");
  ASSERT_TRUE(header.ok());
  for (const char* line : {"#      1", "# 123456", "#     -5", "!", "#  12 3", "#   x  ", "", "#1234567"}) {
    SCOPED_TRACE(line);
    std::string c1, c2;
    int n1 = -1, n2 = -1;
    EXPECT_EQ(fmt_read(header, {line}, {&c1, &n1}), fmt_read("(a1,1x,i6)", {line}, {&c2, &n2}));
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(n1, n2);
  }
  EXPECT_FALSE(FormatProgram("(I2").ok());
  int i = 0;
  EXPECT_EQ(fmt_read(FormatProgram("(I2"), {" 1"}, {&i}), IOERR_FORMAT);
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

// Malformed and extreme formats and inputs end with a status, never a crash
// or a runaway record.
TEST(FormatRobustness, RandomFormatsAndInputs) {
  const std::string alphabet = "()IFEAXL'/$,.0123456789 :*-+dDT";
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  for (int k = 0; k < 3000; ++k) {
    std::string f = "(";
    int len = static_cast<int>(next() % 20);
    for (int j = 0; j < len; ++j) f.push_back(alphabet[next() % alphabet.size()]);
    if (next() % 2) f.push_back(')');
    auto recs = fmt_write(f, {1, 2.5f, std::string_view("ab"), -3.0, 7});
    for (const auto& r : recs) ASSERT_LE(r.size(), 70000u) << f;
    int i = 0;
    float x = 0;
    std::string s(4, ' ');
    std::string line;
    for (int j = 0; j < 12; ++j) line.push_back(alphabet[next() % alphabet.size()]);
    int rc = fmt_read(f, {line, line}, {&i, &x, &s});
    EXPECT_TRUE(rc == 0 || rc == IOEND || rc == IOERR_FORMAT) << f << " " << rc;
    rc = list_read({line}, {&i, &x, &s});
    EXPECT_TRUE(rc == 0 || rc == IOEND || rc == IOERR_FORMAT) << line << " " << rc;
  }
  auto huge = fmt_write("(99999(99999X,'ab'))", {});
  ASSERT_EQ(huge.size(), 1u);
  EXPECT_LE(huge[0].size(), 70000u);
  auto many = fmt_write("(99999(99999('a'/)))", {});
  EXPECT_LE(many.size(), 70000u);
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

// printf's "%W.Df" made from the float's bits, against printf itself: random
// bit patterns of every magnitude, values on a 1/1024 grid (exact ties at
// the rounding digit: 0.03125 to 4 decimals is 0.0312, 0.09375 is 0.0938),
// exact ties at every decimal place from 0 to 6 (n + k/2^(d+1), both signs,
// whole parts of every digit count up to 1e6), negative values that round to
// zero ("-0.0000"), and the widths that overflow into asterisks, by one
// column and by many.
TEST(PrintfFixed, EqualsPrintfForAnyFloat) {
  std::vector<float> xs = {0.03125f,  0.09375f, -0.03125f, -0.00001f, -0.0f,    0.0f,
                           99999.99f, -9999.999f, 99999.9999f, 1e6f, -1e6f, 123456.7f,
                           std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()};
  std::uint32_t s = 99;
  for (int k = 0; k < 100000; ++k) {
    s = s * 1664525u + 1013904223u;
    float x;
    std::memcpy(&x, &s, 4);
    xs.push_back(x);
    xs.push_back(static_cast<float>(static_cast<int>(s % 4000001) - 2000000) / 1024.0f);
  }
  // Ties: odd multiples of 2^-(d+1) are exactly halfway at decimal place d.
  for (int d = 0; d <= 6; ++d)
    for (float whole : {0.0f, 1.0f, 2.0f, 7.0f, 10.0f, 99.0f, 998.0f, 12345.0f, 99999.0f, 524287.0f, 999998.0f})
      for (int k = 1; k < (2 << d) && k < 40; k += 2) {
        const float x = whole + std::ldexp(static_cast<float>(k), -(d + 1));
        xs.push_back(x);
        xs.push_back(-x);
      }
  for (float x : {999999.94f, -999999.94f, 999999.5f, 99999.995f, -99999.995f, 0.0000499f, -0.0000499f, -0.00005f})
    xs.push_back(x);
  for (float x : xs) {
    for (const auto& [w, d] : {std::pair{10, 4}, std::pair{6, 0}, std::pair{9, 2}, std::pair{12, 6}, std::pair{44, 3},
                               std::pair{7, 4}, std::pair{3, 1}, std::pair{1, 0}, std::pair{8, 5}, std::pair{5, 1},
                               std::pair{11, 3}, std::pair{13, 4}, std::pair{16, 4}}) {
      char b[400];
      std::snprintf(b, sizeof b, "%*.*f", w, d, static_cast<double>(x));
      const std::string want = static_cast<int>(std::strlen(b)) > w ? std::string(std::size_t(w), '*') : b;
      std::string got = "#";
      append_printf_fixed(got, x, w, d);
      ASSERT_EQ(got, "#" + want) << x << " %" << w << "." << d << "f";
      char field[64];
      ASSERT_EQ(std::string(field, put_printf_fixed(field, x, w, d)), want) << x << " %" << w << "." << d << "f";
    }
  }
}

// The Iw field (appended, and written in a buffer) against printf's
// "%*lld": every width up to 44 for values of
// each digit count and sign, the ends of the range, and values too long for
// their field (asterisks, the minus sign counted); widths past the
// appenders' own buffer (40).
TEST(IntField, EqualsPrintfInItsWidth) {
  std::vector<long long> vs = {0, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
  for (long long p = 1; p > 0; p = p <= std::numeric_limits<long long>::max() / 10 ? p * 10 : 0)
    for (long long v : {p - 1, p, p + 1, 5 * p}) {
      vs.push_back(v);
      vs.push_back(-v);
    }
  std::uint64_t s = 7;
  for (int k = 0; k < 2000; ++k) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    vs.push_back(static_cast<long long>(s) >> (k % 60));
  }
  for (long long v : vs)
    for (int w = 1; w <= 44; ++w) {
      char b[64];
      std::snprintf(b, sizeof b, "%*lld", w, v);
      const std::string want = static_cast<int>(std::strlen(b)) > w ? std::string(std::size_t(w), '*') : b;
      std::string got = "#";
      append_int_field(got, v, w);
      ASSERT_EQ(got, "#" + want) << v << " I" << w;
      char field[64];
      ASSERT_EQ(std::string(field, put_int_field(field, v, w)), want) << v << " I" << w;
    }
  std::string none = "#";
  append_int_field(none, 5, 0);
  EXPECT_EQ(none, "#");
}

}  // namespace
}  // namespace dorva
