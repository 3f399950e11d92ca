// Every primitive type and widget state drawn on the X window, read back as
// pixels and compared at probe points with what the page writer's file looks
// like under Ghostscript: one renderer, one picture. Screen-only parts (the
// character row, group captions, selection marks) are on the window only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "graphics/graphics.hpp"
#include "graphics/x11/xdriver.hpp"
#include "panels/panels.hpp"
#include "postscript_fixture.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool ok() const { return w > 0 && h > 0; }
  std::array<int, 3> at(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const std::size_t k = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    return {rgb[k], rgb[k + 1], rgb[k + 2]};
  }
};

// A binary PPM (P6) file.
Image read_ppm(const fs::path& p) {
  Image im;
  std::ifstream in(p, std::ios::binary);
  std::string magic;
  in >> magic;
  if (magic != "P6") return im;
  int vals[3];
  for (int& v : vals) {
    in >> std::ws;
    while (in.peek() == '#') {
      std::string c;
      std::getline(in, c);
      in >> std::ws;
    }
    in >> v;
  }
  in.get();
  if (vals[2] != 255) return im;
  im.w = vals[0];
  im.h = vals[1];
  im.rgb.resize(static_cast<std::size_t>(im.w) * static_cast<std::size_t>(im.h) * 3);
  in.read(reinterpret_cast<char*>(im.rgb.data()), static_cast<std::streamsize>(im.rgb.size()));
  if (!in) im = Image{};
  return im;
}

using Palette = std::array<std::array<int, 3>, 16>;

int nearest(const Palette& pal, std::array<int, 3> c) {
  int best = -1;
  long bd = 0;
  for (int i = 0; i < 16; ++i) {
    long d = 0;
    for (int k = 0; k < 3; ++k) {
      long e = c[static_cast<std::size_t>(k)] - pal[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
      d += e * e;
    }
    if (best < 0 || d < bd) {
      best = i;
      bd = d;
    }
  }
  return best;
}

Palette page_palette() {
  Palette p{};
  for (int i = 0; i < 16; ++i) {
    float r, g, b;
    COLRGB(i, r, g, b);
    p[static_cast<std::size_t>(i)] = {static_cast<int>(r * 255 + 0.5f), static_cast<int>(g * 255 + 0.5f),
                                      static_cast<int>(b * 255 + 0.5f)};
  }
  return p;
}

// A picture and the way device units map onto its pixels.
struct Picture {
  Image im;
  Palette pal{};
  std::function<std::pair<int, int>(int, int)> px;
  int colour(int x, int y) const {
    auto [u, v] = px(x, y);
    return nearest(pal, im.at(u, v));
  }
  // Whether colour c occurs within r pixels of the device point.
  bool near(int x, int y, int c, int r = 2) const {
    auto [u, v] = px(x, y);
    for (int dv = -r; dv <= r; ++dv)
      for (int du = -r; du <= r; ++du)
        if (nearest(pal, im.at(u + du, v + dv)) == c) return true;
    return false;
  }
  // Pixels of a device box that are not colour `bg`.
  int marked(int x1, int y1, int x2, int y2, int bg) const {
    auto [u1, v1] = px(x1, y1);
    auto [u2, v2] = px(x2, y2);
    int n = 0;
    for (int v = std::min(v1, v2); v <= std::max(v1, v2); ++v)
      for (int u = std::min(u1, u2); u <= std::max(u1, u2); ++u) n += nearest(pal, im.at(u, v)) != bg;
    return n;
  }
};

class RenderX11Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* d = std::getenv("DISPLAY");
    if (d == nullptr || *d == '\0') return;
    dir = test::scratch_dir("x11");
    std::ofstream(dir / "resources") << "dorva.bouncingBalls: N\n";
    setenv("XENVIRONMENT", (dir / "resources").c_str(), 1);
    fs::current_path(dir);  // no configuration file here: the built-in colours
    GLINIT(6, 13, 0);
    open = GLSTAT.X == 1 && xd_window_id() != 0;
  }
  static void TearDownTestSuite() {
    if (open) xdclose();
    if (!dir.empty()) fs::remove_all(dir);
  }
  void SetUp() override {
    if (!open) GTEST_SKIP() << "no X display";
    psswitch = PostScriptSwitch{};
  }

  // Draws the panel on a cleared window and reads the picture back.
  Picture screen(const Panel& p) {
    GLCLR();
    RENALL(p);
    return capture(p(1, COL_COLOUR));
  }

  // Reads the window back; `bg` is the colour of the margin between the
  // panel frame and the picture box.
  Picture capture(int bg) {
    Picture pic;
    for (int i = 0; i < 16; ++i) pic.pal[static_cast<std::size_t>(i)] = GL260.RGB[static_cast<std::size_t>(i)];
    int dw = 0, dh = 0;
    xdsize(dw, dh);
    const float xs = xd_x_scale(), ys = xd_y_scale();
    pic.px = [=](int x, int y) {
      return std::pair<int, int>{static_cast<int>(static_cast<float>(x) / xs),
                                 static_cast<int>(static_cast<float>(dh - y) / ys)};
    };
    // The driver's own pixmap first: no other window can spoil it.
    std::vector<std::uint32_t> px;
    int pw = 0, ph = 0;
    if (xd_read_pixels(px, pw, ph) && pw > 0 && ph > 0) {
      pic.im.w = pw;
      pic.im.h = ph;
      pic.im.rgb.resize(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 3);
      for (std::size_t k = 0; k < px.size() && 3 * k + 2 < pic.im.rgb.size(); ++k) {
        pic.im.rgb[3 * k] = static_cast<unsigned char>(px[k] >> 16);
        pic.im.rgb[3 * k + 1] = static_cast<unsigned char>(px[k] >> 8);
        pic.im.rgb[3 * k + 2] = static_cast<unsigned char>(px[k]);
      }
      return pic;
    }
    // Else the window as the server shows it. Another test's window may
    // cover ours on the shared display: raise it, copy the whole pixmap again
    // and check a pixel of the picture-box frame.
    int ww = 0, wh = 0;
    xd_window_size(ww, wh);
    const std::string id = std::to_string(xd_window_id());
    const fs::path shot = dir / "screen.ppm";
    for (int attempt = 0; attempt < 5; ++attempt) {
      std::string out;
      test::run("xdotool windowraise " + id, out);
      xddirty(0, 0, ww, wh);
      xdflush();
      test::run("import -window " + id + " -depth 8 ppm:" + shot.string(), out);
      pic.im = read_ppm(shot);
      if (pic.im.ok() && pic.colour(4070, 1500) == bg && pic.colour(20, 1500) == bg &&
          pic.colour(2000, 20) == bg && pic.colour(2000, 3110) == bg)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return pic;
  }

  // Writes the panel as a page and renders it with Ghostscript.
  Picture page(const Panel& p) {
    Picture pic;
    pic.pal = page_palette();
    const fs::path ps = dir / "page.ps", ppm = dir / "page.ppm";
    EXPECT_EQ(PSPAGE(9, ps.string(), p, 0, 100, 0, 0, 0), PSPAGE_OK);
    PageTransform t;
    page_transform(p(3, COL_X1), p(3, COL_Y1), p(3, COL_X2), p(3, COL_Y2), 100, 0, 0, t);
    const int res = 144;
    std::string out;
    test::run("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=ppmraw -r" + std::to_string(res) +
                  " -dDEVICEWIDTHPOINTS=595 -dDEVICEHEIGHTPOINTS=845 -dFIXEDMEDIA -sOutputFile=" +
                  ppm.string() + " " + ps.string(),
              out);
    pic.im = read_ppm(ppm);
    const float k = static_cast<float>(res) / 72.0f;
    pic.px = [=](int x, int y) {
      return std::pair<int, int>{
          static_cast<int>(t.s * static_cast<float>(x + t.tx) * k),
          static_cast<int>((845.0f - t.s * static_cast<float>(y + t.ty)) * k)};
    };
    return pic;
  }

  static inline fs::path dir;
  static inline bool open = false;
};

struct Probe {
  const char* what;
  int x, y;
  int colour;
};

// Points inside filled parts of the all-types page, with the colour there.
const Probe SHARED_PROBES[] = {
    {"filled box", 1750, 2850, 8},
    {"disc", 2700, 2850, 11},
    {"inside the circle", 2300, 2850, 1},
    {"filled polygon", 1700, 900, 9},
    {"inside the outlined polygon", 2150, 900, 1},
    {"split bar next to its base", 250, 1087, 2},
    {"split bar beyond the split", 150, 1260, 4},
    {"disc symbol", 1170, 1250, 0},
    {"filled square symbol", 1650, 1250, 0},
    {"inside the square symbol", 1530, 1250, 1},
    {"filled diamond symbol", 1890, 1250, 0},
    {"radio off", 135, 2265, 15},
    {"radio on", 135, 2165, 3},
    {"radio dimmed on", 135, 2065, 14},
    {"radio dimmed off", 135, 1965, 14},
    {"check off", 735, 2265, 15},
    {"check on", 735, 2165, 3},
    {"check dimmed", 735, 1965, 14},
    {"bevelled box", 1200, 2500, 15},
    {"pressed button", 2550, 2525, 15},
    {"list row selected", 3950, 1710, 4},
    {"list row plain", 3950, 1810, 1},
    {"swatch on", 3000, 1650, 0},
    {"swatch off", 3000, 1800, 1},
    {"text field well", 2250, 2050, 1},
    {"groove frame face", 2650, 2100, 15},
    {"empty page", 3000, 600, 1},
};

TEST_F(RenderX11Test, ScreenAndPageAgreeAtEveryProbe) {
  const Panel p = test::all_types_page();
  const Picture scr = screen(p);
  ASSERT_TRUE(scr.im.ok());
  const Picture pg = page(p);
  ASSERT_TRUE(pg.im.ok());
  for (const Probe& pr : SHARED_PROBES) {
    EXPECT_EQ(scr.colour(pr.x, pr.y), pr.colour) << "screen: " << pr.what;
    EXPECT_EQ(pg.colour(pr.x, pr.y), pr.colour) << "page: " << pr.what;
  }
  // Lines, outlines and texts at the same places on both.
  const Probe edges[] = {
      {"solid line", 500, 2900, 0},        {"circle edge", 2450, 2850, 2},
      {"box outline corner", 900, 3000, 4}, {"outlined polygon base", 2150, 800, 2},
      {"picture box frame", 50, 1500, 0},
  };
  for (const Probe& pr : edges) {
    EXPECT_TRUE(scr.near(pr.x, pr.y, pr.colour)) << "screen: " << pr.what;
    EXPECT_TRUE(pg.near(pr.x, pr.y, pr.colour, 3)) << "page: " << pr.what;
  }
  // The "Title" text (colour 12, centred on (3600, 2750)) and "Left (x)".
  EXPECT_GT(scr.marked(3450, 2820, 3750, 2680, 1), 20);
  EXPECT_GT(pg.marked(3450, 2820, 3750, 2680, 1), 20);
  EXPECT_GT(scr.marked(3000, 2960, 3300, 2890, 1), 10);
  EXPECT_GT(pg.marked(3000, 2960, 3300, 2890, 1), 10);
  // Screen only: the character row and the group caption.
  EXPECT_GT(scr.marked(100, 2550, 300, 2500, 1), 10);
  EXPECT_EQ(pg.marked(100, 2550, 300, 2500, 1), 0);
  EXPECT_GT(scr.marked(150, 1695, 300, 1660, 1), 10);
  EXPECT_EQ(pg.marked(150, 1695, 300, 1660, 1), 0);
}

TEST_F(RenderX11Test, ModesMarkSelectedRowsOnTheScreenOnly) {
  Panel base = test::all_types_page();
  // Page mode: a selected filled box gets handles beyond its top edge.
  Panel paged = base;
  paged(1, COL_STATE) = MODE_PAGE;
  paged(8, COL_STATE) = ST_ON;
  paged(5, COL_STATE) = ST_ON;  // a solid black line: two handles, at its ends
  paged(7, COL_STATE) = ST_ON;  // a box outline in colour 4: eight handles
  const Picture plain = screen(base), handles = screen(paged), printed = page(paged);
  const Probe marks[] = {
      {"box handle, top middle", 1750, 3007, 8}, {"line handle, start", 193, 2907, 0},
      {"line handle, end", 807, 2893, 0},         {"outline handle, left middle", 893, 2850, 4},
      {"outline handle, bottom right", 1407, 2693, 4},
  };
  for (const Probe& m : marks) {
    EXPECT_EQ(plain.colour(m.x, m.y), 1) << m.what;
    EXPECT_EQ(handles.colour(m.x, m.y), m.colour) << m.what;
    EXPECT_EQ(printed.colour(m.x, m.y), 1) << m.what;
  }
  // No handle at the middle of a line.
  EXPECT_EQ(handles.colour(500, 2907), 1);
  // Bar marking: a red dot on the selected filled box.
  Panel bars = base;
  bars(1, COL_STATE) = MODE_BARMARK;
  bars(8, COL_STATE) = ST_ON;
  EXPECT_EQ(screen(bars).colour(1750, 2850), 2);
  EXPECT_EQ(page(bars).colour(1750, 2850), 8);
  // Text marking: a red frame round the selected text.
  Panel texts = base;
  texts(1, COL_STATE) = MODE_TEXTMARK;
  texts(12, COL_STATE) = ST_ON;
  int x = 0, y = 0, h = 0, w = 0;
  TXTPOS(texts, 12, x, y, h, w);
  const Picture marked = screen(texts);
  EXPECT_TRUE(marked.near(x + w / 2, y + h, 2)) << x << " " << y << " " << w << " " << h;
  EXPECT_TRUE(marked.near(x, y + h / 2, 2));
  EXPECT_FALSE(screen(base).near(x + w / 2, y + h, 2));
  // A character row is drawn on the screen while a page is written, and
  // only there.
  Panel chars(5, 1, 80);
  chars.load_rows(std::span(test::ALL_TYPES_ROWS).first(3));
  chars.set_text(1, "ABCDE");
  chars.set_row(4, {8, 0, 0, 0, 0, 0, 100, 2500, 0, 0, 56, 5, 1});
  GLCLR();
  RENONE(chars, 1);
  ASSERT_EQ(PSPAGE(9, (dir / "chars.ps").string(), chars, 0, 100, 0, 0, 0), PSPAGE_OK);
  EXPECT_GT(capture(1).marked(100, 2550, 300, 2500, 1), 10);
  EXPECT_EQ(test::read_file(dir / "chars.ps").find("show"), test::read_file(dir / "chars.ps").rfind("showpage"));
  // A hidden row is not drawn; a row after an end row is not either.
  Panel hidden = base;
  hidden(8, COL_STATE) = ST_HIDDEN;
  EXPECT_EQ(screen(hidden).colour(1750, 2850), 1);
  Panel cut = base;
  cut.clear_row(9);
  const Picture c = screen(cut);
  EXPECT_EQ(c.colour(1750, 2850), 8);
  EXPECT_EQ(c.colour(2700, 2850), 1);
}

}  // namespace
}  // namespace dorva
