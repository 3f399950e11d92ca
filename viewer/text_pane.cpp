// The text pane: field cells laid out by entry kind, long values wrapped at
// break characters, rows kept inside the pane, the separator lines and the
// sequence window of PDB-linked entries.
#include "viewer/text_pane.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "db/fields.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/viewer_screen.hpp"

namespace dorva {

namespace {

constexpr int KEY_OFFSET = 20;        // keyword start within a cell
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

namespace {

void group(Pass& pass, int& row, int& column, int q, int L,
           std::initializer_list<std::string_view> keys) {
  column = 0;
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

void field_cell(Pass& pass, int& row, int& column, int q, int L, int code) {
  const CharSize c = char_size(L);
  if (pass.draw) GLCHSZ(c.h, c.w, c.s);
  std::string key;
  KWNAME(key, code);
  if (code <= 0 || key == "****") return;
  ++column;
  if (column > q) {
    ++row;
    column = 1;
  }
  std::string value(TXTVALLEN, ' ');
  KWVALU(code, value);
  int n = KWWIDT(code);
  n = n > 0 ? std::min(n, TXTVALLEN) : LENSTR(value);
  value.resize(std::size_t(std::max(n, 0)));
  const auto& w = DWSTAT.INFWIN;
  const int x0 = w[0] + (column - 1) * (w[2] - w[0]) / q;
  const int x1 = w[0] + column * (w[2] - w[0]) / q;
  auto baseline = [&](int r) {
    const int top = w[3] - (r - 1) * L, bottom = w[3] - r * L;
    return TXTALN(2, 1, bottom, top, 53 * L / 85);
  };
  emit(pass, row, x0 + KEY_OFFSET, baseline(row), key, true, text_colour());
  const bool wide = GLMXCL() < 3 || text_colour() == 1;
  const int start = x0 + KEY_OFFSET + int(float(wide ? 6 : 4) * (c.w + c.s));
  if (n <= 0) return;
  if (q > 1) {
    // Cut where the pane ends, so that the last column stays inside it.
    const int room = fit_count(value, n, w[2] - start, c);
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

void SCRWIN(int left, int bottom, int right, int top, int lines) {
  auto& s = SCRWND;
  s.left = left;
  s.bottom = bottom;
  s.right = right;
  s.top = top;
  s.lines = std::max(lines, 0);
  s.nlines = 0;
  s.first = std::max(s.first, 1);
  s.last = 0;
}

// No part of the system fills the sequence text: the window holds no lines.
void SCRTXT() {}

void SCRWBR() {
  const auto& s = SCRWND;
  if (s.top <= s.bottom) return;
  const bool many = GLMXCL() >= 15;
  int edge = many ? 15 : 1;
  const int x1 = s.right, x2 = s.right + 100;
  // The bar on its background and its two end squares.
  GLCLRR(0, x1, s.top, x2, s.bottom);
  GLCOLR(edge);
  GLMV2I(x1, s.bottom);
  GLDR2I(x2, s.bottom);
  GLDR2I(x2, s.top);
  GLDR2I(x1, s.top);
  GLDR2I(x1, s.bottom);
  GLMV2I(x1, s.bottom + 100);
  GLDR2I(x2, s.bottom + 100);
  GLMV2I(x1, s.top - 100);
  GLDR2I(x2, s.top - 100);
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
