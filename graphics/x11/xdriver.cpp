// X driver: display connection, window, resources, cursors and events.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics/x11/ipc_x.hpp"
#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {

// Upper limits in characters. Longer text is cut to these lengths and still used.
constexpr std::size_t XD_RESNAME_MAX = 19;
constexpr std::size_t XD_TITLE_MAX = 255;
constexpr std::size_t XD_ICONNAME_MAX = 35;
constexpr std::size_t XD_GEOMETRY_MAX = 1023;
// Used twice: xdopen selects these events, and xdevent polls with the same mask while a button is
// held. ClientMessage belongs to no mask, so that poll cannot return it; XNextEvent can.
constexpr long XD_EVENT_MASK =
    KeyPressMask | ButtonPressMask | ButtonReleaseMask | ExposureMask | StructureNotifyMask;

// Names of the cursor font's shapes, shape 2k at index k.
static constexpr const char* XD_CURSOR_NAMES[] = {
    "XC_X_cursor", "XC_arrow", "XC_based_arrow_down", "XC_based_arrow_up", "XC_boat",
    "XC_bogosity", "XC_bottom_left_corner", "XC_bottom_right_corner", "XC_bottom_side",
    "XC_bottom_tee", "XC_box_spiral", "XC_center_ptr", "XC_circle", "XC_clock",
    "XC_coffee_mug", "XC_cross", "XC_cross_reverse", "XC_crosshair", "XC_diamond_cross",
    "XC_dot", "XC_dotbox", "XC_double_arrow", "XC_draft_large", "XC_draft_small",
    "XC_draped_box", "XC_exchange", "XC_fleur", "XC_gobbler", "XC_gumby", "XC_hand1",
    "XC_hand2", "XC_heart", "XC_icon", "XC_iron_cross", "XC_left_ptr", "XC_left_side",
    "XC_left_tee", "XC_leftbutton", "XC_ll_angle", "XC_lr_angle", "XC_man",
    "XC_middlebutton", "XC_mouse", "XC_pencil", "XC_pirate", "XC_plus",
    "XC_question_arrow", "XC_right_ptr", "XC_right_side", "XC_right_tee", "XC_rightbutton",
    "XC_rtl_logo", "XC_sailboat", "XC_sb_down_arrow", "XC_sb_h_double_arrow",
    "XC_sb_left_arrow", "XC_sb_right_arrow", "XC_sb_up_arrow", "XC_sb_v_double_arrow",
    "XC_shuttle", "XC_sizing", "XC_spider", "XC_spraycan", "XC_star", "XC_target",
    "XC_tcross", "XC_top_left_arrow", "XC_top_left_corner", "XC_top_right_corner",
    "XC_top_side", "XC_top_tee", "XC_trek", "XC_ul_angle", "XC_umbrella", "XC_ur_angle",
    "XC_watch", "XC_xterm"};
// read_cursor_shape turns an index into a shape by doubling it, so a missing or extra name would
// shift the shapes after it. The last index, 76, gives 152.
static_assert(std::size(XD_CURSOR_NAMES) == 77, "shapes 0, 2, ..., 152");

constexpr int XD_TEXT_SHAPE = 152;   // XC_xterm
constexpr int XD_CROSS_SHAPE = 34;   // XC_crosshair
constexpr int XD_BUSY_SHAPE = 150;   // XC_watch

// The 40 x 40 icon: a small histogram under a bell curve in a frame, one bit
// per pixel, rows of 5 bytes, least significant bit leftmost.
constexpr int XD_ICON_SIZE = 40;
// Evaluated at compile time. 40 rows of 5 bytes make the 200 bytes.
constexpr std::array<unsigned char, 200> make_icon() {
  std::array<unsigned char, 200> bits{};
  // Points outside the icon are dropped. Pixel (10, 2) lands in byte 2 * 5 + 10 / 8 = 11 as bit 2,
  // and the OR lets shapes overlap without erasing each other.
  auto set = [&bits](int x, int y) {
    if (x >= 0 && x < XD_ICON_SIZE && y >= 0 && y < XD_ICON_SIZE)
      bits[static_cast<std::size_t>(y * 5 + x / 8)] |= static_cast<unsigned char>(1u << (x % 8));
  };
  for (int i = 0; i < XD_ICON_SIZE; ++i) {  // frame
    set(i, 0); set(i, 39); set(0, i); set(39, i);
  }
  // Bar b fills columns 5 + 3b and 6 + 3b, which leaves one blank column between bars: the first
  // covers 5 and 6, the last 29 and 30. The tallest, 27, runs from row 8 to row 35.
  constexpr int heights[] = {3, 7, 14, 22, 27, 22, 14, 7, 3};
  for (int b = 0; b < 9; ++b)               // bars on a base line at row 35
    for (int x = 4 + b * 3 + 1; x < 4 + b * 3 + 3; ++x)
      for (int y = 35 - heights[b]; y <= 35; ++y) set(x, y);
  for (int x = 3; x <= 36; ++x) set(x, 36);
  return bits;
}
// XCreateBitmapFromData expects this layout: whole bytes per row, with the lowest bit leftmost.
static constexpr std::array<unsigned char, 200> XD_ICON_BITS = make_icon();
static_assert(XD_ICON_BITS.size() == XD_ICON_SIZE * XD_ICON_SIZE / 8);

// A failing clock ends the program. The text in what names the call that failed.
void get_time(timeval& tv, const char* what) {
  if (gettimeofday(&tv, nullptr) != 0) {
    std::perror(what);
    std::exit(1);
  }
}

// The microsecond difference may be negative and is made up by the seconds: 1.9 s to 2.1 s gives
// 1000000 - 800000 = 200000. The result is negative if the clock was set back in between, which
// xdevent checks for.
long elapsed_us(const timeval& from, const timeval& to) {
  return (to.tv_sec - from.tv_sec) * 1000000L + (to.tv_usec - from.tv_usec);
}

// Returns once an event is queued or can be read (XNextEvent then takes
// it). While a command to the molecular viewer waits for its answer the wait
// is timed, and each time-out reminds the viewer of the command.
void wait_for_event() {
  const int fd = ConnectionNumber(xd.display);
  // XPending must come before select: it flushes our requests and counts events Xlib has already
  // read. Those no longer show on the socket, so select alone could sleep while an event is
  // queued.
  while (XPending(xd.display) == 0) {
    const int ms = ipc_remind_wait_ms();
    // A negative time means no reminder is due, so XNextEvent may block for as long as it likes.
    if (ms < 0) return;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    // Milliseconds split into seconds and microseconds: 1500 becomes 1 s and 500000 us.
    timeval tv{ms / 1000, (ms % 1000) * 1000L};
    // Only a time-out, result 0, reminds. Input or an interrupted call goes back to XPending, and
    // the wait is worked out afresh.
    if (select(fd + 1, &readable, nullptr, nullptr, &tv) == 0) ipc_remind();
  }
}

// Integer resource: nullopt-like through the flag when absent or not a number.
bool int_resource(const char* name, int& value) {
  // On a false return value is left untouched, so the caller's default stands. Text after the
  // digits is ignored: "12abc" gives 12.
  const char* v = xd_resource(name);
  if (v == nullptr) return false;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  if (end == v) return false;
  value = static_cast<int>(n);
  return true;
}

// Takes either a shape number or a name from XD_CURSOR_NAMES. cursor_shape_set becomes true only
// for a valid one; xdopen and xdcursor test it before using the shape.
void read_cursor_shape() {
  const char* v = xd_resource("cursor-shape");
  if (v == nullptr) return;
  while (*v == ' ' || *v == '\t') ++v;
  if (std::isdigit(static_cast<unsigned char>(*v))) {
    long n = std::strtol(v, nullptr, 10);
    // Odd numbers in the cursor font are the masks of the even shapes, so only even ones are
    // accepted.
    if (n >= 0 && n <= 152 && n % 2 == 0) {
      xd.cursor_shape = static_cast<int>(n);
      xd.cursor_shape_set = true;
    } else {
      std::fprintf(stderr, "X%s*cursor-shape unknown.... using default.\n", xd.resname.c_str());
    }
    return;
  }
  std::string word = xd_first_word(v, 255);
  for (std::size_t k = 0; k < std::size(XD_CURSOR_NAMES); ++k) {
    if (word == XD_CURSOR_NAMES[k]) {
      // XC_watch, for instance, sits at index 75 and gives shape 150.
      xd.cursor_shape = static_cast<int>(2 * k);
      xd.cursor_shape_set = true;
      return;
    }
  }
}

// Needs an open display and the defaults already in xd, since an absent resource changes nothing.
// It must run after the visual is chosen, because the messages test xd.depth, and before the
// window is sized from devw and devh.
void read_resources() {
  int n = 0;
  // Device size: zero or negative values would divide by zero; keep the given size.
  if (int_resource("width", n) && n > 0) xd.devw = n;
  if (int_resource("height", n) && n > 0) xd.devh = n;
  // Added to the prefix given to xdopen, which later appends the user and host and cuts the whole.
  if (const char* t = xd_resource("title")) xd.title += t;
  if (int_resource("lineWidth", n)) xd.line_width_res = n;
  xd_yes_no(xd_resource("saveScreen"), xd.save_screen);
  xd_yes_no(xd_resource("rightMouse-button"), xd.right_mouse);
  // Repeats per second become microseconds between repeats: 20 gives 50000. The range 1 to 100
  // keeps the interval within 1000000 to 10000, the span xdevent accepts.
  if (int_resource("rightMouse-button-frequency", n) && n >= 1 && n <= 100)
    xd.interval = 1000000 / n;
  xd_yes_no(xd_resource("bouncingBalls"), xd.bouncing_balls);
  if (int_resource("depth", n)) {
    // Values outside 0 to 15 become 7.
    xd.depth_res = (n < 0 || n > 15) ? 7 : n;
    if (xd.depth_res >= 2 && xd.depth > 8)
      std::fprintf(stderr, "Using %d shades for depth cueing.\n", xd.depth_res);
  }
  if (const char* v = xd_resource("antialias")) {
    // Unlike xd_yes_no, any value not starting with Y or y switches this off.
    xd.antialias = (*v == 'Y' || *v == 'y');
    if (xd.depth > 8)
      std::fprintf(stderr, "Three-dimensional line drawing will %sbe antialiased.\n",
                   xd.antialias ? "" : "not ");
  }
  // The resource can only forbid resizing. set_wm_properties passes the choice on to the window
  // manager.
  if (const char* v = xd_resource("resize"); v != nullptr && (*v == 'N' || *v == 'n'))
    xd.resizable = false;
  read_cursor_shape();
}

// Creates the cursor on first use and then reuses it, so shape matters only while the slot is
// empty. xdclose frees the slots.
Cursor make_cursor(Cursor& slot, int shape) {
  if (slot == 0) slot = XCreateFontCursor(xd.display, static_cast<unsigned>(shape));
  return slot;
}

void free_cursor(Cursor& c) {
  if (c != 0) XFreeCursor(xd.display, c);
  c = 0;
}

// The window, its size in xd.W and xd.H, and the icon must exist before this is called.
void set_wm_properties(int x, int y) {
  XTextProperty wname{}, iname{};
  char* title = xd.title.data();
  char* icon = xd.icon_name.data();
  // A zero status means out of memory. The first conversion may have succeeded before the second
  // failed; the zeroed structures make the null test below valid in either case.
  if (XStringListToTextProperty(&title, 1, &wname) == 0 ||
      XStringListToTextProperty(&icon, 1, &iname) == 0) {
    xd_message("string initialisation failed!");
    if (wname.value != nullptr) XFree(wname.value);
    return;
  }
  XSizeHints* size = XAllocSizeHints();
  // PPosition and PSize mark the values as the program's choice, which a window manager may
  // override.
  size->flags = PAspect | PPosition | PSize;
  size->x = x;
  size->y = y;
  size->width = xd.W;
  size->height = xd.H;
  // Equal smallest and largest aspect ask for a fixed ratio of devw to devh when the user resizes.
  size->min_aspect.x = size->max_aspect.x = xd.devw;
  size->min_aspect.y = size->max_aspect.y = xd.devh;
  // Equal minimum and maximum sizes tell the window manager that the window cannot be resized.
  if (!xd.resizable) {
    size->flags |= PMinSize | PMaxSize;
    size->min_width = size->max_width = xd.W;
    size->min_height = size->max_height = xd.H;
  }
  XWMHints* wm = XAllocWMHints();
  wm->flags = InputHint | StateHint | IconPixmapHint;
  wm->input = True;
  wm->initial_state = NormalState;
  wm->icon_pixmap = xd.icon;
  XClassHint* cls = XAllocClassHint();
  cls->res_name = xd.resname.data();
  cls->res_class = xd.resname.data();
  // The properties are sent to the server, so all the structures can be freed straight afterwards.
  XSetWMProperties(xd.display, xd.window, &wname, &iname, nullptr, 0, size, wm, cls);
  XFree(size);
  XFree(wm);
  XFree(cls);
  XFree(wname.value);
  XFree(iname.value);
}

// By default the window is the largest with the device's proportions that fits in three quarters
// of the screen. For a 4095 x 3130 device on a 1920 x 1080 screen the height decides: s is 810 /
// 3130, giving about 1060 x 810.
void place_window(int& x, int& y, unsigned& w, unsigned& h) {
  x = y = 100;
  Screen* scr = ScreenOfDisplay(xd.display, xd.screen);
  float s = std::min(0.75f * static_cast<float>(WidthOfScreen(scr)) / static_cast<float>(xd.devw),
                     0.75f * static_cast<float>(HeightOfScreen(scr)) / static_cast<float>(xd.devh));
  w = static_cast<unsigned>(static_cast<float>(xd.devw) * s);
  h = static_cast<unsigned>(static_cast<float>(xd.devh) * s);
  if (const char* g = xd_resource("geometry")) {
    std::string word = xd_first_word(g, XD_GEOMETRY_MAX);
    int gx = 0, gy = 0;
    unsigned gw = 0, gh = 0;
    // The mask tells which parts the text held, and only those replace the defaults: "800x600"
    // sets the size and leaves the position at 100, 100.
    int mask = XParseGeometry(word.c_str(), &gx, &gy, &gw, &gh);
    if (mask & XValue) x = gx;
    if (mask & YValue) y = gy;
    if ((mask & WidthValue) && gw > 0) w = gw;
    if ((mask & HeightValue) && gh > 0) h = gh;
  }
  // The X server rejects a window with a zero side.
  w = std::max(w, 1u);
  h = std::max(h, 1u);
}

// Translation of one event into a device code and value.
int translate(XEvent& ev) {
  // The code stays 0 for events that mean nothing to the caller. Except for an early return, both
  // results are stored at the end for xdlastev and getval.
  int code = 0;
  int value = 0;
  switch (ev.type) {
    case KeyPress: {
      char buf[100];
      KeySym sym = 0;
      int n = XLookupString(&ev.xkey, buf, sizeof buf, &sym, nullptr);
      switch (sym) {
        case XK_BackSpace: case XK_Delete: code = XD_KEY; value = 8; break;
        case XK_Left: code = XD_LEFT_ARROW; value = 1; break;
        case XK_Up: code = XD_UP_ARROW; value = 1; break;
        case XK_Right: code = XD_RIGHT_ARROW; value = 1; break;
        case XK_Down: code = XD_DOWN_ARROW; value = 1; break;
        // A modifier pressed on its own is no input, so the code stays 0.
        case XK_Shift_L: case XK_Shift_R: case XK_Control_L: case XK_Caps_Lock:
        case XK_Shift_Lock: case XK_Alt_L: case XK_Alt_R: break;
        default:
          code = XD_KEY;
          // A single character is passed as a signed byte, so 0xE9 gives -23. Keys without one
          // character pass the low 16 bits of the keysym: F1, 0xFFBE, gives -66.
          if (n == 1)
            value = static_cast<signed char>(buf[0]);
          else
            value = static_cast<std::int16_t>(sym & 0xFFFF);
      }
      break;
    }
    case ButtonPress: {
      // The position is kept in device units for getval, whichever button it was.
      xd.ptr_x = xd_dev_x(ev.xbutton.x);
      xd.ptr_y = xd_dev_y(ev.xbutton.y);
      value = 1;
      unsigned b = ev.xbutton.button;
      if (b == Button1) {
        code = XD_LEFT_BUTTON;
      } else if (b == Button2 || b == Button3) {
        code = b == Button2 ? XD_MIDDLE_BUTTON : XD_RIGHT_BUTTON;
        // Starts the automatic repeat in xdevent. Setting the clock here makes the first repeat
        // wait a full interval after the press.
        if (xd.right_mouse) {
          (b == Button2 ? xd.held2 : xd.held3) = true;
          get_time(xd.clock, b == Button2 ? "gettimeofday(3.5)" : "gettimeofday(4)");
        }
      } else {
        // Other buttons, such as the wheel's 4 and 5, give code 0 and value 0.
        value = 0;
      }
      break;
    }
    case ButtonRelease: {
      // The value stays 0 on a release, which is how the caller tells it from a press with the
      // same code.
      xd.ptr_x = xd_dev_x(ev.xbutton.x);
      xd.ptr_y = xd_dev_y(ev.xbutton.y);
      unsigned b = ev.xbutton.button;
      if (b == Button1) {
        code = XD_LEFT_BUTTON;
      } else if (b == Button2) {
        xd.held2 = false;
        code = XD_MIDDLE_BUTTON;
      } else if (b == Button3) {
        xd.held3 = false;
        code = XD_RIGHT_BUTTON;
      }
      break;
    }
    case Expose:
      // count is the number of Expose events still to follow, so a group of them causes one
      // redraw.
      if (ev.xexpose.count != 0) return 0;  // the last event stays as it was
      value = 1;
      // With save_screen an exposure asks for no redraw; a ConfigureNotify does so instead.
      code = xd.save_screen ? 0 : XD_REDRAW;
      break;
    case ConfigureNotify:
      // This event also reports moves, so the pixmap is replaced only when the size differs.
      if (ev.xconfigure.width != xd.W || ev.xconfigure.height != xd.H)
        xd_new_pixmap(ev.xconfigure.width, ev.xconfigure.height);
      // Must follow xd_new_pixmap, which stores the new W and H that the scales are computed from.
      xdrescale();
      if (xd.save_screen) {
        value = 1;
        code = XD_REDRAW;
      }
      break;
    case ClientMessage:
      // Only the window manager's delete message may end the run.
      if (xd_is_wm_delete(ev)) ipc_handle_event(&ev);
      break;
    default:
      ipc_handle_event(&ev);
  }
  xd.last_code = code;
  xd.last_value = static_cast<std::int16_t>(value);
  return code;
}

}  // namespace

void xd_message(std::string_view text) {
  // A string_view need not end in a null character, so its length is passed along.
  std::fprintf(stderr, "X%s: %.*s\n", xd.resname.c_str(), static_cast<int>(text.size()),
               text.data());
}

const char* xd_resource(const char* name) {
  if (xd.display == nullptr) return nullptr;
  // Xlib owns the returned string; callers must neither change nor free it.
  return XGetDefault(xd.display, xd.resname.c_str(), name);
}

// Skips leading blanks and stops at a blank, a newline or the limit. Null gives an empty string.
std::string xd_first_word(const char* value, std::size_t limit) {
  std::string w;
  if (value == nullptr) return w;
  while (*value == ' ' || *value == '\t') ++value;
  while (*value != '\0' && *value != ' ' && *value != '\t' && *value != '\n' && w.size() < limit)
    w += *value++;
  return w;
}

// Only the first letter counts. Null or any other letter keeps the flag as it was.
void xd_yes_no(const char* value, bool& flag) {
  if (value == nullptr) return;
  if (*value == 'Y' || *value == 'y') flag = true;
  if (*value == 'N' || *value == 'n') flag = false;
}

bool xd_is_wm_delete(const XEvent& event) {
  if (event.type != ClientMessage || xd.display == nullptr) return false;
  const XClientMessageEvent& cm = event.xclient;
  // Format 32 means the data is held as longs, so l[0] may be read as an atom only after this
  // test.
  return cm.format == 32 &&
         cm.message_type == XInternAtom(xd.display, "WM_PROTOCOLS", False) &&
         static_cast<Atom>(cm.data.l[0]) == XInternAtom(xd.display, "WM_DELETE_WINDOW", False);
}

// Window managers often reparent a window into a frame, so the result need not be the root. It is
// 0 if the query fails.
Window xd_parent_window() {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  if (XQueryTree(xd.display, xd.window, &root, &parent, &children, &n) && children) XFree(children);
  return parent;
}

void xd_new_pixmap(int width, int height) {
  // The old pixmap goes first, then the shared memory that may hold its pixels.
  if (xd.pixmap != 0) XFreePixmap(xd.display, xd.pixmap);
  xd.shm.release();
  xd.W = std::max(width, 1);
  xd.H = std::max(height, 1);
  xd.pixmap = xd_shared_pixmap(xd.W, xd.H);
  // Zero means no shared pixmap could be had, so an ordinary one in the server is used.
  if (xd.pixmap == 0)
    xd.pixmap = XCreatePixmap(xd.display, xd.window, static_cast<unsigned>(xd.W),
                              static_cast<unsigned>(xd.H), static_cast<unsigned>(xd.depth));
  // A new pixmap holds garbage until redrawn: clear it, keeping the colour.
  if (xd.gc != nullptr) {
    xd_gc_fg(BlackPixel(xd.display, xd.screen));
    xd_use_fg();
    XFillRectangle(xd.display, xd.pixmap, xd.gc, 0, 0, static_cast<unsigned>(xd.W),
                   static_cast<unsigned>(xd.H));
    xd_gc_fg(xd.fg);
  }
  xd.whole = true;
  xd.cleared = false;
}

// Does nothing if already open, and ends the program if no server answers. The steps depend on
// each other: display, visual, resources, colours, window, pixmap, graphics context, then mapping.
void xdopen(int devw, int devh, std::string_view title_prefix, std::string_view resource_name,
            std::string_view icon_name, int save_screen) {
  if (xd.open) return;
  xd.title = std::string(title_prefix.substr(0, XD_TITLE_MAX));
  xd.icon_name = std::string(icon_name.substr(0, XD_ICONNAME_MAX));
  xd.resname = std::string(resource_name.substr(0, XD_RESNAME_MAX));
  xd.devw = devw > 0 ? devw : 4095;
  xd.devh = devh > 0 ? devh : 3130;
  xd.save_screen = save_screen == 1;

  // Used only in the error message; XOpenDisplay(nullptr) reads DISPLAY itself.
  const char* dname = std::getenv("DISPLAY");
  xd.display = XOpenDisplay(nullptr);
  if (xd.display == nullptr) {
    std::fprintf(stderr, "%s: cannot connect to the X server at %s.\n", xd.resname.c_str(),
                 (dname != nullptr && *dname != '\0') ? dname : "(None)");
    std::fputs(
        "Please check that your DISPLAY environment variable is correctly set\n"
        "(e.g. setenv DISPLAY :0.0 on Unix (csh) or SET DISPLAY/CREATE/NODE=nodename on VMS).\n"
        "You may also need to use the command 'xhost' (Unix) or the 'security' window\n"
        "(VMS) to gain display permission from the window manager.\n"
        "\n"
        "If you still have problems connecting extra advice is available in the file\n"
        "xconnec.txt (found in ZEL$DOC (VMS)).\n",
        stderr);
    std::exit(-1);
  }
  xd.display_name = DisplayString(xd.display);
  std::printf("X%s: connected to X server.... %s\n", xd.resname.c_str(), xd.display_name.c_str());
  std::fflush(stdout);
  xd.open = true;

  xd.screen = DefaultScreen(xd.display);
  xd.colormap = DefaultColormap(xd.display, xd.screen);
  xd.depth = DefaultDepth(xd.display, xd.screen);
  xd.visual = DefaultVisual(xd.display, xd.screen);
  Window root = RootWindow(xd.display, xd.screen);
  XVisualInfo vi;
  xd.truecolor = XMatchVisualInfo(xd.display, xd.screen, 24, TrueColor, &vi) != 0;
  if (xd.truecolor) {
    xd.depth = 24;
    xd.visual = vi.visual;
    // A window needs a colormap made for its own visual, and the default one may belong to
    // another. own_colormap tells xdclose to free it.
    xd.colormap = XCreateColormap(xd.display, root, vi.visual, AllocNone);
    xd.own_colormap = true;
  }
  std::fprintf(stderr, "Screen depth is %d bit%s per pixel.\n", xd.depth, xd.depth == 1 ? "" : "s");

  read_resources();

  const char* user = std::getenv("USER");
  xd.title += (user != nullptr && *user != '\0') ? user : "melvo";
  xd.title += "@";
  char host[256] = {};
  // The last byte is held back, so the zeroed buffer stays terminated even if the name is cut.
  gethostname(host, sizeof host - 1);
  xd.title += host;
  if (xd.title.size() > XD_TITLE_MAX) xd.title.resize(XD_TITLE_MAX);

  xd_alloc_colours();

  int x = 0, y = 0;
  unsigned w = 0, h = 0;
  place_window(x, y, w, h);
  unsigned long black = BlackPixel(xd.display, xd.screen);
  // With a depth or visual unlike the root's, the border pixel and colormap must be given, or the
  // server may refuse the window with BadMatch.
  if (xd.truecolor) {
    XSetWindowAttributes attrs{};
    attrs.background_pixel = black;
    attrs.border_pixel = black;
    attrs.colormap = xd.colormap;
    xd.window = XCreateWindow(xd.display, root, x, y, w, h, 0, xd.depth, InputOutput, xd.visual,
                              CWBackPixel | CWBorderPixel | CWColormap, &attrs);
  } else {
    xd.window = XCreateSimpleWindow(xd.display, root, x, y, w, h, 0,
                                    WhitePixel(xd.display, xd.screen), black);
  }
  xd.W = static_cast<int>(w);
  xd.H = static_cast<int>(h);
  xdrescale();
  xd_new_pixmap(xd.W, xd.H);  // cleared below, once the graphics context exists

  if (xd.cursor_shape_set)
    XDefineCursor(xd.display, xd.window, make_cursor(xd.shape_cursor, xd.cursor_shape));

  // Gives a pixmap of depth 1, the form the icon hint requires. It must exist before
  // set_wm_properties refers to it.
  xd.icon = XCreateBitmapFromData(xd.display, xd.window,
                                  reinterpret_cast<const char*>(XD_ICON_BITS.data()),
                                  XD_ICON_SIZE, XD_ICON_SIZE);
  set_wm_properties(x, y);

  if (xd.save_screen) {
    XSetWindowAttributes attrs{};
    // Backing store and save-under are requests that a server is free to ignore.
    attrs.backing_store = Always;
    attrs.save_under = True;
    XChangeWindowAttributes(xd.display, xd.window, CWBackingStore | CWSaveUnder, &attrs);
  }
  // Selected before the window is mapped, or the first Expose could be missed.
  XSelectInput(xd.display, xd.window, XD_EVENT_MASK);

  xd.gc = XCreateGC(xd.display, xd.window, 0, nullptr);
  xd.gc_fg_known = false;  // a new GC: its foreground is given at its first use
  // Negative widths become 0, which X draws as its thinnest line.
  XSetLineAttributes(xd.display, xd.gc, static_cast<unsigned>(std::max(xd.line_width_res, 0)),
                     LineSolid, CapRound, JoinRound);
  XSetFillStyle(xd.display, xd.gc, FillSolid);
  // The picture is copied from the pixmap, which is never obscured: the
  // server would only answer each copy with a NoExpose event nobody reads.
  XSetGraphicsExposures(xd.display, xd.gc, False);
  xd.line_width = xd.line_width_res;
  xd.line_style = 0;
  xd.fg = xd.colours[0].pixel;
  xd_gc_fg(xd.fg);
  XSetBackground(xd.display, xd.gc, black);
  xdfillbg();
  xd_gc_fg(xd.fg);
  xdfontres();

  XSetCloseDownMode(xd.display, DestroyAll);
  XMapWindow(xd.display, xd.window);
  ipc_init(xd.display, xd.window, xd.resname.c_str());
  xdsetschema();
  xd_wait_for_window();
}

// Server objects are freed while the connection is still open, and the connection goes last.
void xdclose() {
  if (!xd.open) return;
  // Cleared first, so a second call returns at once.
  xd.open = false;
  xdunloadfonts();
  xd_free_fonts_all();
  free_cursor(xd.shape_cursor);
  free_cursor(xd.busy_cursor);
  free_cursor(xd.text_cursor);
  free_cursor(xd.cross_cursor);
  ipc_close();
  if (xd.gc != nullptr) XFreeGC(xd.display, xd.gc);
  if (xd.icon != 0) XFreePixmap(xd.display, xd.icon);
  if (xd.pixmap != 0) XFreePixmap(xd.display, xd.pixmap);
  if (xd.own_colormap) XFreeColormap(xd.display, xd.colormap);
  xd.shm.release();  // while the display is still there to detach from
  XCloseDisplay(xd.display);
  bool seeded = xd.seeded;
  // Back to the initial state, so no stale handle remains and xdopen can run again. Only seeded
  // outlives the closing.
  xd = XDriver{};
  xd.seeded = seeded;
}

// Returns the next event's device code, with the value left for xdlastev and getval. It normally
// blocks; while a repeating button is held it returns left-button presses at the set interval.
int xdevent() {
  if (!xd.open) return 0;
  xdcopy();
  // Waits until the server has handled the requests. False keeps the events already queued.
  XSync(xd.display, False);
  if (!xd.clock_started) {
    get_time(xd.clock, "gettimeofday");
    xd.clock_started = true;
    // First call only: an interval outside the accepted range is replaced by the default.
    if (xd.interval < 10000 || xd.interval > 1000000) xd.interval = XD_DEFAULT_INTERVAL;
  }
  XEvent ev;
  if (xd.right_mouse && (xd.held2 || xd.held3)) {
    // A real event, such as the release that ends the repeat, goes before the next made-up press.
    if (!XCheckWindowEvent(xd.display, xd.window, XD_EVENT_MASK, &ev)) {
      xd.last_value = 1;
      xd.last_code = XD_LEFT_BUTTON;
      timeval now;
      get_time(now, "gettimeofday(2)");
      long passed = elapsed_us(xd.clock, now);
      // Sleeps only for what is left of the interval: with 50000 set and 20000 passed, 30000 us. A
      // negative time, from a clock set back, skips the sleep.
      if (passed >= 0 && passed < xd.interval) {
        long rest = xd.interval - passed;
        timeval tv{rest / 1000000, rest % 1000000};
        select(0, nullptr, nullptr, nullptr, &tv);
      }
      // Restarted after the sleep, so time the caller spends on its work counts towards the next
      // interval.
      get_time(xd.clock, "gettimeofday(3)");
      return XD_LEFT_BUTTON;
    }
  } else {
    wait_for_event();
    XNextEvent(xd.display, &ev);
  }
  return translate(ev);
}

int xdlastev(std::int16_t& value) {
  value = xd.last_value;
  return xd.last_code;
}

// Forgets the stored event and sends buffered requests. Events waiting in Xlib's queue are not
// discarded.
void xdqreset() {
  xd.last_code = 0;
  xd.last_value = 0;
  if (xd.open) XFlush(xd.display);
}

void xdrescale() {
  // Without a valid size the old scales stay, which avoids a division by zero.
  if (xd.W <= 0 || xd.H <= 0) return;
  // Device units per pixel: 4095 units across 819 pixels give 5.
  xd.xs = static_cast<float>(xd.devw) / static_cast<float>(xd.W);
  xd.ys = static_cast<float>(xd.devh) / static_cast<float>(xd.H);
}

int getval(int device) {
  switch (device) {
    // This is the value of the last stored event, whatever its type.
    case XD_LEFT_BUTTON: return xd.last_value;
    case XD_POINTER_X: return xd.ptr_x;
    case XD_POINTER_Y: return xd.ptr_y;
    default:
      xd_message("getval: only supporting Mouse!");
      return 0;
  }
}

void xdorigin(int& x, int& y) {
  x = 0;
  y = 0;
}

// In device units; xd_window_size gives pixels.
void xdsize(int& width, int& height) {
  width = xd.devw;
  height = xd.devh;
}

void xdcursor(int number) {
  // The cursor is left alone while a repeating button is held.
  if (!xd.open || xd.held2 || xd.held3) return;
  switch (number) {
    case 0:
      if (xd.cursor_shape_set)
        XDefineCursor(xd.display, xd.window, make_cursor(xd.shape_cursor, xd.cursor_shape));
      else
        XUndefineCursor(xd.display, xd.window);
      break;
    case 1: XDefineCursor(xd.display, xd.window, make_cursor(xd.text_cursor, XD_TEXT_SHAPE)); break;
    case 2: XDefineCursor(xd.display, xd.window, make_cursor(xd.cross_cursor, XD_CROSS_SHAPE)); break;
    case 3: XDefineCursor(xd.display, xd.window, make_cursor(xd.busy_cursor, XD_BUSY_SHAPE)); break;
    default: return;
  }
}

void xdlower() {
  if (!xd.open) return;
  XLowerWindow(xd.display, xd.window);
  // Without the flush the request could sit in Xlib's buffer until a later call sends it.
  XFlush(xd.display);
}

void xdraise() {
  if (!xd.open) return;
  XRaiseWindow(xd.display, xd.window);
  XFlush(xd.display);
}

void xdbell() {
  // Stops the automatic repeat even if the button is still down; a new press is needed to start it
  // again.
  xd.held2 = false;
  xd.held3 = false;
  if (xd.open) XBell(xd.display, 20);
}

void xdnop() {}

bool xd_is_open() { return xd.open; }
std::string xd_resource_name() { return xd.resname; }
int xd_colour_base() { return XD_COLOUR_BASE; }
float xd_x_scale() { return xd.xs; }
float xd_y_scale() { return xd.ys; }
bool xd_right_held() { return xd.held3; }
bool xd_middle_held() { return xd.held2; }
int xd_font_size() { return xd.font; }
void xd_window_size(int& width, int& height) {
  width = xd.W;
  height = xd.H;
}
// In microseconds.
int xd_repeat_interval() { return xd.interval; }
int xd_screen_depth() { return xd.depth; }
unsigned long xd_window_id() { return xd.open ? xd.window : 0; }

}  // namespace dorva
