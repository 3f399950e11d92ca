// Runs of the dorva program without a display: the start-up steps before
// the graphics (options, help file, terminal selection) and their files.
// Whole runs on a display are in dorva_run_x11_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "tests/frame/child.hpp"

namespace fs = std::filesystem;

namespace dorva {
namespace {

using dorva::testing::ChildResult;
using dorva::testing::run_program;

class DorvaRun : public ::testing::Test {
 protected:
  std::string program = std::string(DORVA_BINARY_DIR) + "/dorva";
  fs::path work, tmp;
  void SetUp() override {
    if (!fs::exists(program)) GTEST_SKIP() << "dorva is not built";
    std::string tag = std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    work = fs::temp_directory_path() / ("dorva_run_" + tag);
    tmp = fs::temp_directory_path() / ("dorva_tmp_" + tag);
    fs::remove_all(work);
    fs::remove_all(tmp);
    fs::create_directories(work);
    fs::create_directories(tmp);
  }
  void TearDown() override {
    fs::remove_all(work);
    fs::remove_all(tmp);
  }
  ChildResult run(const std::vector<std::string>& args, const std::string& input = {}) {
    // No display: the run must not depend on one.
    return run_program(program, args, work.string(), input, {"TMPDIR=" + tmp.string(), "DISPLAY="});
  }
  std::set<std::string> files_in(const fs::path& d) {
    std::set<std::string> s;
    for (auto& e : fs::recursive_directory_iterator(d)) s.insert(fs::relative(e.path(), d).string());
    return s;
  }
};

TEST_F(DorvaRun, DefaultsCreateTheHelpFile) {
  ChildResult r = run({});  // ends when the graphics find no display
  EXPECT_EQ(r.out.rfind(" Defaulting to X windows terminal type.\n Run with -term <terminal type> for others.\n", 0), 0u)
      << r.out;
  EXPECT_EQ(files_in(work), (std::set<std::string>{"melvo.hlp"}));
  EXPECT_EQ(fs::file_size(work / "melvo.hlp"), 0u);
}

TEST_F(DorvaRun, HelpFileNamesFollowTheOptions) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  fs::create_directories(work / "sub");
  const Case cases[] = {
      {{"-j", "job1"}, "job1.hlp"},
      {{"-d", "sub/", "-j", "job2"}, "sub/job2.hlp"},
      {{"-j", "job3", "-t", ".v1"}, "job3.hlp.v1"},
      {{"-fn77", "help.txt"}, "help.txt"},
      {{"-ext77", "help"}, "melvo.help"},
      {{"-j", "job4", "-nosep"}, "job4hlp"},
      {{"-j", "job5", "-space"}, "job5 hlp"},
      {{"-j", "job6", "-sep77", "_"}, "job6_hlp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-term", "X"});
    run(args);  // the help file is opened before the graphics start
    EXPECT_TRUE(fs::exists(work / c.file));
  }
}

// Job folders are often deeper than 80 characters: a job root of up to
// 256 characters names its help file whole.
TEST_F(DorvaRun, LongJobRootsNameTheHelpFile) {
  for (std::size_t len : {77u, 200u, 256u}) {
    SCOPED_TRACE(len);
    fs::path deep = work;
    std::string root;
    while (root.size() + 40 < len) {
      deep /= std::string(30, 'd');
      root += std::string(30, 'd') + "/";
    }
    fs::create_directories(deep);
    root += std::string(len - root.size(), 'j');
    ASSERT_EQ(root.size(), len);
    ChildResult r = run({"-j", root, "-term", "X"});
    EXPECT_EQ(r.out.find("does not fit"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("unit 77"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(work / (root + ".hlp")));
  }
}

TEST_F(DorvaRun, HelpFileThatCannotBeOpenedEndsTheRun) {
  ChildResult r = run({"-j", "missing/dir/job", "-term", "X"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("unit 77"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("screen is not there yet"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(work));
  // A FIFO of the help file's name is refused, not waited on.
  ASSERT_EQ(::mkfifo((work / "piped.hlp").c_str(), 0600), 0);
  r = run({"-j", "piped", "-term", "X"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("unit 77"), std::string::npos) << r.err;
}

TEST_F(DorvaRun, TerminalPromptsOnStandardInput) {
  ChildResult r = run({"-term", "t4207"}, "what\ntablet-p0\n");
  EXPECT_NE(r.out.find(" ??? Unrecognised device - Please try again..."), std::string::npos) << r.out;
  r = run({"-term", "T42"}, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(" End of input file: Cannot proceed"), std::string::npos);
}

}  // namespace
}  // namespace dorva
