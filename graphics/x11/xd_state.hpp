// The X driver's own record and the helpers its source files share. Xlib
// types live here; only the driver's .cpp files include this header.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/time.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/x11/xdriver.hpp"

namespace dorva {

constexpr int XD_MAXSEG = 2000;      // buffered 3D segments before they are drawn
constexpr int XD_MAXPT = 10000;      // buffered shaded points
constexpr int XD_MAXPOLY = 50;       // points of one polyline (pol2s)
// Bytes of a FillPoly request before its points, each point 4 bytes.
constexpr long XD_FILLPOLY_HEADER = 16;
constexpr int XD_FONTSLOTS = 50;     // slot 0 "fixed", 1..49 pixel sizes
constexpr int XD_NSHADES = 16;
constexpr int XD_NAA = 100;          // antialias weights for 0, 0.015, ..., 1.485 pixels
constexpr int XD_DEFAULT_INTERVAL = 40000;
constexpr long XD_POLL_US = 20000;            // start-up screen: poll interval
constexpr long XD_ANIMATE_AFTER_US = 30000000; // start-up screen: balls fall after 30 s

struct XdColour {
  unsigned long pixel = 0;
  std::array<unsigned long, XD_NSHADES> shade{};
  bool shaded = false;
};

struct XdSegment {
  int x1, y1, z1, x2, y2, z2, entry;
};

struct XdPoint {
  int x, y, shade;
};

// Boxes of pixels (inclusive) that together cover what was marked: a box
// inside one of them adds nothing; past XD_NBOXES boxes the two whose union
// adds the least area are merged. So pixels far apart (a picture and its key
// in the far corner) stay in boxes of their own.
constexpr int XD_NBOXES = 4;
struct XdBox {
  int x1, y1, x2, y2;
};
struct XdBoxes {
  std::array<XdBox, XD_NBOXES + 1> box{};
  int n = 0;
  void add(const XdBox& b);
  void clear() { n = 0; }
};

// A segment of memory shared with the server (MIT-SHM) that holds the
// picture's pixmap, and the image header that lays its pixels out for the
// program: the depth-cued walk writes pixel values straight into it. It owns
// the segment, the program's mapping of it and the header, and releases them
// (the server's attachment first) when the pixmap is made again or the
// display closes.
class XdShmImage {
 public:
  XdShmImage() = default;
  XdShmImage(const XdShmImage&) = delete;
  XdShmImage& operator=(const XdShmImage&) = delete;
  XdShmImage(XdShmImage&& other) noexcept { take(other); }
  XdShmImage& operator=(XdShmImage&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~XdShmImage() { release(); }

  // A segment for `width` x `height` pixels of 32 bits in the host's byte
  // order, attached by the server of `display`; false (nothing held) when
  // the pixels are laid out otherwise, the segment cannot be made or the
  // server cannot attach it (a server on another machine).
  bool make(Display* display, Visual* visual, int depth, int width, int height);
  void release();
  XImage* image() const { return image_; }
  XShmSegmentInfo* info() { return &info_; }

 private:
  void take(XdShmImage& other) noexcept;
  Display* display_ = nullptr;
  XShmSegmentInfo info_{0, -1, nullptr, False};
  XImage* image_ = nullptr;
  bool attached_ = false;
};

// Whether the display can share a pixmap: not asked yet, yes, or no (no
// extension or no shared pixmaps, another pixel layout, or the attachment
// failed).
enum class XdImageUse { unknown, yes, no };

enum class FontState { empty, loaded, failed };

struct XdFontSlot {
  FontState state = FontState::empty;
  XFontStruct* font = nullptr;
};

struct XDriver {
  // Display and window.
  Display* display = nullptr;
  int screen = 0;
  bool truecolor = false;
  Visual* visual = nullptr;
  Colormap colormap = 0;
  bool own_colormap = false;
  int depth = 0;
  Window window = 0;
  Pixmap pixmap = 0;
  GC gc = nullptr;
  int W = 0, H = 0;
  int devw = 4095, devh = 3130;
  float xs = 1.0f, ys = 1.0f;
  bool open = false;
  std::string resname = "noname";
  std::string title;
  std::string icon_name;
  std::string display_name;

  // Events.
  int last_code = 0;
  std::int16_t last_value = 0;
  int ptr_x = 0, ptr_y = 0;
  bool held2 = false, held3 = false;
  int interval = XD_DEFAULT_INTERVAL;
  timeval clock{};
  bool clock_started = false;

  // Resources.
  bool save_screen = false;
  bool right_mouse = true;
  bool bouncing_balls = true;
  bool cursor_shape_set = false;
  int cursor_shape = 0;
  int line_width_res = 0;
  int depth_res = 8;
  bool antialias = false;
  bool resizable = true;

  // Cursors (made on first use) and the icon.
  Cursor shape_cursor = 0, text_cursor = 0, cross_cursor = 0, busy_cursor = 0;
  Pixmap icon = 0;

  // Colours.
  std::array<XdColour, XD_NCOLOURS> colours{};
  int shade_mode = 0;
  int entry = 0;
  unsigned long fg = 0;
  // The GC's foreground is set only when something that uses it is drawn:
  // gc_fg_want is the pixel the next line, fill or text is drawn in, gc_fg
  // the one the GC was last given (gc_fg_known false: not given yet).
  unsigned long gc_fg_want = 0;
  unsigned long gc_fg = 0;
  bool gc_fg_known = false;
  std::array<int, XD_MAXDEPTH + 1> depth_shade{};
  std::array<int, XD_NAA> aa_weight{};

  // Current point, text position, line state.
  std::int16_t cx = 0, cy = 0, cz = 0;
  std::int16_t tx = 0, ty = 0;
  int line_width = 0;
  int line_style = 0;

  // What was drawn since the last copy to the window (pixels).
  XdBoxes dirty;
  bool whole = false;

  // The last rectangle cleared by xdclearrect, as it was drawn (fill and
  // outline, pixels and line state), and the boxes (pixels) of everything
  // drawn into the picture since; `cleared` false when unknown.
  bool cleared = false;
  int clr_x1 = 0, clr_y1 = 0, clr_x2 = 0, clr_y2 = 0;
  unsigned long clr_fill = 0, clr_outline = 0;
  bool clr_border = false;
  int clr_width = 0, clr_style = 0;
  XdBoxes since;

  // 3D segments and shaded points.
  std::vector<XdSegment> segs;
  std::vector<XdPoint> points;
  int point_entry = 0;
  // The batch of depth-cued pixels: over the area the segments cover
  // (origin, size in pixels, tiles per row), the paint each pixel was last
  // given (its colour key, 0 while the batch has not lit it), and the pixels
  // lit, each once, in the order they were first lit. Then the sorting space
  // of xdlines3.
  std::vector<std::uint8_t> paint;
  std::vector<XPoint> lit;
  // Pixels of the batch per paint (the walk's count), and where each
  // paint's pixels go in the sorted list.
  std::array<std::uint32_t, 256> paint_count{};
  std::array<std::uint32_t, 257> paint_at{};
  int own_x = 0, own_y = 0, own_w = 0, own_h = 0, own_tiles = 0;
  std::vector<XdSegment> sorted_segs;
  std::vector<std::uint32_t> counts;
  std::vector<XPoint> dots;
  // The pixmap made in shared memory, the depth-cued pixels written straight
  // into it instead of the point batches, when the display allows it; tests
  // switch it off before opening to compare the two.
  bool use_image = true;
  XdImageUse image_use = XdImageUse::unknown;
  XdShmImage shm;
  // Set by the error handler while the server attaches a segment or makes
  // the shared pixmap.
  bool shm_refused = false;

  // Fonts.
  std::array<XdFontSlot, XD_FONTSLOTS> fonts{};
  int font = 0;
  std::string schema = "-*-helvetica-medium-r-normal-*-%d-*";
  int font_min = 1, font_max = 49, font_offset = 0;

  bool seeded = false;
  // Start-up screen pacing; only the driver's own tests shorten them.
  long startup_poll_us = XD_POLL_US;
  long startup_delay_us = XD_ANIMATE_AFTER_US;
};
inline XDriver xd;

// Device units to pixels and back, in single precision with truncation.
inline int xd_px(float x) { return static_cast<int>(x / xd.xs); }
inline int xd_py(float y) { return static_cast<int>((static_cast<float>(xd.devh) - y) / xd.ys); }
inline int xd_dev_x(int px) { return static_cast<int>(static_cast<float>(px) * xd.xs); }
inline int xd_dev_y(int py) { return static_cast<int>(static_cast<float>(xd.H - py) * xd.ys); }

// Message on standard error: "X" + resource name + ": " + text.
void xd_message(std::string_view text);
// A resource value under the resource name, or nullptr.
const char* xd_resource(const char* name);
// First word of a text, at most `limit` characters.
std::string xd_first_word(const char* value, std::size_t limit);
// Y/N resource: first character case-blind; anything else leaves `flag`.
void xd_yes_no(const char* value, bool& flag);

void xd_alloc_colours();            // the 16 named colours, shades and the two tables
void xd_build_tables();             // depth-shade and antialias weight tables
void xd_new_pixmap(int width, int height); // frees the old one, clears the new one
void xd_reset_dirty();
// Grows the dirty rectangle over a stroke, widened by half the line width.
void xd_dirty_stroke(int px1, int py1, int px2, int py2);
void xd_set_fg(unsigned long pixel);   // the pixel to draw in next, when drawable
void xd_gc_fg(unsigned long pixel);    // the same, unchecked (while opening)
void xd_use_fg();                      // gives the GC that pixel before it is used
// The picture's pixmap made in a segment shared with the server, its pixels
// laid out as the image in xd.shm; 0 when the display cannot share one.
Pixmap xd_shared_pixmap(int width, int height);
// True when the depth-cued walk may write pixel values straight into the
// shared pixmap: it is there, the GC would paint values as they stand, and
// the server has drawn everything sent before.
bool xd_image_ready();
void xd_wait_for_window();          // the start-up screen
bool xd_is_wm_delete(const XEvent& event);
Window xd_parent_window();
void xd_free_fonts_all();           // at closing: every slot including "fixed"
XFontStruct* xd_current_font();
// Makes a slot that was current before current again, as it stands (the font
// offset is not applied a second time).
void xd_restore_font(int slot);

}  // namespace dorva
