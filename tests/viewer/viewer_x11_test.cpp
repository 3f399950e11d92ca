// A user at the entry viewer: the real dorva on the demo job and the demo
// database, from the TABLE SPREADSHEET's View REFCODes through stepping,
// toggles, rotation and Reset, and back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../sheet/session_x11.hpp"

namespace {

using namespace sheet_session;

// Pixels of the 3D pane (the main area less its frame and the key corner)
// for which WANT holds.
int count_in_pane(const Session& s, const Shot& shot, const std::function<bool(Rgb)>& want) {
  int n = 0;
  for (int y = s.py(2800); y <= s.py(1000); ++y)
    for (int x = s.px(20); x <= s.px(2400); ++x)
      if (want(shot.at(x, y))) ++n;
  return n;
}

bool green(Rgb c) { return c.g > 150 && c.r < 100 && c.b < 100; }
bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

std::string pane(const Session& s, const Shot& shot) {
  std::string out;
  for (int y = s.py(2800); y <= s.py(1000); ++y)
    for (int x = s.px(20); x <= s.px(2400); ++x) {
      Rgb c = shot.at(x, y);
      out.push_back(char(c.r));
      out.push_back(char(c.g));
    }
  return out;
}

TEST(ViewerX11, FromTheSpreadsheetThroughTheEntriesAndBack) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  Session s;
  // The demo job whose refcodes are those of the demo database.
  const fs::path demo = fs::path(DORVA_TEST_DATA) / ".." / ".." / "examples" / "demo";
  for (const char* ext : {".tab", ".fgd", ".fgn", ".fig", ".hlp"})
    fs::copy_file(demo / (std::string("demo") + ext), s.dir() / (std::string("demo") + ext),
                  fs::copy_options::overwrite_existing);
  const std::string db = std::string(DORVA_BINARY_DIR) + "/demo/demo.lst";
  ASSERT_TRUE(s.start("demo", {"-db", db}));
  ASSERT_TRUE(s.dismiss_banner());
  s.click(3355, 947, 300);    // Select Refs.
  s.click(3580, 2265, 1500);  // View REFCODes
  Shot first = s.shot();
  s.save_png("viewer_first");
  // The heading band of the viewer is orange across; the model is drawn.
  EXPECT_EQ(first.at(s.px(2600), s.py(2980)), first.at(s.px(1100), s.py(2980)));
  EXPECT_EQ(first.at(s.px(2600), s.py(2980)), (Rgb{255, 128, 0}));
  const int bonds = count_in_pane(s, first, green);
  EXPECT_GT(bonds, 50);
  const int whites = count_in_pane(s, first, white);
  EXPECT_GT(whites, 20);

  // Hydrogens off: the white hydrogen halves go, the carbon bonds stay.
  s.click(2450, 452, 600);
  Shot no_h = s.shot();
  EXPECT_LT(count_in_pane(s, no_h, white), whites / 2);
  EXPECT_GT(count_in_pane(s, no_h, green), 20);
  s.click(2450, 452, 600);  // and on again
  EXPECT_TRUE(pane(s, s.shot()) == pane(s, first));

  // Rotation changes the picture; Reset gives the first one back.
  s.click(3530, 421, 300);
  s.click(3530, 421, 600);
  Shot turned = s.shot();
  EXPECT_TRUE(pane(s, turned) != pane(s, first));
  s.click(3623, 83, 800);
  EXPECT_TRUE(pane(s, s.shot()) == pane(s, first));

  // "+": the next entry, another model.
  s.click(126, 190, 1500);
  Shot second = s.shot();
  s.save_png("viewer_second");
  EXPECT_TRUE(pane(s, second) != pane(s, first));
  EXPECT_GT(count_in_pane(s, second, green), 20);
  // "-" back to the first.
  s.click(127, 520, 1500);
  EXPECT_TRUE(pane(s, s.shot()) == pane(s, first));

  // RETURN: the spreadsheet again.
  s.click(3355, 3047, 1500);
  EXPECT_GT(s.first_cyan_across(s.shot()), 0);
}

}  // namespace
