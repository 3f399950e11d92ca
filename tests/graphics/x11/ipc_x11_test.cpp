// The viewer link against the real molecular viewer on a private X server:
// registration and numbered names, removal, replies to commands, and a PDB
// entry sent through the link and loaded by the viewer.
// GoogleTest first: Xlib's macros (None, Bool, Status) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "graphics/x11/ipc.hpp"
#include "graphics/x11/ipc_x.hpp"
#include "graphics/x11/pdb_search.hpp"
#include "tests/support/ipc_peer.hpp"

namespace fs = std::filesystem;
using namespace dorva;
using namespace std::chrono_literals;

namespace {

using namespace ipc_test;

// A window of a peer connection, registered under NAME.
Window register_peer(Display* peer, const char* name) {
  Window w = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 10, 10, 0, 0, 0);
  Atom reg = XInternAtom(peer, "InterpRegistry", False);
  char text[64];
  int len = std::snprintf(text, sizeof text, "%lx %s", w, name);
  XChangeProperty(peer, DefaultRootWindow(peer), reg, XA_STRING, 8, PropModeAppend,
                  reinterpret_cast<unsigned char*>(text), len + 1);
  XSync(peer, False);
  return w;
}

std::string self_path;

// A second participant: this program run again in a child process, so that
// it starts with a link of its own and registers the same base name.
pid_t start_second(const std::string& base, int ready_fd) {
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(ready_fd, 1);
    ::execl(self_path.c_str(), self_path.c_str(), "--second-participant", base.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

int run_second_participant(const char* base) {
  ipc_open_display(nullptr, base);
  std::printf("%s\n", ipc_registered_name().c_str());
  std::fflush(stdout);
  ::pause();
  return 0;
}

class IpcLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ipc_reset_sender();
    ::unsetenv("RASMOL");
    ::unsetenv("RASMOL_COMMAND");
  }
  void TearDown() override { ipc_close_display(); }
};

}  // namespace

TEST_F(IpcLinkTest, NumberedNamesAndRemovalOfOwnEntryOnly) {
  ASSERT_NE(ipc_open_display(nullptr, "dorva"), 0u);
  EXPECT_EQ(ipc_registered_name(), "dorva");

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t second = start_second("dorva", fds[1]);
  char buffer[64] = {};
  ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buffer, std::size_t(n)), "dorva #1\n");

  Display* d = ipc_display();
  EXPECT_TRUE(has_name(d, "dorva"));
  EXPECT_TRUE(has_name(d, "dorva #1"));

  // A third participant takes the next digit.
  int fds3[2];
  ASSERT_EQ(::pipe(fds3), 0);
  pid_t third = start_second("dorva", fds3[1]);
  char buffer3[64] = {};
  ssize_t n3 = ::read(fds3[0], buffer3, sizeof buffer3 - 1);
  ASSERT_GT(n3, 0);
  EXPECT_EQ(std::string(buffer3, std::size_t(n3)), "dorva #2\n");
  ::kill(third, SIGKILL);
  ::waitpid(third, nullptr, 0);
  ::close(fds3[0]);
  ::close(fds3[1]);

  // Closing the first participant removes only its own entry.
  ipc_close();
  XSync(d, False);
  EXPECT_FALSE(has_name(d, "dorva"));
  EXPECT_TRUE(has_name(d, "dorva #1"));

  ::kill(second, SIGKILL);
  ::waitpid(second, nullptr, 0);
  ::close(fds[0]);
  ::close(fds[1]);
  // The dead child's entry is found and removed by the registry check.
  ipc_check_registry();
  EXPECT_FALSE(has_name(d, "dorva #1"));
}

TEST_F(IpcLinkTest, MalformedRegistryAndMessagesAreSurvived) {
  Display* raw = XOpenDisplay(nullptr);
  ASSERT_NE(raw, nullptr);
  Atom reg = XInternAtom(raw, "InterpRegistry", False);
  // An entry without its terminating NUL, and garbage after a valid entry.
  const char junk[] = "1234 other\0zz not hex\0";
  XChangeProperty(raw, DefaultRootWindow(raw), reg, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(junk), sizeof junk - 1);
  XSync(raw, False);

  ASSERT_NE(ipc_open_display(nullptr, "dorva"), 0u);
  EXPECT_EQ(ipc_registered_name(), "dorva");

  // Messages with no terminator and unparsable numbers are skipped.
  Atom comm = XInternAtom(raw, "Comm", False);
  const char bad[] = "C zz\0R\0C 1";
  XChangeProperty(raw, ipc_window(), comm, XA_STRING, 8, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(bad), sizeof bad - 1);
  XSync(raw, False);
  EXPECT_TRUE(pump([] { return false; }, 300ms) == false);  // no crash while handling
  ipc_close();
  XDeleteProperty(raw, DefaultRootWindow(raw), reg);
  XCloseDisplay(raw);
}

TEST_F(IpcLinkTest, CommandsGetRepliesTellingWhetherTheyHeldABar) {
  ASSERT_NE(ipc_open_display(nullptr, "dorva"), 0u);
  // A peer on its own connection sends two commands and reads the replies.
  Display* peer = XOpenDisplay(nullptr);
  ASSERT_NE(peer, nullptr);
  Window pw = register_peer(peer, "peer");
  Atom comm = XInternAtom(peer, "Comm", False);
  char msg[128];
  int m1 = std::snprintf(msg, sizeof msg, "C %lx 7 dorva|echo hi", pw);
  XChangeProperty(peer, ipc_window(), comm, XA_STRING, 8, PropModeAppend,
                  reinterpret_cast<unsigned char*>(msg), m1 + 1);
  int m2 = std::snprintf(msg, sizeof msg, "C %lx 8 dorva", pw);
  XChangeProperty(peer, ipc_window(), comm, XA_STRING, 8, PropModeAppend,
                  reinterpret_cast<unsigned char*>(msg), m2 + 1);
  XSync(peer, False);

  std::string replies;
  ASSERT_TRUE(pump([&] {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(peer, pw, comm, 0, 1024, False, XA_STRING, &type, &format, &items,
                           &after, &data) == Success && data != nullptr) {
      replies.assign(reinterpret_cast<char*>(data), items);
      XFree(data);
    }
    return replies.size() >= std::string("R 7 0 1").size() * 2 + 2;
  }));
  EXPECT_EQ(replies, std::string("R 7 0 1\0R 8 0 0\0", 16));

  // A command from a window that is not registered gets no reply.
  Window stranger = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 10, 10, 0, 0, 0);
  int m3 = std::snprintf(msg, sizeof msg, "C %lx 9 dorva|x", stranger);
  XChangeProperty(peer, ipc_window(), comm, XA_STRING, 8, PropModeAppend,
                  reinterpret_cast<unsigned char*>(msg), m3 + 1);
  XSync(peer, False);
  pump([] { return false; }, 500ms);
  Atom type;
  int format;
  unsigned long items = 0, after;
  unsigned char* data = nullptr;
  XGetWindowProperty(peer, stranger, comm, 0, 1024, False, XA_STRING, &type, &format, &items,
                     &after, &data);
  EXPECT_EQ(items, 0u);
  if (data) XFree(data);
  XCloseDisplay(peer);
}

TEST_F(IpcLinkTest, SendPdbResultCodes) {
  // Not started yet.
  int result = 0;
  EXPECT_EQ(ipc_send_pdb("1abc", "*", 1, result), IPC_NOT_STARTED);
  ipc_reset_sender();
  ASSERT_NE(ipc_open_display(nullptr, "dorva"), 0u);
  for (int bad : {0, 256}) {
    EXPECT_EQ(ipc_send_pdb("1abc", "*", bad, result), IPC_BAD_LENGTH);
  }
  pdb_reset();
  ::setenv("ZELPDBFILESEARCHPATH", "/nonexistent/%n.pdb", 1);
  EXPECT_EQ(ipc_send_pdb("1abc", "*", 1, result), IPC_NO_FILE);
  // A code that is not four letters and digits never reaches a path.
  EXPECT_EQ(ipc_send_pdb("../x", "*", 1, result), IPC_NO_FILE);
  // A selection carrying command brackets is refused.
  EXPECT_EQ(ipc_send_pdb("2abc", "*][quit", 7, result), IPC_NO_FILE);
  ::unsetenv("ZELPDBFILESEARCHPATH");
  pdb_reset();
}

// Two runs of the program itself on one display: the second takes the
// numbered name. Both wait at their start-up screen while registered.
TEST_F(IpcLinkTest, SecondProgramRegistersWithNumber) {
  std::string program = std::string(DORVA_BINARY_DIR) + "/dorva";
  if (::access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "program not built";
  fs::path dir = fs::temp_directory_path() / ("dorva_two_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto start = [&] {
    pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(program.c_str(), program.c_str(), "-j", "nojob", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  };
  ASSERT_NE(ipc_open_quiet(nullptr, "observer"), 0u);
  Display* d = ipc_display();
  pid_t first = start();
  ASSERT_TRUE(pump([&] { return has_name(d, "dorva"); })) << "first run did not register";
  pid_t second = start();
  EXPECT_TRUE(pump([&] { return has_name(d, "dorva #1"); })) << "second run did not register";
  for (pid_t pid : {first, second}) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // A signal ends the run without touching the registry; the check drops
  // the entries of the windows that are gone.
  ipc_check_registry();
  EXPECT_FALSE(has_name(d, "dorva"));
  EXPECT_FALSE(has_name(d, "dorva #1"));
  fs::remove_all(dir);
}

// A peer registered under the viewer's default name receives exactly one
// message: the template with the found path and the selection.
TEST_F(IpcLinkTest, DefaultTemplateMessageAsTheViewerReceivesIt) {
  fs::path dir = fs::temp_directory_path() / ("dorva_msg_" + std::to_string(::getpid()));
  fs::create_directories(dir / "distr2/ab");
  fs::path file = dir / "distr2/ab/pdb1abc.ent.gz";
  std::ofstream(file) << "x";
  ::setenv("ZELPDBHOME", dir.c_str(), 1);
  pdb_reset();

  Display* peer = XOpenDisplay(nullptr);
  ASSERT_NE(peer, nullptr);
  Window pw = register_peer(peer, "rasmol");
  Atom reg = XInternAtom(peer, "InterpRegistry", False);

  ASSERT_NE(ipc_open_display(nullptr, "dorva"), 0u);
  int result = 0;
  ipc_send_pdb("1abc", "A", 1, result);
  EXPECT_EQ(result, 1);

  Atom comm = XInternAtom(peer, "Comm", False);
  Atom type;
  int format;
  unsigned long items = 0, after;
  unsigned char* data = nullptr;
  XGetWindowProperty(peer, pw, comm, 0, 1024, False, XA_STRING, &type, &format, &items, &after,
                     &data);
  std::string got(reinterpret_cast<char*>(data), items);
  if (data) XFree(data);
  char own[32];
  std::snprintf(own, sizeof own, "%lx", ipc_window());
  std::string want = std::string("C ") + own + " 1 rasmol|[zap][load " + file.string() +
                     "][select A][echo A are selected][wireframe 80]";
  EXPECT_EQ(got, want + std::string(1, '\0'));
  XDeleteProperty(peer, DefaultRootWindow(peer), reg);
  XCloseDisplay(peer);
  fs::remove_all(dir);
  ::unsetenv("ZELPDBHOME");
  pdb_reset();
}

TEST(IpcCleanTool, RemovesTheNameOrItsNumberedForms) {
  std::string tool = std::string(DORVA_BINARY_DIR) + "/tools/dorva-ipc-clean";
  if (::access(tool.c_str(), X_OK) != 0) GTEST_SKIP() << "tool not built";
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  Atom reg = XInternAtom(d, "InterpRegistry", False);
  const char entries[] = "11 ghost\0" "12 ghost #1\0" "13 ghost #9\0" "14 keep\0";
  XChangeProperty(d, DefaultRootWindow(d), reg, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(entries), sizeof entries - 1);
  XSync(d, False);
  EXPECT_EQ(WEXITSTATUS(std::system(tool.c_str())), 255);  // no -name: status -1
  ASSERT_EQ(std::system((tool + " -name ghost -all").c_str()), 0);
  EXPECT_EQ(registry_names(d), (std::vector<std::string>{"ghost", "keep"}));
  ASSERT_EQ(std::system((tool + " -name ghost").c_str()), 0);
  EXPECT_EQ(registry_names(d), (std::vector<std::string>{"keep"}));
  EXPECT_EQ(WEXITSTATUS(std::system((tool + " -name x -disp :9999 2>/dev/null").c_str())), 254);
  XDeleteProperty(d, DefaultRootWindow(d), reg);
  XCloseDisplay(d);
}

TEST(IpcTemplate, ExpansionAndItsBound) {
  std::string out;
  ASSERT_TRUE(ipc_expand_template(IPC_DEFAULT_TEMPLATE, "/p/x.pdb", "A", 1023, out));
  EXPECT_EQ(out, "[zap][load /p/x.pdb][select A][echo A are selected][wireframe 80]");
  ASSERT_TRUE(ipc_expand_template("%q100%%%", "f", "s", 1023, out));
  EXPECT_EQ(out, "100%");
  EXPECT_FALSE(ipc_expand_template("%f%f", std::string(600, 'p'), "s", 1023, out));
}

TEST_F(IpcLinkTest, RealViewerLoadsTheEntrySentThroughTheLink) {
  if (::access(kViewer, X_OK) != 0) GTEST_SKIP() << "viewer not installed";
  PdbHome pdb;
  pdb.open("dorva_ipc");
  const fs::path dir = pdb.dir;

  // The viewer reads commands on its standard input: keep a pipe open.
  RasmolProcess viewer;
  viewer.start(dir / "viewer.out");
  ASSERT_NE(ipc_open_display(nullptr, "dorva"), 0u);
  Display* d = ipc_display();
  ASSERT_TRUE(pump([&] { return has_name(d, "rasmol"); })) << "viewer did not register";
  // The viewer registers before it listens to its message property: wait
  // for its prompt, which it writes once it takes events.
  auto viewer_said = [&] { return viewer.said(); };
  ASSERT_TRUE(pump([&] { return viewer_said().find("RasMol>") != std::string::npos; }));
  std::this_thread::sleep_for(200ms);

  int result = 0;
  ipc_send_pdb("1abc", "*", 1, result);
  ASSERT_EQ(result, 1) << "the first send of a run has serial 1";
  EXPECT_TRUE(pump([] { return !ipc_reply_pending(); })) << "no reply to serial 1";

  // The template's echo command runs after the load and the selection.
  EXPECT_TRUE(pump([&] { return viewer_said().find("* are selected") != std::string::npos; }))
      << viewer_said();
  // Ask the viewer what it holds now: the fixture's nine atoms.
  ASSERT_GT(ipc_send(ipc_lookup_name("rasmol"), "rasmol", "show information"), 1);
  EXPECT_TRUE(pump([&] {
    return viewer_said().find("Number of Atoms ....... 9") != std::string::npos;
  })) << viewer_said();

  // The same code again sends nothing; another code in between sends again.
  int again = 0;
  ipc_send_pdb("1abc", "*", 1, again);
  EXPECT_EQ(again, IPC_SAME_CODE);
  EXPECT_EQ(ipc_last_serial(), 2);
  fs::copy_file(dir / "distr1/ab/pdb1abc.ent.gz", dir / "distr1/ab/pdb2abc.ent.gz");
  ipc_send_pdb("2abc", "*", 1, again);
  EXPECT_EQ(again, 3);
  ipc_send_pdb("1abc", "*", 1, again);
  EXPECT_EQ(again, 4);

  viewer.stop();
  pdb.close();
}

int main(int argc, char** argv) {
  self_path = argv[0];
  if (argc == 3 && std::string(argv[1]) == "--second-participant")
    return run_second_participant(argv[2]);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new PrivateServer);
  return RUN_ALL_TESTS();
}
