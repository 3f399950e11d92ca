// X driver: fonts by pixel size from an XLFD pattern, text drawing and
// measurement.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/x11/xd_state.hpp"

namespace dorva {

namespace {

constexpr std::size_t XD_SCHEMA_MAX = 499;
constexpr const char* XD_HELVETICA = "-*-helvetica-medium-r-normal-*-%d-*";
// Both patterns need the "%d": without it every slot would ask for the same font name.
constexpr const char* XD_COURIER = "-*-courier-medium-r-normal-*-%d-*";
constexpr const char* XD_FALLBACK = "fixed";

// The schema with the pixel size put in place of its first "%d". The schema is
// never used as a format: other '%' sequences stay as they are.
std::string font_name(const std::string& schema, int pixels) {
  std::string name = schema;
  std::size_t at = name.find("%d");
  if (at != std::string::npos) name.replace(at, 2, std::to_string(pixels));
  return name;
}

// Pixel size a loaded font says it has, or -1 when it does not say.
long font_pixel_size(XFontStruct* f) {
  unsigned long v = 0;
  if (XGetFontProperty(f, XInternAtom(xd.display, "PIXEL_SIZE", False), &v)) return static_cast<long>(v);
  return -1;
}

// Ascent plus descent, the full line height of the font; 0 without a font.
int pixel_height(const XFontStruct* f) { return f == nullptr ? 0 : f->ascent + f->descent; }

int pixel_width(const XFontStruct* f, std::string_view text, int length) {
  int n = std::clamp(length, 0, static_cast<int>(text.size()));
  if (f == nullptr || n == 0) return 0;
  // XTextWidth takes a pointer that is not const but does not change the font.
  return XTextWidth(const_cast<XFontStruct*>(f), text.data(), n);
}

// Slot numbers 1 to 49 are pixel sizes and slot 0 is the fallback. The slot becomes current even
// if it holds no font; the GC is changed only when there is one to set.
void select_slot(int slot) {
  xd.font = slot;
  XFontStruct* f = xd.fonts[static_cast<std::size_t>(slot)].font;
  if (xd.open && f != nullptr && xd.gc != nullptr) XSetFont(xd.display, xd.gc, f->fid);
}

bool load_fallback() {
  XdFontSlot& s = xd.fonts[0];
  // Only success is remembered, so a failed fallback is tried again at the next call.
  if (s.state == FontState::loaded) return true;
  s.font = xd.open ? XLoadQueryFont(xd.display, XD_FALLBACK) : nullptr;
  s.state = s.font != nullptr ? FontState::loaded : FontState::failed;
  return s.font != nullptr;
}

}  // namespace

XFontStruct* xd_current_font() { return xd.fonts[static_cast<std::size_t>(xd.font)].font; }

void xd_restore_font(int slot) {
  if (!xd.open || slot < 0 || slot >= XD_FONTSLOTS) return;
  if (slot != xd.font) select_slot(slot);
}

void xdfontres() {
  // Fonts loaded under the old schema are released before the schema is read again, and the failed
  // marks go with them.
  for (XdFontSlot& s : xd.fonts) {
    if (s.font != nullptr && xd.open) XFreeFont(xd.display, s.font);
    s = XdFontSlot{};
  }
  xd.font = 0;
  xd.schema = XD_HELVETICA;
  xd.font_min = 1;
  xd.font_max = 49;
  xd.font_offset = 0;
  const char* v = xd_resource("fontSchema");
  // The resource wins over the environment variable, and the built-in Helvetica pattern stays when
  // neither is there.
  if (v != nullptr) {
    xd.schema = xd_first_word(v, XD_SCHEMA_MAX);
  } else if (const char* env = std::getenv("FONT_SCHEMA"); env != nullptr) {
    xd.schema = std::string(env).substr(0, XD_SCHEMA_MAX);
  }
  auto int_res = [](const char* name, int& out) {
    const char* r = xd_resource(name);
    if (r == nullptr) return;
    char* end = nullptr;
    long n = std::strtol(r, &end, 10);
    // A value that does not start with a number leaves the default in place.
    if (end != r) out = static_cast<int>(n);
  };
  int_res("fontMax", xd.font_max);
  int_res("fontMin", xd.font_min);
  int_res("fontOffset", xd.font_offset);
  // The limits keep every size that xdfont tries within the range xdloadfont accepts.
  if (xd.font_max > 49) xd.font_max = 49;
  if (xd.font_min <= 0) xd.font_min = 1;
}

// Loads the font for exactly this size into the slot of the same number and returns 1 or 0. The
// outcome stays in the slot, so a size that failed costs no further request until the slot is
// reset.
int xdloadfont(int pixels) {
  if (pixels < 1 || pixels > 49) return 0;
  XdFontSlot& s = xd.fonts[static_cast<std::size_t>(pixels)];
  if (s.state == FontState::failed) return 0;
  if (s.state == FontState::loaded) return 1;
  if (!xd.open) return 0;
  std::string name = font_name(xd.schema, pixels);
  XFontStruct* f = XLoadQueryFont(xd.display, name.c_str());
  // A wildcard can match another size; such a font is not this slot's.
  if (f != nullptr) {
    long size = font_pixel_size(f);
    // A font that does not state its size is accepted; one that states another size is released.
    if (size >= 0 && size != pixels) {
      XFreeFont(xd.display, f);
      f = nullptr;
    }
  }
  s.font = f;
  s.state = f != nullptr ? FontState::loaded : FontState::failed;
  return f != nullptr ? 1 : 0;
}

// Finds the slot of the nearest size that loads, without selecting it. Offset and limits are
// applied first. The search then moves outwards, larger size first: for 14 it tries 14, 15, 13,
// 16, 12 and so on.
int xdfont(int pixels) {
  int t = pixels + xd.font_offset;
  if (t > xd.font_max)
    t = xd.font_max;
  else
    t = std::max(t, xd.font_min);
  for (int d = 0;; ++d) {
    bool up = t + d <= xd.font_max;
    bool down = t - d >= xd.font_min;
    // Both directions have left the allowed range, so no size loaded and the fallback is next.
    if (!up && !down) break;
    if (up && xdloadfont(t + d)) return t + d;
    if (down && xdloadfont(t - d)) return t - d;
  }
  if (!load_fallback()) {
    xd_message("No fonts to choose from!");
    // Text needs some font, so the program ends when even the fallback is missing.
    std::exit(-1);
  }
  return 0;
}

void xdsetschema() { select_slot(xdfont(14)); }

void xdunloadfonts() {
  for (int i = 1; i < XD_FONTSLOTS; ++i) {
    XdFontSlot& s = xd.fonts[static_cast<std::size_t>(i)];
    // Failed slots keep their mark and slot 0 keeps its font. Callers that go on drawing must
    // select a font again.
    if (s.state == FontState::loaded) {
      if (s.font != nullptr && xd.display != nullptr) XFreeFont(xd.display, s.font);
      s = XdFontSlot{};
    }
  }
  xd.font = 0;
}

void xd_free_fonts_all() {
  XdFontSlot& s = xd.fonts[0];
  if (s.font != nullptr && xd.display != nullptr) XFreeFont(xd.display, s.font);
  s = XdFontSlot{};
}

void xd_use_courier() {
  xdunloadfonts();
  xd.schema = XD_COURIER;
  // Sizes that failed under the old schema may exist under this one, so their marks are cleared.
  // Loaded fonts have to be released first, or this would lose their pointers.
  for (int i = 1; i < XD_FONTSLOTS; ++i) xd.fonts[static_cast<std::size_t>(i)] = XdFontSlot{};
  xdsetschema();
}

void xd_use_helvetica() {
  xdunloadfonts();
  xd.schema = XD_HELVETICA;
  for (int i = 1; i < XD_FONTSLOTS; ++i) xd.fonts[static_cast<std::size_t>(i)] = XdFontSlot{};
  xdsetschema();
}

void xdcharsize(float height) {
  if (!xd.open) return;
  // The height is cut to a whole number and then turned into pixels: 28.9 at ys 2 asks for size
  // 14.
  int slot = xdfont(static_cast<int>(static_cast<float>(static_cast<int>(height)) / xd.ys));
  if (slot != xd.font) select_slot(slot);
}

void xdfontsize(int pixels) {
  if (!xd.open) return;
  if (pixels != xd.font) select_slot(xdfont(pixels));
}

int xdfontpix() {
  XFontStruct* f = xd_current_font();
  if (f == nullptr) {
    std::fputs("Unable to calculate current font height!\n", stderr);
    return 0;
  }
  return pixel_height(f);
}

int xdtextheight() {
  // Pixels are turned back into device units, the units that xdtextpos takes.
  return static_cast<int>(static_cast<float>(pixel_height(xd_current_font())) * xd.ys);
}

int xdtextwidth(std::string_view text, int length) {
  return static_cast<int>(static_cast<float>(pixel_width(xd_current_font(), text, length)) * xd.xs);
}

int xdtextwidthat(std::string_view text, int length, float height) {
  if (!xd.open) return 0;
  // Measures with the font this height would get. The font may be loaded for it, but the current
  // one stays selected.
  int slot = xdfont(static_cast<int>(height / xd.ys));
  // With only the fallback left, its own metrics are the answer, not 0.
  const XFontStruct* f = xd.fonts[static_cast<std::size_t>(slot)].font;
  return static_cast<int>(static_cast<float>(pixel_width(f, text, length)) * xd.xs);
}

int xdfontheight(float height) {
  if (!xd.open) return 0;
  int slot = xdfont(static_cast<int>(height / xd.ys));
  if (slot == 0)
    return static_cast<int>(static_cast<float>(pixel_height(xd.fonts[0].font)) * xd.ys);
  // The slot number is the font's pixel size, so slot 14 at ys 2 gives 28. This is the nominal
  // size, not ascent plus descent. Slot 0 has no size of its own and is measured above.
  return static_cast<int>(static_cast<float>(slot) * xd.ys);
}

void xdtextpos(float x, float y) {
  xd.tx = static_cast<std::int16_t>(static_cast<int>(x));
  xd.ty = static_cast<std::int16_t>(static_cast<int>(y));
}

// Draws with its baseline at the text position and moves that position to the end of the text, so
// a following call continues there. Callers that need the old position save it themselves, as
// xddredraw does.
void xdtext(std::string_view text, int length) {
  if (!xd.open || xd.pixmap == 0) return;
  int n = std::clamp(length, 0, static_cast<int>(text.size()));
  XFontStruct* f = xd_current_font();
  int px = xd_px(xd.tx), py = xd_py(xd.ty);
  if (n > 0) {
    xd_use_fg();
    XDrawString(xd.display, xd.pixmap, xd.gc, px, py, text.data(), n);
  }
  int w = pixel_width(f, text, n);
  int h = pixel_height(f);
  // Glyphs may reach past their advance on either side, by less than the
  // font's widest glyph.
  const int reach = f != nullptr ? std::max<int>(f->max_bounds.width, 0) : 0;
  // The full font height is taken both above and below the baseline, which leaves room for
  // descenders.
  xddirty(px - reach, py - h, px + w + reach, py + h);
  // The end is worked out in pixels and scaled back: start 100 and width 40 at xs 2 give 280.
  xd.tx = static_cast<std::int16_t>(static_cast<int>(static_cast<float>(px + w) * xd.xs));
}

}  // namespace dorva
