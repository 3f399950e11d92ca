// Create... and Transform... on the table store: TRNAPL on a job of 60 rows
// written for the test, the refusals of the two commands, the names of new
// columns, and the line editor of the TRANSFORMER (terminal text metrics).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/panels.hpp"
#include "sheet/sheet.hpp"
#include "sheet/transformer.hpp"
#include "tables/tables.hpp"
#include "tests/support/contrast.hpp"
#include "tests/support/table_job.hpp"

using namespace dorva;

namespace {

constexpr int kRows = 60;
// Positions of the job's parameters.
constexpr int P_NFRAG = 1, P_REFCOD = 2, P_D1 = 3, P_I1 = 4, P_T1 = 5, P_LAB = 6;

// Multiples of 0.5 have exact float values and short decimal text, so a column read from the job
// can be compared with EXPECT_EQ. The range is 0.5 to 30.
float d1_of(int r) { return 0.5F * float(r); }
// Runs from -29 to 30 and passes through zero at row 30, so formulas on I1 meet both signs.
int i1_of(int r) { return r - 30; }
// Whole degrees of both signs in scattered order: row 1 gives 37 - 180 = -143, row 10 gives 370 %
// 360 - 180 = -170. The remainder is at most 359, so +180 is never produced.
float t1_of(int r) { return float((r * 37) % 360 - 180); }

// One test: NFRAG, REFCOD, D1 (distance), I1 (integer), T1 (torsion), LAB (string).
void write_job(const std::string& root) {
  // The header declares the columns as a type letter and a name. After "! end" each row repeats
  // the test number and then gives one value per line, in header order; a column added here needs
  // its value added at the same place in the row.
  std::ofstream f(root + ".tab");
  f << "#      1\nI NFRAG\nL REFCOD\nD D1\nI I1\nT T1\nL LAB\n! end\n";
  for (int r = 1; r <= kRows; ++r) {
    char ref[16];
    std::snprintf(ref, sizeof ref, "REF%03d", r);
    f << "#      1\n" << r << "\n" << ref << "\n" << d1_of(r) << "\n" << i1_of(r) << "\n"
      << t1_of(r) << "\nL" << r << "\n";
  }
}

// Loads the job into the global store for each test, so tests start from six known columns. Tests
// address a column by its position in test 1 (1 to 6, with 7 the next new one), while the store's
// arrays are indexed by slot.
class Transformer : public ::testing::Test {
 protected:
  void SetUp() override {
    GLSTAT.X = 0;
    reset_store();
    // The process id and test name keep directories apart when several tests run at the same time.
    dir_ = std::filesystem::temp_directory_path() /
           ("dorva_trn_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    write_job((dir_ / "job").string());
    ASSERT_TRUE(test_support::load_job((dir_ / "job").string(), pool_));
    show_test(1);
    store.NROWS = store.TESTS[1][TSNROW];
    ASSERT_EQ(store.NROWS, kRows);
  }
  // GoogleTest calls this even when an assertion in SetUp failed, so the global store and the
  // directory are cleared in that case too.
  void TearDown() override {
    reset_store();
    std::filesystem::remove_all(dir_);
  }

  // Turns a position in test 1 into the index used by PARUNT, PARTYP, PARNAM and PSTATS. Valid
  // only for positions up to TESTS[1][TSNPAR].
  int slot(int k) const { return store.PARLST[1][k]; }
  // Looks the unit up at every call, because a transformation moves the column to another unit.
  float real(int k, int r) const {
    float v = 0;
    RDNREA(store.PARUNT[std::size_t(slot(k))], r, v);
    return v;
  }
  int integer(int k, int r) const {
    int v = 0;
    RDNINT(store.PARUNT[std::size_t(slot(k))], r, v);
    return v;
  }
  // Position 7, one past the six loaded columns, creates a column; an existing position transforms
  // that one. The result is 0 on success and 1 on refusal, and starting from -1 shows up a call
  // that never set it.
  int apply(const std::string& expression, int position, std::string& message) {
    int status = -1;
    TRNAPL("NEWPARA=" + expression, position, pool_, message, status);
    return status;
  }

  std::filesystem::path dir_;
  // Indexed by unit number: 1 marks a free unit and 0 one in use.
  UnitPool pool_{};
};

// Statistics over all rows as the column holds them.
void expect_statistics(int p, const std::vector<float>& v) {
  // Summing in double keeps rounding well below the float precision of the stored values. The
  // vector must hold at least one value, since v[0] seeds the extremes.
  double sum = 0, sumsq = 0;
  float lo = v[0], hi = v[0];
  for (float x : v) {
    sum += x;
    sumsq += double(x) * x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  const double n = double(v.size()), mean = sum / n;
  // The population form, divided by n: for 1, 2, 3 it is sqrt(14/3 - 4) = 0.816. The clamp at zero
  // stops rounding on nearly equal values from putting a negative number under the root.
  const double sd = std::sqrt(std::max(0.0, sumsq / n - mean * mean));
  EXPECT_FLOAT_EQ(store.PSTATS[p][PSMIN], lo);
  EXPECT_FLOAT_EQ(store.PSTATS[p][PSMAX], hi);
  EXPECT_FLOAT_EQ(store.PSTATS[p][PSMEAN], float(mean));
  EXPECT_FLOAT_EQ(store.PSTATS[p][PSSD], float(sd));
  EXPECT_FLOAT_EQ(store.PSTATS[p][PSSE], float(sd / std::sqrt(n)));
  EXPECT_FLOAT_EQ(store.PSTATS[p][PSRANG], hi - lo);
  EXPECT_EQ(store.PSTATS[p][PSRBAR], -1.0F);
}

}  // namespace

TEST_F(Transformer, CreateAddsAColumnOfTheFormulasValues) {
  const int free_before = free_unit_count(pool_);
  std::string message;
  // Mixes lower and upper case names, a function, a constant factor and a power, so precedence and
  // case handling are covered by one formula.
  ASSERT_EQ(apply("sqrt(d1)*2+(T1-60)^2", 7, message), 0) << message;
  ASSERT_EQ(store.TESTS[1][TSNPAR], 7);
  const int p = slot(7);
  EXPECT_EQ(store.PARTYP[std::size_t(p)], 'X');
  EXPECT_EQ(free_unit_count(pool_), free_before - 1);
  EXPECT_EQ(pool_[std::size_t(store.PARUNT[std::size_t(p)])], 0);
  std::vector<float> values;
  for (int r = 1; r <= kRows; ++r) {
    // A negative base takes a whole power with its sign: (T1-60)^2 > 0.
    const float want = std::sqrt(d1_of(r)) * 2.0F + std::pow(t1_of(r) - 60.0F, 2.0F);
    // The tolerance is relative because the square dominates: row 1 gives 1.41 + (-203)^2, about
    // 41210, which allows an error of 0.04.
    EXPECT_NEAR(real(7, r), want, 1e-6F * std::fabs(want)) << r;
    // Collects the value read back, not the expected one, so the statistics are checked against
    // what the file really holds.
    values.push_back(real(7, r));
  }
  expect_statistics(p, values);
}

TEST_F(Transformer, CreateWritesZeroInSuppressedRows) {
  store.SUPENT[3] = store.SUPENT[5] = 1;
  std::string message;
  ASSERT_EQ(apply("D1+1", 7, message), 0) << message;
  std::vector<float> values;
  for (int r = 1; r <= kRows; ++r) {
    const float want = (r == 3 || r == 5) ? 0.0F : d1_of(r) + 1.0F;
    EXPECT_EQ(real(7, r), want) << r;
    // The zeros of suppressed rows count in the statistics: the minimum is 0, not the 1.5 of row
    // 1, and n stays 60.
    values.push_back(want);
  }
  expect_statistics(slot(7), values);
}

TEST_F(Transformer, TransformReadsTheOldIntegersAndKeepsSuppressedRows) {
  store.SUPENT[4] = 1;
  const int p = slot(P_I1);
  // Must be read before the transformation, which replaces the unit number in the slot.
  const int old_unit = store.PARUNT[std::size_t(p)];
  std::string message;
  ASSERT_EQ(apply("I1*2", P_I1, message), 0) << message;
  EXPECT_EQ(store.TESTS[1][TSNPAR], 6);
  EXPECT_EQ(store.PARTYP[std::size_t(p)], 'X');
  // The values went to a fresh file; the old one is gone and its unit free.
  EXPECT_NE(store.PARUNT[std::size_t(p)], old_unit);
  EXPECT_FALSE(unit_is_open(old_unit));
  EXPECT_EQ(pool_[std::size_t(old_unit)], 1);
  // Row 4 keeps its old value, -26, but now read as a real, because the whole column changes type.
  // Row 5 goes from -25 to -50.
  for (int r = 1; r <= kRows; ++r)
    EXPECT_EQ(real(P_I1, r), float(r == 4 ? i1_of(r) : 2 * i1_of(r))) << r;
}

TEST_F(Transformer, RefusedFormulaChangesNothing) {
  const int p = slot(P_D1);
  const int unit = store.PARUNT[std::size_t(p)];
  const UnitPool pool_before = pool_;
  struct Case {
    const char* expression;
    const char* message;
  };
  // The first two cases have operators and values that do not pair up, the next two name no known
  // parameter (LAB exists, LAB2 does not), and the last has nothing to compile. The blanks after a
  // rejected name belong to the message and are compared.
  const Case cases[] = {
      {"D1+", "*FRMCMP* Incomplete formula: operators and values do not match"},
      {"SQRT SQRT", "*FRMCMP* Incomplete formula: operators and values do not match"},
      {"D1*XYZ", "*FRMTOK* Invalid number/parameter:XYZ                 "},
      {"LAB2*2", "*FRMTOK* Invalid number/parameter:LAB2                "},
      {"   ", "The expression is blank: nothing to compute."},
  };
  // Each formula is tried as a transformation of D1 and as a new column; neither may change the
  // column count, the unit, the type or the pool.
  for (int position : {P_D1, 7}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.expression);
      std::string message;
      EXPECT_EQ(apply(c.expression, position, message), 1);
      EXPECT_EQ(message, c.message);
      EXPECT_EQ(store.TESTS[1][TSNPAR], 6);
      EXPECT_EQ(store.PARUNT[std::size_t(p)], unit);
      EXPECT_EQ(store.PARTYP[std::size_t(p)], 'D');
      EXPECT_EQ(pool_, pool_before);
    }
  }
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(real(P_D1, r), d1_of(r));
}

TEST_F(Transformer, WithoutAFreeUnitBothCommandsAreRefusedUpFront) {
  // Only the pool's flags are changed. The job's own columns stay open, which is why D1 can still
  // be read at the end.
  for (int u = 1; u <= NUNITS; ++u) pool_[std::size_t(u)] = 0;
  EXPECT_EQ(create_refusal(0, pool_), kNoFreeUnit);
  EXPECT_EQ(transform_refusal(1, P_D1, pool_), kNoFreeUnit);
  std::string message;
  // The same refusal has to come from TRNAPL itself, so a caller that skips the early check still
  // cannot damage the store.
  EXPECT_EQ(apply("D1*2", 7, message), 1);
  EXPECT_EQ(message, kNoFreeUnit);
  EXPECT_EQ(apply("D1*2", P_D1, message), 1);
  EXPECT_EQ(message, kNoFreeUnit);
  EXPECT_EQ(store.TESTS[1][TSNPAR], 6);
  EXPECT_EQ(store.PARTYP[std::size_t(slot(P_D1))], 'D');
  EXPECT_EQ(real(P_D1, 2), d1_of(2));
}

TEST_F(Transformer, CommandRefusals) {
  EXPECT_EQ(create_refusal(0, pool_), "");
  EXPECT_EQ(create_refusal(1, pool_), "De-select all parameters before creating a new one.");
  EXPECT_EQ(transform_refusal(0, 0, pool_), "Select ONE numerical parameter for transformation.");
  EXPECT_EQ(transform_refusal(2, P_D1, pool_), "Select ONE numerical parameter for transformation.");
  // NFRAG is an integer column, so the type check alone would let it through; it is refused by its
  // own rule.
  EXPECT_EQ(transform_refusal(1, P_NFRAG, pool_), "Sorry, NFRAG can not be transformed.");
  EXPECT_EQ(transform_refusal(1, P_REFCOD, pool_), "NUMERICAL parameters only.");
  EXPECT_EQ(transform_refusal(1, P_LAB, pool_), "NUMERICAL parameters only.");
  EXPECT_EQ(transform_refusal(1, P_T1, pool_), "");
}

TEST_F(Transformer, ReusedSlotStartsClean) {
  std::string message;
  ASSERT_EQ(apply("D1", 7, message), 0);
  const int p = slot(7);
  // Leaves traces in the slot that the next column must not inherit. The selection mark also tells
  // PARDEL which column to delete.
  store.PARNAM[std::size_t(p)] = "OLD     ";
  store.PARDEF[std::size_t(p)] = 3;
  store.SELPAR[std::size_t(p)] = 1;
  PARDEL(pool_);
  ASSERT_EQ(store.TESTS[1][TSNPAR], 6);
  ASSERT_EQ(store.PARUNT[std::size_t(p)], 0);
  ASSERT_EQ(apply("I1", 7, message), 0);
  // If another slot were handed out, the checks below would prove nothing about reuse.
  ASSERT_EQ(slot(7), p);
  EXPECT_EQ(store.PARDEF[std::size_t(p)], 0);
  EXPECT_EQ(store.SELPAR[std::size_t(p)], 0);
  EXPECT_EQ(store.PARNAM[std::size_t(p)], "        ");
  EXPECT_EQ(store.PSTATS[p][PSMIN], float(i1_of(1)));
  EXPECT_EQ(store.PSTATS[p][PSMAX], float(i1_of(kRows)));
}

TEST_F(Transformer, ConstantColumnHasStandardDeviationZero) {
  // 60 values of 0.1: sum of squares / n falls just below mean squared.
  std::string message;
  ASSERT_EQ(apply("0.1", 7, message), 0);
  const int p = slot(7);
  // Compared exactly: a tiny negative variance would otherwise give NaN from the square root.
  EXPECT_EQ(store.PSTATS[p][PSSD], 0.0F);
  EXPECT_EQ(store.PSTATS[p][PSSE], 0.0F);
  EXPECT_FLOAT_EQ(store.PSTATS[p][PSMEAN], 0.1F);
}

// The stored moments of a new column come from sums shifted by its first
// value, against a two-pass mean and standard deviation (numpy.mean and
// numpy.std with ddof 0, in double) of the values the column holds: the
// plain SUMSQ/n - mean^2 was 1e-4 off for an offset column.
TEST_F(Transformer, StoredMomentsAgainstTwoPassSums) {
  // The first formula has a variance near 7.5e-5 beside a squared mean of 1e8. A double carries
  // about 16 digits, so subtracting such squares leaves an error near 1e-8, about 1e-4 of the
  // variance. The second has no spread at all and the third is an ordinary column.
  for (const char* formula : {"10000+D1/1000", "1000.1", "D1"}) {
    SCOPED_TRACE(formula);
    std::string message;
    ASSERT_EQ(apply(formula, 7, message), 0) << message;
    const int p = slot(7);
    double mean = 0, ss = 0;
    for (int r = 1; r <= kRows; ++r) mean += real(7, r);
    mean /= kRows;
    // The second pass sums squared distances from the finished mean, so no large numbers cancel.
    for (int r = 1; r <= kRows; ++r) ss += (real(7, r) - mean) * (real(7, r) - mean);
    const double sd = std::sqrt(ss / kRows);
    EXPECT_FLOAT_EQ(store.PSTATS[p][PSMEAN], float(mean));
    // The small absolute term leaves room when the deviation is zero and the relative part
    // vanishes.
    EXPECT_NEAR(store.PSTATS[p][PSSD], sd, 1e-6 * sd + 1e-12);
    EXPECT_NEAR(store.PSTATS[p][PSSE], sd / std::sqrt(double(kRows)), 1e-6 * sd + 1e-12);
  }
}

TEST_F(Transformer, AngleRoundTripKeepsTheQuadrant) {
  std::string message;
  ASSERT_EQ(apply("ATAN2(RSIN(1,T1),RCOS(1,T1))*57.29578", 7, message), 0);
  for (int r = 1; r <= kRows; ++r) {
    float want = t1_of(r);
    if (want == 180.0F) want = -180.0F;  // the same direction
    // Angles that differ by a full turn are the same: a result of 180 for a wanted -180 is 360
    // away, so its sign is turned before comparing.
    EXPECT_NEAR(std::fabs(real(7, r) - want) < 180 ? real(7, r) : -real(7, r), want, 2e-4F) << r;
  }
}

TEST_F(Transformer, NewColumnNamesNeverDuplicateANameInUse) {
  EXPECT_EQ(new_column_name(7), "TRN07");
  store.PARNAM[std::size_t(slot(P_LAB))] = "TRN07   ";
  EXPECT_EQ(new_column_name(7), "TRN08");
  // The lower-case name must also count as taken, so 07 and 08 are both skipped.
  store.PARNAM[std::size_t(slot(P_T1))] = "trn08   ";
  EXPECT_EQ(new_column_name(7), "TRN09");
  EXPECT_EQ(new_column_name(99), "TRN99");
}

// ---- the line editor --------------------------------------------------------------------

namespace {

// Holds the state EDTLIN works on between calls. The window runs from first to last, counted from
// 1, and the cursor is counted from the window's start, so at() gives the number of characters
// before it in the whole expression.
struct Line {
  std::string expr = std::string(EXPLEN, ' ');
  int first = 1, last = 0, length = 0, cursor = 0;
  void insert(std::string_view text) {
    EDTLIN(expr, EV_KEY, KEY_CHAR, 0, text, int(text.size()), first, last, length, cursor, TRNFLW, TRNTSZ);
  }
  // A count of -1 with the backspace code 8 asks for a deletion in place of an insertion.
  void del() { EDTLIN(expr, EV_KEY, KEY_CHAR, 8, "", -1, first, last, length, cursor, TRNFLW, TRNTSZ); }
  void key(int code) { EDTLIN(expr, EV_KEY, KEY_CURSOR, code, "", 0, first, last, length, cursor, TRNFLW, TRNTSZ); }
  std::string text() const { return expr.substr(0, std::size_t(length)); }
  int at() const { return first + cursor - 1; }
  // An empty window, with last below first, fits by definition and must not be measured.
  bool window_fits() const {
    return last < first || TXTWID(std::string_view(expr).substr(std::size_t(first - 1)), last - first + 1, TRNTSZ) <= TRNFLW;
  }
};

}  // namespace

TEST(EDTLIN, InsertsDeletesAndMovesWithinAWindowThatFits) {
  GLSTAT.X = 0;
  Line l;
  l.insert("D1");
  l.insert("*2");
  EXPECT_EQ(l.text(), "D1*2");
  EXPECT_EQ(l.at(), 4);
  // Two steps left bring the cursor from 4 to 2, between "D1" and "*2", so the "0" lands in the
  // middle and not at the end.
  l.key(KEY_LEFT);
  l.key(KEY_LEFT);
  l.insert("0");
  EXPECT_EQ(l.text(), "D10*2");
  EXPECT_EQ(l.at(), 3);
  l.del();
  l.del();
  EXPECT_EQ(l.text(), "D*2");
  EXPECT_EQ(l.at(), 1);
  for (int i = 0; i < 3; ++i) l.key(KEY_RIGHT);   // the third rings the bell at the end
  EXPECT_EQ(l.at(), 3);
  for (int i = 0; i < 4; ++i) l.key(KEY_LEFT);    // the fourth rings it at the start
  EXPECT_EQ(l.at(), 0);
  l.del();            // nothing before the cursor
  EXPECT_EQ(l.text(), "D*2");

  // A long expression scrolls: the window always fits and holds the cursor.
  Line w;
  for (int i = 0; i < 40; ++i) {
    w.insert("D1+");
    ASSERT_TRUE(w.window_fits());
    ASSERT_EQ(w.at(), w.length);
    ASSERT_EQ(w.last, w.length);
  }
  EXPECT_GT(w.first, 1);
  for (int i = 0; i < 100; ++i) {
    w.key(KEY_LEFT);
    ASSERT_TRUE(w.window_fits());
    // The cursor may stand just before the window's first character, where its own count is 0.
    ASSERT_GE(w.at(), w.first - 1);
    ASSERT_LE(w.at(), w.last);
  }
  // Forty insertions of three characters make 120, less 100 steps to the left.
  EXPECT_EQ(w.at(), 20);
  w.insert("SQRT");
  // Six groups of "D1+" fill 18 characters and "D1" reaches 20, so the insertion falls between
  // that "D1" and its "+".
  EXPECT_EQ(w.text().substr(18, 8), "D1SQRT+D");
  EXPECT_TRUE(w.window_fits());
  EXPECT_EQ(w.at(), 24);
  for (int i = 0; i < 30; ++i) {
    w.del();
    ASSERT_TRUE(w.window_fits());
    ASSERT_GE(w.at(), w.first - 1);
    ASSERT_LE(w.at(), w.last);
  }
  // 24 characters stood before the cursor; the last six deletions ring the bell.
  EXPECT_EQ(w.length, 124 - 24);
  EXPECT_EQ(w.at(), 0);
  EXPECT_EQ(w.text().substr(0, 6), "+D1+D1");
}

TEST(EDTLIN, AnExpressionHolds255Characters) {
  GLSTAT.X = 0;
  Line l;
  for (int i = 0; i < 255; ++i) l.insert("1");
  EXPECT_EQ(l.length, 255);
  l.insert("2");  // the 256th: the bell, nothing changes
  EXPECT_EQ(l.length, 255);
  EXPECT_EQ(l.text(), std::string(255, '1'));
  EXPECT_TRUE(l.window_fits());
  l.del();
  // One place is left, but the two characters are refused as a whole; "A" alone is not kept.
  l.insert("AB");  // would reach 256
  EXPECT_EQ(l.length, 254);
}

// ---- the dialog, fed events without a display (a press acts at once) ----------------------

namespace {

// Feeds TRNDLG one event at a time. The expression, memory and list live in the global
// transformer, and only the status and target position belong to this object, so a second Dialog
// still sees the memory of the first.
struct Dialog {
  UnitPool& pool;
  int position;
  int status = -1;
  void event(int x, int y, int dev, int value, int aux) {
    TRNDLG(x, y, dev, value, aux, status, pool, position);
  }
  void press(int x, int y) { event(x, y, EV_MOUSE, BTN_LEFT, 1); }
  void type(std::string_view text) {
    for (char c : text) event(0, 0, EV_KEY, KEY_CHAR, c);
  }
  // The centre of the parameter list's row for item K.
  void press_item(int k) {
    // Searches only the rows now shown, so an item outside the visible part of the list must be
    // scrolled into view first.
    const Panel& l = transformer.list;
    for (int r = 3; r <= l.used_rows(); ++r)
      if (l(r, COL_ID) == k)
        return press((l(r, COL_X1) + l(r, COL_X2)) / 2, (l(r, COL_Y1) + l(r, COL_Y2)) / 2);
    ADD_FAILURE() << "no list row for item " << k;
  }
};

}  // namespace

TEST_F(Transformer, DialogComposesAndApplies) {
  reset_transformer();
  dialogs.SCRSTK.count = 0;
  dialogs.DLGCEN = {2166, 1576};  // the layout's own centre: nothing moves
  set_msglin(1, "Creating TRN07");
  // The second message line supplies the name that the new column gets when the dialog is
  // confirmed.
  set_msglin(2, "TRN07");
  Dialog d{pool_, 7};
  // An empty event opens the dialog and draws its panels; presses before it would have no list or
  // keys to hit.
  d.event(0, 0, EV_NONE, 0, 0);
  ASSERT_EQ(top_dialog(), TRNID);
  EXPECT_EQ(d.status, DLG_OPEN);

  d.press_item(P_D1);        // the list inserts a name
  d.press(2662, 1453);       // *
  d.press(2379, 1316);       // 2
  EXPECT_EQ(transformer_field_text(), "D1*2");
  d.press_item(P_REFCOD);    // a string parameter: the bell only
  d.press_item(P_LAB);
  EXPECT_EQ(transformer_field_text(), "D1*2");
  d.press(2308, 1714);       // M
  EXPECT_EQ(transformer.panel(TR_MARK, COL_COLOUR), 0);
  // C clears the expression but leaves the memory, which MR brings back below.
  d.press(2662, 1590);       // C
  EXPECT_EQ(transformer.length, 0);
  d.press(1628, 822);        // OK on an empty expression: stays open
  EXPECT_EQ(d.status, DLG_OPEN);
  EXPECT_EQ(top_dialog(), TRNID);
  d.press(2874, 1714);       // MR
  d.press(2662, 1316);       // +
  d.press(1741, 1933);       // ABS
  d.type("(t1)");
  // The space is deleted again and the two arrow keys cancel out, so these four presses leave the
  // text unchanged.
  d.press(2308, 1042);       // SPACE
  d.press(2591, 1042);       // DEL
  d.press(2804, 1042);       // <
  d.press(2945, 1042);       // >
  EXPECT_EQ(transformer_field_text(), "D1*2+ABS(t1)");

  // A refused formula opens the ERROR box over the dialog, which keeps its text.
  d.type("+");
  d.event(0, 0, EV_KEY, KEY_CHAR, CHR_RETURN);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), "*FRMCMP* Incomplete formula: operators and values do not match");
  // Closes the ERROR box by hand, so that the next keys go to the TRANSFORMER again.
  SCRPOP();
  EXPECT_EQ(top_dialog(), TRNID);
  d.event(0, 0, EV_KEY, KEY_CHAR, CHR_BACKSPACE);
  d.event(0, 0, EV_KEY, KEY_CHAR, CHR_RETURN);
  EXPECT_EQ(d.status, DLG_CONFIRMED);
  EXPECT_EQ(top_dialog(), 0);
  ASSERT_EQ(store.TESTS[1][TSNPAR], 7);
  EXPECT_EQ(store.PARNAM[std::size_t(slot(7))], "TRN07   ");
  // Exact comparison works because D1*2 is the row number and T1 is a whole number: row 1 gives 1
  // + 143 = 144.
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(real(7, r), d1_of(r) * 2 + std::fabs(t1_of(r))) << r;

  // The next opening starts with an empty expression and the memory kept.
  set_msglin(1, "Transforming D1");
  set_msglin(2, "D1");
  Dialog t{pool_, P_D1};
  t.event(0, 0, EV_NONE, 0, 0);
  EXPECT_EQ(transformer.length, 0);
  EXPECT_EQ(transformer.memory.substr(0, 4), "D1*2");
  // AC wipes the memory as well, and its mark goes back to colour 15.
  t.press(2874, 1590);       // AC
  EXPECT_EQ(transformer.memory, std::string(EXPLEN, ' '));
  EXPECT_EQ(transformer.panel(TR_MARK, COL_COLOUR), 15);
  t.press(2733, 822);        // CANCEL
  EXPECT_EQ(t.status, DLG_CANCELLED);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(store.PARTYP[std::size_t(slot(P_D1))], 'D');
}

// Every key's black label reads on the key's colour.
TEST_F(Transformer, KeyLabelsReadOnTheirKeys) {
  reset_transformer();
  dialogs.SCRSTK.count = 0;
  set_msglin(1, "Creating TRN07");
  set_msglin(2, "TRN07");
  Dialog d{pool_, 7};
  d.event(0, 0, EV_NONE, 0, 0);
  const Panel& p = transformer.panel;
  int keys = 0;
  for (int r = 3; r <= p.used_rows(); ++r) {
    if (p(r, COL_TYPE) != PRM_BUTTON) continue;
    ++keys;
    EXPECT_GE(test_support::contrast(p(r, COL_COLOUR), 0), test_support::READABLE)
        << p.row_text(r);
  }
  // Guards against a loop that finds no buttons and so passes without checking any.
  EXPECT_GT(keys, 40);
  SCRPOP();
}

TEST_F(Transformer, SavedColumnsLoadAgainWithTheirValues) {
  std::string message;
  ASSERT_EQ(apply("D1*I1", 7, message), 0) << message;
  // TRNAPL leaves a new column's name blank, so a caller outside the dialog has to set it.
  store.PARNAM[std::size_t(slot(7))] = "TRN07   ";
  ASSERT_EQ(apply("POSTOR(T1)", P_T1, message), 0) << message;
  // A different root name keeps the job written by SetUp intact, and the reload can only find the
  // values in the saved table.
  const std::string saved = (dir_ / "saved").string();
  int err = -1;
  SAVTAB(saved, err);
  ASSERT_EQ(err, SVOK);
  store.ROOTNM = saved;
  int result = -1;
  LDTAB(pool_, result);
  ASSERT_EQ(result, LDOK);
  show_test(1);
  ASSERT_EQ(store.TESTS[1][TSNPAR], 7);
  EXPECT_EQ(store.PARNAM[std::size_t(slot(7))], "TRN07   ");
  EXPECT_EQ(store.PARTYP[std::size_t(slot(7))], 'X');
  EXPECT_EQ(store.PARTYP[std::size_t(slot(P_T1))], 'X');
  for (int r = 1; r <= kRows; ++r) {
    // Half a unit in the third decimal is allowed for the trip through text.
    EXPECT_NEAR(real(7, r), d1_of(r) * float(i1_of(r)), 0.0005F) << r;
    const float t = t1_of(r);
    // POSTOR moves negative torsions up one turn: row 1 goes from -143 to 217.
    EXPECT_NEAR(real(P_T1, r), t < 0 ? t + 360 : t, 0.0005F) << r;
  }
}

TEST_F(Transformer, DialogListScrollsThroughManyParameters) {
  std::string message;
  for (int k = 7; k <= 10; ++k) {
    ASSERT_EQ(apply("D1", k, message), 0);
    // Three blanks fill the five-character name to the stored width of eight.
    store.PARNAM[std::size_t(slot(k))] = new_column_name(k) + "   ";
  }
  reset_transformer();
  dialogs.SCRSTK.count = 0;
  dialogs.DLGCEN = {2166, 1576};
  set_msglin(1, "Creating TRN11");
  set_msglin(2, "TRN11");
  Dialog d{pool_, 11};
  d.event(0, 0, EV_NONE, 0, 0);
  // With ten or more rows visible there would be nothing to scroll and the steps below would mean
  // nothing.
  ASSERT_LT(transformer.list_visible, 10);
  EXPECT_EQ(transformer.list_first, 1);
  d.press(2081, 1040);  // the scroll bar's lower arrow
  EXPECT_EQ(transformer.list_first, 2);
  // The list now starts at REFCOD: its top row is item 2.
  EXPECT_EQ(transformer.list(3, COL_ID), 2);
  // Down to the end; one more step rings the bell and stays.
  const int last_first = 10 - transformer.list_visible + 1;
  for (int i = 0; i < 10; ++i) d.press(2081, 1040);
  EXPECT_EQ(transformer.list_first, last_first);
  d.press_item(10);
  EXPECT_EQ(transformer_field_text(), "TRN10");
  d.press(2733, 822);
  EXPECT_EQ(d.status, DLG_CANCELLED);
}

// A write that fails half-way through the fresh column file leaves the
// column, its unit and the pool as they were; so does a failed first write
// of a new column.
TEST_F(Transformer, FailedWriteHalfWayLeavesTheColumnAsItWas) {
  const int p = slot(P_D1);
  const int unit = store.PARUNT[std::size_t(p)];
  const UnitPool pool_before = pool_;
  for (int position : {P_D1, 7}) {
    SCOPED_TRACE(position);
    unit_faults = {};
    // For D1 the fault comes at write 30, when part of the fresh file is already filled; for the
    // new column it comes at the first write.
    unit_faults.fail_write = position == P_D1 ? kRows / 2 : 1;
    std::string message;
    EXPECT_EQ(apply("D1*2", position, message), 1);
    // The fault setting is global and must be cleared before anything else writes, including later
    // tests.
    unit_faults = {};
    EXPECT_EQ(message, "Cannot write the new column file: the column is unchanged.");
    EXPECT_EQ(store.TESTS[1][TSNPAR], 6);
    EXPECT_EQ(store.PARUNT[std::size_t(p)], unit);
    EXPECT_EQ(store.PARTYP[std::size_t(p)], 'D');
    // Equality shows that the unit taken for the fresh file was given back.
    EXPECT_EQ(pool_, pool_before);
  }
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(real(P_D1, r), d1_of(r));
}
