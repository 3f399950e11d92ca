// The text and diagram panes of the viewer: each pane's window cleared,
// then the entry's fields drawn in the text pane and its chemical diagram
// in the diagram pane.
#include "diagram/diagram.hpp"
#include "graphics/graphics.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/rasmol.hpp"
#include "viewer/text_pane.hpp"
#include "viewer/viewer_screen.hpp"

namespace dorva {

namespace {
void clear_window(const std::array<int, 4>& w) {
  if (w[2] <= w[0] || w[3] <= w[1]) return;
  GLCLRR(0, w[0], w[3], w[2], w[1]);
}
}  // namespace

void RDRINF() {
  clear_window(DWSTAT.INFWIN);
  DSP1D();
  RASUPD();
}
void RDRDIA() {
  const auto& w = DWSTAT.DIAWIN;
  clear_window(w);
  if (w[2] <= w[0] || w[3] <= w[1]) return;
  set_diagram_pane(w[0], w[1], w[2], w[3]);
  G200(1);
}

}  // namespace dorva
