// Text measurement, placement and wrapping: the widths and heights that
// every drawer and the event side use, the page-preview simplification and
// the word wrapper of the help box.
#include <algorithm>
#include <cmath>

#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "panels/primitive_kinds.hpp"

namespace dorva {

int TXTWID(std::string_view text, int nchar, int size) {
  if (nchar <= 0) return 0;
  int n = std::min<int>(nchar, static_cast<int>(text.size()));
  if (n <= 0) return 0;
  std::string_view t = text.substr(0, static_cast<std::size_t>(n));
  if (GLSTAT.X != 0) return gl_window_text_width(t, size);
  // Terminal metrics: n characters of width 0.66 SIZE with spacing 0.2 SIZE
  // between them, truncated, as the library computes them for the size set
  // here. Computed here too so that widths do not depend on the library
  // being switched on (pages are written without a terminal as well).
  float h = static_cast<float>(size);
  float cw = 0.66f * h;
  float cs = 0.2f * h;
  GLCHSZ(h, cw, cs);
  return static_cast<int>(static_cast<float>(n) * cw + static_cast<float>(n - 1) * cs);
}

int TXTHGT(int size) {
  if (size <= 0) return 0;
  if (GLSTAT.X != 0) return gl_window_font_height(size);
  return size;
}

int FITTXT(std::string_view text, int& nchar, int size, int width) {
  if (nchar < 0) nchar = 0;
  while (nchar > 0 && TXTWID(text, nchar, size) > width) --nchar;
  return nchar;
}

void TXTPOS(const Panel& p, int i, int& x, int& y, int& h, int& w) {
  if (!p.valid_row(i)) return;
  const int type = p(i, COL_TYPE);
  const int size = p(i, COL_SIZE);
  const int x1 = p(i, COL_X1), y1 = p(i, COL_Y1), x2 = p(i, COL_X2), y2 = p(i, COL_Y2);
  h = TXTHGT(size);
  if (type == PRM_NUMCHAR) {
    std::string ch;
    NUMCHR(ch, p(i, COL_COUNT));
    w = TXTWID(ch, 1, size);
  } else {
    std::string_view t = p.row_text(i);
    w = TXTWID(t, static_cast<int>(t.size()), size);
  }
  const int ww = TXTWID("W", 1, size);
  switch (kind_of(type).place) {
    case Place::Centred:
      x = (x2 + x1) / 2 - w / 2;
      y = (y2 + y1) / 2 - h / 2;
      break;
    case Place::AfterMark:
      x = x1 + ww / 2 + (y1 - y2);
      y = (y2 + y1) / 2 - h / 2;
      break;
    case Place::Inset:
      x = x1 + ww / 2;
      y = (y2 + y1) / 2 - h / 2;
      break;
    case Place::RightEnd:
      x = x2 - w;
      y = (y2 + y1) / 2 - h / 2;
      break;
    case Place::AfterWidth:
      x = x1 + w;
      y = (y2 + y1) / 2 - h / 2;
      break;
    case Place::Caption:
      x = x1 + ww;
      y = y1 - h / 2;
      break;
    case Place::TopLine:
      x = x1 + ww / 2;
      y = y1 - h - 10;
      break;
    case Place::Anchored:
      // Horizontal code in column 9, vertical code in column 10.
      x = x2 == 2 ? x1 - w : x2 == 3 ? x1 - w / 2 : x1;
      y = y2 == 1 ? y1 - h : y2 == 3 ? y1 - h / 2 : y1;
      break;
    case Place::None:
      break;
  }
}

void PRVTXT(Panel& p, int i) {
  if (!p.valid_row(i)) return;
  const int type = p(i, COL_TYPE);
  if (kind_of(type).geometry == Geometry::Text) {
    int x = 0, y = 0, h = 0, w = 0;
    TXTPOS(p, i, x, y, h, w);
    p(i, COL_X1) = x;
    p(i, COL_Y1) = y;
    p(i, COL_X2) = x + w;
    p(i, COL_Y2) = y;
    p(i, COL_COUNT) = 1;   // dash "[10 10]"
    p(i, COL_INDEX) = 0;   // no arrow heads
    p(i, COL_TYPE) = PRM_LINE;
  } else if (HASTXT(type)) {
    p(i, COL_COUNT) = 0;
  }
}

namespace {

// Width of characters s..e (1-based, inclusive) of str; 0 for an empty range.
int span_width(std::string_view str, int s, int e, int size) {
  if (e < s) return 0;
  return TXTWID(str.substr(static_cast<std::size_t>(s - 1)), e - s + 1, size);
}

bool ends_line_with(char c) {
  switch (c) {
    case ' ': case ')': case '>': case ']': case '}':
    case '!': case '?': case ',': case '.': case ':': case ';':
    case '-': case '=': case '+':
      return true;
    default:
      return false;
  }
}

bool ends_line_before(char c) { return c == '(' || c == '<' || c == '[' || c == '{'; }

void append_line(std::vector<std::string>& lines, int& nl, std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (static_cast<int>(lines.size()) <= nl) lines.resize(static_cast<std::size_t>(nl) + 1);
  lines[static_cast<std::size_t>(nl)] = std::move(line);
  ++nl;
}

}  // namespace

void WRPTXT(std::string_view str, std::vector<std::string>& lines, int maxl, int& nl, int size,
            int width) {
  if (nl < 0) nl = 0;
  int l = static_cast<int>(str.size());
  while (l > 0 && str[static_cast<std::size_t>(l - 1)] == ' ') --l;
  auto sub = [&](int s, int e) {
    return e < s ? std::string() : std::string(str.substr(static_cast<std::size_t>(s - 1),
                                                          static_cast<std::size_t>(e - s + 1)));
  };
  const int a = width - TXTWID("WW", 2, size);
  if (l == 0) {
    if (nl < maxl) append_line(lines, nl, std::string());
    return;
  }
  int s = 1, lo = 1, hi = l;
  while (s <= l) {
    if (nl >= maxl) return;
    if (span_width(str, s, hi, size) <= a) {
      append_line(lines, nl, sub(s, hi));
      return;
    }
    // Bisection for the last character that still fits below the width.
    // Every line takes at least one character, so the wrapper always ends,
    // even when not one character fits the width.
    if (lo < s) lo = s;
    int e = s;
    for (;;) {
      int mid = (lo + hi) / 2;
      if (mid <= lo) {
        e = lo;
        break;
      }
      if (span_width(str, s, mid, size) >= a && span_width(str, s, lo, size) < a) {
        hi = mid;
      } else if (span_width(str, s, hi, size) >= a && span_width(str, s, mid, size) < a) {
        lo = mid;
      } else {
        e = s;  // not even one character fits: take one anyway
        break;
      }
    }
    // Seek the break point backwards from e.
    int brk = e;
    bool found = true;
    if (e != l && str[static_cast<std::size_t>(e)] != ' ') {
      found = false;
      for (int j = e; j >= s; --j) {
        char c = str[static_cast<std::size_t>(j - 1)];
        if (ends_line_with(c)) {
          brk = j;
          found = true;
          break;
        }
        if (ends_line_before(c)) {
          // A bracket opening the line gives no break: cut the word instead.
          if (j > s) {
            brk = j - 1;
            found = true;
          }
          break;
        }
      }
    }
    int next;
    if (found) {
      append_line(lines, nl, sub(s, brk));
      next = brk + 1;
      while (next <= l && str[static_cast<std::size_t>(next - 1)] == ' ') ++next;
    } else if (e > s) {
      append_line(lines, nl, sub(s, e - 1) + "-");
      next = e;
    } else {
      append_line(lines, nl, sub(s, s));
      next = s + 1;
    }
    s = lo = next;
    hi = l;
  }
}

}  // namespace dorva
