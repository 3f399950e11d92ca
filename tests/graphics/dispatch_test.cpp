// The dispatch of every routine: a device flag that no routine has a branch
// for stops the run with the routine's own message; with no device at all
// the routines do nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "gl_test_support.hpp"
#include "graphics/graphics.hpp"

namespace dorva {
namespace {

// One table pairs library calls with the message expected when no branch fits the device. The
// death tests run each call in a child process with a reserved device and expect that message,
// while a later test makes the GL calls with no device and expects silence. The remaining tests
// check how the flags in GLSTAT decide the device and that the decision then holds. Flags have to
// be set after the library is reset and before gl_choose_device, because the reset clears the
// state and the choice is made only once.
struct Case {
  const char* message;
  std::function<void()> call;
};

const std::vector<Case>& cases() {
  // The messages are regular expressions, hence the escaped full stops. GLMV3I and GLDR3I are
  // expected to stop with the messages of GLMV2I and GLDR2I, so a change to those names affects
  // two rows each.
  static const std::vector<Case> all = {
      {"-E- GLMV2I - Unknown terminal type:", [] { GLMV2I(1, 1); }},
      {"-E- GLDR2I - Unknown terminal type:", [] { GLDR2I(1, 1); }},
      {"-E- GLMV2I - Unknown terminal type:", [] { GLMV3I(1, 1, 1); }},
      {"-E- GLDR2I - Unknown terminal type:", [] { GLDR3I(1, 1, 1); }},
      {"-E- GLCOLR - Unknown terminal type\\.", [] { GLCOLR(1); }},
      {"-E- GLCOLM - Unknown terminal type:", [] { GLCOLM(1, 1, 1, 1, 1); }},
      {"-E- GLLS - Unknown terminal type:", [] { GLLS(1); }},
      {"-E- GLLWID - Unknown terminal type:", [] { GLLWID(1); }},
      {"-E- GLMKS - Unknown terminal type:", [] { GLMKS(2); }},
      {"-E- GLDRMK - Unknown terminal type:", [] { GLDRMK(1, 1); }},
      {"-E- GLCCI - Unknown terminal type\\.", [] { GLCCI(100, 100, 10); }},
      {"-E- GLCC - Unknown terminal type\\.", [] { GLCC(100, 100, 10); }},
      {"-E- GLRCTI - Unknown terminal type:", [] { GLRCTI(1, 1, 2, 2); }},
      {"-E- GLCLR - Unknown terminal type\\.", [] { GLCLR(); }},
      {"-E- GLCLRR - Unknown terminal type\\.", [] { GLCLRR(1, 1, 1, 2, 2); }},
      {"-E- GLCHAR - Unknown terminal type\\.", [] { GLCHAR(1, 1, "A", 1); }},
      {"-E- GLTEXT - Unknown terminal type\\.", [] { GLTEXT("A"); }},
      {"-E- GLCHSZ - Unknown terminal type\\.", [] { GLCHSZ(1, 1, 1); }},
      {"-E- GLTCOL - Unknown terminal type\\.", [] { GLTCOL(2); }},
      {"-E- GLDCOL - Unknown terminal type\\.", [] { GLDCOL(2); }},
      {"-E- GLSTWD - Unknown terminal type\\.", [] { GLSTWD("AB"); }},
      {"-E- GLGTPR - Unknown terminal type:", [] { GLGTPR(1); }},
      {"-E- GLDA - Unknown terminal type:", [] { GLDA(1); }},
      {"-E- GLDALN - Unknown terminal type:", [] { GLDALN(5); }},
      {"-E- GLCLRD - Unknown terminal type\\.", [] { GLCLRD(); }},
      {"-E- GLSGDL - Unknown terminal type:", [] { GLSGDL(1); }},
      {"-E- GLSGPV - Unknown terminal type:", [] { GLSGPV(1, 1); }},
      {"-E- GLSGVS - Unknown terminal type:", [] { GLSGVS(1, 1); }},
      {"-E- GLSGPS - Unknown terminal type:", [] { GLSGPS(1, 1, 1); }},
      {"-E- GLALM - Unknown terminal type\\.", [] { GLALM(); }},
      {"-E- GLGRAT - Unknown terminal type:", [] { GLGRAT(8); }},
      {"-E- TKEINT - Unknown terminal type:", [] { std::string s; int n; TKEINT(1, s, n); }},
      {"-E- TKEXY - Unknown terminal type:", [] { std::string s; TKEXY(1, 1, s, 5); }},
      {"-E- TKDXY - Unknown terminal type:", [] { int x, y, n; TKDXY("abcde", 1, x, y, n); }},
  };
  return all;
}

// A device kind that is reserved in the state record but has no branches.
void reserved_device() {
  // Death tests match only what reaches standard error, so standard output is pointed there. This
  // happens in the child process and leaves the output of the test run alone.
  dup2(2, 1);
  test::fresh_library(0);
  GLDATA();
  GLSTAT.B14 = 1;
  gl_choose_device();
  GLSWON(1);
}

TEST(DispatchDeathTest, ReservedDeviceStopsWithTheRoutinesMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const auto& c : cases()) {
    // The comma runs the set-up and then the call in the same child. The stop is an ordinary exit
    // with status 0, so the message tells which routine ended the run; a call that returned would
    // fail the test.
    EXPECT_EXIT((reserved_device(), c.call()), testing::ExitedWithCode(0), c.message) << c.message;
  }
}

TEST(DispatchDeathTest, ModeSwitchesWithoutAnyDeviceStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // No flag is set and no device is chosen. The drawing routines pass over this state quietly, but
  // GLTEK and GLVT must stop.
  auto none = [] {
    dup2(2, 1);
    test::fresh_library(0);
    GLDATA();
  };
  EXPECT_EXIT((none(), GLTEK()), testing::ExitedWithCode(0), "-E- GLTEK - Unknown terminal type:");
  EXPECT_EXIT((none(), GLVT()), testing::ExitedWithCode(0), "-E- GLVT - Unknown terminal type:");
  // GLGTPR(1) does nothing without a device, yet an invalid 3 still stops, so the argument is
  // checked even when there is no device.
  EXPECT_EXIT((none(), GLSWON(1), GLGTPR(3)), testing::ExitedWithCode(0),
              "ERROR - Invalid IPREC in GLGTPR\\.");
}

TEST(DispatchDeathTest, DamagedTablesStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto damaged_characters = [] {
    dup2(2, 1);
    test::fresh_library(0);
    GLDATA();
    // One wrong entry in the character table must be enough for GL002 to stop the run.
    GL140.CH[65] = 'B';
    GL002();
  };
  EXPECT_EXIT(damaged_characters(), testing::ExitedWithCode(0),
              "GL002 suspects that BLOCK DATA for COMMON /GL140/ is missing");
  // Standard output is not redirected here, so this message has to arrive on standard error by
  // itself.
  auto no_names = [] {
    test::fresh_library(0);
    GLDATA();
    for (auto& n : GLCNAM.NAME) n = std::string(15, ' ');
    RDCONF(32);
  };
  EXPECT_EXIT(no_names(), testing::ExitedWithCode(0),
              "ERROR - No predefined colours.  Possible problem with BLOCK DATA");
}

// The device is the first of the flags set in the order 4014, 4100, 4200,
// X window; a reserved kind only when none of those is set.
TEST(Dispatch, TheFirstFlagSetChoosesTheDevice) {
  struct Case {
    int GlStat::*a;
    int GlStat::*b;
    int qcol, mxcl, qseg, isfs;
  };
  // Each row sets two flags and expects the answers of the first. With T41 and T42 both set,
  // GLMXCL must give 7 and not the 15 of the 4200.
  const Case cases[] = {
      {&GlStat::T40, &GlStat::X, 0, 2, 0, 0},    // the 4014
      {&GlStat::T41, &GlStat::T42, 1, 7, 0, 0},  // the 4100
      {&GlStat::T42, &GlStat::X, 1, 15, 1, 0},   // the 4200
      {&GlStat::X, &GlStat::B14, 1, 15, 0, 1},   // the window
      {&GlStat::B16, &GlStat::B20, 1, 2, 0, 1},  // a reserved kind
  };
  for (const Case& c : cases) {
    // Without a reset in each round, the device chosen in the first row would stay for the others.
    test::fresh_library(0);
    GLSTAT.*c.a = 1;
    GLSTAT.*c.b = 1;
    gl_choose_device();
    EXPECT_EQ(GLQINI(), 1);
    EXPECT_EQ(GLQCOL(), c.qcol) << c.mxcl;
    EXPECT_EQ(GLMXCL(), c.mxcl);
    EXPECT_EQ(GLQSEG(), c.qseg) << c.mxcl;
    EXPECT_EQ(GLISFS(), c.isfs) << c.mxcl;
  }
}

// Once chosen, the device stays: a flag set afterwards moves nothing.
TEST(Dispatch, TheDeviceIsChosenOnce) {
  test::Terminal t(test::TERM_T41);
  t.init();
  // This discards the start-up output, so the next take holds only what GLCOLR sends.
  t.take();
  GLSTAT.X = 1;
  GLCOLR(5);
  EXPECT_EQ(t.take(), "\x1bML5\n");
  // The window would give 15 here; 7 shows that the 4100 is still in force.
  EXPECT_EQ(GLMXCL(), 7);
}

TEST(Dispatch, NoDeviceAtAllDoesNothing) {
  test::fresh_library(0);
  GLDATA();
  GLSWON(1);
  testing::internal::CaptureStdout();
  for (const auto& c : cases()) {
    // The test goes by the letters "TK" in the message, so a new row containing them would be left
    // out as well.
    if (std::string(c.message).find("TK") != std::string::npos) continue;
    c.call();
  }
  // Output still waiting in the buffer would make the check for silence pass wrongly.
  unit_flush(6);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(GLQINI(), 0);
}

}  // namespace
}  // namespace dorva
