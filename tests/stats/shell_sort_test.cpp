// The shared Shell sort: its gap sequence, its tie order, the companions that
// travel with the keys, and STSORT's directions and faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "stats/stats.hpp"

namespace dorva {
namespace {

// Items that record the distance of every comparison the core makes, so that
// the gaps of the passes can be read back.
struct GapRecorder {
  std::vector<int>& keys;
  std::vector<int>& gaps;
  int held = 0;
  bool before(int a, int b) {
    if (gaps.empty() || gaps.back() != a - b) gaps.push_back(a - b);
    return keys[a] < keys[b];
  }
  void hold(int k) { held = keys[k]; }
  bool held_before(int j) { return held < keys[j]; }
  void shift(int from, int to) { keys[to] = keys[from]; }
  void put(int k) { keys[k] = held; }
};

TEST(ShellSort, GapSequenceHalvesFromThreeQuartersOfThePowerOfTwo) {
  struct Case {
    int n;
    std::vector<int> gaps;
  };
  const std::vector<Case> cases = {
      {2, {1}},           {3, {1}},          {4, {1}},
      {5, {2, 1}},        {10, {5, 2, 1}},   {17, {8, 4, 2, 1}},
      {100, {47, 23, 11, 5, 2, 1}},          {129, {64, 32, 16, 8, 4, 2, 1}},
      {200, {95, 47, 23, 11, 5, 2, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int> keys(c.n);
    for (int i = 0; i < c.n; ++i) keys[i] = (i * 37) % 11;
    std::vector<int> gaps;
    shell_sort_core(c.n, GapRecorder{keys, gaps});
    EXPECT_EQ(gaps, c.gaps) << "n = " << c.n;
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << "n = " << c.n;
  }
}

TEST(ShellSort, EqualKeysCrossOnlyBetweenChains) {
  // 2, 2', 1, 3, 4: the gap-2 pass carries 1 past the first 2, which then
  // lies behind 2'; the gap-1 pass never swaps equal keys.
  float keys[] = {2, 2, 1, 3, 4};
  int tags[] = {0, 1, 2, 3, 4};
  shell_sort(5, keys, tags);
  EXPECT_EQ(std::vector<float>(keys, keys + 5), (std::vector<float>{1, 2, 2, 3, 4}));
  EXPECT_EQ(std::vector<int>(tags, tags + 5), (std::vector<int>{2, 1, 0, 3, 4}));
}

TEST(ShellSort, CompanionsFollowTheirKeysInBothOrders) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> pick(0, 9);  // many ties
  for (SortOrder order : {SortOrder::ascending, SortOrder::descending}) {
    std::vector<int> keys(300), tags(300);
    for (int i = 0; i < 300; ++i) {
      keys[i] = pick(gen);
      tags[i] = i;
    }
    const std::vector<int> original = keys;
    shell_sort(300, keys.data(), order, ArrayCompanion<int>{tags.data()});
    if (order == SortOrder::ascending) {
      EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    } else {
      EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));
    }
    std::vector<int> seen(300, 0);
    for (int i = 0; i < 300; ++i) {
      EXPECT_EQ(original[tags[i]], keys[i]);
      ++seen[tags[i]];
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 300);
  }
}

TEST(ShellSort, DescendingOrderIsTheNegatedAscendingSort) {
  // Ties included: the order of tagged equal keys must be the same as when
  // the negated keys are sorted ascending.
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> pick(-5, 5);
  std::vector<float> down(257), up(257);
  std::vector<int> tag_down(257), tag_up(257);
  for (int i = 0; i < 257; ++i) {
    down[i] = static_cast<float>(pick(gen));
    up[i] = -down[i];
    tag_down[i] = tag_up[i] = i;
  }
  shell_sort(257, down.data(), SortOrder::descending, ArrayCompanion<int>{tag_down.data()});
  shell_sort(257, up.data(), tag_up.data());
  EXPECT_EQ(tag_down, tag_up);
}

TEST(ShellSort, ColumnAndRowCompanionsMoveWholeColumnsAndRows) {
  // Keys 3, 1, 2 with a 2 x 3 table (leading dimension 4) whose columns
  // carry their key in both rows.
  float keys[] = {3, 1, 2};
  std::vector<float> table = {30, 31, -1, -1, 10, 11, -1, -1, 20, 21, -1, -1};
  float buffer[2];
  shell_sort(3, keys, SortOrder::ascending, ColumnCompanion<float>{table.data(), 4, 2, buffer});
  EXPECT_EQ(table, (std::vector<float>{10, 11, -1, -1, 20, 21, -1, -1, 30, 31, -1, -1}));

  // Rows of a 3 x 2 column-major table follow the keys 3, 1, 2.
  float rkeys[] = {3, 1, 2};
  std::vector<float> rows = {300, 100, 200, 301, 101, 201};
  float rbuf[2];
  shell_sort(3, rkeys, SortOrder::ascending, RowCompanion<float>{rows.data(), 3, 2, rbuf});
  EXPECT_EQ(rows, (std::vector<float>{100, 200, 300, 101, 201, 301}));
}

TEST(STSORT, SortsBothWaysAndRefusesBadArguments) {
  struct Case {
    std::vector<float> in;
    int kode;
    int fault;
    std::vector<float> out;
  };
  const std::vector<Case> cases = {
      {{1, 9, 5}, -1, 0, {9, 5, 1}},
      {{1, 9, 5}, 1, 0, {1, 5, 9}},
      {{4, -2, 4, 0, -7.5f, 3}, 1, 0, {-7.5f, -2, 0, 3, 4, 4}},
      {{4, -2, 4, 0, -7.5f, 3}, -1, 0, {4, 4, 3, 0, -2, -7.5f}},
      {{1, 9, 5}, 0, 2, {1, 9, 5}},
      {{1, 9, 5}, 2, 2, {1, 9, 5}},
      {{1, 9, 5}, -2, 2, {1, 9, 5}},
      {{5}, 1, 1, {5}},
  };
  for (const Case& c : cases) {
    std::vector<float> x = c.in;
    int ifault = -1;
    STSORT(static_cast<int>(x.size()), x.data(), c.kode, ifault);
    EXPECT_EQ(ifault, c.fault) << "kode " << c.kode;
    EXPECT_EQ(x, c.out) << "kode " << c.kode;
  }
  int ifault = -1;
  STSORT(0, nullptr, 1, ifault);
  EXPECT_EQ(ifault, 1);
}

TEST(STSORT, LargeRandomSampleMatchesAnOrdinarySort) {
  std::mt19937 gen(3);
  std::normal_distribution<float> dist(0.0f, 100.0f);
  std::vector<float> x(10007);
  for (float& v : x) v = dist(gen);
  std::vector<float> expected = x;
  std::sort(expected.begin(), expected.end(), [](float a, float b) { return a > b; });
  int ifault = -1;
  STSORT(static_cast<int>(x.size()), x.data(), -1, ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(x, expected);
}

}  // namespace
}  // namespace dorva
