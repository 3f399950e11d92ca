// Replacing files whole: permissions kept, symbolic links written through,
// what is not a file refused, a temporary of its own beside the file, and
// all or nothing under a failing write, sync or rename (injected in the
// unit layer), under terminating signals and across a crash between the
// renames of a pair.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "frame/replace.hpp"
#include "frame/system.hpp"
#include "frame/units.hpp"
#include "tests/frame/child.hpp"

namespace fs = std::filesystem;

namespace dorva {
namespace {

class Replace : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    unit_faults = UnitFaults{};
    dir = fs::temp_directory_path() / ("dorva_replace_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    unit_faults = UnitFaults{};
    unit_close_all();
    fs::remove_all(dir);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void put(const std::string& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static mode_t mode_of(const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  }
  int entries() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) (void)e, ++n;
    return n;
  }
  std::set<std::string> names() const {
    std::set<std::string> n;
    for (auto& e : fs::directory_iterator(dir)) n.insert(e.path().filename().string());
    return n;
  }
  // The host part of this machine's temporaries, from one made here.
  std::string host_part() {
    Replacement r;
    EXPECT_EQ(replace_begin(30, path("probe"), r), RPOK);
    const std::string n = fs::path(r.temp).filename().string();
    replace_abandon(r);
    const std::size_t start = std::string("probe.dorva-").size();
    return n.substr(start, n.rfind('-') - start);
  }
  // Writes LINES through a replacement of NAME on UNIT; true when complete.
  static bool write(int unit, const std::string& name, const std::vector<std::string>& lines, Replacement& r) {
    if (replace_begin(unit, name, r) != RPOK) return false;
    bool ok = true;
    for (const auto& l : lines) ok = ok && unit_write_record(unit, l) == 0;
    return replace_complete(r, ok);
  }
};

TEST_F(Replace, KeepsTheModeAndWritesThroughLinks) {
  // A private file stays private; a new file gets the usual mode.
  put(path("private"), "old\n");
  ::chmod(path("private").c_str(), 0600);
  Replacement r;
  ASSERT_TRUE(write(30, path("private"), {"new"}, r));
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_EQ(slurp(path("private")), "new\n");
  EXPECT_EQ(mode_of(path("private")), 0600u);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_TRUE(write(30, path("fresh"), {"x"}, r));
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_EQ(mode_of(path("fresh")), 0666u & ~mask);

  // Through a chain of two links (one relative, one absolute) the file at
  // the end is rewritten in its own directory and the links stay links;
  // a dangling link gets its file made.
  fs::create_directories(dir / "real");
  put(path("real/data"), "old\n");
  ::chmod(path("real/data").c_str(), 0640);
  fs::create_symlink("real/data", dir / "hop");
  fs::create_symlink(dir / "hop", dir / "job.tab");
  ASSERT_TRUE(write(30, path("job.tab"), {"through"}, r));
  EXPECT_EQ(r.path, path("real/data"));
  EXPECT_EQ(fs::path(r.temp).parent_path(), dir / "real");
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_TRUE(fs::is_symlink(dir / "job.tab"));
  EXPECT_TRUE(fs::is_symlink(dir / "hop"));
  EXPECT_EQ(slurp(path("real/data")), "through\n");
  EXPECT_EQ(mode_of(path("real/data")), 0640u);
  fs::create_symlink("missing", dir / "dangling");
  ASSERT_TRUE(write(30, path("dangling"), {"made"}, r));
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_EQ(slurp(path("missing")), "made\n");
}

TEST_F(Replace, TemporaryHasANameOfItsOwnAndNonFilesAreRefused) {
  put(path("a.tab.tmp"), "user's own\n");
  Replacement r;
  ASSERT_TRUE(write(30, path("a.tab"), {"saved"}, r));
  EXPECT_NE(r.temp, path("a.tab.tmp"));
  EXPECT_EQ(fs::path(r.temp).parent_path(), dir);
  // The program, the file it replaces and the process are in its name.
  const std::string name = fs::path(r.temp).filename().string();
  EXPECT_EQ(name.rfind("a.tab.dorva-", 0), 0u) << name;
  EXPECT_NE(name.find("-" + std::to_string(::getpid()) + "."), std::string::npos) << name;
  EXPECT_EQ(name.size() - name.rfind('.'), 7u) << name;
  ASSERT_TRUE(replace_commit({&r}));
  EXPECT_EQ(slurp(path("a.tab.tmp")), "user's own\n");
  EXPECT_EQ(entries(), 2);

  // What is not a regular file is refused, also behind symbolic links,
  // and stays what it was.
  fs::create_directories(dir / "d.tab");
  ASSERT_EQ(::mkfifo(path("f.tab").c_str(), 0600), 0);
  fs::create_symlink("f.tab", dir / "to_fifo.mol2");
  fs::create_symlink("/dev/null", dir / "to_null.mol2");
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  for (const char* refused : {"d.tab", "f.tab", "to_fifo.mol2", "to_null.mol2", "loop1"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(replace_begin(30, path(refused), r), RPNOTF);
    EXPECT_FALSE(replace_contents(path(refused), "text"));
  }
  EXPECT_TRUE(fs::is_fifo(dir / "f.tab"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(replace_begin(30, path("nowhere/x"), r), RPOPEN);
  EXPECT_FALSE(unit_is_open(30));
  EXPECT_EQ(entries(), 8);  // no temporary beside any of them
}

// A whole image in one go (direct-access files): written, or the old text
// kept under a failing sync or rename; the mode stays.
TEST_F(Replace, ContentsReplacedWholeOrNotAtAll) {
  put(path("image"), "old image");
  ::chmod(path("image").c_str(), 0640);
  ASSERT_TRUE(replace_contents(path("image"), std::string("new\0image", 9)));
  EXPECT_EQ(slurp(path("image")), std::string("new\0image", 9));
  EXPECT_EQ(mode_of(path("image")), 0640u);
  for (int UnitFaults::*fault : {&UnitFaults::fail_sync, &UnitFaults::fail_rename}) {
    unit_faults = UnitFaults{};
    unit_faults.*fault = 1;
    EXPECT_FALSE(replace_contents(path("image"), "other"));
    EXPECT_EQ(slurp(path("image")), std::string("new\0image", 9));
    EXPECT_EQ(entries(), 1);
  }
}

// Two files saved together: a failure at any write, sync or rename leaves
// both old files as they were and no temporary behind.
TEST_F(Replace, TwoFilesAreReplacedAllOrNothing) {
  struct Case {
    const char* what;
    int UnitFaults::*fault;
    int nth;
  };
  const Case cases[] = {
      {"first file's 2nd write", &UnitFaults::fail_write, 2},
      {"second file's 1st write", &UnitFaults::fail_write, 4},
      {"first sync", &UnitFaults::fail_sync, 1},
      {"second sync", &UnitFaults::fail_sync, 2},
      {"first rename", &UnitFaults::fail_rename, 1},
      {"second rename", &UnitFaults::fail_rename, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(path("j.tab"), "old tab\n");
    put(path("j.fgd"), "old fgd\n");
    unit_faults = UnitFaults{};
    unit_faults.*c.fault = c.nth;
    Replacement tab, fgd;
    const bool a = write(30, path("j.tab"), {"new", "tab", "text"}, tab);
    const bool b = a && write(31, path("j.fgd"), {"new fgd"}, fgd);
    bool done = false;
    if (a && b) done = replace_commit({&tab, &fgd});
    else {
      replace_abandon(tab);
      replace_abandon(fgd);
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(slurp(path("j.tab")), "old tab\n");
    EXPECT_EQ(slurp(path("j.fgd")), "old fgd\n");
    EXPECT_EQ(entries(), 2);
    EXPECT_FALSE(unit_is_open(30));
    EXPECT_FALSE(unit_is_open(31));
  }
  // A second file that did not exist before is removed again when the
  // pair fails at its rename.
  fs::remove(dir / "j.fgd");
  unit_faults = UnitFaults{};
  Replacement fgd, tab;
  ASSERT_TRUE(write(31, path("j.fgd"), {"new fgd"}, fgd));
  ASSERT_TRUE(write(30, path("j.tab"), {"new tab"}, tab));
  unit_faults.fail_rename = 2;  // j.fgd is put in place, j.tab is not
  EXPECT_FALSE(replace_commit({&fgd, &tab}));
  EXPECT_FALSE(fs::exists(dir / "j.fgd"));
  EXPECT_EQ(slurp(path("j.tab")), "old tab\n");
  EXPECT_EQ(entries(), 1);
  // Without faults both are replaced.
  unit_faults = UnitFaults{};
  ASSERT_TRUE(write(30, path("j.tab"), {"new tab"}, tab));
  ASSERT_TRUE(write(31, path("j.fgd"), {"new fgd"}, fgd));
  EXPECT_TRUE(replace_commit({&tab, &fgd}));
  EXPECT_EQ(slurp(path("j.tab")), "new tab\n");
  EXPECT_EQ(slurp(path("j.fgd")), "new fgd\n");
  EXPECT_EQ(entries(), 2);
}


// A terminating signal during a write removes its temporary before the
// program ends, as that signal ends it; the older file stays.
TEST_F(Replace, TerminatingSignalRemovesTheTemporary) {
  struct Case {
    int sig;
    int status;     // exit status, -1 when ended by a signal
    int ended_by;   // that signal
    const char* message;
  };
  const Case cases[] = {
      {SIGTERM, 0, 0, "\n dorva interrupted with signal= 15\n"},
      {SIGINT, 0, 0, "\n dorva interrupted with signal= 2\n"},
      {SIGHUP, -1, SIGHUP, ""},
      {SIGPIPE, -1, SIGPIPE, ""},
      {SIGQUIT, -1, SIGABRT, "Quit signal"},
  };
  const std::string target = path("big.tab");
  put(target, "old\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(::strsignal(c.sig));
    const auto r = testing::run_child([&] {
      for (int sig : TERMINATING_SIGNALS) ::signal(sig, SIG_DFL);
      struct rlimit none {};
      ::setrlimit(RLIMIT_CORE, &none);
      runtime_signals();
      Replacement rp;
      if (replace_begin(30, target, rp) != RPOK) ::_exit(3);
      for (int k = 0; k < 1000; ++k) unit_write_record(30, "a line of the table being saved");
      unit_flush(30);
      ::raise(c.sig);
      ::_exit(4);
    });
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.signal, c.ended_by);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(slurp(target), "old\n");
    EXPECT_EQ(names(), std::set<std::string>{"big.tab"});
  }
}

// A temporary left by a killed run is removed by the next replacement of
// the same file once its process is gone; those of a live process, of
// another machine and of another file stay.
TEST_F(Replace, StaleTemporaryOfAGoneRunIsRemovedByTheNextSave) {
  const std::string target = path("job.tab");
  put(target, "old\n");
  pid_t child = 0;
  const auto r = testing::run_child(
      [&] {
        Replacement rp;
        if (replace_begin(30, target, rp) != RPOK) ::_exit(3);
        unit_write_record(30, "half a table");
        unit_flush(30);
        ::raise(SIGKILL);
      },
      {}, [&](pid_t pid) { child = pid; });
  ASSERT_EQ(r.signal, SIGKILL);
  EXPECT_EQ(slurp(target), "old\n");
  std::set<std::string> left = names();
  ASSERT_EQ(left.size(), 2u);
  left.erase("job.tab");
  const std::string stale = *left.begin();
  EXPECT_NE(stale.find("-" + std::to_string(child) + "."), std::string::npos) << stale;
  EXPECT_EQ(stale.rfind("job.tab.dorva-", 0), 0u) << stale;

  const std::string host = host_part();
  const std::string pid = std::to_string(child);
  const std::set<std::string> kept = {
      "job.tab.dorva-" + host + "-1.abcdef",         // process 1 is alive
      "job.tab.dorva-elsewhere-" + pid + ".abcdef",  // another machine's cannot be told
      "job.fgd.dorva-" + host + "-" + pid + ".abcdef",  // another file's
  };
  for (const std::string& k : kept) put(path(k), "kept\n");
  Replacement rp;
  ASSERT_TRUE(write(30, target, {"new"}, rp));
  ASSERT_TRUE(replace_commit({&rp}));
  std::set<std::string> want = kept;
  want.insert("job.tab");
  EXPECT_EQ(names(), want);
  EXPECT_EQ(slurp(target), "new\n");
}

// A crash during the renames of a pair: the journal written before the
// first rename lets the next recovery finish the pair and clear away what
// the run left. One cut short before it was complete is dropped and the
// old pair stands.
TEST_F(Replace, JournalFinishesAPairThatACrashCutShort) {
  struct Case {
    const char* what;
    int stop;            // the rename at which the run is killed
    bool cut_journal;    // the journal lost its end (killed while writing it)
    const char* tab;     // the pair after the recovery
    const char* fgd;
  };
  const Case cases[] = {
      {"between the renames", 2, false, "new tab\n", "new fgd\n"},
      {"before the first rename", 1, false, "new tab\n", "new fgd\n"},
      {"while writing the journal", 1, true, "old tab\n", "old fgd\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    put(path("j.tab"), "old tab\n");
    put(path("j.fgd"), "old fgd\n");
    const auto r = testing::run_child([&] {
      unit_faults.stop_rename = c.stop;
      Replacement tab, fgd;
      if (!write(30, path("j.tab"), {"new tab"}, tab) || !write(31, path("j.fgd"), {"new fgd"}, fgd)) ::_exit(3);
      replace_commit({&tab, &fgd}, path("j"));
      ::_exit(4);
    });
    ASSERT_EQ(r.signal, SIGKILL);
    if (c.stop == 2) {
      EXPECT_EQ(slurp(path("j.tab")), "new tab\n") << "the crash left a mixed pair";
      EXPECT_EQ(slurp(path("j.fgd")), "old fgd\n");
    }
    std::string journal;
    for (const std::string& n : names())
      if (n.size() > 8 && n.substr(n.size() - 8) == ".journal") journal = path(n);
    ASSERT_FALSE(journal.empty());
    if (c.cut_journal) fs::resize_file(journal, fs::file_size(journal) - 4);
    EXPECT_EQ(replace_recover(path("j")), c.cut_journal ? RCNONE : RCDONE);
    EXPECT_EQ(slurp(path("j.tab")), c.tab);
    EXPECT_EQ(slurp(path("j.fgd")), c.fgd);
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(replace_recover(path("j")), RCNONE);
    // What a dropped journal's run left goes with the next save of each file.
    for (const char* f : {"j.tab", "j.fgd"}) {
      Replacement next;
      ASSERT_TRUE(write(30, path(f), {"later"}, next));
      ASSERT_TRUE(replace_commit({&next}));
    }
    EXPECT_EQ(names(), (std::set<std::string>{"j.tab", "j.fgd"}));
  }
}

// A recovery that cannot rename keeps its journal for the next one; a
// journal of a live run, or one naming files that are not its run's own
// temporaries, is never acted on.
TEST_F(Replace, RecoveryActsOnlyOnSoundJournalsOfGoneRuns) {
  put(path("j.tab"), "old tab\n");
  put(path("j.fgd"), "old fgd\n");
  const auto r = testing::run_child([&] {
    unit_faults.stop_rename = 2;
    Replacement tab, fgd;
    if (!write(30, path("j.tab"), {"new tab"}, tab) || !write(31, path("j.fgd"), {"new fgd"}, fgd)) ::_exit(3);
    replace_commit({&tab, &fgd}, path("j"));
    ::_exit(4);
  });
  ASSERT_EQ(r.signal, SIGKILL);
  unit_faults.fail_rename = 1;
  EXPECT_EQ(replace_recover(path("j")), RCFAIL);
  EXPECT_EQ(slurp(path("j.fgd")), "old fgd\n");
  EXPECT_EQ(replace_recover(path("j")), RCDONE);
  EXPECT_EQ(slurp(path("j.fgd")), "new fgd\n");
  EXPECT_EQ(names(), (std::set<std::string>{"j.tab", "j.fgd"}));

  // Hand-made journals beside the job: a live process's, and a gone one's
  // that names a file of its own choosing.
  const std::string host = host_part();
  pid_t gone = 0;
  testing::run_child([] { ::_exit(0); }, {}, [&](pid_t pid) { gone = pid; });
  put(path("victim"), "mine\n");
  put(path("j.fgd.dorva-" + host + "-1.abcdef"), "live run's\n");
  put(path("evil"), "theirs\n");
  put(path("j.dorva-" + host + "-1.journal"),
      "DORVA JOURNAL\nT " + path("j.fgd.dorva-" + host + "-1.abcdef") + "\n> " + path("j.fgd") + "\nEND\n");
  put(path("j.dorva-" + host + "-" + std::to_string(gone) + ".journal"),
      "DORVA JOURNAL\nT " + path("evil") + "\n> " + path("victim") + "\nEND\n");
  const std::set<std::string> before = names();
  EXPECT_EQ(replace_recover(path("j")), RCNONE);
  EXPECT_EQ(names(), before);
  EXPECT_EQ(slurp(path("victim")), "mine\n");
  EXPECT_EQ(slurp(path("j.fgd")), "new fgd\n");
}

}  // namespace
}  // namespace dorva
