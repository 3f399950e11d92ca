// The keyword file opener and the positioning of sequential files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "frame/files.hpp"
#include "frame/links.hpp"
#include "frame/options.hpp"
#include "frame/units.hpp"
#include "tests/frame/child.hpp"

namespace fs = std::filesystem;

namespace dorva {
namespace {

class FileOpener : public ::testing::Test {
 protected:
  fs::path dir, old_cwd;
  void SetUp() override {
    old_cwd = fs::current_path();
    dir = fs::temp_directory_path() /
          ("dorva_files_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    options({});
  }
  void TearDown() override {
    unit_close_all();
    links = FrameLinks{};
    fs::current_path(old_cwd);
    fs::remove_all(dir);
  }
  static void options(std::vector<std::string> args) {
    command_line = std::move(args);
    command_pass = CommandLineState{};
    OPTINI("UNIX");
  }
  static int open(int unit, std::vector<std::string> keys, std::vector<std::string> values) {
    int err = 99;
    FLOPEN(unit, keys, values, static_cast<int>(keys.size()), err);
    return err;
  }
  static void write_file(const char* name, const char* text) { std::ofstream(name) << text; }
};

TEST_F(FileOpener, NamesComeFromTheOptions) {
  EXPECT_EQ(open(32, {"STATUS", "CARRIAGECONTROL", "FORM", "ACCESS", " "}, {"OLD", "LIST", "FORMATTED", "SEQUENTIAL", ""}), -1);
  write_file("melvo.fig", "colours\n");
  EXPECT_EQ(open(32, {"STATUS", "CARRIAGECONTROL", "FORM", "ACCESS", "READONLY"}, {"OLD", "LIST", "FORMATTED", "SEQUENTIAL", ""}), 0);
  EXPECT_EQ(unit_file_name(32), "melvo.fig");
  std::string rec;
  EXPECT_EQ(unit_read_record(32, rec), 0);
  EXPECT_EQ(rec, "colours");
  unit_close(32);
  // A NAME that does not begin with "NONE " has no effect; a key is known by its beginning.
  EXPECT_EQ(open(32, {"NAMEX", "STATUS"}, {"other.fig", "OLD"}), 0);
  EXPECT_EQ(unit_file_name(32), "melvo.fig");
  unit_close(32);
  // STATUS VMSNEW opens with status unknown: a missing file is created.
  EXPECT_EQ(open(33, {"STATUS"}, {"VMSNEW"}), 0);
  EXPECT_TRUE(fs::exists("melvo.33"));
  unit_close(33);
  // "NONE " without a prompt: the run time's default name.
  EXPECT_EQ(open(34, {"NAME"}, {"NONE "}), 0);
  EXPECT_EQ(unit_file_name(34), "fort.34");
}

// A file opened only to be read (the configuration file) that is a FIFO
// is refused at once rather than waited on.
TEST_F(FileOpener, ReadOnlyOpenOfAFifoIsRefused) {
  ASSERT_EQ(::mkfifo("melvo.fig", 0600), 0);
  ::alarm(20);  // a hang ends the test program
  EXPECT_EQ(open(32, {"STATUS", "CARRIAGECONTROL", "FORM", "ACCESS", "READONLY"}, {"OLD", "LIST", "FORMATTED", "SEQUENTIAL", ""}), -1);
  ::alarm(0);
  EXPECT_EQ(unit_open_fault(), OpenFault::not_file);
  EXPECT_FALSE(unit_is_open(32));
}

TEST_F(FileOpener, CarriageControlAndDirectAccess) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(open(40, {"FORM"}, {"UNFORMATTED"}), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "  invalid value CARCON in module FLOPENLIST                \n");
  EXPECT_FALSE(unit_is_open(40));
  EXPECT_EQ(open(40, {"FORM", "CARRIAGECONTROL"}, {"UNFORMATTED", "NONE"}), 0);
  unit_close(40);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(open(41, {"CARRIAGECONTROL"}, {"NEVER"}), -1);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(open(42, {"ACCESS", "RECL", "FORM", "CARRIAGECONTROL"}, {"DIRECT", "80", "UNFORMATTED", "NONE"}), 0);
  std::string rec(80, 'r');
  EXPECT_EQ(unit_write_direct(42, 1, rec.data(), 80), 0);
  EXPECT_EQ(unit_write_direct(42, 2, (rec + "x").data(), 81), IOERR_MODE);
  // RECL with sequential access has no effect.
  EXPECT_EQ(open(43, {"RECL"}, {"80"}), 0);
  EXPECT_EQ(unit_write_record(43, std::string(200, 'a')), 0);
}

TEST_F(FileOpener, AsksForTheNameWhenTheOptionIsAStar) {
  options({"-fn32", "*"});
  static std::string answer;
  answer = "asked.fig";
  links.GETSTR = [](int, std::string& s, int n, int) {
    s = answer;
    s.resize(static_cast<std::size_t>(n), ' ');
  };
  EXPECT_EQ(open(32, {"STATUS"}, {"UNKNOWN"}), 0);
  EXPECT_EQ(unit_file_name(32), "asked.fig");
  unit_close(32);
  answer = "";  // an empty answer opens the unit without a name
  EXPECT_EQ(open(32, {"STATUS"}, {"UNKNOWN"}), 0);
  EXPECT_EQ(unit_file_name(32), "fort.32");
}

TEST_F(FileOpener, ComposedNameTooLongIsRefused) {
  options({"-j", std::string(300, 'j')});
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(open(32, {"STATUS"}, {"UNKNOWN"}), -1);
  ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(unit_is_open(32));
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(FileOpener, PositioningModes) {
  write_file("melvo.20", "a\nkey 1\nb\nkey 2\nc\n");
  ASSERT_EQ(open(20, {"STATUS"}, {"OLD"}), 0);
  FILPOS(20, 2, 2, 3, "key");  // the second record beginning with "key"
  std::string rec;
  ASSERT_EQ(unit_read_record(20, rec), 0);
  EXPECT_EQ(rec, "key 2");
  FILPOS(20, 5, 0, 0, "");  // one backspace
  ASSERT_EQ(unit_read_record(20, rec), 0);
  EXPECT_EQ(rec, "key 2");
  int bells = 0;
  static int* bell_count;
  bell_count = &bells;
  links.GLBELL = [] { ++*bell_count; };
  FILPOS(20, 2, 1, 3, "zzz");  // not found: the bell, the end of the file
  EXPECT_EQ(bells, 1);
  FILPOS(20, 3, 0, 0, "");  // nothing
  unit_rewind(20);
  FILPOS(20, 1, 0, 0, "");  // to the end, for appending
  ASSERT_EQ(unit_write_record(20, "d"), 0);
  unit_rewind(20);
  unit_read_record(20, rec);
  FILPOS(20, 4, 0, 0, "");  // end of file after the first record
  unit_close(20);
  std::ifstream in("melvo.20");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "a\n");
  auto r = dorva::testing::run_child([] { FILPOS(20, 9, 0, 0, ""); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "STOP -E- FILPOS - Invalid MODE.  Stopping ... statement executed\n");
}

}  // namespace
}  // namespace dorva
