// The text pane: field cells laid out by entry kind, long values wrapped at
// break characters, rows kept inside the pane, the separator lines and the
// sequence window of PDB-linked entries.
#include "viewer/text_pane.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "db/fields.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/viewer_screen.hpp"

namespace dorva {

namespace {

constexpr int KEY_OFFSET = 20;        // keyword start within a cell
constexpr float CAPITALS = 0.75f;     // a font's capitals, of its height
constexpr int TEXT_COLOUR_SETTING = 17;

// One layout pass: drawn, or only recorded in OUT.
struct Pass {
  bool draw = true;
  std::vector<PaneText>* out = nullptr;
};

int text_colour() { return int(std::lround(CNFSET.VALUE[TEXT_COLOUR_SETTING])); }

struct CharSize {
  float h, w, s;
};
CharSize char_size(int L) { return {53.0f * L / 85.0f, 35.0f * L / 85.0f, 11.0f * L / 85.0f}; }

// Characters of TEXT (at most MAX) that fit in WIDTH: the device's measure
// when it is open, else fixed cells of width + spacing.
int fit_count(std::string_view text, int max, int width, const CharSize& c) {
  if (GLQON()) return GLSTFT(text, max, width);
  const float cell = c.w + c.s;
  if (cell <= 0.0f) return max;
  return std::clamp(int(std::floor(float(width) / cell)), 0, max);
}

void emit(Pass& pass, int row, int x, int y, std::string text, bool keyword, int colour) {
  // Rows outside the pane are not drawn: the pane keeps inside its band.
  if (row < 1 || row > TXTROWS) return;
  const auto& w = DWSTAT.INFWIN;
  if (x >= w[2]) return;
  if (pass.draw) {
    if (keyword) {
      GLTCOL(colour);
      GLCHAR(float(x), float(y), text, 1);
    } else {
      std::vector<int> colours(text.size(), 1);
      CLTEXT(float(x), float(y), text, 1, int(text.size()), int(colours.size()), colours);
    }
  }
  if (pass.out) pass.out->push_back({row, x, y, std::move(text), keyword});
}

int pane_L() {
  const auto& w = DWSTAT.INFWIN;
  return (w[3] - w[1]) / TXTROWS;
}

// One group of fields with Q columns.
}  // namespace

void field_cell(Pass& pass, int& row, int& column, int q, int L, int code);
void separator(Pass& pass, int row, int L);
bool cell_fits(int q, int L, int code);

namespace {

// A group of fields with Q columns. Where the device's smallest font is
// wider than a small pane's character size asks for, a value may not fit
// its cell whole: the group then takes half as many columns (the rows that
// this pushes past the pane's last row are not drawn).
void group(Pass& pass, int& row, int& column, int q, int L,
           std::initializer_list<std::string_view> keys) {
  column = 0;
  if (q >= 4) {
    bool fit = true;
    for (std::string_view k : keys) fit = fit && cell_fits(q, L, field_code(k));
    if (!fit) q /= 2;
  }
  for (std::string_view k : keys) field_cell(pass, row, column, q, L, field_code(k));
}

void layout(Pass& pass) {
  const auto& w = DWSTAT.INFWIN;
  if (w[2] <= w[0] || w[3] <= w[1]) return;
  const int L = pane_L();
  if (L <= 0) return;
  std::string kind(10, ' ');
  KWVALU(field_code("CATF"), kind);
  const char k = kind.empty() ? ' ' : kind[0];
  int row = 1, column = 0;
  group(pass, row, column, 6, L, {"REFC", "PREF", "ADAT", "MDAT"});
  separator(pass, row, L);
  auto comp = [&](std::initializer_list<std::string_view> rest) {
    ++row;
    column = 0;
    const int first = row;
    field_cell(pass, row, column, 1, L, field_code("COMP"));
    row = std::max(row, first + 1);
    for (std::string_view key : rest) field_cell(pass, row, column, 1, L, field_code(key));
  };
  auto citation = [&]() {
    row = std::max(row + 1, 9);
    group(pass, row, column, 4, L, {"CODE", "VOLU", "PAGE", "YEAR"});
  };
  if (k == '5') {
    comp({"QUAL", "AUTH", "JRNL"});
    citation();
    ++row;
    group(pass, row, column, 1, L, {"REMA"});
    separator(pass, row, L);
    return;
  }
  if (k == '4') {
    comp({"QUAL", "AUTH", "JRNL", "ERRO"});
    citation();
    const int b = row;
    row = b + 1;
    SCRWIN(w[0], w[1] + 5 * L, w[2] - 100, w[3] - b * L, 23 - b);
    if (pass.draw) {
      SCRTXT();
      SCRWBR();
    }
    return;
  }
  comp({"SYNO", "QUAL", "FORM", "AUTH", "JRNL"});
  citation();
  separator(pass, row, L);
  ++row;
  group(pass, row, column, 6, L, {"SPGN", "SPAC", "COOR", "MATF", "RFAC", "SIGF", "ZVAL", "ZPRI", "DENX", "DENC"});
  ++row;
  group(pass, row, column, 6, L, {"CLAS", "MAXA", "NRES", "INTF", "CATF", "TEMP", "BRV1", "BRV2", "METR", "RCVO", "CVOL", "MVOL"});
  ++row;
  group(pass, row, column, 6, L, {"RCP1", "RCP2", "RCP3", "RCP4", "RCP5", "RCP6", "CELA", "CELB", "CELC", "ALPH", "BETA", "GAMM"});
  separator(pass, row, L);
  ++row;
  group(pass, row, column, 1, L, {"REMA", "DISO", "ERRO", "PROP", "CCOM"});
  row = std::max(row, 22);
  separator(pass, row, L);
  ++row;
  group(pass, row, column, 6, L, {"BATC", "MSDB", "NBSI", "CDRE"});
  ++row;
  group(pass, row, column, 6, L, {"BITS", "SCOR", "NW01", "NW02", "NW03"});
}

}  // namespace

int field_code(std::string_view key) {
  for (int c = 1; c <= NKWTAB; ++c)
    if (KWTAB[std::size_t(c - 1)] == key) return c;
  return 0;
}

int TXTALN(int mode, int n, int low, int high, int size) {
  if (mode == 2) return (low + high) / 2 - n * size / 2;
  if (mode == 3) return high - n * size;
  return low;
}

int LENFCD(int, int) { return 1; }

void DSP1DL(int row, int L) {
  Pass pass;
  separator(pass, row, L);
}

void separator(Pass& pass, int row, int L) {
  if (row < 1 || row > TXTROWS || !pass.draw) return;
  const auto& w = DWSTAT.INFWIN;
  const int y = w[3] - row * L;
  GLCOLR(1);
  GLMV2I(w[0], y);
  GLDR2I(w[2], y);
}

void DSP1DF(int& row, int& column, int q, int L, int code) {
  Pass pass;
  field_cell(pass, row, column, q, L, code);
}

namespace {

// A field's keyword and value as the pane shows them.
struct Field {
  std::string key, value;
  int n = 0;  // characters of the value
};
bool read_field(int code, Field& f) {
  KWNAME(f.key, code);
  if (code <= 0 || f.key == "****") return false;
  f.value.assign(TXTVALLEN, ' ');
  KWVALU(code, f.value);
  f.n = KWWIDT(code);
  f.n = f.n > 0 ? std::min(f.n, TXTVALLEN) : LENSTR(f.value);
  f.value.resize(std::size_t(std::max(f.n, 0)));
  return true;
}

// Where the value of a cell in COLUMN of Q starts (x0 the cell's start),
// and where a one-line value must end: before the next cell, with a gap,
// or at the pane's end for the last column. The character size is set.
struct CellPlace {
  int x0 = 0, x1 = 0, start = 0, end = 0;
};
CellPlace cell_place(int column, int q, const std::string& key, const CharSize& c) {
  const auto& w = DWSTAT.INFWIN;
  CellPlace p;
  p.x0 = w[0] + (column - 1) * (w[2] - w[0]) / q;
  p.x1 = w[0] + column * (w[2] - w[0]) / q;
  const bool wide = GLMXCL() < 3 || text_colour() == 1;
  const int cell = int(std::lround(c.w + c.s));
  p.start = p.x0 + KEY_OFFSET + int(float(wide ? 6 : 4) * (c.w + c.s));
  // The device's font may be wider than the character size asks for (the
  // smallest font of a small pane): the value then starts one character
  // cell after the keyword as drawn.
  if (GLQON()) p.start = std::max(p.start, p.x0 + KEY_OFFSET + GLSTWD(key) + cell);
  p.end = column == q ? w[2] : p.x1 - cell;
  return p;
}

}  // namespace

bool cell_fits(int q, int L, int code) {
  Field f;
  if (!read_field(code, f)) return true;
  const CharSize c = char_size(L);
  GLCHSZ(c.h, c.w, c.s);
  // The widest cell's column: any column but the last ends before a gap.
  const CellPlace p = cell_place(1, q, f.key, c);
  // Trailing blanks of a fixed-width value draw nothing.
  const int used = LENSTR(f.value);
  return used <= 0 || fit_count(f.value, used, std::max(p.end - p.start, 0), c) >= used;
}

void field_cell(Pass& pass, int& row, int& column, int q, int L, int code) {
  const CharSize c = char_size(L);
  if (pass.draw) GLCHSZ(c.h, c.w, c.s);
  Field f;
  if (!read_field(code, f)) return;
  ++column;
  if (column > q) {
    ++row;
    column = 1;
  }
  const std::string& key = f.key;
  const std::string& value = f.value;
  const int n = f.n;
  const auto& w = DWSTAT.INFWIN;
  const CellPlace place = cell_place(column, q, key, c);
  const int x0 = place.x0, x1 = place.x1, start = place.start;
  // The text is centred in its row; where the device draws it higher than
  // asked (the smallest font of a small pane) it is lowered so far that its
  // capitals stand in the middle of the row.
  const int asked = 53 * L / 85;
  const int drawn = std::max(asked, TXTHGT(asked));
  auto baseline = [&](int r) {
    const int top = w[3] - (r - 1) * L, bottom = w[3] - r * L;
    return std::min(TXTALN(2, 1, bottom, top, asked),
                    (bottom + top) / 2 - int(CAPITALS * float(drawn) / 2.0f));
  };
  emit(pass, row, x0 + KEY_OFFSET, baseline(row), key, true, text_colour());
  if (n <= 0) return;
  if (q > 1) {
    // Cut by whole characters where the cell ends (the last one where the
    // pane ends), so that no value runs into the next cell's keyword.
    const int room = fit_count(value, n, std::max(place.end - start, 0), c);
    emit(pass, row, start, baseline(row), value.substr(0, std::size_t(room)), false, 1);
    return;
  }
  const std::string_view breaks = (key == "COMP" || key == "SYNO") ? ", " : ".,-) ";
  int from = 0;
  bool first_line = true;
  while (from < n) {
    if (!first_line) ++row;
    first_line = false;
    std::string_view rest(value.data() + from, std::size_t(n - from));
    int fit = std::max(1, fit_count(rest, int(rest.size()), x1 - start, c));
    int take = fit;
    if (fit < int(rest.size())) {
      for (int j = fit - 1; j >= std::max(1, fit - TXTBREAK); --j)
        if (breaks.find(rest[std::size_t(j)]) != std::string_view::npos) {
          take = j + 1;
          break;
        }
    }
    emit(pass, row, start, baseline(row), std::string(rest.substr(0, std::size_t(take))), false, 1);
    from += take;
  }
}

namespace {

bool word_at(std::string_view text, std::size_t i) {
  return text.substr(i, 5) == "Chain" || text.substr(i, 7) == "Warning";
}

// Residues of a piece: letters outside [..].
int residues(std::string_view piece) {
  int n = 0;
  bool inside = false;
  for (char ch : piece) {
    if (ch == '[') inside = true;
    else if (ch == ']') inside = false;
    else if (!inside && std::isalpha(static_cast<unsigned char>(ch))) ++n;
  }
  return n;
}

constexpr int SEQPREFIX = 5;  // characters of the residue number prefix
constexpr int SEQMARGIN = 10; // text start inside the window frame

std::string window_line(const SequenceLine& l) {
  std::string prefix;
  SEQNUM(l.chain, l.position, prefix);
  return prefix + SEQTXT.text.substr(std::size_t(l.start), std::size_t(l.length));
}

void outline(int x1, int y1, int x2, int y2) {
  GLMV2I(x1, y1);
  GLDR2I(x2, y1);
  GLDR2I(x2, y2);
  GLDR2I(x1, y2);
  GLDR2I(x1, y1);
}

void polygon(const std::array<std::array<int, 2>, 8>& p, int fill, int edge) {
  GLPNFL(-fill);
  GLCOLR(fill);
  GLMV2I(p[0][0], p[0][1]);
  GLPNBG(p[0][0], p[0][1], 0);
  for (std::size_t k = 1; k < p.size(); ++k) GLDR2I(p[k][0], p[k][1]);
  GLPNEN();
  if (edge == fill) return;
  GLCOLR(edge);
  GLMV2I(p[0][0], p[0][1]);
  for (std::size_t k = 1; k < p.size(); ++k) GLDR2I(p[k][0], p[k][1]);
}

}  // namespace

std::vector<int> sequence_colours(std::string_view line) {
  std::vector<int> colours(line.size(), 1);
  bool inside = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] == '[') inside = true;
    if (inside) colours[k] = SEQCOLOUR;
    if (line[k] == ']') inside = false;
  }
  return colours;
}

void SEQNUM(int chain, int position, std::string& text) {
  text = "     ";
  const auto& table = SEQTXT.numbering;
  if (chain < 1 || chain > int(table.size())) return;
  const auto& numbers = table[std::size_t(chain - 1)];
  if (position < 1 || position > int(numbers.size())) return;
  const ResidueNumber& r = numbers[std::size_t(position - 1)];
  if (r.gap) {
    text = "---  ";
    return;
  }
  // A number that does not fit four columns shows as asterisks.
  char buf[8];
  if (r.number > 9999 || r.number < -999) std::snprintf(buf, sizeof buf, "****");
  else std::snprintf(buf, sizeof buf, "%4d", r.number);
  text = std::string(buf) + (r.insertion == ' ' || r.insertion == '\0' ? ' ' : r.insertion);
}

void SEQCHN(int length, int, int& pieces, int& status) {
  auto& s = SCRWND;
  s.text.clear();
  pieces = 0;
  status = 0;
  const std::string_view text = SEQTXT.text;
  const std::size_t n = text.size();
  const std::size_t width = std::size_t(std::max(length, 1));
  int chain = 0, position = 1;
  std::size_t i = 0;
  while (i < n) {
    if (int(s.text.size()) == SEQPIECES) {
      status = SEQTOOMANY;
      break;
    }
    const bool header = word_at(text, i);
    if (text.substr(i, 5) == "Chain") {
      ++chain;
      position = 1;
    }
    std::size_t end = std::min(n, i + width);
    for (std::size_t j = i + 1; j < end; ++j)
      if (word_at(text, j)) {
        end = j;
        break;
      }
    const std::string_view piece = text.substr(i, end - i);
    s.text.push_back({int(i), int(end - i), chain, header ? 0 : position});
    if (!header) position += residues(piece);
    i = end;
  }
  pieces = int(s.text.size());
  s.nlines = pieces;
}

void SCRWIN(int left, int bottom, int right, int top, int lines) {
  auto& s = SCRWND;
  s.left = left;
  s.bottom = bottom;
  s.right = right;
  s.top = top;
  s.lines = std::max(lines, 0);
  s.nlines = 0;
  s.text.clear();
  s.first = std::max(s.first, 1);
  s.last = 0;
}

std::vector<std::string> sequence_window_lines() {
  const auto& s = SCRWND;
  std::vector<std::string> out;
  for (int k = s.first; k <= s.last && k <= int(s.text.size()); ++k)
    out.push_back(window_line(s.text[std::size_t(k - 1)]));
  return out;
}

void SCRTXT() {
  auto& s = SCRWND;
  if (SEQTXT.text.size() <= 1 || s.lines <= 0 || s.top <= s.bottom) return;
  const int h = (s.top - s.bottom) / s.lines;
  if (h <= 0) return;
  const CharSize c = char_size(h);
  GLCHSZ(c.h, c.w, c.s);
  GLCOLR(1);
  outline(s.left, s.bottom, s.right, s.top);
  const float cell = c.w + c.s;
  const int chars = cell > 0.0f ? int(float(s.right - s.left - 2 * SEQMARGIN) / cell) : 0;
  int pieces = 0, status = 0;
  SEQCHN(std::max(chars - SEQPREFIX, 1), 1, pieces, status);
  s.first = std::max(s.first, 1);
  s.last = std::min(s.first + s.lines - 1, pieces);
  for (int k = s.first; k <= s.last; ++k) {
    const std::string line = window_line(s.text[std::size_t(k - 1)]);
    const int r = k - s.first + 1;
    const int y = TXTALN(2, 1, s.top - r * h, s.top - (r - 1) * h, 53 * h / 85);
    std::vector<int> colours = sequence_colours(std::string_view(line).substr(SEQPREFIX));
    colours.insert(colours.begin(), SEQPREFIX, 1);
    CLTEXT(float(s.left + SEQMARGIN), float(y), line, 1, int(line.size()), int(colours.size()),
           colours);
  }
}

ScrollBarShape scroll_bar_shape(int x1, int y1, int x2, int y2) {
  ScrollBarShape b;
  const int lx = std::min(x1, x2), hx = std::max(x1, x2);
  const int ly = std::min(y1, y2), hy = std::max(y1, y2);
  const int W = hx - lx, H = hy - ly;
  // Outline points in units of the end square: along the bar from its outer
  // edge, across the bar.
  constexpr std::array<std::array<double, 2>, 8> ARROW{{{0.2, 0.5}, {0.5, 0.8}, {0.5, 0.65},
                                                        {0.8, 0.65}, {0.8, 0.35}, {0.5, 0.35},
                                                        {0.5, 0.2}, {0.2, 0.5}}};
  auto at = [](int base, double u, int m) { return base + int(std::lround(u * m)); };
  if (H > 2 * W) {
    b.orientation = 2;
    b.m = W;
    b.t = H - 2 * W;
    b.near_end = {lx, ly, hx, ly + W};
    b.far_end = {lx, hy - W, hx, hy};
    b.track = {lx, ly + W, hx, hy - W};
    for (std::size_t k = 0; k < ARROW.size(); ++k) {
      b.near_arrow[k] = {at(lx, ARROW[k][1], W), at(ly, ARROW[k][0], W)};
      b.far_arrow[k] = {at(lx, ARROW[k][1], W), hy - (at(0, ARROW[k][0], W))};
    }
  } else if (W > 2 * H) {
    b.orientation = 1;
    b.m = H;
    b.t = W - 2 * H;
    b.near_end = {lx, ly, lx + H, hy};
    b.far_end = {hx - H, ly, hx, hy};
    b.track = {lx + H, ly, hx - H, hy};
    for (std::size_t k = 0; k < ARROW.size(); ++k) {
      b.near_arrow[k] = {at(lx, ARROW[k][0], H), at(ly, ARROW[k][1], H)};
      b.far_arrow[k] = {hx - at(0, ARROW[k][0], H), at(ly, ARROW[k][1], H)};
    }
  } else {
    b.status = -1;
  }
  return b;
}

std::array<int, 4> slider_rect(double first, double last, int x1, int y1, int x2, int y2,
                               double start, double end, int track, int orientation) {
  if (orientation != 1 && orientation != 2) return {0, 0, 0, 0};
  double a = 0.0, z = double(track);
  if (end - start >= SCRFLAT) {
    const double f = std::clamp(std::min(first, last), start, end);
    const double l = std::clamp(std::max(first, last), start, end);
    a = (f - start) / (end - start) * track;
    z = (l - start) / (end - start) * track;
  }
  const int lx = std::min(x1, x2), hx = std::max(x1, x2);
  const int ly = std::min(y1, y2), hy = std::max(y1, y2);
  if (orientation == 1)
    return {lx + int(std::lround(a)), ly, lx + int(std::lround(z)), hy};
  // Vertical: the first line at the top.
  return {lx, hy - int(std::lround(z)), hx, hy - int(std::lround(a))};
}

void SCRSLD(double first, double last, int fill, int edge, int x1, int y1, int x2, int y2,
            double start, double end, int track, int orientation) {
  if (orientation != 1 && orientation != 2) {
    std::cout << "*** Illegal value of ORIENT ***\n";
    return;
  }
  const auto r = slider_rect(first, last, x1, y1, x2, y2, start, end, track, orientation);
  GLPNFL(-fill);
  GLCOLR(fill);
  GLRCTF(r[0], r[1], r[2], r[3]);
  GLCOLR(edge);
  outline(r[0], r[1], r[2], r[3]);
}

void SCRBAR(int x1, int y1, int x2, int y2, double start, double end, double step, int labels,
            double first, double last, int background, int edge, int fill, int& status) {
  const ScrollBarShape b = scroll_bar_shape(x1, y1, x2, y2);
  status = b.status;
  if (b.status != 0) return;
  const int lx = std::min(x1, x2), hx = std::max(x1, x2);
  const int ly = std::min(y1, y2), hy = std::max(y1, y2);
  if (background == 0) {
    GLCLRR(0, lx, hy, hx, ly);
  } else {
    GLPNFL(-background);
    GLCOLR(background);
    GLRCTF(lx, ly, hx, hy);
  }
  GLCOLR(edge);
  outline(b.near_end[0], b.near_end[1], b.near_end[2], b.near_end[3]);
  outline(b.far_end[0], b.far_end[1], b.far_end[2], b.far_end[3]);
  polygon(b.near_arrow, fill, edge);
  polygon(b.far_arrow, fill, edge);
  if (labels != 0 && step > 0.0 && end - start >= SCRFLAT) {
    GLCOLR(edge);
    for (double v = start; v <= end + SCRFLAT; v += step) {
      const int p = int(std::lround((v - start) / (end - start) * b.t));
      char buf[32];
      std::snprintf(buf, sizeof buf, "%9.1f", v);
      std::string text(buf);
      text.erase(0, text.find_first_not_of(' '));
      if (b.orientation == 2) {
        const int y = hy - b.m - p;
        GLMV2I(lx, y);
        GLDR2I(hx, y);
        GLCHAR(float(hx + 5), float(y), text, 1);
      } else {
        const int x = lx + b.m + p;
        GLMV2I(x, ly);
        GLDR2I(x, hy);
        GLCHAR(float(x), float(hy + 5), text, 1);
      }
    }
  }
  SCRSLD(first, last, fill, edge, b.track[0], b.track[1], b.track[2], b.track[3], start, end, b.t,
         b.orientation);
  GLCOLR(edge);
  outline(lx, ly, hx, hy);
}

void SCRWBR() {
  const auto& s = SCRWND;
  if (ISPOST() || s.top <= s.bottom) return;
  const bool many = GLMXCL() >= 15;
  const int edge = many ? 15 : 1, fill = many ? 14 : 1;
  int status = 0;
  SCRBAR(s.right, s.bottom, s.right + SCRWIDE, s.top, 1.0, double(s.nlines), double(s.step), 0,
         double(s.first), double(s.last), 0, edge, fill, status);
}

void DSP1D() {
  GLDALN(4);
  Pass pass;
  layout(pass);
}

std::vector<PaneText> text_pane_texts() {
  std::vector<PaneText> texts;
  Pass pass{false, &texts};
  layout(pass);
  return texts;
}

}  // namespace dorva
