// Unit pool, free slots, type letters, record lengths and the record and
// whole-column routines of the column files.
#include <unistd.h>

#include <vector>

#include "table_fixture.hpp"

namespace dorva::test {
namespace {

using TableStoreTest = TableTest;

// Checks the order in which FREUNT hands out units and how many UNTINI leaves free.
TEST_F(TableStoreTest, PoolOffersUnitsAfterTheReservedOnes) {
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) {
    int u = 0;
    FREUNT(u, pool);
    got.push_back(u);
    // FREUNT only offers a unit; clearing its flag is what takes it. Without this line the next
    // call would offer the same unit again.
    pool[u] = 0;
  }
  EXPECT_EQ(got, (std::vector<int>{3, 4, 7, 14, 21}));
  int free = 0;
  UNTINI(pool);
  // A free unit has flag 1, so the sum of the flags is the number of free units.
  for (int u = 1; u <= NUNITS; ++u) free += pool[u];
  EXPECT_EQ(free, 78);
}

TEST_F(TableStoreTest, PoolSkipsUnitsOpenElsewhereAndRunsOut) {
  OpenSpec spec;
  spec.status = "SCRATCH";
  // Opened behind the pool's back, so its flag still says free when FREUNT reaches it.
  ASSERT_EQ(unit_open(3, spec), 0);
  int u = 0;
  FREUNT(u, pool);
  EXPECT_EQ(u, 4);
  EXPECT_EQ(pool[3], 0) << "an open unit loses its flag";
  unit_close(3);
  FREUNT(u, pool);
  EXPECT_EQ(u, 4) << "and is not offered again this load";
  for (int k = 1; k <= NUNITS; ++k) pool[k] = 0;
  FREUNT(u, pool);
  // Unit 0 is the answer when no flag is left.
  EXPECT_EQ(u, 0);
}

TEST_F(TableStoreTest, FreeSlot) {
  std::array<int, MAXPAR + 1> units{};
  // A slot is free when its unit is 0. Two are freed here to show that the lowest wins; index 0 is
  // not a slot.
  units.fill(5);
  units[1] = 0;
  units[7] = 0;
  int slot = -1, ierr = -1;
  FRESLT(units, slot, ierr);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(ierr, 0);
  units[1] = 3;
  units[7] = 3;
  // A marker value: with no free slot FRESLT reports only through ierr and leaves slot as it was.
  slot = 42;
  FRESLT(units, slot, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(slot, 42);
}

TEST_F(TableStoreTest, TypeLettersAndNames) {
  struct Case {
    char letter;
    bool str, intg, real;
    const char* name;
  };
  const Case cases[] = {
      {'A', 0, 0, 1, "Angle"},   {'B', 0, 1, 0, "Screen"},   {'C', 0, 0, 1, "Crem-Popl"},
      {'D', 0, 0, 1, "Distance"}, {'I', 0, 1, 0, "Integer"}, {'L', 1, 0, 0, "String"},
      {'R', 0, 0, 1, "Real"},    {'S', 0, 0, 1, "Alto-Sund"}, {'T', 0, 0, 1, "Torsion"},
      {'X', 0, 0, 1, "Transform"}, {'#', 0, 0, 0, "Undefined"}, {'!', 0, 0, 0, "Undefined"},
      {' ', 0, 0, 0, "Undefined"}, {'d', 0, 0, 0, "Undefined"}, {'E', 0, 0, 0, "Undefined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    EXPECT_EQ(ISSTRG(c.letter), c.str);
    EXPECT_EQ(ISINTG(c.letter), c.intg);
    EXPECT_EQ(ISREAL(c.letter), c.real);
    // ISPTYP must accept exactly the letters that one of the three class tests accepts; lower case
    // is not folded, so 'd' is undefined.
    EXPECT_EQ(ISPTYP(c.letter), c.str || c.intg || c.real);
    std::string name;
    PTYNAM(name, c.letter);
    EXPECT_EQ(name, blank_padded(c.name, 10));
  }
  EXPECT_EQ(RECLEN(0, 0, 1), 8);
  EXPECT_EQ(RECLEN(1, 0, 0), 4);
  // The first two counts weigh 4 each and the third 8: 2*4 + 1*4 + 3*8 = 36.
  EXPECT_EQ(RECLEN(2, 1, 3), 36);
}

TEST_F(TableStoreTest, RecordsAndWholeColumns) {
  ASSERT_EQ(open_column_file(3, 'I'), 0);
  ASSERT_EQ(open_column_file(4, 'R'), 0);
  ASSERT_EQ(open_column_file(7, 'L'), 0);
  // Laid out as two columns of MAXFRG values, so column 2 starts at x[MAXFRG]. The column argument
  // of the whole-column routines picks the place in this array, not in the file.
  std::vector<float> x(2 * MAXFRG, 0.0f);
  x[0] = -2.7f;
  x[1] = 3.9f;
  x[MAXFRG] = 1.25f;
  x[MAXFRG + 1] = -0.5f;
  WTCINT(3, 1, x.data(), 2, 1);   // truncated toward zero
  WTCREA(4, 2, x.data(), 2, 5);   // records 5 and 6
  int v;
  RDNINT(3, 1, v);
  EXPECT_EQ(v, -2);
  RDNINT(3, 2, v);
  EXPECT_EQ(v, 3);
  WTNINT(3, 3, 7);
  std::vector<float> y(2 * MAXFRG, 99.0f);
  // Reads three records into column 2: the two truncated values and the 7 written singly to record
  // 3.
  RDCINT(3, 2, y.data(), 3, 1);
  EXPECT_EQ(y[MAXFRG], -2.0f);
  EXPECT_EQ(y[MAXFRG + 2], 7.0f);
  EXPECT_EQ(y[0], 99.0f) << "other columns untouched";
  // Values written from column 2 come back into column 1, as only the record numbers, 5 and 6,
  // must agree.
  RDCREA(4, 1, y.data(), 2, 5);
  EXPECT_EQ(y[0], 1.25f);
  EXPECT_EQ(y[1], -0.5f);
  RDCREA(4, 1, y.data(), 0, 5);  // nothing
  WTNCHA(7, 1, "AB");
  WTNCHA(7, 2, "LONGREFCODE");
  std::array<std::string, MAXFRG + 1> refs;
  RDREFC(7, refs, 2);
  EXPECT_EQ(refs[1], "AB      ");
  // Reference codes are padded or cut to 8 characters.
  EXPECT_EQ(refs[2], "LONGREFC");
  for (int u : {3, 4, 7}) unit_close(u, true);
}

// A failing record read or write writes its line on standard output (sent
// to standard error here so that the death test sees it) and ends the run.
TEST(TableStoreDeath, FailingRecordAccessStopsWithItsMessage) {
  struct Case {
    const char* message;
    void (*act)();
  };
  // The messages are regular expressions, so " +" stands for one or more blanks before the unit
  // number. The reads fail because the file is still empty, the writes because their record
  // numbers lie below 1.
  const Case cases[] = {
      {"RDNREA: IO system error reading from unit# +3", [] { float x; RDNREA(3, 9, x); }},
      {"RDNINT: IO system error reading from unit# +3", [] { int v; RDNINT(3, 1, v); }},
      {"RDNCHA: IO system error reading from unit# +3", [] { std::string s; RDNCHA(3, 1, s); }},
      {"WTNINT: IO system error writing to unit# +3", [] { WTNINT(3, 0, 1); }},
      {"WTNREA: IO system error writing to unit# +3", [] { WTNREA(3, -1, 1.0f); }},
      {"WTNCHA: IO system error writing to unit# +3", [] { WTNCHA(3, 0, "A"); }},
  };
  for (const Case& c : cases) {
    // The statement runs in a child process, so each case gets its own new file on unit 3. The
    // exit code is 0 even for a failure, which leaves the message to tell what happened.
    EXPECT_EXIT(
        {
          dup2(2, 1);
          open_column_file(3, 'R');
          c.act();
        },
        ::testing::ExitedWithCode(0), c.message);
  }
}

TEST_F(TableStoreTest, CloseEverythingWithNoTestsClosesNothing) {
  OpenSpec spec;
  spec.status = "SCRATCH";
  ASSERT_EQ(unit_open(3, spec), 0);
  // CLSSCR must go by the number of tests: slot 1 names an open unit, but no test owns it, so the
  // unit stays open.
  store.NTESTS = 0;
  store.PARUNT[1] = 3;
  CLSSCR();
  EXPECT_TRUE(unit_is_open(3));
  unit_close(3);
  // Unit 3 was closed by hand, so the slot must not go on naming it when TearDown resets the
  // store.
  store.PARUNT[1] = 0;
}

}  // namespace
}  // namespace dorva::test
