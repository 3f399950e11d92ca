// Number texts: the cell rule, integer texts and the validating readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "frame/numbers.hpp"

namespace dorva {
namespace {

struct CellCase {
  float x;
  int d;
  const char* want;  // the cell text without its trailing blanks
};

const CellCase CELLS[] = {
    {3.14159f, 2, "3.14"},
    {2.996f, 2, "3.00"},
    {9.96f, 1, "10.0"},
    {-9.96f, 1, "-10.0"},
    {12345.678f, 3, "12345.68"},  // the 8-character cap wins over the decimals
    {1234567.9f, 2, "1234568."},  // ends with the point
    {0.0000005f, 6, "0.50E-06"},  // exponent form for tiny positive values with many decimals
    {0.0000005f, 5, "0.00000"},
    {0.0f, 3, "0.000"},
    {1.0e8f, 2, "0.10E+09"},
    {99999992.0f, 0, "99999992"},
    {-1.0e7f, 0, "-.10E+08"},
    {-9999999.0f, 0, "-9999999"},
    {-0.000001f, 5, "-.10E-05"},
    {-0.000001f, 4, "-0.0000"},
    // A negative value whose 8-decimal text is all zeros is written without
    // its sign; one with a digit left in the 8 decimals keeps it.
    {-4.0e-9f, 2, "0.00"},
    {-1.0e-30f, 4, "0.0000"},
    {-1.0e-8f, 3, "-0.000"},
    {0.96f, 1, "1.0"},
    {0.96f, 0, "1"},
    {12345678.0f, 2, "12345678"},  // the point at the rounding position does not round up
    {5.0f, 2, "5.00"},
    {-0.5f, 0, "-1"},
    // A carry that would make 9 characters keeps the value in 8.
    {-999.9996f, 3, "-1000.00"},
    {9999.9996f, 3, "10000.00"},
    {-999999.9f, 1, "-1000000"},
    // Values that are not numbers give short texts.
    {std::numeric_limits<float>::quiet_NaN(), 2, "NaN"},
    {std::numeric_limits<float>::infinity(), 2, "Inf"},
    {-std::numeric_limits<float>::infinity(), 2, "-Inf"},
};

TEST(REATXT, CellTable) {
  for (const CellCase& c : CELLS) {
    SCOPED_TRACE(std::to_string(c.x) + " d=" + std::to_string(c.d));
    std::string cell(8, '?');
    int len = -1;
    REATXT(c.x, cell, len, c.d);
    EXPECT_EQ(cell.size(), 8u);
    EXPECT_EQ(cell.substr(0, static_cast<std::size_t>(len)), c.want);
    EXPECT_EQ(cell.find_first_not_of(' ', static_cast<std::size_t>(len)), std::string::npos);
    EXPECT_LE(len, 8);
  }
}

TEST(REATXT, NoCellEverLongerThanEightCharacters) {
  // Sweep values around every power of ten and every decimal count.
  for (int e = -7; e <= 8; ++e) {
    for (float m : {0.99999f, 0.9999996f, 1.0f, 0.5f, 0.95f}) {
      for (float sign : {1.0f, -1.0f}) {
        float x = sign * m * std::pow(10.0f, static_cast<float>(e));
        for (int d = 0; d <= 8; ++d) {
          std::string cell(8, ' ');
          int len = 0;
          REATXT(x, cell, len, d);
          ASSERT_LE(len, 8) << x << " d=" << d;
          ASSERT_EQ(cell.size(), 8u);
        }
      }
    }
  }
}

// Tiny negative values, after cells that left other digits in the work
// text: the sign follows the value, not what an earlier cell left behind.
TEST(REATXT, TinyNegativeValuesAfterOtherCells) {
  for (int e = -38; e <= -9; ++e) {
    for (int d = 0; d <= 4; ++d) {
      std::string cell(8, ' ');
      int len = 0;
      REATXT(-1234.5f, cell, len, d);  // a longer work text ending in zeros
      float x = -1.5f * std::pow(10.0f, static_cast<float>(e));
      REATXT(x, cell, len, d);
      EXPECT_EQ(cell[0], '0') << x << " d=" << d;
    }
  }
}

// The cell text as it is defined: x written with "(F17.8)" (here by printf,
// which rounds the exact value, a tie to the even digit), left-justified,
// cut and rounded by SQREUP; a carry to 9 characters is cut back to 8 when
// only zeros or the point go, and is the exponent form otherwise.
std::string defined_cell(float x, int d) {
  const bool expo = (x > 0.0f && x < 1e-6f && d > 5) || (x > -1e-5f && x < 0.0f && d > 4) ||
                    x >= 1e8f || x <= -1e7f;
  char f[64];
  std::snprintf(f, sizeof f, "%17.8f", static_cast<double>(x));
  std::string t = f;
  t.erase(0, t.find_first_not_of(' '));
  // A value that rounds to all zeros is written without its sign.
  if (t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);
  int n = static_cast<int>(t.size());
  t.resize(18, ' ');
  SQREUP(t, n, d);
  if (!expo && n > MAXCEL) {
    const bool point = t.substr(0, MAXCEL + 1).find('.') != std::string::npos;
    const bool zeros = t.substr(MAXCEL, std::size_t(n - MAXCEL)).find_first_not_of("0.") == std::string::npos;
    if (point && zeros) n = t[MAXCEL - 1] == '.' && d == 0 ? MAXCEL - 1 : MAXCEL;
    else return "exponent";
  }
  return expo ? "exponent" : t.substr(0, std::size_t(n));
}

TEST(REATXT, EqualsItsDefinitionForAnyFloat) {
  // Random bit patterns (every magnitude), and values whose exact decimal
  // expansion ends in a 5 at the eighth decimal or at the rounding digit.
  std::vector<float> xs = {0.001953125f, -0.001953125f, 0.005859375f, 0.0625f, 0.0005f, 2.5e-9f,
                           0.3125f, 1.0005f, 99999.99f, 9999999.0f, 1.5e-8f, 7.5e-9f};
  std::uint32_t s = 4242;
  for (int k = 0; k < 100000; ++k) {
    s = s * 1664525u + 1013904223u;
    float x;
    std::memcpy(&x, &s, 4);
    if (std::isfinite(x)) xs.push_back(x);
    xs.push_back(static_cast<float>(static_cast<int>(s % 2000001) - 1000000) / 1024.0f);
  }
  for (float x : xs) {
    for (int d : {0, 1, 3, 5}) {
      std::string cell(8, ' ');
      int len = 0;
      REATXT(x, cell, len, d);
      const std::string want = defined_cell(x, d);
      if (want == "exponent") {
        ASSERT_EQ(len, 8) << x << " d=" << d;
        ASSERT_NE(cell.find('E'), std::string::npos) << x << " d=" << d;
      } else {
        ASSERT_EQ(cell.substr(0, std::size_t(len)), want) << x << " d=" << d;
      }
    }
  }
}

TEST(SQREUP, RoundsAndCuts) {
  struct Case {
    const char* in;
    int d;
    const char* want;
  };
  const Case cases[] = {
      {"0.96000000", 1, "1.0"}, {"0.96000000", 0, "1"},    {"9.99500000", 2, "10.00"},
      {"-9.99500000", 2, "-10.00"}, {"1.25", 2, "1.25"},  {"1.24999", 2, "1.25"}, {"1.24499", 2, "1.24"},
      {"3.", 0, "3."},  // already at its decimals: unchanged,
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string t = std::string(c.in) + std::string(18 - std::string(c.in).size(), ' ');
    int len = static_cast<int>(std::string(c.in).size());
    SQREUP(t, len, c.d);
    EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), c.want);
  }
}

TEST(IntegerTexts, INTSTRAndINTTXT) {
  struct Case {
    int n;
    const char* intstr;
    const char* inttxt;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {123, "123", "123"},
      {-9999, "-9999", "-9999"},
      {99999, "99999", "99999"},
      {100000, "*****", "100000"},
      {-10000, "*****", "-10000"},
      {std::numeric_limits<int>::min(), "*****", "-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    std::string t(12, 'x');
    int len = 0;
    INTSTR(c.n, t, len);
    EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), c.intstr);
    EXPECT_EQ(t.find_first_not_of(' ', static_cast<std::size_t>(len)), std::string::npos);
    t.assign(12, 'x');
    INTTXT(c.n, t, len);
    EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), c.inttxt);
  }
}

TEST(NUMCHK, PlainDecimalNumbers) {
  struct Case {
    const char* text;
    int err;
    int kind;  // checked when err is 0
  };
  const Case cases[] = {
      {"-1.5", 0, 2}, {"  12", 0, 1}, {"1.-5", 2, 0}, {"1e5", 1, 0}, {"", 1, 0},
      {"+-1", 2, 0},  {"1.5.", 2, 0}, {".5+", 2, 0},  {"5-", 0, 1},  // a sign after a digit is not checked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = std::string(c.text) + "      ";
    int len = 0, kind = -1, err = 0;
    NUMCHK(t, len, kind, err);
    EXPECT_EQ(err, c.err);
    if (c.err == 0) EXPECT_EQ(kind, c.kind);
  }
  std::string t = "  12  ";
  int len = 0, kind = 0, err = 0;
  NUMCHK(t, len, kind, err);
  EXPECT_EQ(t, "12    ");  // left-justified in place
  EXPECT_EQ(len, 2);
  // The error argument is only ever set.
  err = 5;
  t = "7";
  NUMCHK(t, len, kind, err);
  EXPECT_EQ(err, 5);
}

TEST(RDREAL, ReadsCheckedTexts) {
  struct Case {
    const char* text;
    int err;
    float value;
  };
  const Case cases[] = {{"  2.5", 0, 2.5f}, {"-7", 0, -7.0f}, {"1e5", 1, 0}, {".", 1, 0}, {"-", 1, 0}, {"", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = std::string(c.text) + "    ";
    int len = 0, err = -1;
    float v = 0;
    RDREAL(t, len, v, err);
    EXPECT_EQ(err, c.err);
    if (c.err == 0) EXPECT_FLOAT_EQ(v, c.value);
  }
  std::string t = "3.9";
  int len = 0, v = 0, err = 0;
  STRINT(t, len, v, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(v, 3);
}

TEST(TXTREA, FirstTenCharacters) {
  struct Case {
    const char* text;
    int err;
    float value;
  };
  const Case cases[] = {
      {"  3.25", 0, 3.25f}, {"-1.5", 0, -1.5f},       {"+1", 1, 0},        {"1.2.3", 1, 0},
      {"", 0, 0},           {"1.5 junk", 0, 1.5f},    {"12a", 1, 0},       {"42", 0, 42.0f},
      // Ten digits do not fit the integer accumulator: the error, not a wrapped value.
      {"9999999999", 1, 0}, {"0.00001", 0, 1e-5f},
      // A word longer than the ten characters read is refused, not cut;
      // so is a whole number beyond 32 bits.
      {"12345678901", 1, 0}, {"0.00000000001", 1, 0}, {"  123456789", 1, 0},
      {"  12345678 9", 0, 12345678.0f}, {"2147483647", 0, 2147483647.0f},
      {"2147483648", 1, 0}, {"-2147483648", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    float v = -99;
    int err = -1;
    TXTREA(c.text, v, err, 1);
    EXPECT_EQ(err, c.err);
    EXPECT_FLOAT_EQ(v, c.value);
  }
}

TEST(TXTINT, SignsAndErrors) {
  struct Case {
    const char* text;
    int err;
    int value;
  };
  const Case cases[] = {
      {"", 0, 0},          {"   ", 0, 0},          {"7+", 0, 7},     {"12-", 0, -12},     {"1x", 1, 0},
      {"-", 0, 0},         {" -35", 0, -35},       {"+8", 0, 8},     {"2147483647", 0, 2147483647},
      {"9999999999", 1, 0}, {"-2147483648", 0, -214748364},  // only ten characters are read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int v = -99, err = -1;
    TXTINT(c.text, v, err, 0);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(v, c.value);
  }
}

TEST(PRSINT, StateScan) {
  struct Case {
    const char* text;
    int err;
    int value;
  };
  const Case cases[] = {
      {"-", -2, 0},  {"", -2, 0},      {"   ", -2, 0},  {"12 3", 4, 0},         {" -17 ", 0, -17},
      {"+ 1", 2, 0}, {"12x", 3, 0},    {"+5", 0, 5},    {"2147483647", 0, 2147483647},
      {"-2147483648", 0, std::numeric_limits<int>::min()},
      {"2147483648", 10, 0},  // the digit that overflows is the one reported
      {"99999999999999999999", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int err = 99;
    EXPECT_EQ(PRSINT(c.text, err), c.value);
    EXPECT_EQ(err, c.err);
  }
}

TEST(PRSREA, RealScan) {
  int err = 0;
  EXPECT_FLOAT_EQ(PRSREA(" 1.25 ", err), 1.25f);
  EXPECT_EQ(err, 0);
  EXPECT_FLOAT_EQ(PRSREA("-.5", err), -0.5f);
  EXPECT_EQ(err, 0);
  PRSREA("", err);
  EXPECT_EQ(err, -3);
  PRSREA("1.2x", err);
  EXPECT_EQ(err, 4);
  PRSREA("99999999999.5", err);
  EXPECT_EQ(err, -1);  // the integer digits cannot be read
}

TEST(LINPRS, WordsAndValuesShareTheItemNumbers) {
  std::vector<std::string> words;
  std::vector<float> values;
  int nw = 0, nv = 0;
  LINPRS("COL 3 -2.5 X", words, nw, values, nv);
  EXPECT_EQ(nw, 2);
  EXPECT_EQ(nv, 2);
  EXPECT_EQ(words[0], "COL   ");
  EXPECT_FLOAT_EQ(values[1], 3.0f);
  EXPECT_FLOAT_EQ(values[2], -2.5f);
  EXPECT_EQ(words[3], "X     ");
  EXPECT_EQ(words[1], "      ");
  EXPECT_FLOAT_EQ(values[0], 0.0f);

  LINPRS("- +LONGWORD 1.2.3 . +7", words, nw, values, nv);
  EXPECT_EQ(words[0], "-     ");  // one character keeps its sign as a word
  EXPECT_EQ(words[1], "+LONGW");  // cut to six characters, sign included
  EXPECT_EQ(words[2], "1.2.3 ");
  EXPECT_EQ(words[3], ".     ");
  EXPECT_FLOAT_EQ(values[4], 7.0f);
  EXPECT_EQ(nw, 4);
  EXPECT_EQ(nv, 1);

  // A long digit string gives a large value, not an overflow.
  LINPRS("123456789012345678901234567890", words, nw, values, nv);
  EXPECT_EQ(nv, 1);
  EXPECT_NEAR(values[0], 1.2345679e29f, 1e23f);

  LINPRS("", words, nw, values, nv);
  EXPECT_EQ(nw + nv, 0);
  ASSERT_EQ(words.size(), 40u);
}

TEST(CuttingRoutines, DecimalsSignificanceTrailingZeros) {
  std::string t = "1.23456       ";
  int len = 7;
  CUTDEC(t, len, 2);
  EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), "1.23");
  t = "0.000123456   ";
  len = 11;
  CUTSIG(t, len);
  EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), "0.000123");
  t = "1.500 ";
  len = 5;
  TRZERO(t, len);
  EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), "1.5");
  t = "2.000 ";
  len = 5;
  TRZERO(t, len);
  EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), "2.0");
  t = "9.96  ";
  len = 4;
  RNDSTR(t, len, 3);
  EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), "10.0");
  int pos = 0, err = 0;
  FNDEXP("1.5E3", pos, err);
  EXPECT_EQ(pos, 4);
  EXPECT_EQ(err, 0);
  FNDEXP("1e5E3", pos, err);
  EXPECT_EQ(err, 1);
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

TEST(REAFMT, ThreeRanges) {
  struct Case {
    float x;
    int d;
    const char* want;
  };
  const Case cases[] = {
      {1.5f, 2, "1.50"},
      {-12.345678f, 3, "-12.345"},
      {0.000123456f, -1, "0.000123"},  // three significant decimals
      {1.0e-12f, 2, "0.00"},
      {1.0e-12f, -1, "0.0"},
      {1.0e7f, 2, "0.1000E+08"},
      {-3.0e-8f, 2, "-.3000E-07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    std::string t(16, '#');
    int len = 0;
    REAFMT(c.x, t, len, c.d);
    EXPECT_EQ(t.substr(0, static_cast<std::size_t>(len)), c.want);
  }
}

}  // namespace
}  // namespace dorva

namespace dorva {
namespace {

// Every float, through the cell rule, gives at most 8 characters; random
// texts through the readers give a status and no fault.
TEST(NumberRobustness, RandomValuesAndTexts) {
  unsigned seed = 777;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed;
  };
  for (int k = 0; k < 200000; ++k) {
    unsigned bits = next();
    float x;
    std::memcpy(&x, &bits, sizeof x);
    std::string cell(8, ' ');
    int len = 0;
    REATXT(x, cell, len, static_cast<int>(next() % 9));
    ASSERT_LE(len, 8) << x;
    ASSERT_EQ(cell.size(), 8u);
  }
  const std::string alphabet = "0123456789.+-eE x";
  for (int k = 0; k < 20000; ++k) {
    std::string t;
    int n = static_cast<int>(next() % 14);
    for (int j = 0; j < n; ++j) t.push_back(alphabet[next() % alphabet.size()]);
    float f = 0;
    int i = 0, err = 0, len = 0, kind = 0;
    std::string u = t;
    NUMCHK(u, len, kind, err);
    u = t;
    RDREAL(u, len, f, err);
    TXTREA(t, f, err, 1);
    TXTINT(t, i, err, 1);
    PRSINT(t, err);
    PRSREA(t, err);
    std::vector<std::string> words;
    std::vector<float> values;
    int nw = 0, nv = 0;
    LINPRS(t, words, nw, values, nv);
    ASSERT_LE(nw + nv, 40);
  }
}

}  // namespace
}  // namespace dorva
