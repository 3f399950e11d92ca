// The drawing layer and the page writer. Each drawing call goes either to
// the GL library (the screen) or, while the PostScript switch is on, as one
// PostScript line to the page file; the page writer turns the switch on
// around the ordinary renderer, so the printed page is the screen's picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "frame/replace.hpp"
#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "panels/ps_lines.hpp"

namespace dorva {

namespace {

// Dash patterns in PostScript array form, blank-padded to 19 characters.
static constexpr std::array<std::string_view, 8> DASH_TABLE = {
    "[]                 ", "[10 10]            ", "[20 10 10 10]      ",
    "[20 10]            ", "[40 10]            ", "[40 10 10 10 10 10]",
    "[40 10 20 10]      ", "[20 20]            ",
};
static_assert(DASH_TABLE.size() == 8);
static_assert(DASH_TABLE[5].size() == 19);

// Integer in a field of w columns, right-aligned; a value wider than its
// field is written at its natural width (asterisks are not PostScript).
std::string fi(int v, int w) {
  char b[32];
  std::snprintf(b, sizeof b, "%*d", w, v);
  return b;
}

// Fixed-point real in w columns with d decimals, natural width when wider.
std::string ff(float v, int w, int d) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", w, d, static_cast<double>(v));
  return b;
}

void ps_line(const std::string& line) { ps_write_line(line); }

void ps_colour(int col) {
  float r = 0, g = 0, b = 0;
  if (COLRGB(col, r, g, b) != 0) {
    psswitch.bad_colour = 1;
    return;
  }
  ps_line(ff(r, 5, 2) + ff(g, 5, 2) + ff(b, 5, 2) + " setrgbcolor ");
}

}  // namespace

void ps_write_line(const std::string& line) {
  if (psswitch.collect != 0) {
    psswitch.body.push_back(line);
    return;
  }
  if (unit_write_record(psswitch.unit, line) != 0) psswitch.write_failed = 1;
}

std::string ps_int(int v, int w) { return fi(v, w); }

std::string ps_fixed(float v, int w, int d) { return ff(v, w, d); }

std::string_view dash_pattern(int k) {
  if (k < 0 || k > 7) k = 0;  // no pattern of its own: solid
  return DASH_TABLE[static_cast<std::size_t>(k)];
}

void PSUNIT(int flag, int unit) {
  psswitch.flag = flag;
  psswitch.unit = unit;
  psswitch.has_point = 0;
}

void PSMOVE(int x, int y) {
  if (psswitch.flag == 0) {
    GLMV2I(x, y);
    return;
  }
  ps_line(fi(x, 6) + fi(y, 6) + " moveto");
  psswitch.has_point = 1;
}

void PSDRAW(int x, int y) {
  if (psswitch.flag == 0) {
    GLDR2I(x, y);
    return;
  }
  // A line from no current point is an error that ends the page in a
  // PostScript reader (a polygon edge row without its first edge): such a
  // line only moves to its end.
  ps_line(fi(x, 6) + fi(y, 6) + (psswitch.has_point != 0 ? " lineto" : " moveto"));
  psswitch.has_point = 1;
}

void PSFILL() {
  if (psswitch.flag == 0) {
    GLPNEN();
    return;
  }
  ps_line("fill");
  psswitch.has_point = 0;
}

void PSSTRK() {
  if (psswitch.flag == 0) return;
  ps_line("stroke");
  psswitch.has_point = 0;
}

void PSDASH(int k) {
  if (psswitch.flag == 0) {
    GLLS(k >= 0 && k <= 7 ? k : 0);
  } else {
    std::string_view d = dash_pattern(k);
    while (!d.empty() && d.back() == ' ') d.remove_suffix(1);
    ps_line(std::string(d) + " 0 setdash");
  }
}

void PSLWID(int w) {
  if (psswitch.flag == 0) {
    GLLWID(w);
  } else {
    ps_line(fi(w, 2) + " setlinewidth");
    psswitch.max_width = std::max(psswitch.max_width, w);
  }
}

void PSLCOL(int col) {
  if (psswitch.flag == 0)
    GLCOLR(col);
  else
    ps_colour(col);
}

void PSTCOL(int col) {
  if (psswitch.flag == 0)
    GLTCOL(col);
  else
    ps_colour(col);
}

void PSTEXT(std::string_view text, int n, int x, int y, int size) {
  if (n <= 0) return;
  std::string_view t = text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), text.size()));
  if (t.empty()) return;
  if (psswitch.flag == 0) {
    float h = static_cast<float>(size);
    GLCHSZ(h, 0.66f * h, 0.2f * h);
    GLCHAR(static_cast<float>(x), static_cast<float>(y), t, 1);
    return;
  }
  // One PostScript string whatever the text holds: backslash and
  // parentheses are escaped, bytes outside 32..126 written in octal.
  std::string s = "(";
  for (unsigned char c : t) {
    if (c == '\\' || c == '(' || c == ')') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char b[8];
      std::snprintf(b, sizeof b, "\\%03o", c);
      s += b;
    } else {
      s += static_cast<char>(c);
    }
  }
  s += ") show";
  ps_line("Current_Font findfont");
  ps_line(fi(size, 4) + " scalefont setfont");
  ps_line(fi(x, 6) + fi(y, 6) + " moveto");
  ps_line(s);
}

int page_transform(int x1, int y1, int x2, int y2, int pct, int rotate, int centre,
                   PageTransform& t) {
  const float w = static_cast<float>(x2 - x1);
  const float h = static_cast<float>(y1 - y2);
  // An empty or inverted picture box, or no scale, has no usable transform.
  if (!(w > 0.0f) || !(h > 0.0f)) return PSPAGE_BADBOX;
  if (pct <= 0) return PSPAGE_BADBOX;
  const float p = static_cast<float>(pct);
  if (rotate == 0) {
    t.s = p * std::min(5.355f / w, 7.605f / h);
    if (centre == 0) {
      t.tx = -x1;
      t.ty = -y2;
      t.llx = 0;
      t.lly = 0;
      t.urx = static_cast<int>(w * t.s);
      t.ury = static_cast<int>(h * t.s);
    } else {
      t.tx = static_cast<int>((595.0f / t.s - w) * 0.5f) - x1;
      t.ty = static_cast<int>((845.0f / t.s - h) * 0.5f) - y2;
      t.llx = static_cast<int>(595.0f - w * t.s) / 2;
      t.lly = static_cast<int>(845.0f - h * t.s) / 2;
      t.urx = static_cast<int>(w * t.s + 595.0f) / 2;
      t.ury = static_cast<int>(h * t.s + 845.0f) / 2;
    }
  } else {
    t.s = p * std::min(5.355f / h, 7.605f / w);
    if (centre == 0) {
      t.tx = static_cast<int>(595.0f / t.s) + y2;
      t.ty = -x1;
      t.llx = 595 - static_cast<int>(h * t.s);
      t.lly = 0;
      t.urx = 595;
      t.ury = static_cast<int>(w * t.s);
    } else {
      t.tx = static_cast<int>((595.0f / t.s + h) * 0.5f) + y2;
      t.ty = static_cast<int>((845.0f / t.s - w) * 0.5f) - x1;
      t.llx = static_cast<int>(595.0f - h * t.s) / 2;
      t.lly = static_cast<int>(845.0f - w * t.s) / 2;
      t.urx = static_cast<int>(h * t.s + 595.0f) / 2;
      t.ury = static_cast<int>(w * t.s + 845.0f) / 2;
    }
  }
  return PSPAGE_OK;
}

void page_ink_box(int x1, int y1, int x2, int y2, int rotate, int width, PageTransform& t) {
  // Device point (x, y) lies on the page at S (x + TX, y + TY), turned by
  // 90 degrees on a rotated page: S (TX - y, TY + x).
  const double s = t.s;
  double lx, ly, ux, uy;
  if (rotate == 0) {
    lx = s * (x1 + t.tx);
    ux = s * (x2 + t.tx);
    ly = s * (y2 + t.ty);
    uy = s * (y1 + t.ty);
  } else {
    lx = s * (t.tx - y1);
    ux = s * (t.tx - y2);
    ly = s * (t.ty + x1);
    uy = s * (t.ty + x2);
  }
  const double half = 0.5 * s * std::max(width, 1);
  t.llx = std::min(t.llx, static_cast<int>(std::floor(lx - half)));
  t.lly = std::min(t.lly, static_cast<int>(std::floor(ly - half)));
  t.urx = std::max(t.urx, static_cast<int>(std::ceil(ux + half)));
  t.ury = std::max(t.ury, static_cast<int>(std::ceil(uy + half)));
}

int PSPAGE(int unit, std::string_view name, const Panel& page, int colmode, int pct,
           int rotate, int centre, int eps) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (page.rows() < 3 || page(3, COL_TYPE) == PRM_END) return PSPAGE_BADBOX;
  PageTransform t;
  int st = page_transform(page(3, COL_X1), page(3, COL_Y1), page(3, COL_X2), page(3, COL_Y2),
                          pct, rotate, centre, t);
  if (st != PSPAGE_OK) return st;
  if (name.empty()) return PSPAGE_OPEN;
  // The standard streams are never taken for a page (closing them would
  // silence the program's messages).
  if (unit < 1 || unit > MAXUNIT || unit == 5 || unit == 6) return PSPAGE_OPEN;

  // The page goes to a temporary file beside the target, put in its place
  // only when it is complete.
  const std::string target(name);
  if (unit_is_open(unit)) unit_close(unit);
  Replacement rp;
  if (int why = replace_begin(unit, target, rp); why != RPOK)
    return why == RPNOTF ? PSPAGE_NOTF : PSPAGE_OPEN;

  psswitch.write_failed = 0;
  psswitch.bad_colour = 0;
  psswitch.has_point = 0;
  psswitch.unit = unit;

  // The rows from row 3 on through the ordinary renderer, kept until the
  // header (whose bounding box needs the widest line) is written. A
  // monochrome page draws row 3 in white and the rest in black, on a copy
  // of the page.
  psswitch.body.clear();
  psswitch.max_width = 1;
  psswitch.collect = 1;
  PSUNIT(1, unit);
  if (colmode == 3) {
    Panel mono = page;
    for (int r = 3; r <= mono.rows() && mono(r, COL_TYPE) != PRM_END; ++r) {
      mono(r, COL_COLOUR) = r == 3 ? 1 : 0;
      RENONE(mono, r);
    }
  } else {
    for (int r = 3; r <= page.rows() && page(r, COL_TYPE) != PRM_END; ++r) RENONE(page, r);
  }
  PSUNIT(0, unit);
  psswitch.collect = 0;
  std::vector<std::string> body = std::move(psswitch.body);
  psswitch.body.clear();
  page_ink_box(page(3, COL_X1), page(3, COL_Y1), page(3, COL_X2), page(3, COL_Y2), rotate,
               psswitch.max_width, t);

  auto line = [&](const std::string& l) {
    if (unit_write_record(unit, l) != 0) psswitch.write_failed = 1;
  };
  line(eps != 0 ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-3.0");
  line("%%Creator: DORVA v2.0");
  line("%%Title: Statistical Plot");
  line("%%Page: 1");
  line("%%DocumentFonts: Helvetica");
  if (eps != 0)
    line("%%BoundingBox: " + fi(t.llx, 5) + fi(t.lly, 5) + fi(t.urx, 5) + fi(t.ury, 5));
  line("%%EndComments");
  line("/Current_Font (Helvetica) def");
  line("%%EndProlog");
  line("%%Page 1 1");
  line(ff(t.s, 8, 5) + " " + ff(t.s, 8, 5) + " scale");
  line(fi(t.tx, 10) + fi(t.ty, 10) + " translate");
  if (rotate != 0) line("90 rotate");
  for (const std::string& l : body) {
    if (psswitch.write_failed != 0) break;
    line(l);
  }
  line("showpage");
  line("%%Trailer");

  const int why = psswitch.bad_colour != 0 ? PSPAGE_COLOUR : psswitch.write_failed != 0 ? PSPAGE_WRITE : PSPAGE_OK;
  psswitch.bad_colour = psswitch.write_failed = 0;
  if (!replace_complete(rp, why == PSPAGE_OK)) return why == PSPAGE_OK ? PSPAGE_WRITE : why;
  if (!replace_commit({&rp})) return PSPAGE_WRITE;
  return PSPAGE_OK;
}

}  // namespace dorva
