// The FRAGMENT VIEW as a user sees it: the real program on the demo job
// with a composed query file (an aromatic ring, a double and a pi bond, a
// group abbreviation, a bracket group, a polymeric bond and a bond to an
// atom that does not exist), opened from the spreadsheet and left again.
#include <gtest/gtest.h>

#include "tests/sheet/session_x11.hpp"

namespace {

using namespace sheet_session;

constexpr const char* kQuery = R"(>> T1 *CONN
AT1 C 3 :XY 200 500
AT2 C 3 :XY 300 600
AT3 C 3 :XY 400 500
AT4 C 3 :XY 400 380
AT5 C 3 :XY 300 320
AT6 C 3 :XY 200 380
AT7 N 3 :XY 500 650
AT8 O 1 :XY 600 600
AT9 C 3 :XY 100 5250
AT10 S 2 :XY 550 380
AT11 C 4 :XY 2700 380
AT12 C 4 :XY 2700 380
AT13 H 1 :XY 650 300
BO 1 2 5
BO 2 3 5
BO 3 4 5
BO 4 5 5
BO 5 6 5
BO 6 1 5
BO 2 7 2
BO 7 8 9
BO 1 9
BO 4 10 3
BO 10 11 1
BO 10 13 6
BO 8 14 7
NFRAG
GEOM
DEFINE D1 2 7
DEFINE A1 2 7 8
DEFINE TOR1 3 2 7 8
END
)";

// Pixels of the diagram area that differ between two pictures.
int changed(const Session& s, const Shot& a, const Shot& b) {
  int n = 0;
  for (int y = s.py(2937); y < s.py(631); ++y)
    for (int x = s.px(28); x < s.px(3241); ++x) n += !(a.at(x, y) == b.at(x, y));
  return n;
}
// Pixels of the diagram area that are not its black ground.
int drawn(const Session& s, const Shot& a) {
  int n = 0;
  for (int y = s.py(2900); y < s.py(670); ++y)
    for (int x = s.px(60); x < s.px(3200); ++x) n += !(a.at(x, y) == kBlack);
  return n;
}

TEST(FragmentViewSession, DrawsTheQueryHighlightsTheTorsionAndReturns) {
  Session s;
  std::ofstream(s.dir() / "demo.fgd") << kQuery;
  ASSERT_TRUE(s.start()) << "no dorva window";
  ASSERT_TRUE(s.dismiss_banner()) << "the spreadsheet did not show";
  s.click(3582, 2045, 1500);   // View Melvo Fragment
  Shot first = s.shot();
  s.save_png("fragment_view");
  EXPECT_GT(drawn(s, first), 500) << "an empty diagram";
  for (int i = 0; i < 4; ++i) s.click(3767, 1908, 400);   // "+" up to TOR1
  pause_ms(800);
  Shot torsion = s.shot();
  s.save_png("fragment_torsion");
  EXPECT_GT(changed(s, first, torsion), 20) << "no highlight drawn";
  s.click(3767, 1908, 800);    // "+" to NH, the last parameter: no DEFINE atoms
  Shot last = s.shot();
  EXPECT_EQ(changed(s, first, last), 0) << "a highlight without DEFINE atoms";
  s.click(3767, 1908, 800);    // "+" on the last parameter: nothing changes
  EXPECT_EQ(changed(s, last, s.shot()), 0);
  s.click(3482, 1908, 800);    // "-" back to TOR1
  EXPECT_EQ(changed(s, torsion, s.shot()), 0);
  s.click(3400, 521, 600);     // Parameter Highlight off
  EXPECT_EQ(changed(s, first, s.shot()), 0) << "the highlight stayed";
  s.click(3400, 521, 600);     // and on again
  s.click(3400, 631, 600);     // Atom Numbering off
  Shot plain = s.shot();
  s.save_png("fragment_no_numbers");
  EXPECT_GT(changed(s, torsion, plain), 50);
  s.click(3355, 3047, 1500);   // RETURN
  EXPECT_GT(s.first_cyan_across(s.shot()), 0) << "not back at the spreadsheet";
  const std::string out = read_file(s.dir() / "stdout.txt");
  EXPECT_NE(out.find("Query diagram: no atom 14 in test 1"), std::string::npos);
}

}  // namespace
