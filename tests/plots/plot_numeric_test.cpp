// Nice increments, bin index, data ranges, collected values, row symbols,
// angle wrapping and the uncalled step and sort routines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "plots/angles.hpp"
#include "plots/plots.hpp"

namespace dorva {
namespace {

struct AxCase {
  float low, high;
  int mode;
  float inc;
  int dec;
  float new_low, new_high;
};

TEST(AXINCR, NiceIncrementsAndOutwardLimits) {
  const AxCase cases[] = {
      {0, 5, 2, 0.5f, 1, 0, 5},           // R = 5: n = -1, f = 5
      {0, 15, 1, 2, 1, 0, 16},            // integers, R = 15
      {0, 150, 1, 20, 1, 0, 160},         // R = 150
      {0, 0.05f, 2, 0.005f, 3, 0, 0.05f}, // R = 0.05
      {-2.5f, 7.3f, 2, 1, 1, -3, 8},      // both limits rounded outward
      {-3, 4, 2, 1, 1, -3, 4},            // multiples stay
      {-7.5f, -2.2f, 2, 1, 1, -8, -2},    // a negative high limit rounds up toward 0
      {1.2f, 3.9f, 2, 0.3f, 1, 1.2f, 3.9f},
  };
  for (const AxCase& c : cases) {
    float lo = c.low, hi = c.high, inc = -1;
    int dec = -7;
    AXINCR(lo, hi, c.mode, inc, dec, 10);
    EXPECT_NEAR(inc, c.inc, 1e-6f) << c.low << ".." << c.high;
    EXPECT_EQ(dec, c.dec) << c.low << ".." << c.high;
    EXPECT_NEAR(lo, c.new_low, 1e-5f) << c.low << ".." << c.high;
    EXPECT_NEAR(hi, c.new_high, 1e-5f) << c.low << ".." << c.high;
    EXPECT_LE((hi - lo) / inc, 12.0f);   // at most 10 in the range, one more each end
  }
}

// "Is a multiple" is decided within a few ulps of the quotient, in units of
// the increment (reference: the rule worked in numpy float32,
// tests/data/plots/edge_reference.py). A tolerance of 1e-5 |limit/increment|
// increments kept 109.4609 and 2345.61 as they were.
TEST(AXINCR, LimitsNearAMultipleAreStillRounded) {
  const AxCase cases[] = {
      {109.4609f, 109.6283f, 2, 0.02f, 2, 109.46f, 109.64f},
      {2345.61f, 2348.9f, 2, 0.4f, 1, 2345.6f, 2349.2f},
      {-2345.61f, -2342.3f, 2, 0.4f, 1, -2346.0f, -2342.0f},
      {109.46f, 109.64f, 2, 0.02f, 2, 109.46f, 109.64f},   // multiples stay
      // 10000.02 is 250000.49 increments of 0.04; 10000.32 (250008) stays.
      {10000.02f, 10000.32f, 2, 0.04f, 2, 10000.0f, 10000.32f},
  };
  for (const AxCase& c : cases) {
    float lo = c.low, hi = c.high, inc = -1;
    int dec = -7;
    AXINCR(lo, hi, c.mode, inc, dec, 10);
    EXPECT_FLOAT_EQ(inc, c.inc) << c.low << ".." << c.high;
    EXPECT_EQ(dec, c.dec) << c.low << ".." << c.high;
    EXPECT_FLOAT_EQ(lo, c.new_low) << c.low << ".." << c.high;
    EXPECT_FLOAT_EQ(hi, c.new_high) << c.low << ".." << c.high;
  }
}

// Over 3000 random ranges every limit ends on a whole number of increments
// (the real nearest to k times the increment, within 8 ulps) and still
// holds the range; before, about one limit in six stayed off a multiple.
TEST(AXINCR, EveryLimitOfARandomSweepIsAMultiple) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), expo(-3.0, 4.0), width(-5.0, 0.5);
  int off = 0;
  for (int i = 0; i < 3012; ++i) {
    const double mag = std::pow(10.0, expo(gen));
    const float low = static_cast<float>(unit(gen) * mag);
    const float high = static_cast<float>(low + mag * std::pow(10.0, width(gen)));
    if (!(high > low)) continue;
    float lo = low, hi = high, inc = 0;
    int dec = 0;
    AXINCR(lo, hi, 2, inc, dec, 10);
    ASSERT_GT(inc, 0);
    EXPECT_LE(lo, low);
    EXPECT_GE(hi, high);
    for (float v : {lo, hi}) {
      const double k = std::round(double(v) / double(inc));
      const float target = static_cast<float>(k * double(inc));
      const float ulp = std::nextafter(std::fabs(target), INFINITY) - std::fabs(target);
      if (std::fabs(v - target) > 8 * ulp) ++off;
    }
  }
  EXPECT_EQ(off, 0);
}

TEST(AXINCR, IntegerRangeOfOneLeavesLimitsAndDecimals) {
  float lo = 3, hi = 4, inc = 0;
  int dec = 7;
  AXINCR(lo, hi, 1, inc, dec, 10);
  EXPECT_EQ(inc, 1.0f);
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 4);
  EXPECT_EQ(dec, 7);
}

TEST(AXINCR, EmptyReversedOrUnreadableRangeGivesZeroAndTouchesNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float ranges[][2] = {{5, 5}, {6, 2}, {0, inf}, {nan, 1}, {-inf, inf}};
  for (auto& r : ranges) {
    float lo = r[0], hi = r[1], inc = 9;
    int dec = 4;
    AXINCR(lo, hi, 2, inc, dec, 10);
    EXPECT_EQ(inc, 0);
    EXPECT_EQ(dec, 4);
  }
  float lo = 0, hi = 10, inc = 9;
  int dec = 4;
  AXINCR(lo, hi, 3, inc, dec, 10);   // unknown mode
  EXPECT_EQ(inc, 0);
}

TEST(BINIDX, ClampsToTheBinsAndNeverDividesUnsafely) {
  EXPECT_EQ(BINIDX(-5, 0, 1, 10), 1);
  EXPECT_EQ(BINIDX(0, 0, 1, 10), 1);
  EXPECT_EQ(BINIDX(0.999f, 0, 1, 10), 1);
  EXPECT_EQ(BINIDX(1, 0, 1, 10), 2);
  EXPECT_EQ(BINIDX(10, 0, 1, 10), 10);   // the high limit falls into the last bin
  EXPECT_EQ(BINIDX(1e30f, 0, 1, 10), 10);
  EXPECT_EQ(BINIDX(5, 0, 0, 10), 10);    // width 0: +inf clamps
  EXPECT_EQ(BINIDX(0, 0, 0, 10), 1);     // 0/0
  EXPECT_EQ(BINIDX(std::numeric_limits<float>::quiet_NaN(), 0, 1, 10), 1);
  EXPECT_EQ(BINIDX(-0.5f, 0, 1, 10), 1);
}

// A value on an interior edge counts in the bin that the edge starts; the
// last edge closes the last bin. 201 three-decimal distances from 1.400 to
// 1.600 against numpy.histogram(x, 40, range=(lo, hi)) on the same float32
// values and limits (tests/data/plots/edge_reference.py).
TEST(BINIDX, ValuesOnEdgesCountAsNumpyHistogramCounts) {
  struct Case {
    float lo, hi;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {1.4f, 1.6f, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 5, 4, 5, 5, 5, 5, 5, 5, 6}},
      // The automatic limits of these distances (AXINCR: 1.38 .. 1.62).
      {1.38f, 1.62f, {0, 0, 0, 4, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
                      6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<int> counts(40, 0);
    const double w = bin_width(c.lo, c.hi, 40);
    for (int i = 0; i <= 200; ++i) {
      const float x = static_cast<float>(std::round((1.4 + i * 0.001) * 1000.0) / 1000.0);
      ++counts[std::size_t(BINIDX(x, c.lo, w, 40) - 1)];
    }
    EXPECT_EQ(counts, c.counts) << c.lo << ".." << c.hi;
  }
  // Edges of bins that are not exact in single precision.
  const double w = bin_width(1.4f, 1.6f, 40);
  EXPECT_EQ(BINIDX(1.405f, 1.4f, w, 40), 2);
  EXPECT_EQ(BINIDX(1.545f, 1.4f, w, 40), 30);
  EXPECT_EQ(BINIDX(std::nextafter(1.405f, 0.0f), 1.4f, w, 40), 1);
  EXPECT_EQ(BINIDX(1.6f, 1.4f, w, 40), 40);   // the last edge closes the last bin
  EXPECT_EQ(BINIDX(1.4f, 1.4f, w, 40), 1);
}

// A range is refused when the plot cannot scale it: its length, the device
// units per data unit or a bin width would be no finite normal real.
TEST(RangeRefusal, TooWideOrTooNarrowToPlot) {
  struct Case {
    float low, high;
    int bins;
    char axis;
    std::string_view refusal;
  };
  const Case cases[] = {
      {-3e38f, 3e38f, 40, 'X', MSG_XRANGE_WIDE},       // the length overflows
      {1e-38f, 3e-38f, 40, 'X', MSG_XRANGE_NARROW},    // bin width below the normal reals
      {0, 1e-36f, 1, 'Y', MSG_YRANGE_NARROW},          // box / length overflows
      {-3e38f, 3e38f, 1, 'Y', MSG_YRANGE_WIDE},
      {0, std::numeric_limits<float>::infinity(), 1, 'Y', MSG_YRANGE_WIDE},
      {0, 3e38f, 40, 'X', ""},                         // wide but finite
      {1e-30f, 3e-30f, 200, 'X', ""},
      {1.4f, 1.6f, 40, 'X', ""},
      {5, 5, 40, 'X', ""},                             // empty: left to its own check
  };
  for (const Case& c : cases)
    EXPECT_EQ(range_refusal(c.low, c.high, 1571, c.bins, c.axis), c.refusal)
        << c.low << ".." << c.high;
}

class PlotData2 : public ::testing::Test {
 protected:
  PlotData dat;
  std::array<int, MAXFRG + 1> sup{};
  void SetUp() override {
    const float xs[] = {3, -1, 7, 2, 5};
    const float ys[] = {10, 20, 30, 40, 40};
    for (int i = 1; i <= 5; ++i) {
      dat(i, 1) = xs[i - 1];
      dat(i, 2) = ys[i - 1];
    }
  }
};

TEST_F(PlotData2, COLMNXOverUnsuppressedRows) {
  float lo = 99, hi = 99;
  int flag = -1;
  sup[3] = 1;   // the 7
  COLMNX(dat, 1, 5, sup, lo, hi, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 5);
  sup.fill(1);
  lo = hi = 99;
  COLMNX(dat, 1, 5, sup, lo, hi, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(lo, 99);
  EXPECT_EQ(hi, 99);
}

TEST_F(PlotData2, COLPTSCollectsInsideTheClosedIntervals) {
  std::array<float, 10> xo{}, yo{};
  int n = 0, flag = -1;
  COLPTS(dat, 1, 0, sup, 2, 5, 0, 0, 5, xo.data(), yo.data(), n, flag);
  EXPECT_EQ(n, 3);   // 3, 2, 5
  EXPECT_EQ(xo[0], 3);
  EXPECT_EQ(xo[1], 2);
  EXPECT_EQ(xo[2], 5);
  EXPECT_EQ(flag, 0);
  // Both columns: a row counts only when both values are inside.
  COLPTS(dat, 1, 2, sup, -1, 7, 15, 40, 5, xo.data(), yo.data(), n, flag);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(xo[0], -1);
  EXPECT_EQ(yo[0], 20);
  EXPECT_EQ(flag, 0);
  // The Y column alone, with no spread: flag.
  COLPTS(dat, 0, 2, sup, 0, 0, 40, 40, 5, xo.data(), yo.data(), n, flag);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(flag, 1);
  // One value, or none, has no spread.
  COLPTS(dat, 1, 0, sup, 7, 8, 0, 0, 5, xo.data(), yo.data(), n, flag);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(flag, 1);
  sup[3] = 1;
  COLPTS(dat, 1, 0, sup, 7, 8, 0, 0, 5, xo.data(), yo.data(), n, flag);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(flag, 1);
}

TEST(SETSYM, NoSelectionChangesEveryUnsuppressedRowElseTheSelectedOnes) {
  std::array<int, MAXFRG + 1> sym{}, sel{}, sup{};
  sym.fill(1);
  sup[2] = 1;
  SETSYM(sym, sel, sup, 4, 0, 5);
  EXPECT_EQ(sym[1], 5);
  EXPECT_EQ(sym[2], 1);
  EXPECT_EQ(sym[3], 5);
  EXPECT_EQ(sym[4], 5);
  EXPECT_EQ(sym[5], 1);   // past NROWS
  sel[4] = 1;
  SETSYM(sym, sel, sup, 4, 1, 7);
  EXPECT_EQ(sym[1], 5);
  EXPECT_EQ(sym[4], 7);
}

TEST(ANG360, WrapsIntoTheCircleAndEndsOnHugeValues) {
  const float cases[][2] = {{-30, 330}, {725, 5}, {360, 360}, {720, 360}, {0, 0},
                            {-360, 0},  {-725, 355}, {359.5f, 359.5f}, {3.6e9f, 360}};
  for (auto& c : cases) {
    float a = c[0];
    ANG360(a);
    EXPECT_FLOAT_EQ(a, c[1]) << c[0];
  }
  // Far past the precision of a float: the subtraction loop never ended.
  float huge = 1e30f;
  ANG360(huge);
  EXPECT_GE(huge, 0);
  EXPECT_LE(huge, 360);
  float minus = -3e33f;
  ANG360(minus);
  EXPECT_GE(minus, 0);
  EXPECT_LE(minus, 360);
  float inf = std::numeric_limits<float>::infinity();
  ANG360(inf);
  EXPECT_TRUE(std::isinf(inf));
}

TEST(DEGRAD, ConvertsByThePlotsConstants) {
  EXPECT_FLOAT_EQ(DEGRAD(180), 180 * 0.01745f);
  EXPECT_FLOAT_EQ(RADDEG(1), 57.29577f);
}

TEST(AXSTEP, StepsAndCounts) {
  const int cases[][4] = {{7, 1, 7, 7}, {37, 4, 10, 40}, {15, 2, 8, 16}, {100, 20, 5, 100}};
  for (auto& c : cases) {
    int n = c[0], step = 0, count = 0;
    AXSTEP(n, step, count);
    EXPECT_EQ(step, c[1]) << c[0];
    EXPECT_EQ(count, c[2]) << c[0];
    EXPECT_EQ(n, c[3]) << c[0];
  }
}

TEST(HPSORT, IndexOrdersTheKeys) {
  const float keys[] = {5, 1, 4, 1, 9, -2};
  int index[] = {1, 2, 3, 4, 5, 6};
  HPSORT(keys, 6, index);
  for (int i = 1; i < 6; ++i) EXPECT_LE(keys[index[i - 1] - 1], keys[index[i] - 1]);
  EXPECT_EQ(index[0], 6);
  EXPECT_EQ(index[5], 5);
  int one[] = {1};
  HPSORT(keys, 1, one);
  EXPECT_EQ(one[0], 1);
}

TEST(ZERRAR, ZeroesTheGrid) {
  std::array<float, 12> a;
  a.fill(3);
  ZERRAR(a.data(), 3, 4);
  for (float v : a) EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace dorva
