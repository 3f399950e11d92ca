// X driver: the start-up screen (banner and four bouncing balls) shown while
// opening waits for the first click, and the busy screen.
#include <X11/Xlib.h>
#include <sys/select.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {

// Paints a banner and four two-coloured balls, then lets the balls fall and bounce until a click
// comes or all four lie on the floor. xd_wait_for_window drives this: the last Expose of a series
// paints everything afresh, and once the delay is over each poll moves one ball through xdballstep
// and xdballmove. The balls share one record, which xdballs must fill before the first step. A
// separate routine shows a message and blocks for a given number of seconds.
constexpr int XD_NBALLS = 4;
constexpr int XD_LEFT_RING = 1;
constexpr int XD_RIGHT_RING = 2;

struct BannerLine {
  int colour;  // entry; -1 blank
  const char* text;
};
static constexpr BannerLine XD_BANNER[] = {
    {2, " X-tavlet Version  2.3.8"},
    {2, " Window driver for the crystal-structure geometry analysis program"},
    {-1, ""},
    {-1, ""},
    {-1, ""},
    {3, " Device graphics with depth-cued lines and a link to the molecular viewer"},
    {5, " Distributed with the structure database software"},
    {-1, ""},
    {-1, ""},
    {-1, ""},
    {-1, ""},
    {2, " Note: Holding down the right mouse-button is equivalent"},
    {2, " to clicking repeatedly with the left mouse-button."},
    {-1, ""},
    {-1, ""},
    {2, " (Click in window to continue)"}};
static_assert(std::size(XD_BANNER) == 16);

// Position and speed are in device units, y growing upwards; a and b are colour numbers with
// XD_COLOUR_BASE already added.
struct Ball {
  int x = 0, y = 0, vx = 0, vy = 0, a = 0, b = 0, shape = XD_LEFT_RING;
};

struct Balls {
  std::array<Ball, XD_NBALLS> ball{};
  int next = 0;        // ball moved next (0-based)
  int counter = 60;    // step counter: sets the shade of every drawing
  bool resting = false;
  int r = 0;
};
Balls balls;

// The time is split because tv_usec must stay below a million: 2500000 becomes 2 s and 500000 us.
void sleep_us(long us) {
  timeval tv{us / 1000000, us % 1000000};
  select(0, nullptr, nullptr, nullptr, &tv);
}

void draw_ball(const Ball& b, int a_colour, int b_colour, int copy) {
  xdball(b.shape, a_colour, b_colour, b.x, b.y, balls.r, copy, balls.counter);
}

}  // namespace

// Both ends are included, so xdrandom(1, 15) is 1 + rand() % 15; b must not be below a, as b = a -
// 1 would divide by zero.
int xdrandom(int a, int b) { return a + std::rand() % (b - a + 1); }

// Processor time used by the program, not time of day: it hardly moves while the program sleeps.
int xdmsec() {
  return static_cast<int>(static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC);
}

void xdbanner() {
  if (!xd.open) return;
  int left = static_cast<int>((static_cast<float>(xd.devw) / 5.0f) / xd.xs) + 40;
  int base = static_cast<int>((static_cast<float>(xd.devh) / 4.0f) / xd.ys) + 40;
  XFontStruct* f = xd_current_font();
  int step = f != nullptr ? f->ascent + f->descent : 14;
  int colour = xdgetcolor();
  for (const BannerLine& line : XD_BANNER) {
    if (line.colour >= 0) {
      xdcolor(XD_COLOUR_BASE + line.colour);
      int n = static_cast<int>(std::char_traits<char>::length(line.text));
      xd_use_fg();
      XDrawString(xd.display, xd.pixmap, xd.gc, left, base, line.text, n);
    }
    // Blank lines draw nothing but still move the base line down.
    base += step;
  }
  xdcolor(colour);
  // XDrawString marks no dirty box, so the whole picture is marked for xdcopy, and the record of
  // the last cleared rectangle no longer holds.
  xd.whole = true;
  xd.cleared = false;
  xdcopy();
}

void xdball(int shape, int colour_a, int colour_b, int x, int y, int r, int copy, int counter) {
  // The shade climbs 0 to 15 and falls back over 128 counts: counter 60 gives 15, 100 gives 25 and
  // so 31 - 25 = 6.
  int s = (counter / 4) % 32;
  if (s > 15) s = 31 - s;
  auto colour = [&](int c) {
    if (xd.depth >= 16) xdshade(c, s); else xdcolor(c);
  };
  int half = r / 2;
  if (shape == XD_RIGHT_RING) {
    colour(colour_a); xdhalfdisc(x, y, r, 90, -180, 0);
    colour(colour_b); xdhalfdisc(x, y, r, 90, 180, 0);
    // The half-size disc keeps colour_b and lies on colour_a's side, which makes the ring; only
    // this last call gets `copy`, when the ball is complete.
    xdhalfdisc(x, y, half, 90, -180, copy);
  } else {
    colour(colour_a); xdhalfdisc(x, y, r, 90, 180, 0);
    colour(colour_b); xdhalfdisc(x, y, r, 90, -180, 0);
    xdhalfdisc(x, y, half, 90, 180, copy);
  }
}

void xdballs() {
  if (!xd.seeded) {
    std::srand(static_cast<unsigned>(getpid()));
    xd.seeded = true;
  }
  balls = Balls{};
  int r = xd.devw / 40;
  balls.r = r;
  for (int k = 0; k < XD_NBALLS; ++k) {
    Ball& b = balls.ball[static_cast<std::size_t>(k)];
    b.x = xd.devw - 3 * r;
    // With devw 4095, r is 102, so the centres stand at 2926, 2697, 2468 and 2239, a little over
    // one diameter apart.
    b.y = xd.devh - 2 * r - k * static_cast<int>(2.25f * static_cast<float>(r));
    b.shape = k == 2 ? XD_RIGHT_RING : XD_LEFT_RING;
    b.vx = xdrandom(-50, 50);
    b.vy = xdrandom(-50, 50);
    b.a = XD_COLOUR_BASE + xdrandom(1, 15);
    b.b = XD_COLOUR_BASE + xdrandom(1, 15);
    // Equal colours would hide the ring, so they are drawn again; the limit keeps the loop finite.
    for (int tries = 0; tries < 100 && b.a == b.b; ++tries) {
      b.a = XD_COLOUR_BASE + xdrandom(1, 15);
      b.b = XD_COLOUR_BASE + xdrandom(1, 15);
    }
  }
  int deep_sky_blue = XD_COLOUR_BASE + 11, blue = XD_COLOUR_BASE + 4;
  for (const Ball& b : balls.ball) xdball(b.shape, deep_sky_blue, blue, b.x, b.y, r, 0, 60);
}

// `ball` counts from 1. The old place must be painted in the background colour before x and y
// change, since draw_ball reads them from the record.
void xdballmove(int ball, int x, int y) {
  Ball& b = balls.ball[static_cast<std::size_t>(ball - 1)];
  draw_ball(b, XD_COLOUR_BASE, XD_COLOUR_BASE, 0);
  b.x = x;
  b.y = y;
  draw_ball(b, b.a, b.b, 1);
}

int xdballstep() {
  int k = balls.next;
  balls.next = (balls.next + 1) % XD_NBALLS;
  Ball& b = balls.ball[static_cast<std::size_t>(k)];
  int r = balls.r;
  // A round starts with ball 0; any ball that ends its move off the floor clears the flag, so 0 is
  // returned only after a round that left all four at y == r.
  if (k == 0) balls.resting = true;
  int x = b.x + b.vx;
  if (x < r) {
    x = r;
    b.vx = -b.vx;
  } else if (x > xd.devw - r) {
    x = xd.devw - r;
    b.vx = -b.vx;
  }
  // With vy 20 the ball rises 5 and vy becomes -10.
  int y = b.y + b.vy - 15;  // mean of the old and new speed under gravity 30
  if (y < r) {
    y = r;
    // A fall at -50 comes back as 49. Once vy is 14 or less the ball cannot leave the floor,
    // because 14 - 15 is still below it, so the balls do come to rest.
    b.vy = -b.vy - 1;       // a bounce loses one unit
  } else if (y > xd.devh - r) {
    y = xd.devh - r;
    b.vy = -b.vy;
  } else {
    b.vy -= 30;
  }
  xdballmove(k + 1, x, y);
  ++balls.counter;
  if (b.y != r) balls.resting = false;
  return (k == XD_NBALLS - 1 && balls.resting) ? 0 : 1;
}

namespace {

// Waits at most `us` microseconds for anything from the server; true when
// something came (the caller then looks at the events), false after the time.
bool await_server(long us) {
  // select sees only the socket, so buffered requests must go out first; events Xlib has already
  // queued are not seen either, which is why the caller checks the queue before waiting.
  XFlush(xd.display);
  const int fd = ConnectionNumber(xd.display);
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  timeval tv{us / 1000000, us % 1000000};
  return select(fd + 1, &readable, nullptr, nullptr, &tv) > 0;
}

long now_us(const char* what) {
  timeval tv;
  if (gettimeofday(&tv, nullptr) != 0) {
    std::perror(what);
    std::exit(1);
  }
  return tv.tv_sec * 1000000L + tv.tv_usec;
}

}  // namespace

// The window is waited for, not slept for: each turn handles the events that
// have come and otherwise waits for the next one until the next poll is due.
// A poll, once per poll interval, checks the clock and steps the balls once
// they are falling.
void xd_wait_for_window() {
  const long start = now_us("waitforwindow(1)");
  long next_poll = start + xd.startup_poll_us;
  bool animate = false;
  const long mask = ExposureMask | StructureNotifyMask | ButtonPressMask;
  for (;;) {
    XEvent ev;
    if (XCheckWindowEvent(xd.display, xd.window, mask, &ev)) {
      if (ev.type == Expose) {
        // More Expose events of the same series follow; only the last one paints.
        if (ev.xexpose.count != 0) continue;
        xdfillbg();
        if (!xd.bouncing_balls) return;
        xdbanner();
        xdballs();
        xdmsec();
        xdcopy();
        XFlush(xd.display);
        // The balls are back at their start, but `start` is kept: if the delay has already passed,
        // the next poll sets them falling again.
        animate = false;
      } else if (ev.type == ConfigureNotify) {
        if (ev.xconfigure.width != xd.W || ev.xconfigure.height != xd.H)
          xd_new_pixmap(ev.xconfigure.width, ev.xconfigure.height);
        xdrescale();
      } else if (ev.type == ButtonPress) {
        return;
      }
      continue;
    }
    const long now = now_us("waitforwindow(2)");
    if (now < next_poll && await_server(next_poll - now)) continue;
    next_poll += xd.startup_poll_us;
    // After a late turn the missed polls are dropped, not made up: with an interval of 20000, a
    // poll due at 100000 and reached at 150000 is followed by one at 170000.
    if (next_poll <= now) next_poll = now + xd.startup_poll_us;
    if (!animate) {
      if (now - start > xd.startup_delay_us) animate = true;
    } else {
      if (xdballstep() == 0) return;
      xdcopy();
      // Waiting for the server keeps steps from piling up faster than it can draw them.
      XSync(xd.display, False);
    }
  }
}

void xd_busy_screen(int seconds) {
  if (!xd.open) {
    sleep_us(static_cast<long>(seconds) * 1000000L);
    return;
  }
  xdcursor(3);
  xdfillbg();
  // This is a font slot, not a size, so it goes back through xd_restore_font and not through
  // xdcharsize.
  int size = xd.font;
  xdcharsize(80.0f);
  int colour = xdgetcolor();
  xdcolor(XD_COLOUR_BASE + 2);
  int left = static_cast<int>((static_cast<float>(xd.devw) / 4.0f) / xd.xs) + 40;
  int top = static_cast<int>((static_cast<float>(xd.devh) / 3.0f) / xd.ys) + 40;
  const char text[] = " Now searching database...";
  xd_use_fg();
  XDrawString(xd.display, xd.pixmap, xd.gc, left, top, text, static_cast<int>(sizeof text - 1));
  xdcolor(colour);
  xd_restore_font(size);
  xdcopy();
  // Nothing is sent during the sleep, so without this flush the message could stay in Xlib's
  // buffer until it is over.
  XFlush(xd.display);
  sleep_us(static_cast<long>(seconds) * 1000000L);
  xdcursor(0);
}

}  // namespace dorva
