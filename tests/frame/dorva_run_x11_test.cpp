// Whole runs of the dorva program on the test display: it starts on the
// demo job, and a termination or interrupt signal while the screen waits
// for events ends it with status 0, the message, and no files left behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "tests/frame/child.hpp"

namespace fs = std::filesystem;

namespace dorva {
namespace {

using dorva::testing::ChildResult;

class DorvaOnDisplay : public ::testing::Test {
 protected:
  std::string program = std::string(DORVA_BINARY_DIR) + "/dorva";
  fs::path work, tmp;
  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) GTEST_SKIP() << "no display";
    if (!fs::exists(program)) GTEST_SKIP() << "dorva is not built";
    std::string tag = std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    work = fs::temp_directory_path() / ("dorva_x_" + tag);
    tmp = fs::temp_directory_path() / ("dorva_xtmp_" + tag);
    fs::remove_all(work);
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    fs::create_directories(work);
    fs::copy(fs::path(DORVA_TEST_DATA) / "sheet" / "demo", work / "demo", fs::copy_options::recursive);
  }
  void TearDown() override {
    if (!work.empty()) fs::remove_all(work);
    if (!tmp.empty()) fs::remove_all(tmp);
  }
  std::set<std::string> files_in(const fs::path& d) {
    std::set<std::string> s;
    for (auto& e : fs::recursive_directory_iterator(d)) s.insert(fs::relative(e.path(), d).string());
    return s;
  }
  // Whether process PID has FILE open.
  static bool has_open(pid_t pid, const fs::path& file) {
    std::error_code ec;
    for (auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
      if (fs::read_symlink(fd.path(), ec) == file) return true;
    return false;
  }
  // Starts dorva on the demo job, waits until its start-up is under way
  // and its screen had time to come up, then sends the signal.
  ChildResult run_and_signal(int sig) {
    std::string tmpdir = "TMPDIR=" + tmp.string();
    // The help file open marks the start-up step after the signal trap.
    const fs::path helpname = fs::canonical(work / "demo" / "demo.hlp");
    return dorva::testing::run_child(
        [&] {
          if (::chdir(work.c_str()) != 0) ::_exit(98);
          ::putenv(const_cast<char*>(tmpdir.c_str()));
          ::execl(program.c_str(), program.c_str(), "-j", "demo/demo", "-term", "X", static_cast<char*>(nullptr));
          ::_exit(97);
        },
        {},
        [&](pid_t pid) {
          for (int k = 0; k < 200 && !has_open(pid, helpname); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          std::this_thread::sleep_for(std::chrono::milliseconds(1500));
          ::kill(pid, sig);
        });
  }
};

TEST_F(DorvaOnDisplay, TerminationWhileTheScreenWaits) {
  ChildResult r = run_and_signal(SIGTERM);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("\n dorva interrupted with signal= 15\n"), std::string::npos) << r.err;
  std::set<std::string> left = files_in(work);
  for (const std::string& f : left)
    if (f.rfind("demo/", 0) != 0 && f != "demo") ADD_FAILURE() << "left behind: " << f;
  EXPECT_TRUE(fs::is_empty(tmp)) << "scratch files left in TMPDIR";
}

TEST_F(DorvaOnDisplay, InterruptWhileTheScreenWaits) {
  ChildResult r = run_and_signal(SIGINT);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("\n dorva interrupted with signal= 2\n"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
}  // namespace dorva
