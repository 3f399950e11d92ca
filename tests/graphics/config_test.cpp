// The configuration file: colours by numbers and by name, settings and
// their ranges, every malformed line with its message, and the colour
// check of the start-up.
#include <gtest/gtest.h>

#include <fstream>

#include "gl_test_support.hpp"
#include "graphics/graphics.hpp"

namespace dorva {
namespace {

// These tests write configuration text to a scratch file, name that file as unit 32 and have
// RDCONF read it, either directly or through GLINIT. They then check the colour slots in
// GL260.RGB, the settings in CNFSET and the exact text sent to standard error. All of this is
// global state, so a test must reset the library before it names the file, and must flush unit 0
// before it looks at the captured text. The later tests cover what happens over repeated reads,
// how the start-up judges the finished colour table, and the table of names.
std::string pad80(std::string s) {
  s.resize(80, ' ');
  return s;
}

// Reads a configuration file holding TEXT; returns what went to standard error.
std::string read_config(const std::string& text) {
  // The reset also names unit 32 as a file that is absent, so it has to come before set_unit_name
  // below. In the other order RDCONF would find no file.
  test::fresh_library(test::TERM_T41);
  GLDATA();
  std::string path = test::scratch_path("conf.fig");
  // Binary mode keeps NULs and line ends as given. The unnamed stream closes at the end of this
  // statement, so the text is on disk before RDCONF opens it.
  std::ofstream(path, std::ios::binary) << text;
  gl_frame::set_unit_name(32, path);
  testing::internal::CaptureStderr();
  RDCONF(32);
  // Messages may still sit in the unit's buffer. Without this flush they would be missing from the
  // captured text.
  unit_flush(0);
  std::string err = testing::internal::GetCapturedStderr();
  std::remove(path.c_str());
  return err;
}

using RGB = std::array<int, 3>;

struct ColourCase {
  std::string line;
  int index;
  RGB rgb;
};

TEST(ConfigFile, ColourLines) {
  // Names match in any letter case, blanks around the number and "=" do not matter, and a "!" ends
  // the value. Fractions are rounded, not cut: 1.4 2.6 3.5 becomes 1, 3, 4.
  const ColourCase cases[] = {
      {"2 = 255 128 0 ! orange", 2, {255, 128, 0}},
      {"5=skyblue", 5, {135, 206, 235}},
      {"   6 =   LightGoldenrod", 6, {255, 0, 255}},  // unknown name: built-in kept (error below)
      {"3 = 300, 0, 0", 3, {300, 0, 0}},  // components are not range-checked here
      {"0 = 10 20 30", 0, {10, 20, 30}},
      {"15 = navyblue", 15, {0, 0, 128}},
      {"14 = 1.4 2.6 3.5", 14, {1, 3, 4}},
      {"7 = DarkGrey", 7, {85, 85, 85}},
      {"4 = Yellow   ! the last name", 4, {255, 255, 0}},
      {"1 = aquamarine", 1, {127, 255, 212}},
  };
  // Each case starts from a reset library, so slot 6 shows its built-in colour and not a leftover.
  // The messages are dropped here; other tests check them.
  for (const auto& c : cases) {
    read_config(c.line + "\n");
    EXPECT_EQ(GL260.RGB[static_cast<std::size_t>(c.index)], c.rgb) << c.line;
  }
}

TEST(ConfigFile, SettingLines) {
  struct Case {
    std::string line;
    int setting;
    float value;
  };
  // The limits themselves are legal: 15 is the top for setting 17, 20 the bottom for 18, 5000 the
  // top for 35 and 6 the top for 30. Setting 40 has 0 for both limits, yet 123.25 is accepted, so
  // equal limits of 0 do not restrict it.
  const Case cases[] = {
      {"16 = 2.5", 16, 2.5f},  {"17=15", 17, 15.0f},  {"18 = 20", 18, 20.0f},
      {"20 = -7", 20, -7.0f},  {"40 = 123.25", 40, 123.25f}, {"35 = 5000", 35, 5000.0f},
      {"30 = 6 ! most", 30, 6.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_config(c.line + "\n"), "") << c.line;
    EXPECT_FLOAT_EQ(CNFSET.VALUE[static_cast<std::size_t>(c.setting)], c.value) << c.line;
  }
}

TEST(ConfigFile, DefaultsAndRanges) {
  // CNFDEF alone must fill in the values and limits; no configuration file is read in this test.
  CNFDEF();
  struct Case {
    int n;
    float value, lo, hi;
  };
  const Case cases[] = {{16, 1, 0, 500},  {17, 3, 1, 15},   {18, 75, 20, 150}, {19, 0, 0, 0},
                        {29, 0, 0, 0},    {30, 1, 1, 6},    {31, 1, 1, 2},     {32, 36, 0, 5000},
                        {35, 36, 0, 5000}, {36, 0, 0, 0},   {40, 0, 0, 0}};
  for (const auto& c : cases) {
    auto k = static_cast<std::size_t>(c.n);
    EXPECT_EQ(CNFSET.VALUE[k], c.value) << c.n;
    EXPECT_EQ(CNFSET.VMIN[k], c.lo) << c.n;
    EXPECT_EQ(CNFSET.VMAX[k], c.hi) << c.n;
  }
}

// Each malformed line: its message, then the line as read, and nothing changed.
TEST(ConfigFile, MalformedLinesAndTheirMessages) {
  struct Case {
    std::string line;
    std::string message;
  };
  // The choice of message shows the order of the checks. "99 = red" fails on its number before its
  // value is looked at, while "18 = red" has a known number and fails on the value. "16 = 1e3"
  // counts as an invalid number, not as 1000 above the limit of 500, because exponents are not
  // accepted.
  const Case cases[] = {
      {"16 = 600", "ERROR - Value outside of legal range. Ignoring line:"},
      {"17 = 0", "ERROR - Value outside of legal range. Ignoring line:"},
      {"31 = 2.5", "ERROR - Value outside of legal range. Ignoring line:"},
      {"16 = 1e3", "ERROR - Invalid number - WAS IT A COLOUR NAME???? "},
      {"18 = red", "ERROR - Invalid number - WAS IT A COLOUR NAME???? "},
      {"41 = 1", "ERROR in configuration file.  Don't know how to decode the following line:"},
      {"99 = red", "ERROR in configuration file.  Don't know how to decode the following line:"},
      {"= 5 5 5",
       "ERROR in Configuration file. Line should begin with its number, then \"=\".  Ignoring line:"},
      {"5 red",
       "ERROR in Configuration file. Line should begin with its number, then \"=\".  Ignoring line:"},
      {"x5 = red", "ERROR in Configuration file.  Line does not begin with a number.  Ignoring line:"},
      {"2.5 = red", "ERROR in Configuration file.  Line does not begin with a number.  Ignoring line:"},
      {"-3 = red",
       "ERROR in configuration file.  Colour number must not be negative.  Ignoring line:"},
  };
  // Reading an empty file leaves the built-in colours in place, which gives the reference copy.
  // Whole tables are compared below, so a bad line that changed some other slot would also fail.
  read_config("");
  const Gl260 builtin = GL260;
  CNFDEF();
  const CnfSet defaults = CNFSET;
  for (const auto& c : cases) {
    std::string err = read_config(c.line + "\n");
    // Both records start with a blank, and the echoed line is filled to 80 columns: "16 = 600" is
    // followed by 72 blanks.
    EXPECT_EQ(err, " " + c.message + "\n " + pad80(c.line) + "\n") << c.line;
    EXPECT_EQ(CNFSET.VALUE, defaults.VALUE) << c.line;
    EXPECT_EQ(GL260.RGB, builtin.RGB) << c.line;
  }
}

TEST(ConfigFile, UnknownColourNameGivesTwoMessages) {
  // Everything after "=" is looked up as one name, inner blank and digit included. The first
  // message shows only that name, the second the whole line.
  std::string err = read_config("7 = Red 2\n");
  std::string value = pad80("Red 2");
  EXPECT_EQ(err, " ERROR - No such predefined colour: " + value + "\n" +
                     "         Ignoring the following line:\n " + pad80("7 = Red 2") + "\n");
  EXPECT_EQ(GL260.RGB[7], (RGB{255, 255, 0}));
}

TEST(ConfigFile, CommentsBlankLinesNulsAndLongLines) {
  std::string text = "! a comment line\n\n      \n2 = 1 2 3 ! trailing\n";
  // The NUL is appended as a character because a string built from a literal with a NUL inside
  // would end there.
  text += std::string("4 = 9") + '\0' + "9 9\n";        // NUL becomes a blank: 9 9 9
  // The text before the blanks is 12 characters long, so with 70 blanks the 99 starts in column
  // 83.
  text += "5 = 11 12 13" + std::string(70, ' ') + "99\n";  // cut at 80: the 99 is lost
  std::string err = read_config(text);
  EXPECT_EQ(GL260.RGB[2], (RGB{1, 2, 3}));
  EXPECT_EQ(GL260.RGB[4], (RGB{9, 9, 9}));
  EXPECT_EQ(GL260.RGB[5], (RGB{11, 12, 13}));
  EXPECT_NE(err.find("WARNING - NULL character encountered at "), std::string::npos) << err;
}

TEST(ConfigFile, WholeFileFixture) {
  // The sample mixes good and bad lines. The two complaints must come in file order, and reading
  // must go on after each: 10 is below the minimum of 20, so setting 18 stays at 75 while settings
  // 16 and 17 take their new values.
  std::string err = read_config(test::read_file(DORVA_TEST_DATA "/graphics/sample.fig"));
  EXPECT_EQ(GL260.RGB[0], (RGB{255, 255, 255}));
  EXPECT_EQ(GL260.RGB[1], (RGB{0, 0, 0}));
  EXPECT_EQ(GL260.RGB[3], (RGB{34, 139, 34}));
  EXPECT_EQ(GL260.RGB[9], (RGB{128, 255, 0}));  // bad line: built-in kept
  EXPECT_FLOAT_EQ(CNFSET.VALUE[16], 3.0f);
  EXPECT_FLOAT_EQ(CNFSET.VALUE[17], 4.0f);
  EXPECT_FLOAT_EQ(CNFSET.VALUE[18], 75.0f);
  EXPECT_EQ(err, " ERROR - Value outside of legal range. Ignoring line:\n " +
                     pad80("18 = 10       ! too small") + "\n" +
                     " ERROR - No such predefined colour: " + pad80("Chartreuse") + "\n" +
                     "         Ignoring the following line:\n " + pad80("9 = Chartreuse") + "\n");
}

TEST(ConfigFile, DemoJobFileReadsCleanly) {
  EXPECT_EQ(read_config(test::read_file(DORVA_TEST_DATA "/sheet/demo/demo.fig")), "");
  EXPECT_EQ(GL260.RGB[4], (RGB{0, 0, 255}));
  EXPECT_FLOAT_EQ(CNFSET.VALUE[18], 75.0f);
}

TEST(ConfigFile, ReadOnceAndWarnedOnce) {
  test::fresh_library(test::TERM_T41);
  GLDATA();
  std::string path = test::scratch_path("later.fig");
  // Naming the unit does not create the file, so both calls below fail to open it, and only the
  // first may warn.
  gl_frame::set_unit_name(32, path);
  testing::internal::CaptureStderr();
  RDCONF(32);
  RDCONF(32);
  unit_flush(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            " WARNING - Could not open MELVO CONFIGURATION file:\n"
            "           Using default colour map instead.\n");
  // The file appears: the next attempt reads it, and no later one.
  std::ofstream(path) << "2 = 1 1 1\n";
  RDCONF(32);
  EXPECT_EQ(GL260.RGB[2], (RGB{1, 1, 1}));
  // The contents are replaced after a successful read. Slot 2 must stay at 1 1 1, which shows that
  // a success ends further reading although a failed open does not.
  std::ofstream(path) << "2 = 7 7 7\n";
  RDCONF(32);
  EXPECT_EQ(GL260.RGB[2], (RGB{1, 1, 1}));
  std::remove(path.c_str());
}

TEST(ConfigFile, StartUpWarnsOnceOverRepeatedInits) {
  test::Terminal t(test::TERM_T41);
  testing::internal::CaptureStderr();
  t.init();
  t.init();
  t.init();
  unit_flush(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            " WARNING - Could not open MELVO CONFIGURATION file:\n"
            "           Using default colour map instead.\n");
}

// The start-up's plausibility check of the colour table.
TEST(ConfigFile, ImplausibleColourTablesAreReplaced) {
  struct Case {
    std::string file;
    bool warned;
  };
  // The first two tables give all 16 slots one colour. The third leaves out slot 0, and that is
  // enough for the table to be accepted.
  std::string all_white, all_black, fifteen_white;
  for (int i = 0; i <= 15; ++i) all_white += std::to_string(i) + " = 255 255 255\n";
  for (int i = 0; i <= 15; ++i) all_black += std::to_string(i) + " = 0 0 0\n";
  for (int i = 1; i <= 15; ++i) fifteen_white += std::to_string(i) + " = 255 255 255\n";
  const Case cases[] = {{all_white, true}, {all_black, true}, {fifteen_white, false}};
  for (const auto& c : cases) {
    test::Terminal t(test::TERM_T42);
    std::string path = test::scratch_path("check.fig");
    std::ofstream(path) << c.file;
    // The constructor of Terminal names an absent file, so the real name must be set after it and
    // before init.
    gl_frame::set_unit_name(32, path);
    testing::internal::CaptureStderr();
    t.init();
    unit_flush(0);
    std::string err = testing::internal::GetCapturedStderr();
    std::remove(path.c_str());
    if (c.warned) {
      EXPECT_EQ(err,
                " GLINIT suspects that COMMON /GL260/ has not been linked in\n"
                " or that the red, green and blue colour components in configuration file are "
                "invalid\n");
      EXPECT_EQ(GL260.RGB[1], (RGB{255, 255, 255}));
      // Slot 1 is white in the all-white file too, so slots 2 and 15 are what prove that the
      // built-in table replaced it.
      EXPECT_EQ(GL260.RGB[2], (RGB{255, 0, 0}));
      EXPECT_EQ(GL260.RGB[15], (RGB{170, 170, 170}));
    } else {
      EXPECT_EQ(err, "");
      EXPECT_EQ(GL260.RGB[2], (RGB{255, 255, 255}));
    }
  }
}

TEST(ConfigFile, LineWidthSettingReachesTheStrokes) {
  test::Terminal t(test::TERM_T40);
  std::string path = test::scratch_path("width.fig");
  std::ofstream(path) << "16 = 2.5\n";
  gl_frame::set_unit_name(32, path);
  t.init();
  std::remove(path.c_str());
  // A width of 2.5 gives 3 strokes, so the fraction is not simply cut off.
  EXPECT_EQ(GLCPOS.NSTROK, 3);
}

TEST(ColourNames, TableInSlotOrder) {
  test::fresh_library(test::TERM_T41);
  GLDATA();
  // The configuration file is absent here, and the name table must be complete all the same.
  RDCONF(32);
  EXPECT_EQ(GLCNAM.NNAMES, 51);
  EXPECT_EQ(GLCNAM.NAME[0], "Aquamarine     ");
  EXPECT_EQ(GLCNAM.NAME[16], "DimGrey        ");
  EXPECT_EQ(GLCNAM.NAME[35], "MediumBlue     ");
  EXPECT_EQ(GLCNAM.NAME[50], "Yellow         ");
  EXPECT_EQ(GLCNAM.NAME[51], std::string(15, ' '));
  // Strictly rising order also rules out duplicate names. Names are compared with their blanks,
  // each slot being 15 characters wide.
  for (int i = 1; i < 51; ++i) {
    EXPECT_LT(GLCNAM.NAME[static_cast<std::size_t>(i - 1)], GLCNAM.NAME[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(GLCNAM.RGB[40], (RGB{160, 32, 240}));  // Purple
}

}  // namespace
}  // namespace dorva
