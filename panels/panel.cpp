// The panel table: column-major integer storage and blank-padded texts.
#include "panels/panel.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstdio>

namespace dorva {

// Stores a panel as one flat integer table plus fixed-length texts, with negative sizes taken as
// 0. Whole-row and text writes go through set_row and set_text, which ignore numbers outside the
// panel, so the loaders need no bounds checks of their own. Only at() stops the program on a bad
// index. The returned text views point into the panel, so they show later writes and must not
// outlive it.
Panel::Panel(int rows, int texts, int text_len)
    : n_(std::max(rows, 0)),
      nt_(std::max(texts, 0)),
      len_(std::max(text_len, 0)),
      ip_(static_cast<std::size_t>(n_) * PNLCOL, 0),
      txt_(static_cast<std::size_t>(nt_), std::string(static_cast<std::size_t>(len_), ' ')) {}

Panel::Panel(int rows, std::span<const PanelRow> init, int texts,
             std::span<const std::string_view> init_texts, int text_len)
    : Panel(rows, texts, text_len) {
  load_rows(init);
  load_texts(init_texts);
}

static void bad_index(int r, int k, int n) {
  std::fprintf(stderr, "panel element (%d, %d) outside %d x 13\n", r, k, n);
  std::abort();
}

int32_t& Panel::at(int r, int k) {
  if (r < 1 || r > n_ || k < 1 || k > PNLCOL) bad_index(r, k, n_);
  return (*this)(r, k);
}

int32_t Panel::at(int r, int k) const {
  if (r < 1 || r > n_ || k < 1 || k > PNLCOL) bad_index(r, k, n_);
  return (*this)(r, k);
}

std::string_view Panel::text(int i) const {
  if (!valid_text(i)) return {};
  return txt_[static_cast<std::size_t>(i - 1)];
}

void Panel::set_text(int i, std::string_view s) {
  if (!valid_text(i)) return;
  std::string& t = txt_[static_cast<std::size_t>(i - 1)];
  // Blanking first removes the tail of a longer old text: with length 5, "OK" is stored with three
  // blanks. For that reason s must not view this same text.
  t.assign(static_cast<std::size_t>(len_), ' ');
  t.replace(0, std::min<std::size_t>(s.size(), t.size()), s.substr(0, t.size()));
}

std::string_view Panel::row_text(int r) const {
  if (!valid_row(r)) return {};
  int idx = (*this)(r, COL_INDEX);
  int cnt = (*this)(r, COL_COUNT);
  // A negative count has to stop here, since the cast below would turn it into a huge length.
  if (!valid_text(idx) || cnt <= 0) return {};
  return text(idx).substr(0, static_cast<std::size_t>(std::min(cnt, len_)));
}

PanelRow Panel::row(int r) const {
  PanelRow v{};
  if (!valid_row(r)) return v;
  for (int k = 1; k <= PNLCOL; ++k) v.c[k - 1] = (*this)(r, k);
  return v;
}

void Panel::set_row(int r, const PanelRow& v) {
  if (!valid_row(r)) return;
  for (int k = 1; k <= PNLCOL; ++k) (*this)(r, k) = v.c[k - 1];
}

void Panel::set_row(int r, std::initializer_list<int32_t> cols) {
  // Columns missing from a short list stay 0, and values past the thirteenth are dropped.
  PanelRow v{};
  int k = 0;
  for (int32_t c : cols) {
    if (k == PNLCOL) break;
    v.c[k++] = c;
  }
  set_row(r, v);
}

void Panel::clear_row(int r) { set_row(r, PanelRow{}); }

void Panel::load_rows(std::span<const PanelRow> init, int first) {
  for (std::size_t j = 0; j < init.size(); ++j) set_row(first + static_cast<int>(j), init[j]);
}

void Panel::load_texts(std::span<const std::string_view> init, int first) {
  for (std::size_t j = 0; j < init.size(); ++j) set_text(first + static_cast<int>(j), init[j]);
}

void Panel::load_columns(std::span<const int32_t> column_major) {
  // A short table leaves the remaining elements as they were. The source must use this panel's row
  // count as its stride: with 4 rows, row 2 column 3 is element 9.
  std::size_t m = std::min(column_major.size(), ip_.size());
  std::copy_n(column_major.begin(), m, ip_.begin());
}

int Panel::used_rows() const {
  int r = 1;
  while (r <= n_ && (*this)(r, COL_TYPE) != PRM_END) ++r;
  return r - 1;
}

}  // namespace dorva
