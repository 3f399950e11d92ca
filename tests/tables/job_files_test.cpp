// A job's files under faults: what is not a file, what cannot be read and
// records without an end are refused with a clear word and never waited on;
// a save replaces the table and query files together or not at all, also
// under a file-size limit, and a crash between its renames is finished by
// the next load; saved and exported files keep their mode and are written
// through symbolic links; the table tools take file-size limits and
// terminating signals as the program does.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "frame/system.hpp"
#include "table_fixture.hpp"
// After the fixture: its helpers name gtest's testing namespace, which the
// child runner's dorva::testing would hide.
#include "tests/frame/child.hpp"

namespace dorva::test {
namespace {

namespace fs = std::filesystem;

const std::string kTab = lines({
    "#      1", "I NFRAG", "L REFCOD", "D D1", "! end",
    "#      1", "1", "AAAAAA", "1.5",
    "#      1", "2", "BBBBBB", "2.5",
});
const std::string kFgd = lines({">> T1 *CONN", "AT1 C", "AT2 C", "GEOM", "DEFINE D1 1 2", "END"});

class JobFiles : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    unit_faults = UnitFaults{};
    // Nothing here may wait: a load that blocks ends the test program.
    ::alarm(20);
  }
  void TearDown() override {
    ::alarm(0);
    unit_faults = UnitFaults{};
    TableTest::TearDown();
  }
  int save_pair(const std::string& name, std::string& failed) {
    int ierr = -1;
    ::testing::internal::CaptureStdout();
    save_job(name, pool, ierr, failed);
    std::fflush(stdout);
    out = ::testing::internal::GetCapturedStdout();
    return ierr;
  }
  int files_in_dir() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) (void)e, ++n;
    return n;
  }
  static mode_t mode_of(const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  }
};

// A table file that is no file, or cannot be read, says so and leaves the
// loaded table as it was.
TEST_F(JobFiles, TableFileThatIsNoFileOrUnreadableIsRefusedWithItsReason) {
  ASSERT_EQ(load_text(kTab), LDOK) << out;
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    int result;
    const char* reason;
  };
  const Case cases[] = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, LDNOTF, "is not a file"},
      {"directory", [](const std::string& p) { fs::create_directories(p); }, LDNOTF, "is not a file"},
      {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, LDNOTF, "is not a file"},
      {"unreadable",
       [](const std::string& p) {
         write_file(p, kTab);
         unit_faults.fail_open = 1;  // as a file without read permission (the tests may run as root)
       },
       LDNORD, "cannot be read"},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string r = root("odd" + std::to_string(++k));
    c.make(r + ".tab");
    EXPECT_EQ(load_root(r), c.result);
    EXPECT_NE(out.find(" open: cannot open file " + r + ".tab on unit 11: " + c.reason), std::string::npos)
        << out;
    EXPECT_EQ(store.loaded_root, root());
    EXPECT_EQ(store.TESTS[1][TSNROW], 2);
    EXPECT_FALSE(unit_is_open(11));
  }
}

// A query file that is no file or cannot be read: the job loads without
// its query, with a word saying why.
TEST_F(JobFiles, QueryFileThatIsNoFileOrUnreadableLoadsTheJobWithoutIt) {
  ASSERT_EQ(::mkfifo((root("fifo") + ".fgd").c_str(), 0600), 0);
  ASSERT_EQ(load_text(kTab, "", "fifo"), LDOK) << out;
  EXPECT_NE(out.find("File " + root("fifo") + ".fgd is not a file. The job is loaded without its query."),
            std::string::npos)
      << out;
  EXPECT_EQ(store.PARDEF[3], 0);
  EXPECT_EQ(query.NQATOM, 0);

  write_file(root("locked") + ".fgd", kFgd);
  write_file(root("locked") + ".tab", kTab);
  unit_faults.fail_open = 2;  // the table file opens, its query file does not
  ASSERT_EQ(load_root(root("locked")), LDOK) << out;
  EXPECT_NE(out.find(" open: cannot open file " + root("locked") + ".fgd on unit 10: cannot be read"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("File " + root("locked") + ".fgd cannot be read."), std::string::npos) << out;
  EXPECT_EQ(store.PARDEF[3], 0);
  // Readable again, the same job has its links.
  ASSERT_EQ(load_root(root("locked")), LDOK) << out;
  EXPECT_EQ(store.PARDEF[3], 1);
}

// Records longer than a table line can use are read errors of the file,
// wherever they are, and a file without any line end is not read whole.
TEST_F(JobFiles, OverlongRecordsAreReadErrors) {
  ASSERT_EQ(load_text(kTab), LDOK) << out;
  const std::string longline(MAXTABREC + 1, '7');
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"header line", "#      1\nI NFRAG\nL REFCOD" + std::string(MAXTABREC, ' ') + "\n! end\n",
       " ERROR: Fatal error reading the parameter header."},
      {"row header", lines({"#      1", "I NFRAG", "L REFCOD", "! end"}) + "#" + longline + "\n",
       " ERROR: Fatal error reading test counter in "},
      {"value", kTab + lines({"#      1", "3", "CCCCCC"}) + "1." + longline + "\n",
       " ERROR: Fatal error reading entry: CCCCCC   parameter:"},
      {"no line end", std::string(8u << 20, '1'), " ERROR: Fatal error reading the parameter header."},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load_text(c.text, "", "long" + std::to_string(++k)), LDREFU);
    EXPECT_NE(out.find(c.message), std::string::npos) << out.substr(0, 400);
    EXPECT_EQ(store.loaded_root, root());
  }
  // A line of exactly the longest length still loads.
  const std::string edge = kTab + lines({"#      1", "3", "CCCCCC"}) + "1.25" + std::string(MAXTABREC - 4, ' ') + "\n";
  ASSERT_EQ(load_text(edge, "", "edge"), LDOK) << out;
  EXPECT_EQ(column(1, 3), (std::vector<std::string>{"1.5", "2.5", "1.25"}));
}

// The pair is replaced only when both files are complete: a renamed
// parameter keeps its query link after any failure.
TEST_F(JobFiles, SaveReplacesTableAndQueryFilesTogether) {
  ASSERT_EQ(load_text(kTab, kFgd), LDOK) << out;
  std::string failed;
  ASSERT_EQ(save_pair(root("saved"), failed), SVOK) << out;
  const std::string old_tab = read_file(root("saved") + ".tab");
  const std::string old_fgd = read_file(root("saved") + ".fgd");
  store.PARNAM[3] = "BOND    ";
  struct Case {
    const char* what;
    int UnitFaults::*fault;
    int nth;
    const char* failed;
  };
  const Case cases[] = {
      {"a table write", &UnitFaults::fail_write, 5, ".tab"},
      {"a query write", &UnitFaults::fail_write, 15, ".fgd"},
      {"the table's sync", &UnitFaults::fail_sync, 1, ".tab"},
      {"the query's sync", &UnitFaults::fail_sync, 2, ".fgd"},
      {"the first rename", &UnitFaults::fail_rename, 1, ".tab"},
      {"the second rename", &UnitFaults::fail_rename, 2, ".tab"},
      {"reading the loaded query", &UnitFaults::fail_open, 2, ".fgd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unit_faults = UnitFaults{};
    unit_faults.*c.fault = c.nth;
    EXPECT_EQ(save_pair(root("saved"), failed), SVFAIL);
    EXPECT_EQ(failed, root("saved") + c.failed);
    EXPECT_NE(out.find(" ERROR: Cannot "), std::string::npos) << out;
    EXPECT_EQ(read_file(root("saved") + ".tab"), old_tab);
    EXPECT_EQ(read_file(root("saved") + ".fgd"), old_fgd);
    EXPECT_EQ(files_in_dir(), 4) << "no temporary left";
  }
  unit_faults = UnitFaults{};
  ASSERT_EQ(save_pair(root("saved"), failed), SVOK) << out;
  ASSERT_EQ(load_root(root("saved")), LDOK) << out;
  EXPECT_EQ(store.PARNAM[3], "BOND    ");
  EXPECT_EQ(store.PARDEF[3], 1) << "the renamed parameter keeps its query link";
}

// Under a file-size limit the save fails like a full disk: the program
// goes on, the old files stay, no temporary is left.
TEST_F(JobFiles, FileSizeLimitIsAWriteError) {
  ASSERT_EQ(load_text(kTab, kFgd), LDOK) << out;
  std::string failed;
  ASSERT_EQ(save_pair(root("limited"), failed), SVOK) << out;
  const std::string old_tab = read_file(root("limited") + ".tab");
  for (int r = 3; r <= 400; ++r) {  // a table larger than the limit
    WTNINT(store.PARUNT[1], r, r);
    WTNCHA(store.PARUNT[2], r, "CCCCCCCC");
    WTNREA(store.PARUNT[3], r, 0.5f);
  }
  store.TESTS[1][TSNROW] = 400;
  const std::string name = root("limited");
  const auto res = testing::run_child([&] {
    runtime_signals();
    struct rlimit lim {};
    lim.rlim_cur = lim.rlim_max = 4096;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    int ierr = -1;
    std::string f;
    save_job(name, pool, ierr, f);
    std::fflush(stdout);
    ::_exit(ierr == SVFAIL ? 0 : 1);
  });
  EXPECT_EQ(res.signal, 0) << "ended by signal " << res.signal;
  EXPECT_EQ(res.status, 0) << res.out;
  EXPECT_NE(res.out.find(" ERROR: Cannot write file " + name + ".tab"), std::string::npos) << res.out;
  EXPECT_EQ(read_file(name + ".tab"), old_tab);
  EXPECT_EQ(files_in_dir(), 4);
}

// Saved and exported files keep a private mode and are written through a
// symbolic link into the directory of the file it names.
TEST_F(JobFiles, SavesAndExportsKeepModeAndLinks) {
  ASSERT_EQ(load_text(kTab, kFgd), LDOK) << out;
  fs::create_directories(dir / "elsewhere");
  const std::string real = (dir / "elsewhere" / "real").string();
  write_file(real + ".tab", "old\n");
  ::chmod((real + ".tab").c_str(), 0600);
  fs::create_symlink(real + ".tab", root("link") + ".tab");
  std::string failed;
  ASSERT_EQ(save_pair(root("link"), failed), SVOK) << out;
  EXPECT_TRUE(fs::is_symlink(root("link") + ".tab"));
  EXPECT_EQ(read_file(real + ".tab").substr(0, 8), "#      1");
  EXPECT_EQ(mode_of(real + ".tab"), 0600u);

  const std::string exp = (dir / "elsewhere" / "export.txt").string();
  write_file(exp, "old\n");
  ::chmod(exp.c_str(), 0640);
  fs::create_symlink(exp, dir / "export.txt");
  store.SELPAR[store.PARLST[1][3]] = 1;
  int ierr = -1;
  ::testing::internal::CaptureStdout();
  EXPTAB((dir / "export.txt").string(), ",", pool, 0, 0, ierr);
  out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(ierr, SVOK) << out;
  EXPECT_TRUE(fs::is_symlink(dir / "export.txt"));
  EXPECT_EQ(read_file(exp), "1.500\n2.500\n");
  EXPECT_EQ(mode_of(exp), 0640u);
  // An export that fails on its way keeps the old file.
  unit_faults.fail_write = 1;
  ::testing::internal::CaptureStdout();
  EXPTAB(exp, ",", pool, 0, 0, ierr);
  out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(ierr, SVFAIL);
  EXPECT_EQ(read_file(exp), "1.500\n2.500\n");
  int n = 0;
  for (auto& e : fs::directory_iterator(dir / "elsewhere")) (void)e, ++n;
  EXPECT_EQ(n, 2);  // real.tab and export.txt: no temporary left
}

// A save killed between its two renames leaves a new table beside the old
// query file; the next load of that root finishes the save first, says so,
// and loads a matching pair with nothing left beside it.
TEST_F(JobFiles, SaveCutShortBetweenItsRenamesIsFinishedByTheNextLoad) {
  ASSERT_EQ(load_text(kTab, kFgd), LDOK) << out;
  const std::string name = root("mid");
  std::string failed;
  ASSERT_EQ(save_pair(name, failed), SVOK) << out;
  const int before = files_in_dir();
  store.PARNAM[3] = "BOND    ";
  const auto res = testing::run_child([&] {
    unit_faults.stop_rename = 2;  // killed once mid.tab is in place, before mid.fgd
    int ierr = -1;
    std::string f;
    save_job(name, pool, ierr, f);
    ::_exit(0);
  });
  ASSERT_EQ(res.signal, SIGKILL);
  EXPECT_GT(files_in_dir(), before) << "the crash left its journal and the temporaries";
  ASSERT_EQ(load_root(name), LDOK) << out;
  EXPECT_EQ(store.recovered, "The interrupted save of " + name + ".tab/fgd was completed.");
  EXPECT_NE(out.find(" " + store.recovered + "\n"), std::string::npos) << out;
  EXPECT_EQ(store.PARNAM[3], "BOND    ");
  EXPECT_EQ(store.PARDEF[3], 1) << "the query file is the one saved with the table";
  EXPECT_EQ(files_in_dir(), before);
  ASSERT_EQ(load_root(name), LDOK) << out;
  EXPECT_TRUE(store.recovered.empty());
}

// The tools, run as programs.
class JobTools : public JobFiles {
 protected:
  std::string bin = std::string(DORVA_BINARY_DIR) + "/tools/";
  void SetUp() override {
    JobFiles::SetUp();
    ::alarm(120);
    for (const char* t : {"dorva-table", "dorva-make-job", "dorva-make-fgn", "dorva-make-db"})
      if (!fs::exists(bin + t)) GTEST_SKIP() << t << " is not built";
  }
  // Runs ARGS with a file-size limit of LIMIT bytes (0: none) in the scratch folder.
  testing::ChildResult run(const std::vector<std::string>& args, rlim_t limit = 0,
                           const std::function<void(pid_t)>& on_start = {}) {
    return testing::run_child(
        [&] {
          if (::chdir(dir.c_str()) != 0) ::_exit(98);
          if (limit > 0) {
            struct rlimit lim {};
            lim.rlim_cur = lim.rlim_max = limit;
            ::setrlimit(RLIMIT_FSIZE, &lim);
          }
          std::vector<char*> argv;
          for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
          argv.push_back(nullptr);
          ::execv(argv[0], argv.data());
          ::_exit(97);
        },
        {}, on_start);
  }
  // Names in the scratch folder that a replacement made.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> t;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".dorva-") != std::string::npos) t.push_back(e.path().string());
    return t;
  }
};

// Under a file-size limit every tool that writes fails that write with its
// message instead of being killed, leaves the older file and no temporary.
TEST_F(JobTools, FileSizeLimitIsAWriteErrorOfEveryTool) {
  ASSERT_EQ(run({bin + "dorva-make-job", "big", "1", "400", "10"}).status, 0);
  std::string hits;
  for (int k = 1; k <= 300; ++k) hits += "1 " + std::to_string(k) + " REF" + std::to_string(k) + " 2 2 1 2 3 4\n";
  write_file(root("hits.txt"), hits);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string target;  // "" when the tool writes no file through a replacement
    const char* says;
  };
  const Case cases[] = {
      {"dorva-table", {bin + "dorva-table", "big", "save", "saved"}, "saved.tab", "save saved: saved.tab failed, nothing replaced"},
      {"dorva-make-job", {bin + "dorva-make-job", "made", "1", "2000", "10"}, "made.tab", "dorva-make-job: cannot write made.tab"},
      {"dorva-make-fgn", {bin + "dorva-make-fgn", "hits.txt", "hits.fgn"}, "hits.fgn", "dorva-make-fgn: cannot write hits.fgn"},
      {"dorva-make-db", {bin + "dorva-make-db", std::string(DORVA_TEST_DATA) + "/../../examples/demo/demo.db.txt", "db"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.target.empty()) write_file(root(c.target), "older\n");
    const auto r = run(c.args, 4096);
    EXPECT_EQ(r.signal, 0) << "ended by signal " << r.signal;
    const bool said = r.out.find(c.says) != std::string::npos || r.err.find(c.says) != std::string::npos;
    EXPECT_TRUE(said) << r.out << r.err;
    if (!c.target.empty()) {
      EXPECT_EQ(read_file(root(c.target)), "older\n");
    }
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
  }
}

// A termination while a tool saves a large job ends it with the message,
// and the temporary of the save in progress goes with it.
TEST_F(JobTools, TerminationDuringASaveRemovesItsTemporary) {
  ASSERT_EQ(run({bin + "dorva-make-job", "big", "2", "10000", "38"}).status, 0);  // 7 MB
  bool seen = false;
  const auto r = run({bin + "dorva-table", "big", "save", "saved"}, 0, [&](pid_t pid) {
    for (int k = 0; k < 20000 && !seen; ++k) {
      seen = !temporaries().empty();
      if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ::kill(pid, SIGTERM);
  });
  if (!seen) GTEST_SKIP() << "the save ended before its temporary was seen";
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("\n dorva interrupted with signal= 15\n"), std::string::npos) << r.err;
  EXPECT_EQ(temporaries(), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(root("saved") + ".tab"));
}

// A job name longer than the name the program keeps is said to be too
// long, not cut into the name of another file.
TEST_F(JobTools, TooLongJobNameIsSaid) {
  const std::string name(300, 'L');
  const auto r = run({bin + "dorva-table", name, "show"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Job name longer than 256 characters: 300"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("cannot be found"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace dorva::test
