// The viewer's RasMol link with a real RasMol on a private X server (the
// registry is shared by every client of a display): an entry offered while
// no RasMol runs is sent once RasMol appears.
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

#include "../db/entry/entry_fixture.hpp"
#include "graphics/x11/ipc.hpp"
#include "graphics/x11/ipc_x.hpp"
#include "graphics/x11/pdb_search.hpp"
#include "tests/support/support.hpp"
#include "viewer/rasmol.hpp"
#include "viewer/viewer_state.hpp"

namespace fs = std::filesystem;
using namespace dorva;
using namespace std::chrono_literals;

namespace {

const char* kViewer = "/usr/lib/rasmol/rasmol.32";

// A private X server for the whole program: the registry is shared by every
// client of a display, so the shared test display would mix in other tests.
class PrivateServer : public ::testing::Environment {
 public:
  void SetUp() override {
    // Display numbers of a range of our own: the lowest free numbers are
    // where stray servers of other programs sit.
    for (int attempt = 0; attempt < 20; ++attempt) {
      int n = 500 + int((::getpid() + attempt * 37) % 400);
      if (::access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0) continue;
      display_ = ":" + std::to_string(n);
      pid_ = ::fork();
      if (pid_ == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", "800x600x24", "-nolisten",
                 "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      for (int i = 0; i < 100; ++i) {
        if (Display* d = XOpenDisplay(display_.c_str())) {
          XCloseDisplay(d);
          ::setenv("DISPLAY", display_.c_str(), 1);
          return;
        }
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // that number was taken
        std::this_thread::sleep_for(50ms);
      }
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    FAIL() << "no private X server could be started";
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  static std::string display_;

 private:
  pid_t pid_ = -1;
};
std::string PrivateServer::display_;

std::string registry_text(Display* d) {
  Atom reg = XInternAtom(d, "InterpRegistry", False);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(d, DefaultRootWindow(d), reg, 0, 100000, False, XA_STRING, &type,
                         &format, &items, &after, &data) == Success && data != nullptr) {
    out.assign(reinterpret_cast<char*>(data), items);
    XFree(data);
  }
  return out;
}

std::vector<std::string> registry_names(Display* d) {
  std::vector<std::string> names;
  std::string text = registry_text(d);
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find('\0', i);
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(i, end - i);
    std::size_t blank = entry.find(' ');
    if (blank != std::string::npos) names.push_back(entry.substr(blank + 1));
    i = end + 1;
  }
  return names;
}

bool has_name(Display* d, const std::string& name) {
  for (const auto& n : registry_names(d))
    if (n == name) return true;
  return false;
}

// Runs the link's side of the conversation until `done` or a time-out.
template <typename Pred>
bool pump(Pred done, std::chrono::milliseconds limit = 30s) {
  Display* d = ipc_display();
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      ipc_handle_event(&e);
    }
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

TEST(RasmolX11, AnEntryOfferedBeforeRasmolRunsIsSentWhenItAppears) {
  if (::access(kViewer, X_OK) != 0) GTEST_SKIP() << "viewer not installed";
  fs::path dir = fs::temp_directory_path() / ("dorva_rasmol_" + std::to_string(::getpid()));
  fs::create_directories(dir / "distr1/ab");
  fs::copy_file(fs::path(DORVA_TEST_DATA) / "graphics/1abc.pdb", dir / "distr1/ab/pdb1abc.ent",
                fs::copy_options::overwrite_existing);
  ASSERT_EQ(std::system(("gzip -f " + (dir / "distr1/ab/pdb1abc.ent").string()).c_str()), 0);
  ::setenv("ZELPDBHOME", dir.c_str(), 1);
  ::unsetenv("ZELPDBFILESEARCHPATH");
  pdb_reset();
  ipc_reset_sender();
  RASLNK.reset();
  ASSERT_NE(ipc_open_display(nullptr, "dorva"), 0u);

  dorva::test::EntryBuilder e;
  e.refcode("PDBENT01");
  e.text[3] = "Protein ID-1ABC chain A";
  e.word(38, PDBKIND);
  e.install();
  VWRSW.PDBSW = 1;
  // No RasMol yet: the start status is 0, so nothing is said; kept for later.
  EXPECT_EQ(test_support::capture_stdout([] { RASUPD(); }), "");
  EXPECT_TRUE(RASLNK.pending);
  EXPECT_EQ(RASLNK.last_sent, "    ");

  fs::path out = dir / "viewer.out";
  int in[2];
  ASSERT_EQ(::pipe(in), 0);
  pid_t viewer = ::fork();
  if (viewer == 0) {
    ::dup2(in[0], 0);
    ::close(in[1]);
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execl(kViewer, kViewer, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  auto viewer_said = [&] {
    std::ifstream f(out);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  Display* d = ipc_display();
  ASSERT_TRUE(pump([&] { return has_name(d, "rasmol"); })) << "viewer did not register";
  ASSERT_TRUE(pump([&] { return viewer_said().find("RasMol>") != std::string::npos; }));
  std::this_thread::sleep_for(200ms);

  // The next pass of the viewer's loop offers the entry again: now sent.
  RASRTY();
  EXPECT_EQ(RASLNK.last_sent, "1abc");
  EXPECT_FALSE(RASLNK.pending);
  EXPECT_TRUE(pump([&] { return viewer_said().find("are selected") != std::string::npos; }))
      << viewer_said();
  ASSERT_GT(ipc_send(ipc_lookup_name("rasmol"), "rasmol", "show information"), 1);
  EXPECT_TRUE(pump([&] {
    return viewer_said().find("Number of Atoms ....... 9") != std::string::npos;
  })) << viewer_said();
  // A second redraw of the same entry sends nothing.
  const int serial = ipc_last_serial();
  RASUPD();
  EXPECT_EQ(ipc_last_serial(), serial);

  VWRSW.PDBSW = 0;
  ::close(in[1]);
  ::kill(viewer, SIGTERM);
  ::waitpid(viewer, nullptr, 0);
  ipc_close_display();
  fs::remove_all(dir);
  ::unsetenv("ZELPDBHOME");
  pdb_reset();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new PrivateServer);
  return RUN_ALL_TESTS();
}
