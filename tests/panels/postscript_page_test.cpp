// The page writer and the drawing layer's PostScript lines: golden page,
// header and transform lines, monochrome pages, escapes, refusals and
// failures that leave no half-written file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "postscript_fixture.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;
using test::joined;
using test::ps_trace;
using test::read_file;
using test::read_lines;

// Shared fixture for the page-writer tests. A test starts with the global PostScript switch at its
// defaults and a scratch directory named after itself, so a page, a leftover file or a switch left
// on by one test cannot change what another sees.
class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GLSTAT.X = 0;
    psswitch = PostScriptSwitch{};
    dir = test::scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { fs::remove_all(dir); }
  // Files in the directory other than `keep`.
  int other_files(const std::string& keep) {
    // Entries are counted one level deep, and a subdirectory counts as one entry. A kept
    // directory's own contents are therefore not looked at, while a temporary file written beside
    // it would be.
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != keep) ++n;
    return n;
  }
  fs::path dir;
};

TEST_F(PageTest, SmallPageMatchesTheGoldenFile) {
  const fs::path golden = fs::path(DORVA_TEST_DATA) / "panels" / "small_page.eps";
  const fs::path out = dir / "small.eps";
  // The name goes in with three trailing blanks but is read back without them, so this also checks
  // that blank padding does not become part of the file name.
  ASSERT_EQ(PSPAGE(9, out.string() + "   ", test::small_page(), 0, 100, 0, 1, 1), PSPAGE_OK);
  // With the variable set, the page just written becomes the golden file before the comparison,
  // which then passes by construction. The assertion above ends the test first if the page failed,
  // so a refused page never replaces the golden file.
  if (std::getenv("DORVA_UPDATE_GOLDEN") != nullptr) fs::copy_file(out, golden, fs::copy_options::overwrite_existing);
  EXPECT_EQ(read_file(out), read_file(golden));
  EXPECT_EQ(other_files("small.eps"), 0);  // no temporary file left behind
  EXPECT_EQ(psswitch.flag, 0);
  EXPECT_FALSE(unit_is_open(9));
}

// Header lines of every variant, up to and including the page transform.
TEST_F(PageTest, HeaderAndTransformLines) {
  // The picture box (1303, 1919)-(2917, 1234): w = 1614, h = 685.
  Panel p(4, 1, 80);
  p.set_row(1, {4, 4, 0, 0, 0, 1, 0, 3130, 4095, 0, 0, 0, 0});
  p.set_row(2, {3, 0, 0, 0, 0, 0, 0, 3130, 4095, 0, 1, 0, 0});
  p.set_row(3, {3, 0, 0, 0, 0, 0, 1303, 1919, 2917, 1234, 1, 0, 0});
  struct Case {
    int rotate, centre, eps;
    const char* bbox;       // nullptr: no bounding box line
    const char* scale;
    const char* translate;
  };
  // The boxes hold the picture box's edges with half the line width (1)
  // beyond them: the picture box lies at 0..535.5 x 0..227.3 points on the
  // upright page at the origin, so the box is -1 -1 536 228.
  const Case cases[] = {
      {0, 0, 1, "%%BoundingBox:    -1   -1  536  228", " 0.33178  0.33178 scale",
       "     -1303     -1234 translate"},
      {0, 0, 0, nullptr, " 0.33178  0.33178 scale", "     -1303     -1234 translate"},
      {0, 1, 1, "%%BoundingBox:    29  308  566  536", " 0.33178  0.33178 scale",
       "     -1214      -304 translate"},
      {1, 0, 1, "%%BoundingBox:   271   -1  595  761", " 0.47119  0.47119 scale",
       "      2496     -1303 translate"},
      {1, 1, 1, "%%BoundingBox:   135   41  459  803", " 0.47119  0.47119 scale",
       "      2207     -1214 translate"},
  };
  // Worked example for the upright centred page: the left edge lands at (1303 - 1214) * 0.33178 =
  // 29.5 points and the bottom at (1234 - 304) * 0.33178 = 308.6. With half a line width added,
  // rounding outwards to whole points gives 29 308 566 536.
  for (const Case& c : cases) {
    // The variants share one file name, so from the second on a page also has to replace the one
    // before it.
    const fs::path out = dir / "h.ps";
    ASSERT_EQ(PSPAGE(9, out.string(), p, 0, 100, c.rotate, c.centre, c.eps), PSPAGE_OK);
    std::vector<std::string> want = {c.eps ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-3.0",
                                     "%%Creator: DORVA v2.0", "%%Title: Statistical Plot",
                                     "%%Page: 1", "%%DocumentFonts: Helvetica"};
    if (c.bbox != nullptr) want.push_back(c.bbox);
    for (const char* l : {"%%EndComments", "/Current_Font (Helvetica) def", "%%EndProlog",
                          "%%Page 1 1"})
      want.push_back(l);
    want.push_back(c.scale);
    want.push_back(c.translate);
    // The rotation is written last, so it acts on a point first: (x, y) becomes (-y, x), then is
    // shifted and scaled. At the origin the top edge y = 1919 lands at (2496 - 1919) * 0.47119 =
    // 271.9 points across and the bottom edge y = 1234 at 594.6, hence 271 and 595 in the box.
    if (c.rotate) want.push_back("90 rotate");
    auto got = read_lines(out);
    // Must come before the resize: a page shorter than expected would otherwise be padded with
    // empty lines instead of being reported as too short. The cut drops the drawing lines, which
    // this test does not compare.
    ASSERT_GE(got.size(), want.size());
    got.resize(want.size());
    EXPECT_EQ(joined(got), joined(want)) << "rotate " << c.rotate << " centre " << c.centre;
  }
}

TEST_F(PageTest, PageWithOnlyThePictureBox) {
  Panel p = test::small_page();
  p.clear_row(4);  // row 4 of type 0 hides every later row
  const fs::path out = dir / "box.ps";
  ASSERT_EQ(PSPAGE(9, out.string(), p, 0, 100, 0, 0, 0), PSPAGE_OK);
  auto lines = read_lines(out);
  // An upright page without a bounding box has 11 lines up to and including translate: five
  // opening comments, four lines from EndComments to Page, then scale and translate. The other 12
  // draw the picture box and end the page, so rows 1 and 2 add no shapes of their own.
  ASSERT_EQ(lines.size(), 11u + 12u);
  std::vector<std::string> tail(lines.begin() + 11, lines.end());
  EXPECT_EQ(joined(tail), joined({" 0.00 0.00 0.00 setrgbcolor ", " 2 setlinewidth",
                                  "[] 0 setdash", " 0.00 0.00 0.00 setrgbcolor ",
                                  "   100  1100 moveto", "  1100  1100 lineto",
                                  "  1100   100 lineto", "   100   100 lineto",
                                  "   100  1100 lineto", "stroke", "showpage", "%%Trailer"}));
}

TEST_F(PageTest, MonochromePageDrawsRowThreeWhiteAndTheRestBlack) {
  Panel p = test::small_page();
  const Panel before = p;
  const fs::path out = dir / "mono.ps";
  ASSERT_EQ(PSPAGE(9, out.string(), p, 3, 100, 0, 0, 0), PSPAGE_OK);
  auto lines = read_lines(out);
  std::size_t first_stroke = 0;
  int white = 0, black = 0, other = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (first_stroke == 0 && lines[k] == "stroke") first_stroke = k;
    if (lines[k].find("setrgbcolor") == std::string::npos) continue;
    if (first_stroke == 0)
      white += lines[k] == " 1.00 1.00 1.00 setrgbcolor ";
    else if (lines[k] == " 0.00 0.00 0.00 setrgbcolor ")
      ++black;
    else
      ++other;
  }
  // The two colour lines before the first stroke belong to the picture box, the same pair that the
  // page with only that box writes in black.
  EXPECT_EQ(white, 2);
  EXPECT_GT(black, 8);
  EXPECT_EQ(other, 0);
  // The page table's colours are as they were.
  for (int r = 1; r <= p.rows(); ++r) EXPECT_EQ(p(r, COL_COLOUR), before(r, COL_COLOUR));
}

// Pins the exact text of the drawing calls, field widths included. Coordinates take six columns,
// so 12 becomes four blanks and "12"; a number too wide for its field is written in full, not cut
// or replaced.
TEST_F(PageTest, DrawingLayerLines) {
  auto lines = ps_trace([] {
    PSMOVE(12, -3);
    PSDRAW(4095, 3130);
    PSFILL();
    PSSTRK();
    PSDASH(5);
    PSDASH(0);
    PSDASH(9);   // no such pattern: solid
    PSLWID(5);
    PSLWID(150); // wider than its field: natural width
    PSLCOL(8);
    PSTCOL(14);
    PSCIRC(1, 2, 3);
    PSDISC(10, 20, 30);
    // The count, not the string's length, decides how much is shown: 2 of "Hi there" gives (Hi).
    // The count of 0 in the next call writes nothing at all, not even the font lines.
    PSTEXT("Hi there", 2, 10, 20, 56);
    PSTEXT("never", 0, 10, 20, 56);
    // The position 1234567 needs seven columns and the size 12345 five, so both overflow their
    // fields, while -20 is still padded to six.
    PSTEXT("wide", 4, 1234567, -20, 12345);
  });
  EXPECT_EQ(joined(lines),
            joined({"    12    -3 moveto", "  4095  3130 lineto", "fill", "stroke",
                    "[40 10 10 10 10 10] 0 setdash", "[] 0 setdash", "[] 0 setdash",
                    " 5 setlinewidth", "150 setlinewidth", " 1.00 0.50 0.00 setrgbcolor ",
                    " 0.33 0.33 0.33 setrgbcolor ", "newpath", "     1     2     3 0 360 arc",
                    "stroke", "newpath", "    10    20    30 0 360 arc", "fill",
                    "Current_Font findfont", "  56 scalefont setfont", "    10    20 moveto",
                    "(Hi) show", "Current_Font findfont", "12345 scalefont setfont",
                    "1234567   -20 moveto", "(wide) show"}));
}

TEST_F(PageTest, TextIsAlwaysOnePostScriptString) {
  // Backslashes and parentheses get a backslash in front, since a bare parenthesis could end the
  // string early. Control and non-ASCII bytes become three octal digits: tab is \011 and 0xE9 is
  // \351. Two of the texts are built with an explicit length, which for the last one keeps the NUL
  // and the letter after it.
  struct Case { std::string text; std::string want; };
  const Case cases[] = {
      {"a\\(b)", "(a\\\\\\(b\\)) show"},
      {"((x))", "(\\(\\(x\\)\\)) show"},
      {std::string("t\tab\x7f\xe9", 6), "(t\\011ab\\177\\351) show"},
      {std::string("nul\0z", 5), "(nul\\000z) show"},
  };
  for (const Case& c : cases) {
    auto lines = ps_trace([&] { PSTEXT(c.text, static_cast<int>(c.text.size()), 0, 0, 56); });
    // A text takes four lines: font, size, position and show. Index 3 is therefore the string
    // itself; a raw line break in it would change the count.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], c.want);
  }
}

TEST_F(PageTest, UnusablePictureBoxIsRefusedAndNoFileWritten) {
  // Row 3 must be a box stored left, top, right, bottom with x1 < x2 and y1 > y2. The "no row 3"
  // case has usable corners but type 0, and "zero scale" has a good box but 0 percent; both get
  // the same status as a bad box.
  struct Case { const char* what; PanelRow row3; int n; int pct; };
  const Case cases[] = {
      {"zero width", {{3, 0, 0, 0, 0, 0, 500, 900, 500, 100, 1, 0, 0}}, 5, 100},
      {"zero height", {{3, 0, 0, 0, 0, 0, 100, 500, 900, 500, 1, 0, 0}}, 5, 100},
      {"inverted", {{3, 0, 0, 0, 0, 0, 900, 100, 100, 900, 1, 0, 0}}, 5, 100},
      {"no row 3", {{0, 0, 0, 0, 0, 0, 100, 900, 900, 100, 1, 0, 0}}, 5, 100},
      {"two rows only", {{3, 0, 0, 0, 0, 0, 100, 900, 900, 100, 1, 0, 0}}, 2, 100},
      {"zero scale", {{3, 0, 0, 0, 0, 0, 100, 900, 900, 100, 1, 0, 0}}, 5, 0},
  };
  const fs::path out = dir / "old.ps";
  // An older page is already in place, so a refusal that came only after truncating or removing
  // the target would show up.
  std::ofstream(out) << "old page\n";
  for (const Case& c : cases) {
    Panel p(c.n, 1, 80);
    p.set_row(1, {4, 0, 0, 0, 0, 1, 0, 3130, 4095, 0, 0, 0, 0});
    // The two-row panel has no row 3 to set; its absence is what that case tests.
    if (c.n >= 3) p.set_row(3, c.row3);
    EXPECT_EQ(PSPAGE(9, out.string(), p, 0, c.pct, 0, 1, 1), PSPAGE_BADBOX) << c.what;
    EXPECT_EQ(read_file(out), "old page\n") << c.what;
    EXPECT_EQ(other_files("old.ps"), 0) << c.what;
    EXPECT_EQ(psswitch.flag, 0);
  }
}

TEST_F(PageTest, OpenFailureIsReportedAndLeavesTheSwitchOff) {
  const fs::path out = dir / "no such dir" / "page.ps";
  EXPECT_EQ(PSPAGE(9, out.string(), test::small_page(), 0, 100, 0, 0, 0), PSPAGE_OPEN);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(psswitch.flag, 0);
  EXPECT_EQ(PSPAGE(9, "   ", test::small_page(), 0, 100, 0, 0, 0), PSPAGE_OPEN);
  // An unusable unit number gives the same status as an unusable name, and the check after the
  // loop makes sure that none of these calls created the file.
  for (int unit : {0, 5, 6, 100, -1})
    EXPECT_EQ(PSPAGE(unit, (dir / "u.ps").string(), test::small_page(), 0, 100, 0, 0, 0), PSPAGE_OPEN)
        << unit;
  EXPECT_FALSE(fs::exists(dir / "u.ps"));
}

TEST_F(PageTest, FailureToPutThePageInPlaceLeavesNoTemporaryFile) {
  // The name is a directory: it is refused as not a file.
  const fs::path target = dir / "a directory";
  // The target directory is not empty, so the check on "inside" below shows that the refused call
  // left its contents alone.
  fs::create_directories(target / "inside");
  EXPECT_EQ(PSPAGE(9, target.string(), test::small_page(), 0, 100, 0, 0, 1), PSPAGE_NOTF);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(other_files("a directory"), 0);
  EXPECT_EQ(psswitch.flag, 0);
  EXPECT_FALSE(unit_is_open(9));
}

// A page replaces its file whole: a failing write, sync or rename keeps
// the old page; a written page keeps the file's mode and goes through a
// symbolic link to the file it names.
TEST_F(PageTest, PageReplacesItsFileWholeKeepingModeAndLinks) {
  fs::create_directories(dir / "pages");
  const fs::path real = dir / "pages" / "plot.eps";
  std::ofstream(real) << "old page\n";
  // Read and write for the owner, read for the group: a deliberate mode to recognise after the
  // page has been replaced.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, dir / "plot.eps");
  // The loop steps through members of the fault settings, so one page fails at the write, one at
  // the sync and one at the rename. Resetting the settings first keeps a single fault armed per
  // round.
  for (int UnitFaults::*fault : {&UnitFaults::fail_write, &UnitFaults::fail_sync, &UnitFaults::fail_rename}) {
    unit_faults = UnitFaults{};
    unit_faults.*fault = 1;
    EXPECT_EQ(PSPAGE(9, (dir / "plot.eps").string(), test::small_page(), 0, 100, 0, 0, 1), PSPAGE_WRITE);
    EXPECT_EQ(read_file(real), "old page\n");
    // Counted in the directory of the real file, not that of the link: plot.eps must be the only
    // entry, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "pages"), fs::directory_iterator()), 1);
    EXPECT_EQ(psswitch.flag, 0);
  }
  // The fault settings are global, so they are cleared here for the good page below and for the
  // tests that run later.
  unit_faults = UnitFaults{};
  ASSERT_EQ(PSPAGE(9, (dir / "plot.eps").string(), test::small_page(), 0, 100, 0, 0, 1), PSPAGE_OK);
  // Renaming a new file onto the link's own name would have turned the link into a plain file and
  // left the old page in "pages".
  EXPECT_TRUE(fs::is_symlink(dir / "plot.eps"));
  EXPECT_EQ(read_file(real).substr(0, 23), "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PageTest, BadColourRefusesThePageAndKeepsTheOldFile) {
  Panel p = test::small_page();
  // Row 6 is the disc. The rows before it have valid colours, so the page is refused for a row in
  // the middle of the table.
  p(6, COL_COLOUR) = 17;
  const fs::path out = dir / "old.ps";
  std::ofstream(out) << "old page\n";
  ::testing::internal::CaptureStdout();
  const int st = PSPAGE(9, out.string(), p, 0, 100, 0, 0, 0);
  // The message goes out through unit 6, which has to be flushed while standard output is still
  // captured, or its text could be missing from the string checked below.
  unit_flush(6);
  const std::string said = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(st, PSPAGE_COLOUR);
  EXPECT_NE(said.find(" Colour  17 not supported"), std::string::npos) << said;
  EXPECT_EQ(read_file(out), "old page\n");
  EXPECT_EQ(other_files("old.ps"), 0);
  EXPECT_EQ(psswitch.flag, 0);
  // The next page is written normally.
  EXPECT_EQ(PSPAGE(9, out.string(), test::small_page(), 0, 100, 0, 0, 0), PSPAGE_OK);
  EXPECT_NE(read_file(out), "old page\n");
}

TEST_F(PageTest, ScreenOnlyPartsAndBadTextRowsDoNotReachThePage) {
  Panel base = test::small_page(14);
  // Type 0 in row 4 ends the page there, so the reference holds the picture box and nothing after
  // it.
  base.clear_row(4);  // row 3 alone
  const fs::path ref = dir / "ref.ps";
  ASSERT_EQ(PSPAGE(9, ref.string(), base, 0, 100, 0, 0, 0), PSPAGE_OK);
  struct Case { const char* what; PanelRow row; };
  const Case cases[] = {
      {"character row", {{8, 0, 0, 0, 0, 2, 200, 200, 0, 0, 56, 5, 1}}},
      {"text index past the table", {{7, 0, 0, 0, 0, 2, 200, 200, 1, 0, 56, 5, 99}}},
      {"text index 0", {{7, 0, 0, 0, 0, 2, 200, 200, 1, 0, 56, 5, 0}}},
      {"text count 0", {{7, 0, 0, 0, 0, 2, 200, 200, 1, 0, 56, 0, 1}}},
      {"hidden row", {{4, 4, 0, 0, 0, 2, 200, 300, 300, 200, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    Panel p = base;
    p.set_row(4, c.row);
    // Row 4 now has a type again and no longer ends the page. Without a new end in row 5, the
    // small page's circle and later rows would be drawn and differ from the reference.
    p.clear_row(5);
    const fs::path out = dir / "t.ps";
    ASSERT_EQ(PSPAGE(9, out.string(), p, 0, 100, 0, 0, 0), PSPAGE_OK) << c.what;
    auto lines = read_lines(out);
    for (const auto& l : lines) EXPECT_EQ(l.find(") show"), std::string::npos) << c.what;
    // Nothing but the colour line of the row itself beyond the reference.
    auto want = read_lines(ref);
    // The rows under test have colour 2, which is written as this red line. Removing it wherever
    // it occurs lets the comparison hold whether or not a skipped row still sets its colour.
    lines.erase(std::remove(lines.begin(), lines.end(), " 1.00 0.00 0.00 setrgbcolor "), lines.end());
    EXPECT_EQ(joined(lines), joined(want)) << c.what;
  }
}

TEST_F(PageTest, PageModeDrawsWidgetsPlainAndWritesNoSelectionMarks) {
  // A page in page mode (row 1 state 4) with selected rows: widgets are
  // drawn as in state 0, and the handles and dashed outlines of the
  // selection stay off the page.
  auto page_with = [](int mode, int state) {
    // The capacity of 14 leaves room for a button in row 11 and a check box in row 12 after the
    // ten rows of the small page. Both show text 2, which is set below.
    Panel p = test::small_page(14);
    p(1, COL_STATE) = mode;
    p.set_row(11, {11, state, 11, 0, 0, 15, 200, 500, 500, 400, 56, 2, 2});
    p.set_row(12, {13, state, 12, 0, 0, 15, 600, 500, 900, 440, 56, 2, 2});
    // Rows 3 to 10 get the state here; rows 11 and 12 already carry it from their set_row calls.
    // Row 1 is left out because its state column holds the page mode.
    for (int r = 3; r <= 10; ++r) p(r, COL_STATE) = state;
    p.set_text(2, "OK");
    return p;
  };
  auto write = [&](const Panel& p, const char* name) {
    const fs::path out = dir / name;
    EXPECT_EQ(PSPAGE(9, out.string(), p, 0, 100, 0, 0, 0), PSPAGE_OK);
    return read_file(out);
  };
  const std::string plain = write(page_with(MODE_PAGE, 0), "plain.ps");
  const std::string selected = write(page_with(MODE_PAGE, 1), "selected.ps");
  // The files are compared whole, so the check for a dashed white outline on the plain page below
  // covers the selected one too.
  EXPECT_EQ(selected, plain);
  EXPECT_EQ(plain.find("[10 10] 0 setdash\n 1.00 1.00 1.00"), std::string::npos);
  // Outside page mode a pressed button and a checked box look different.
  EXPECT_NE(write(page_with(0, 1), "pressed.ps"), write(page_with(0, 0), "raised.ps"));
}

}  // namespace
}  // namespace dorva
