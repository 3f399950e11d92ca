// What the tests of the viewer link share: a private X server for the whole
// test program (the registry is shared by every client of a display), the
// registry as a peer reads it, and a pump for the link's side of the
// conversation. The real viewer is Debian's X11 RasMol.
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
#include <string>
#include <thread>
#include <vector>

#include "graphics/x11/ipc.hpp"
#include "graphics/x11/ipc_x.hpp"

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

}  // namespace dorva::ipc_test
