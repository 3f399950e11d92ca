// Loading a layout into a panel.
#include "panels/layout.hpp"

namespace dorva {

// Builds a panel in layers where later writes win: place holders first, then the layout parts in
// order, then the texts.
Panel make_panel(int rows, int texts, std::span<const std::string_view> text_table,
                 std::initializer_list<std::span<const LayoutRow>> layout, bool hidden_fill,
                 int text_len) {
  Panel p(rows, texts, text_len);
  if (hidden_fill)
    for (int r = 3; r < rows; ++r) p.set_row(r, hidden(r).cols);
  for (std::span<const LayoutRow> part : layout)
    for (const LayoutRow& r : part) p.set_row(r.row, r.cols);
  // Clears the last row even when a layout part has filled it.
  if (hidden_fill) p.clear_row(rows);
  p.load_texts(text_table);
  return p;
}

}  // namespace dorva
