// Free-format records of integers and reals read from a unit: the syntax,
// the faults and what they leave, end of input, numbers too large, and the
// caller's buffer filled only to its declared length.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "frame/units.hpp"
#include "stats/stats.hpp"

namespace dorva {
namespace {

constexpr int kUnit = 53;

// A unit open for reading on a scratch file holding the given records.
class RecordFile {
 public:
  explicit RecordFile(const std::vector<std::string>& records) {
    path_ = std::string(DORVA_BINARY_DIR) + "/free_format_test_" + std::to_string(getpid()) +
            ".txt";
    std::ofstream out(path_);
    for (const auto& r : records) out << r << '\n';
    out.close();
    OpenSpec spec;
    spec.file = path_;
    spec.status = "OLD";
    EXPECT_EQ(unit_open(kUnit, spec), 0);
  }
  ~RecordFile() {
    unit_close(kUnit);
    std::remove(path_.c_str());
  }

 private:
  std::string path_;
};

struct IntResult {
  int ifault = -1, nfound = -1;
  std::vector<int> ival;
};

IntResult read_ints(const std::string& record, int nchar = -1) {
  RecordFile file({record});
  if (nchar < 0) nchar = static_cast<int>(record.size());
  IntResult r;
  r.ival.assign((nchar + 1) / 2, -99);
  std::vector<char> buf(nchar);
  STRDIN(kUnit, nchar, r.nfound, r.ival.data(), static_cast<int>(r.ival.size()), buf.data(),
         r.ifault);
  return r;
}

struct RealResult {
  int ifault = -1, nfound = -1;
  std::vector<float> val;
};

RealResult read_reals(const std::string& record, int nchar = -1) {
  RecordFile file({record});
  if (nchar < 0) nchar = static_cast<int>(record.size());
  RealResult r;
  r.val.assign((nchar + 1) / 2, -99.0f);
  std::vector<char> buf(nchar);
  STRDRL(kUnit, nchar, r.nfound, r.val.data(), static_cast<int>(r.val.size()), buf.data(),
         r.ifault);
  return r;
}

TEST(STRDIN, RecordsOfIntegers) {
  struct Case {
    std::string record;
    int fault, nfound;
    std::vector<int> head;  // the first values of the array
  };
  const std::vector<Case> cases = {
      {"12 -3  +40", 0, 3, {12, -3, 40}},
      {"12-3", 4, 0, {12, 0}},  // the number was not yet ended
      {"5 +", 4, 1, {5, 0}},
      {"5 +x", 4, 1, {5, 0}},
      {"   ", 0, 0, {0, 0}},
      {"7", 0, 1, {7}},
      {"1 2 3 4 5", 0, 5, {1, 2, 3, 4, 5}},
      {"3.5", 4, 0, {3, 0}},
      {"-0 +0 00012", 0, 3, {0, 0, 12}},
      {"2147483647 -2147483648", 0, 2, {2147483647, std::numeric_limits<int>::min()}},
      // Too many digits: a fault, the partial value of the digits so far stays.
      {"4 2147483648", 6, 1, {4, 214748364}},
      {"99999999999999999999", 6, 0, {999999999}},
  };
  for (const Case& c : cases) {
    const IntResult r = read_ints(c.record);
    EXPECT_EQ(r.ifault, c.fault) << c.record;
    EXPECT_EQ(r.nfound, c.nfound) << c.record;
    for (std::size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(r.ival[i], c.head[i]) << c.record;
  }
}

TEST(STRDRL, RecordsOfReals) {
  struct Case {
    std::string record;
    int fault, nfound;
    std::vector<float> head;
  };
  const std::vector<Case> cases = {
      {"1.5 -.25 3E2 4.E-1 7.", 0, 5, {1.5f, -0.25f, 300.0f, 0.4f, 7.0f}},
      {"1.2.3", 4, 0, {}},
      {".", 4, 0, {}},
      {"E5", 4, 0, {}},
      {"2E", 4, 0, {}},
      {"2e3", 4, 0, {}},
      {"2E+", 4, 0, {}},
      {"-", 4, 0, {}},
      {"-.", 4, 0, {}},
      {"+.5 -7", 0, 2, {0.5f, -7.0f}},
      {"12 5-", 4, 1, {12.0f}},
      {"1E2x", 4, 0, {}},
      {"6.25E-2  -1E+1", 0, 2, {0.0625f, -10.0f}},
      {"  ", 0, 0, {0.0f}},
      {"3 .5", 0, 2, {3.0f, 0.5f}},
      // Out of range: a real beyond single precision, an over-long exponent.
      {"1 1E39", 6, 1, {1.0f}},
      {"1 1E123456789012", 6, 1, {1.0f}},
  };
  for (const Case& c : cases) {
    const RealResult r = read_reals(c.record);
    EXPECT_EQ(r.ifault, c.fault) << c.record;
    EXPECT_EQ(r.nfound, c.nfound) << c.record;
    for (std::size_t i = 0; i < c.head.size(); ++i) EXPECT_FLOAT_EQ(r.val[i], c.head[i]) << c.record;
  }
}

TEST(STRDRL, OnlyTheFirstNcharCharactersCount) {
  // The record is longer than nchar: the rest is not looked at, and the
  // caller's buffer receives exactly nchar characters.
  RecordFile file({"1 2 3 4 5 6 7 8 9"});
  std::vector<float> val(3, -1.0f);
  std::vector<char> buf(7, '#');
  buf.push_back('@');  // a guard just past the declared length
  int nfound = -1, ifault = -1;
  STRDRL(kUnit, 5, nfound, val.data(), 3, buf.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(nfound, 3);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + 5), "1 2 3");
  EXPECT_EQ(buf[5], '#');
  EXPECT_EQ(buf[7], '@');
}

TEST(STRDIN, ShortRecordIsPaddedWithBlanks) {
  RecordFile file({"42"});
  std::vector<int> ival(5, -1);
  std::vector<char> buf(10, '#');
  int nfound = -1, ifault = -1;
  STRDIN(kUnit, 10, nfound, ival.data(), 5, buf.data(), ifault);
  EXPECT_EQ(ifault, 0);
  EXPECT_EQ(nfound, 1);
  EXPECT_EQ(ival, (std::vector<int>{42, 0, 0, 0, 0}));
  EXPECT_EQ(std::string(buf.begin(), buf.end()), "42        ");
}

TEST(FreeFormat, EndOfInputIsAFaultNotTheEndOfTheRun) {
  RecordFile file({"1 2"});
  std::vector<int> ival(2);
  std::vector<float> val(2);
  std::vector<char> buf(3);
  int nfound = -1, ifault = -1;
  STRDIN(kUnit, 3, nfound, ival.data(), 2, buf.data(), ifault);
  EXPECT_EQ(ifault, 0);
  STRDIN(kUnit, 3, nfound, ival.data(), 2, buf.data(), ifault);
  EXPECT_EQ(ifault, 5);
  EXPECT_EQ(nfound, 0);
  STRDRL(kUnit, 3, nfound, val.data(), 2, buf.data(), ifault);
  EXPECT_EQ(ifault, 5);
  // A unit that is not open cannot be read either.
  STRDRL(kUnit + 1, 3, nfound, val.data(), 2, buf.data(), ifault);
  EXPECT_EQ(ifault, 5);
}

TEST(FreeFormat, ChecksBeforeTheRead) {
  struct Case {
    int u, nchar, nmax, fault;
    bool zeroed;
  };
  for (const Case& c : std::vector<Case>{{kUnit, 0, 5, 1, false},
                                         {kUnit, 201, 101, 1, false},
                                         {kUnit, 9, 4, 2, false},
                                         {0, 9, 5, 3, true},
                                         {-4, 9, 5, 3, true}}) {
    RecordFile file({"1 2 3"});
    std::vector<int> ival(5, -1);
    std::vector<float> val(5, -1.0f);
    std::vector<char> buf(9, '#');
    int nfound = -1, ifault = -1;
    STRDIN(c.u, c.nchar, nfound, ival.data(), c.nmax, buf.data(), ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(nfound, 0);
    EXPECT_EQ(ival[0], c.zeroed ? 0 : -1);
    STRDRL(c.u, c.nchar, nfound, val.data(), c.nmax, buf.data(), ifault);
    EXPECT_EQ(ifault, c.fault);
    EXPECT_EQ(val[0], c.zeroed ? 0.0f : -1.0f);
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "#########");  // nothing read
    // The record is still there for the next read.
    STRDIN(kUnit, 5, nfound, ival.data(), 3, buf.data(), ifault);
    EXPECT_EQ(ifault, 0);
    EXPECT_EQ(nfound, 3);
  }
}

}  // namespace
}  // namespace dorva
