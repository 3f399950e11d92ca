// What the tests of the viewer link share: a private X server for the whole
// test program (the registry is shared by every client of a display), the
// registry as a peer reads it, a pump for the link's side of the
// conversation, the real viewer (Debian's X11 RasMol) as a child process and
// a PDB folder holding the fixture entry 1abc.
#pragma once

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

namespace dorva::ipc_test {

using namespace std::chrono_literals;

inline const char* kViewer = "/usr/lib/rasmol/rasmol.32";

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
inline std::string PrivateServer::display_;

inline std::string registry_text(Display* d) {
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

inline std::vector<std::string> registry_names(Display* d) {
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

inline bool has_name(Display* d, const std::string& name) {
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

// RasMol as a child process: commands on its standard input, everything it
// says in a file.
struct RasmolProcess {
  pid_t pid = -1;
  int input = -1;
  std::filesystem::path out;

  void start(const std::filesystem::path& file) {
    out = file;
    int in[2];
    ASSERT_EQ(::pipe(in), 0);
    pid = ::fork();
    if (pid == 0) {
      ::dup2(in[0], 0);
      ::close(in[1]);
      int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::execl(kViewer, kViewer, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    input = in[1];
  }
  std::string said() const {
    std::ifstream f(out);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Waits up to LIMIT for TEXT in what RasMol said.
  bool says(const std::string& text, std::chrono::milliseconds limit = 10s) const {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (said().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(20ms);
    }
    return said().find(text) != std::string::npos;
  }
  // "quit" ends RasMol, which then leaves the registry.
  void stop() {
    if (pid <= 0) return;
    const std::string quit = "quit\n";
    if (::write(input, quit.data(), quit.size()) < 0) ::kill(pid, SIGTERM);
    ::close(input);
    for (int i = 0; i < 250 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(20ms);
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
};

// A scratch PDB folder (ZELPDBHOME) holding the fixture entry as
// distr1/ab/pdb1abc.ent.gz; removed again by close().
struct PdbHome {
  std::filesystem::path dir;
  void open(const std::string& tag) {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
    fs::create_directories(dir / "distr1/ab");
    fs::copy_file(fs::path(DORVA_TEST_DATA) / "graphics/1abc.pdb", dir / "distr1/ab/pdb1abc.ent",
                  fs::copy_options::overwrite_existing);
    ASSERT_EQ(std::system(("gzip -f " + (dir / "distr1/ab/pdb1abc.ent").string()).c_str()), 0);
    ::setenv("ZELPDBHOME", dir.c_str(), 1);
    ::unsetenv("ZELPDBFILESEARCHPATH");
    pdb_reset();
  }
  void close() {
    if (!dir.empty()) std::filesystem::remove_all(dir);
    dir.clear();
    ::unsetenv("ZELPDBHOME");
    pdb_reset();
  }
};

}  // namespace dorva::ipc_test
