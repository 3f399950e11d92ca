// Opening, redrawing and closing a dialog; the text of a row.
#include "panels/dialog_kit.hpp"

#include <algorithm>

#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/fields.hpp"
#include "panels/geometry.hpp"
#include "panels/panels.hpp"

namespace dorva {

void open_dialog(DialogState& d, int id, int frame_row) {
  // Later calls take the event path until close_dialog sets this again.
  d.first = false;
  d.focus = 0;
  d.cursor = 0;
  CTRPNL(d.panel, dialogs.DLGCEN[0], dialogs.DLGCEN[1], frame_row);
  RENALL(d.panel);
  SCRPSH(id);
  GLBWRT();
}

void close_dialog(DialogState& d, int& dev, int& value, int& aux, int& status, int answer) {
  d.first = true;
  d.focus = 0;
  // Pops whichever id is on top, so the dialog being closed must be the top one.
  SCRPOP();
  // Overwrites the caller's event, so the closing click or key does not go on as one.
  EVTRST(dev, value, aux);
  status = answer;
}

void redraw_dialog(const DialogState& d) {
  RENALL(d.panel);
  if (d.focus != 0) DRWCUR(d.panel, d.focus, d.cursor, FLD_CURSOR_COLOUR);
}

void set_row_text(Panel& p, int row, std::string_view text) {
  std::string_view t = text.substr(0, std::min(text.size(), std::size_t(p.text_len())));
  p.set_text(p(row, COL_INDEX), t);
  // Trailing blanks are not counted: a padded 80-character line with 12 used gives 12.
  p(row, COL_COUNT) = int(used_part(t).size());
}

}  // namespace dorva
