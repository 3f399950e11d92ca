// Create... and Transform... as a user meets them: the real dorva on a copy
// of the demo job, the TRANSFORMER driven by its keypad, function buttons
// and the keyboard, then Save, and the saved table checked against the
// formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "session_x11.hpp"

using namespace sheet_session;

namespace {

struct At {
  int x, y;
};
constexpr At kCreate{3355, 1660}, kTransform{3810, 1660}, kSave{3810, 2759}, kQuit{3838, 3047},
    kAskOk{1211, 1061};
// A point of the ERROR box's blue title strip.
constexpr At kErrorTitle{1000, 1480};
constexpr Rgb kBlue{0, 128, 255};

// The TRANSFORMER opens centred on the grid box: its layout moved from the
// frame's own centre (2166, 1576) to (1481, 1256).
constexpr At dialog(int x, int y) { return {x - 685, y - 320}; }
constexpr At kOk = dialog(1628, 822), kTimes = dialog(2662, 1453), kTwo = dialog(2379, 1316),
             kPlus = dialog(2662, 1316), kSin = dialog(2308, 1823), kMemory = dialog(2308, 1714),
             kAllClear = dialog(2874, 1590), kFrame = dialog(3060, 1500);

// The saved table: per test the parameter names and the rows' value texts.
struct Table {
  std::map<int, std::vector<std::string>> names;
  std::map<int, std::vector<std::vector<std::string>>> rows;
};

std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

Table read_table(const fs::path& p) {
  Table t;
  std::vector<std::string> l = lines_of(read_file(p));
  std::size_t i = 0;
  int test = 0;
  for (; i < l.size() && trim(l[i]) != "! end"; ++i) {
    if (l[i].rfind("#", 0) == 0)
      test = std::atoi(l[i].c_str() + 1);
    else
      t.names[test].push_back(trim(l[i].substr(2)));
  }
  for (++i; i < l.size(); ++i) {
    if (l[i].rfind("#", 0) != 0) continue;
    test = std::atoi(l[i].c_str() + 1);
    std::vector<std::string> row;
    for (std::size_t k = 0; k < t.names[test].size() && i + 1 < l.size(); ++k) row.push_back(trim(l[++i]));
    t.rows[test].push_back(row);
  }
  return t;
}

int position_of(const Table& t, int test, const std::string& name) {
  const auto& n = t.names.at(test);
  for (std::size_t k = 0; k < n.size(); ++k)
    if (n[k] == name) return int(k);
  return -1;
}

class TransformerSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::getenv("DISPLAY") != nullptr) << "needs the test display";
    ASSERT_TRUE(s.start()) << "no dorva window";
    ASSERT_TRUE(s.dismiss_banner()) << "the spreadsheet did not show";
    g = s.grid();
    ASSERT_GE(g.ncol, 8);
  }
  void press(At a, int settle = 150) { s.click(a.x, a.y, settle); }
  bool error_open() const { return s.colour(s.shot(), kErrorTitle.x, kErrorTitle.y) == kBlue; }
  // The dialog's grey frame shows where the grid would be white.
  bool dialog_open() const { return !(s.colour(s.shot(), kFrame.x, kFrame.y) == kWhite); }
  // Dark pixels of the memory indicator "M" (drawn in the frame's grey
  // while the memory is blank).
  int memory_mark() const {
    Shot sh = s.shot();
    At m = dialog(2986, 2288);
    int n = 0;
    for (int y = s.py(m.y + 50); y <= s.py(m.y + 2); ++y)
      for (int x = s.px(m.x); x <= s.px(m.x + 40); ++x)
        if (sh.at(x, y) == kBlack) ++n;
    return n;
  }
  Session s;
  Grid g;
};

}  // namespace

TEST_F(TransformerSession, CreateAndTransformThenSaveTheFormulasValues) {
  const Table before = read_table(s.dir() / "demo.tab");
  const int d1 = position_of(before, 1, "D1"), a1 = position_of(before, 1, "A1"),
            tor1 = position_of(before, 1, "TOR1");
  ASSERT_GE(d1, 0);
  ASSERT_GE(tor1, 0);

  // Create...: keyboard, keypad and a function button.
  press(kCreate, 400);
  ASSERT_TRUE(dialog_open());
  s.save_png("transformer_open");
  // A formula the compiler refuses: the ERROR box over the dialog.
  s.type("d1+");
  s.key("Return", 1, 400);
  EXPECT_TRUE(error_open());
  s.save_png("transformer_refused");
  s.key("Return", 1, 400);
  EXPECT_FALSE(error_open());
  EXPECT_TRUE(dialog_open());
  s.key("BackSpace", 3);
  EXPECT_EQ(memory_mark(), 0);
  s.type("SQRT(D1)");
  press(kTimes);
  press(kTwo);
  press(kPlus);
  press(kSin);
  s.type("(a1)");
  press(kMemory);
  EXPECT_GT(memory_mark(), 0);
  s.save_png("transformer_typed");
  press(kOk, 600);
  EXPECT_FALSE(dialog_open());
  s.save_png("transformer_created");

  // Transform... of TOR1, with the memory kept from the last opening.
  s.click(g.cx(tor1 + 3), g.cy(1));
  press(kTransform, 400);
  ASSERT_TRUE(dialog_open());
  EXPECT_GT(memory_mark(), 0);
  press(kAllClear);
  EXPECT_EQ(memory_mark(), 0);
  press(kOk, 300);  // an empty expression: the bell, the dialog stays
  EXPECT_TRUE(dialog_open());
  s.type("POSTOR(TOR1)");
  s.key("Return", 1, 600);
  EXPECT_FALSE(dialog_open());
  s.save_png("transformer_transformed");

  // Save with the job's own name.
  const std::string old_tab = read_file(s.dir() / "demo.tab");
  press(kSave, 400);
  s.key("Return", 1, 800);
  for (int i = 0; i < 20 && read_file(s.dir() / "demo.tab") == old_tab; ++i) pause_ms(200);
  const Table after = read_table(s.dir() / "demo.tab");
  ASSERT_EQ(after.names.at(1).size(), before.names.at(1).size() + 1);
  EXPECT_EQ(after.names.at(1).back(), "TRN07");
  const std::vector<std::string> header = lines_of(read_file(s.dir() / "demo.tab"));
  EXPECT_NE(std::find(header.begin(), header.end(), "X TRN07   "), header.end());
  EXPECT_NE(std::find(header.begin(), header.end(), "X TOR1    "), header.end());
  ASSERT_EQ(after.rows.at(1).size(), before.rows.at(1).size());
  for (std::size_t r = 0; r < after.rows.at(1).size(); ++r) {
    SCOPED_TRACE(r + 1);
    const auto& b = before.rows.at(1)[r];
    const auto& a = after.rows.at(1)[r];
    const double x = std::stod(b[std::size_t(d1)]), angle = std::stod(b[std::size_t(a1)]);
    EXPECT_NEAR(std::stod(a.back()), std::sqrt(x) * 2 + std::sin(angle / 57.29578), 0.0011);
    const double t = std::stod(b[std::size_t(tor1)]);
    EXPECT_NEAR(std::stod(a[std::size_t(tor1)]), t < 0 ? t + 360 : t, 0.0011);
  }
  // The other test is as it was.
  EXPECT_EQ(after.rows.at(3), before.rows.at(3));

  press(kQuit, 300);
  press(kAskOk, 100);
  EXPECT_EQ(s.wait_exit(), 0);
}
