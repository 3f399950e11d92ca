// FDAT records of entries built in memory: atoms whose label holds "?" left
// out and renumbered, the two connectivity formats and the trailing zero
// pairs, the R factor text, and the upper-case element table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "db/coords_export.hpp"
#include "db/entry.hpp"
#include "db/fdat.hpp"
#include "frame/files.hpp"
#include "tests/db/entry/entry_fixture.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

// An entry of N carbon atoms in a chain (partner list i -> i + 1), labels
// C1.. (or LABELS), with the screen bits the export needs.
test::EntryBuilder chain(int n, std::vector<std::string> labels = {}, std::vector<int> extra_conn = {}) {
  test::EntryBuilder b;
  b.refcode("TESTFD01");
  b.fields.replace(32, 8, "P21/c   ");
  b.word(1, 19950101).word(9, 1995).word(13, 14).word(14, 512).word(17, 400);
  const int cell[6] = {102345, 80005, 150001, 9000, 1051234, 9000};
  for (int i = 0; i < 6; ++i) b.word(21 + i, cell[i]);
  int screen[6] = {};
  for (int bit : {36, 78, 96, 103, 152, 153}) screen[(bit - 1) / 31] |= 1 << ((bit - 1) % 31);
  if (labels.empty()) screen[1] &= ~(1 << ((36 - 1) % 31));
  for (int k = 0; k < 6; ++k) b.word(SCBWRD + k, screen[k]);
  b.text[7] = "Remark";
  for (int i = 1; i <= n; ++i) {
    for (int k = 0; k < 3; ++k) b.data[29 - 25].push_back((1000 * i + 100 * k) * 1000 + 5);
    b.data[28 - 25].push_back(i < n ? i + 1 : 0);
    std::string rest = labels.empty() ? std::to_string(i) : labels[static_cast<std::size_t>(i - 1)];
    b.data[32 - 25].push_back(1);
    b.data[32 - 25].push_back(test::pack4((rest + "    ").c_str()));
  }
  for (int w : extra_conn) b.data[28 - 25].push_back(w);
  b.data[27 - 25] = {1, 77, 2, 32};
  return b;
}

std::vector<std::string> write(const test::EntryBuilder& b, const std::string& name) {
  b.install();
  auto dir = fs::path(DORVA_BINARY_DIR) / ("fdat_" + std::to_string(getpid()));
  fs::create_directories(dir);
  int skipped = 0;
  const std::string file = (dir / name).string();
  EXPECT_TRUE(export_coordinates(file, CoordFormat::fdat, {}, true, skipped));
  auto lines = test_support::read_lines(file);
  fs::remove_all(dir);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 80u) << l;
  if (!lines.empty()) EXPECT_EQ(std::stoi(lines[0].substr(23, 3)), static_cast<int>(lines.size()));
  return lines;
}

TEST(Fdat, QuestionMarkAtomsLeftOutAndRenumbered) {
  auto lines = write(chain(4, {"1", "2?", "3", "4"}), "q.dat");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(std::stoi(lines[0].substr(44, 3)), 3);  // NATOM kept
  EXPECT_EQ(std::stoi(lines[0].substr(53, 3)), 3);  // NCON
  // The atoms 1, 3, 4 in one line; the bond 3-4 is now 2-3.
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 5), "C1   ");
  EXPECT_EQ(lines[lines.size() - 2].substr(27, 5), "C3   ");
  EXPECT_EQ(lines[lines.size() - 2].substr(54, 5), "C4   ");
  EXPECT_EQ(lines.back().substr(0, 6), " 0 3 0");
}

TEST(Fdat, ConnectivityFormatsAndTrailingZeroPairs) {
  // 99 atoms: two-column fields, 40 a line; the zero pairs after the last
  // non-zero pair are not written, though one sits between bonds.
  auto narrow = write(chain(99, {}, {0, 0, 5, 9, 0, 0, 0, 0}), "n.dat");
  ASSERT_FALSE(narrow.empty());
  EXPECT_EQ(std::stoi(narrow[0].substr(53, 3)), 103);
  EXPECT_EQ(narrow[narrow.size() - 3].substr(0, 6), " 2 3 4");
  EXPECT_EQ(narrow.back().substr(0, 4), "8283");           // words 81, 82
  EXPECT_EQ(narrow.back().substr(36, 10), " 0 0 0 5 9");   // words 99..103
  EXPECT_EQ(narrow.back().substr(46), std::string(34, ' '));
  // 100 atoms: three-column fields, 26 a line.
  auto wide = write(chain(100), "w.dat");
  ASSERT_FALSE(wide.empty());
  EXPECT_EQ(std::stoi(wide[0].substr(53, 3)), 100);
  EXPECT_EQ(wide[wide.size() - 4].substr(0, 9), "  2  3  4");
  EXPECT_EQ(wide.back().substr(0, 3), " 80");            // word 79
  EXPECT_EQ(wide.back().substr(54, 12), " 98 99100  0");  // words 97..100
}

TEST(Fdat, CellRFactorTextAndElementPairs) {
  auto lines = write(chain(2), "c.dat");
  ASSERT_GE(lines.size(), 5u);
  const std::string& c = lines[1];
  // Lengths with 5 decimals are cut to 4 (0.10234 -> 1023, 0.80005 ->
  // 800 rounded), the angle 105.1234 to 3 decimals; the packed decimals follow.
  EXPECT_EQ(c.substr(0, 36), "  1023   800 15000   900 10512   900");
  EXPECT_EQ(c.substr(36, 6), "441030");
  EXPECT_EQ(c.substr(60, 3), " 14");
  EXPECT_EQ(c.substr(63, 8), "P21/c   ");
  EXPECT_EQ(c.substr(71, 3), "  4");
  EXPECT_EQ(lines[2].substr(0, 15), "R=0.0512 Remark");
  EXPECT_EQ(lines[3].substr(0, 10), "C  77H  32");
  EXPECT_EQ(ELMUPC[0], "C ");
  EXPECT_EQ(ELMUPC[107], "  ");
  EXPECT_EQ(ELMUPC[108], "1A");
  EXPECT_EQ(ELMUPC[136], "8B");
  EXPECT_EQ(ELMUPC[137], "HD");
  EXPECT_EQ(ELMUPC[138], "AA");
}

// The R factor's text, "R=" and |RFAC| / 10000 as printf's "%6.4f" writes
// it, for factors below, at and above one, negative ones and the ends of
// the word's range (wider than the field: printf widens it).
TEST(Fdat, RFactorTextIsPrintfs) {
  for (int rfac : {1, 9, 512, 9999, 10000, 10001, 99999, 123456, 1000000, -512, -10000,
                   std::numeric_limits<int>::max(), std::numeric_limits<int>::min() + 1,
                   std::numeric_limits<int>::min()}) {
    test::EntryBuilder b = chain(2);
    b.word(14, rfac);
    char want[32];
    std::snprintf(want, sizeof want, "R=%6.4f Remark", static_cast<double>(std::llabs(rfac)) / 10000.0);
    const auto lines = write(b, "r.dat");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(0, std::strlen(want)), want) << rfac;
  }
}

}  // namespace
}  // namespace dorva
