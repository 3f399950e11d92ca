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

// Viewing a job never writes into its folder: without a help file none is
// made and the start-up goes on.
TEST_F(DorvaRun, DefaultsCreateNoFile) {
  ChildResult r = run({});  // ends when the graphics find no display
  EXPECT_EQ(r.out.rfind(" Defaulting to X windows terminal type.\n Run with -term <terminal type> for others.\n", 0), 0u)
      << r.out;
  EXPECT_EQ(r.err.find("unit 77"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cannot connect to the X server"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(work));
}

// The help file's name follows the options. A FIFO of that name shows which
// name was opened: it is refused with its name, not waited on, and the run
// goes on without documentation.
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
    ASSERT_EQ(::mkfifo((work / c.file).c_str(), 0600), 0);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-term", "X"});
    ChildResult r = run(args);  // the help file is opened before the graphics start
    EXPECT_NE(r.err.find("open: cannot open file " + c.file + " on unit 77: is not a file\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("cannot connect to the X server"), std::string::npos) << r.err;
    fs::remove(work / c.file);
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
    ASSERT_EQ(::mkfifo((work / (root + ".hlp")).c_str(), 0600), 0);
    ChildResult r = run({"-j", root, "-term", "X"});
    EXPECT_EQ(r.out.find("does not fit"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("open: cannot open file " + root + ".hlp on unit 77"), std::string::npos) << r.err;
  }
}

// A job name longer than the 256 characters the program keeps is said to
// be too long (a Tektronix terminal lets the start-up get that far without
// a display), never cut into the name of another job.
TEST_F(DorvaRun, TooLongJobNameIsSaid) {
  ChildResult r = run({"-j", std::string(300, 'L'), "-term", "T40"});
  EXPECT_NE(r.out.find(" Job name longer than 256 characters: 300\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("STOP EXIT requested statement executed"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("cannot be found"), std::string::npos) << r.out;
}

// A job on a read-only share, without a help file: the program runs (here
// on a Tektronix terminal until its input ends) and writes nothing there.
// A read-only folder does not stop root, so the folder is also checked to
// hold exactly what it held.
TEST_F(DorvaRun, ReadOnlyJobFolderWithoutAHelpFileRuns) {
  const fs::path share = work / "share";
  fs::create_directories(share);
  for (const char* f : {"demo.tab", "demo.fgd"})
    fs::copy_file(fs::path(DORVA_TEST_DATA) / "sheet" / "demo" / f, share / f);
  const std::set<std::string> before = files_in(share);
  ::chmod(share.c_str(), 0555);
  ChildResult r = run({"-j", "share/demo", "-term", "T40"});
  ::chmod(share.c_str(), 0755);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("unit 77"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("TABLE SPREADSHEET"), std::string::npos);
  EXPECT_NE(r.out.find("Loading share/demo"), std::string::npos);
  EXPECT_EQ(files_in(share), before);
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
