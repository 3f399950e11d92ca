// A user from the spreadsheet to the POSTSCRIPT EDITOR and back: the real
// dorva on a copy of the demo job, driven with xdotool. The histogram of D1
// opens in the editor, a page is saved as EPS and read by Ghostscript, a
// save into a missing folder shows the ERROR box and writes nothing, and
// RETURN goes back to the plot and then to the spreadsheet.
// DORVA_SHEET_SHOTS=<dir> keeps the screenshots.
#include <gtest/gtest.h>

#include "tests/panels/postscript_fixture.hpp"
#include "tests/sheet/session_x11.hpp"

namespace {

using namespace sheet_session;

constexpr Rgb kAreaGrey{170, 170, 170};

TEST(PageEditorSession, FromAHistogramToASavedPageAndBack) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  Session s;
  ASSERT_TRUE(s.start());
  ASSERT_TRUE(s.dismiss_banner());
  s.click(1472, 2208);        // the heading of D1
  s.click(3355, 2484, 1500);  // Histogram
  s.save_png("page_plot");
  s.click(3724, 343, 1500);   // PostScript
  s.save_png("page_editor");
  Shot a = s.shot();
  EXPECT_EQ(s.colour(a, 1734, 2900), kAreaGrey);   // the editor's page area
  EXPECT_EQ(s.colour(a, 1734, 1564), kBlack);      // the page's background

  // Save PS... with a name typed into the field.
  auto save_as = [&](const std::string& name) {
    s.click(3773, 2560, 600);
    s.click(3200, 1564, 300);
    s.key("End");
    s.key("BackSpace", 60);
    s.type(name, 300);
    s.save_png("page_save_" + name.substr(0, 4));
    s.click(943, 1379, 1200);   // OK
  };
  save_as("hist.eps");
  const fs::path eps = s.dir() / "hist.eps";
  ASSERT_TRUE(dorva::test_support::wait_for_file(eps));
  const std::string text = read_file(eps);
  EXPECT_EQ(text.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
  std::string said;
  EXPECT_EQ(dorva::test::run("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox '" + eps.string() + "'",
                             said),
            0)
      << said;
  EXPECT_EQ(said.find("Error"), std::string::npos) << said;

  // A folder that is not there: the ERROR box, no file, the editor kept.
  save_as("nodir/x.eps");
  s.save_png("page_cannot_write");
  Shot b = s.shot();
  EXPECT_FALSE(fs::exists(s.dir() / "nodir"));
  EXPECT_NE(s.colour(b, 1734, 1564), kBlack);   // the ERROR box covers the page's middle
  s.key("Return", 1, 800);
  Shot c = s.shot();
  EXPECT_EQ(s.colour(c, 1734, 1564), kBlack);
  EXPECT_TRUE(s.running());

  // RETURN to the plot, RETURN to the spreadsheet, QUIT.
  s.click(3927, 2892, 1500);
  s.save_png("page_back_to_plot");
  Shot d = s.shot();
  EXPECT_NE(s.colour(d, 1734, 2900), kAreaGrey);
  s.click(3355, 3047, 1500);
  s.save_png("page_back_to_sheet");
  EXPECT_GT(s.first_cyan_across(s.shot()), 0);
  EXPECT_TRUE(s.running());
}

}  // namespace
