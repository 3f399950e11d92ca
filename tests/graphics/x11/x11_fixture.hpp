// Shared helpers of the X driver tests: X resources for one process, a second
// display connection that plays the user (events, pixels, properties).
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "graphics/x11/xd_state.hpp"
#include "graphics/x11/xdriver.hpp"

namespace dorva::test {

// Resources for this process only: the driver reads them through XGetDefault,
// which merges the file named by XENVIRONMENT.
inline void set_resources(const std::string& lines) {
  static int serial = 0;
  std::string path = "/tmp/dorva_x11_res_" + std::to_string(getpid()) + "_" +
                     std::to_string(serial++);
  std::ofstream(path) << lines;
  setenv("XENVIRONMENT", path.c_str(), 1);
}

// Opens the driver as the program does, without the banner wait.
inline void open_driver(const std::string& extra = "") {
  set_resources("dorva.bouncingBalls: N\n" + extra);
  xdopen(4095, 3130, "X-Dorva: ", "dorva", "Dorva", 0);
}

// Other programs on the display (other tests) change the root window's
// registry property; the link hears every change as an event that the driver
// reports as nothing. Tests that count events stop listening to the root.
inline void quiet_root() {
  XSelectInput(xd.display, DefaultRootWindow(xd.display), NoEventMask);
  XSync(xd.display, False);
  while (XPending(xd.display)) {
    XEvent ev;
    XPeekEvent(xd.display, &ev);
    if (ev.xany.window == xd.window) break;
    XNextEvent(xd.display, &ev);
  }
}

// Handles events until the window has the given size (false after 2 s).
inline bool await_size(int w, int h) {
  for (int i = 0; i < 1000 && (xd.W != w || xd.H != h); ++i) {
    XSync(xd.display, False);
    if (XPending(xd.display))
      xdevent();
    else
      usleep(2000);
  }
  return xd.W == w && xd.H == h;
}

inline void reset_driver() {
  xdclose();
  xd = XDriver{};
  xd_dialog = DialogArea{};
}

// The user's side of the display.
struct User {
  Display* d = XOpenDisplay(nullptr);
  ~User() {
    if (d != nullptr) XCloseDisplay(d);
  }
  Window win() const { return static_cast<Window>(xd_window_id()); }

  // Keeps the window's own contents readable even if another window covers it.
  void redirect() {
    XCompositeRedirectWindow(d, win(), CompositeRedirectAutomatic);
    XSync(d, False);
  }

  void send(XEvent ev, long mask) {
    ev.xany.window = win();
    ev.xany.display = d;
    XSendEvent(d, win(), True, mask, &ev);
    XSync(d, False);
  }
  void button(bool press, unsigned button, int px, int py) {
    XEvent ev{};
    ev.type = press ? ButtonPress : ButtonRelease;
    ev.xbutton.button = button;
    ev.xbutton.x = px;
    ev.xbutton.y = py;
    ev.xbutton.same_screen = True;
    ev.xbutton.root = DefaultRootWindow(d);
    send(ev, press ? ButtonPressMask : ButtonReleaseMask);
  }
  void key(KeySym sym, unsigned state = 0) {
    XEvent ev{};
    ev.type = KeyPress;
    ev.xkey.keycode = XKeysymToKeycode(d, sym);
    ev.xkey.state = state;
    ev.xkey.same_screen = True;
    ev.xkey.root = DefaultRootWindow(d);
    send(ev, KeyPressMask);
  }
  void expose(int count) {
    XEvent ev{};
    ev.type = Expose;
    ev.xexpose.count = count;
    ev.xexpose.width = 10;
    ev.xexpose.height = 10;
    send(ev, ExposureMask);
  }
  void client_message(const char* type, int format, const char* first_word) {
    XEvent ev{};
    ev.type = ClientMessage;
    ev.xclient.message_type = XInternAtom(d, type, False);
    ev.xclient.format = format;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, first_word, False));
    ev.xclient.data.l[1] = CurrentTime;
    send(ev, NoEventMask);
  }

  // RGB of one window pixel, as 0xRRGGBB.
  unsigned long pixel(int x, int y) {
    XImage* img = XGetImage(d, win(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (img == nullptr) return 0xFFFFFFFFul;
    unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return rgb(p);
  }
  unsigned long rgb(unsigned long p) {
    XWindowAttributes wa;
    XGetWindowAttributes(d, win(), &wa);
    XColor c;
    c.pixel = p;
    XQueryColor(d, wa.colormap, &c);
    return ((c.red >> 8) << 16) | ((c.green >> 8) << 8) | (c.blue >> 8);
  }
};

// Window pixel of a device point, as the driver maps it.
inline int px_of(int x) { return static_cast<int>(static_cast<float>(x) / xd_x_scale()); }
inline int py_of(int y) {
  int w, h;
  xdsize(w, h);
  return static_cast<int>(static_cast<float>(h - y) / xd_y_scale());
}

// Output of a shell command.
inline std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  pclose(p);
  return out;
}

// One connection held for the whole test program: when its last client goes,
// the server resets and refuses connections for a moment.
struct KeepServer : ::testing::Environment {
  Display* d = nullptr;
  void SetUp() override { d = XOpenDisplay(nullptr); }
  void TearDown() override {
    if (d != nullptr) XCloseDisplay(d);
  }
};
inline ::testing::Environment* const keep_server =
    ::testing::AddGlobalTestEnvironment(new KeepServer);

constexpr unsigned long RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, BLACK = 0,
                        WHITE = 0xFFFFFF, YELLOW = 0xFFFF00;

}  // namespace dorva::test
