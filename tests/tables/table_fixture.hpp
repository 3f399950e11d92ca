// Shared fixture of the table store tests: a fresh store, pool and query
// tables per test, a scratch directory, and writers of small job files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "tables/query.hpp"
#include "tables/tables.hpp"
#include "tests/support/support.hpp"

namespace dorva::test {

class TableTest : public ::testing::Test {
 protected:
  UnitPool pool{};
  std::filesystem::path dir;

  void SetUp() override {
    CHRINI();
    reset_store();
    query = QueryTables();
    UNTINI(pool);
    dir = std::filesystem::path(DORVA_BINARY_DIR) / "tables_scratch" /
          ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    reset_store();
    if (unit_is_open(20)) unit_close(20);
  }

  std::string root(const std::string& name = "job") const { return (dir / name).string(); }

  static void write_file(const std::string& path, const std::string& text) {
    test_support::write_file(path, text);
  }
  static std::string read_file(const std::string& path) { return test_support::read_file(path); }

  // Loads ROOT (the table text given, plus a query file when FGD is not
  // empty); returns LDTAB's result and leaves its standard output in OUT.
  int load_text(const std::string& tab, const std::string& fgd = "", const std::string& name = "job") {
    write_file(root(name) + ".tab", tab);
    if (!fgd.empty()) write_file(root(name) + ".fgd", fgd);
    return load_root(root(name));
  }
  int load_root(const std::string& r) {
    store.ROOTNM = r;
    int ires = -1;
    ::testing::internal::CaptureStdout();
    LDTAB(pool, ires);
    std::fflush(stdout);
    out = ::testing::internal::GetCapturedStdout();
    if (ires == LDOK) show_test(1);
    return ires;
  }

  // Values of one column of test T, position K, as texts.
  std::vector<std::string> column(int t, int k) const {
    std::vector<std::string> v;
    const int p = store.PARLST[t][k];
    const int u = store.PARUNT[p];
    for (int r = 1; r <= store.TESTS[t][TSNROW]; ++r) {
      if (ISSTRG(store.PARTYP[p])) {
        std::string s;
        RDNCHA(u, r, s);
        v.emplace_back(used_part(s));
      } else if (ISINTG(store.PARTYP[p])) {
        int x;
        RDNINT(u, r, x);
        v.push_back(std::to_string(x));
      } else {
        float x;
        RDNREA(u, r, x);
        std::ostringstream o;
        o << x;
        v.push_back(o.str());
      }
    }
    return v;
  }

  std::string out;
};

// A table file from lines.
inline std::string lines(std::initializer_list<const char*> l) {
  std::string s;
  for (const char* x : l) s += std::string(x) + "\n";
  return s;
}

}  // namespace dorva::test
