// Cursor reports and typed lines read from standard input, as a terminal
// sends them, in the three terminal families.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "gl_test_support.hpp"
#include "graphics/graphics.hpp"
#include "tek_decoder.hpp"

namespace dorva {
namespace {

using test::Terminal;
using Lines = std::vector<std::string>;

// Standard input reads the given text from here on.
void script_stdin(const std::string& text) {
  std::string path = test::scratch_path("stdin");
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // freopen opens the file.
  std::ofstream(path, std::ios::binary) << text;
  // A failed assertion returns from this helper only; the calling test would go on with the old
  // input.
  ASSERT_NE(std::freopen(path.c_str(), "r", stdin), nullptr);
  // On POSIX systems the open stream keeps the removed file readable, so no scratch file is left
  // behind.
  std::remove(path.c_str());
}

std::string pad(std::string s, std::size_t n = 80) {
  // resize also cuts: a longer string comes back as its first n characters.
  s.resize(n, ' ');
  return s;
}

struct Report {
  int ix = -1, iy = -1;
  std::string text;
};

Report gxys(int icallr = 1) {
  Report r;
  // The question marks and the -1 coordinates make visible whatever GLGXYS fails to set; the text
  // must come back blank-padded to its 80 characters.
  r.text.assign(80, '?');
  GLGXYS(r.ix, r.iy, r.text, icallr);
  return r;
}

// (1000, 2000) as a 4014 / 4100 report address: high x, low x, high y, low y.
const std::string ADDR40 = "':/4";
// (1000, 2000) and (1001, 2003) as 4200 addresses: high y, extra, low y, high x, low x.
const std::string ADDR42 = "/`t'Z";
// Differs from ADDR42 in the extra byte alone: 'm' is 96 + 3 * 4 + 1, which adds 3 to y and 1 to
// x.
const std::string ADDR42B = "/mt'Z";

TEST(TerminalInput, Tek4014AndTek4100Reports) {
  struct Case {
    std::string input;
    int ix, iy;
    std::string text;
  };
  // The first line holds the key and the address, and a key that is not blank makes GLGXYS read a
  // second, typed line. The text is the key followed by that line, cut at 80 characters: 'z' and
  // 79 of the 90 q's.
  const Case cases[] = {
      {"A" + ADDR40 + "\nhello there\n", 1000, 2000, "Ahello there"},
      {" " + ADDR40 + "\n", 1000, 2000, ""},      // blank key: no text line read
      {"\n" + ADDR40 + "\n", 1000, 2000, ""},     // blank line: the address starts at 1
      {"z" + ADDR40 + "\n" + std::string(90, 'q') + "\n", 1000, 2000, "z" + std::string(79, 'q')},
  };
  for (int family : {test::TERM_T40, test::TERM_T41}) {
    for (const auto& c : cases) {
      Terminal t(family);
      t.init();
      t.take();
      script_stdin(c.input);
      Report r = gxys();
      EXPECT_EQ(r.ix, c.ix) << c.input;
      EXPECT_EQ(r.iy, c.iy) << c.input;
      EXPECT_EQ(r.text, pad(c.text)) << c.input;
      // The crosshair request goes out at once, without a line end.
      std::string out = t.take();
      ASSERT_GE(out.size(), 4u);
      EXPECT_EQ(out.substr(0, 4), std::string(" \x1d\x1b\x1a"));
      if (family == test::TERM_T41) EXPECT_EQ(out.substr(4), "\x1bLZ\n");  // dialog cleared
    }
  }
}

TEST(TerminalInput, Tek4200MouseReports) {
  struct Case {
    std::string input;
    int ix, iy;
    std::string text;
    bool disabled;  // cursor input switched off and one more line dropped
  };
  // A report is text, a key, five address bytes and a closing ".". In "hello2" the 2 is the key
  // and "hello" the text. When the line is refused, the position is (0, 0) and the whole line,
  // without its ".", is returned as text.
  const Case cases[] = {
      {"hello2" + ADDR42 + ".\n", 1000, 2000, "hello", false},
      {"1" + ADDR42B + ".\n", 1001, 2003, "", false},
      {"\n.\n  3" + ADDR42 + ".   \n", 1000, 2000, "  ", false},  // blank and lone "." skipped
      {"abc9" + ADDR42 + ".\nDROPPED\n", 0, 0, "abc9" + ADDR42, true},  // invalid key
      {"just text\nDROPPED\n", 0, 0, "just text", true},                // no end mark
      {"Z" + ADDR42 + ".\nDROPPED\n", 0, 0, "Z" + ADDR42, true},       // Z only for tablets
  };
  for (const auto& c : cases) {
    Terminal t(test::TERM_T42, 64);
    t.init();
    t.take();
    script_stdin(c.input);
    Report r = gxys();
    EXPECT_EQ(r.ix, c.ix) << c.input;
    EXPECT_EQ(r.iy, c.iy) << c.input;
    EXPECT_EQ(r.text, pad(c.text)) << c.input;
    Lines expected = {"IE 64 1"};
    if (c.disabled) expected.push_back("ID 64");
    expected.push_back("LZ");
    // The line ends are removed first because the decoder rejects them as stray bytes.
    EXPECT_EQ(test::Tek4100Decoder([&] {
                bool ok = false;
                return test::join_lines(t.take(), 80, ok);
              }()).decode(),
              expected)
        << c.input;
    if (c.disabled) {
      std::string rest;
      // The script holds just one line after the refused report, so end of input here proves that
      // GLGXYS consumed it.
      EXPECT_EQ(unit_read_record(5, rest), IOEND) << "the line after was not dropped";
    }
  }
}

TEST(TerminalInput, Tek4200TabletAndJoydisk) {
  {
    Terminal t(test::TERM_T42, 8);
    t.init();
    // The same Z key that is refused for device 64 above is accepted for device 8.
    script_stdin("Z" + ADDR42 + ".\n");
    Report r = gxys();
    EXPECT_EQ(r.ix, 1000);
    EXPECT_EQ(r.iy, 2000);
    EXPECT_EQ(r.text, pad(""));
  }
  {
    Terminal t(test::TERM_T42, 0);
    t.init();
    t.take();
    // Device 0 reports as the 4014 does, with the key first and a typed line after it, but with a
    // five-byte address and no end mark.
    script_stdin("k" + ADDR42 + "\ntyped\n");
    Report r = gxys();
    EXPECT_EQ(r.ix, 1000);
    EXPECT_EQ(r.iy, 2000);
    EXPECT_EQ(r.text, pad("k" + pad("typed")));
    EXPECT_EQ(t.take(), "\x1bIE01\n\x1bLZ\n");
  }
  {
    Terminal t(test::TERM_T42, 0);
    t.init();
    script_stdin("\n" + ADDR42 + "\n");
    Report r = gxys();
    EXPECT_EQ(r.ix, 1000);
    EXPECT_EQ(r.iy, 2000);
    EXPECT_EQ(r.text, pad(""));
  }
}

TEST(TerminalInput, KindOutsideRangeIsReportedAndReadGoesOn) {
  Terminal t(test::TERM_T40);
  t.init();
  script_stdin(" " + ADDR40 + "\n");
  testing::internal::CaptureStdout();
  // 7 brings a message only; the coordinates are still read from the report.
  Report r = gxys(7);
  unit_flush(6);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " unexpected value for arg icallr to glgxys 7\n");
  EXPECT_EQ(r.ix, 1000);
}

TEST(TerminalInputDeathTest, EndOfInputStops) {
  // The threadsafe style runs the test program anew for the child process, so the child does not
  // inherit library state from earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [](int family, int gin) {
    // Death tests match standard error only, so standard output is sent there to make the
    // library's messages visible.
    dup2(2, 1);
    Terminal t(family, gin);
    t.init();
    script_stdin("");
    gxys();
  };
  EXPECT_EXIT(run(test::TERM_T40, 0), testing::ExitedWithCode(0),
              "GLGXYS: End of input on unit 5\n -E- GLGXYS - End of file.");
  EXPECT_EXIT(run(test::TERM_T42, 64), testing::ExitedWithCode(0), "-E- GLGXYS - End of file.");
  // The input is empty here too, so this message shows that the device is refused before anything
  // is read.
  EXPECT_EXIT(run(test::TERM_T42, 5), testing::ExitedWithCode(0),
              "-E- GLGXYS - Not enabled for this GIN device.");
}

TEST(TerminalInput, GetstrReadsALineAndTranslates) {
  Terminal t(test::TERM_T41);
  t.init();
  script_stdin("my file.tab\nsecond line\n");
  std::string s(80, ' ');
  GETSTR(5, s, 80, 1);
  EXPECT_EQ(s, pad("MY FILE.TAB"));
  std::string one(1, ' ');
  // A length of 1 keeps the first character of the line, and a last argument of 0 leaves its case
  // alone.
  GETSTR(5, one, 1, 0);
  EXPECT_EQ(one, "s");
}

TEST(TerminalInputDeathTest, GetstrEndOfInputStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [] {
    dup2(2, 1);
    Terminal t(test::TERM_T41);
    t.init();
    script_stdin("");
    std::string s(80, ' ');
    GETSTR(5, s, 80, 0);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "-E- GETSTR - End of file.");
}

}  // namespace
}  // namespace dorva
