// The dialog stack, the message lines and the ERROR, confirmation and busy
// boxes.
#include "panels/dialogs.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/lists.hpp"
#include "panels/panels.hpp"

namespace dorva {

namespace {

void ensure_loaded() {
  if (!common_dialogs.loaded) reset_common_dialogs();
}

}  // namespace

void set_msglin(int k, std::string_view text) {
  if (k < 1 || k > 3) return;
  std::string& s = dialogs.MSGLIN[static_cast<std::size_t>(k - 1)];
  s.assign(static_cast<std::size_t>(MSGLEN), ' ');
  s.replace(0, std::min<std::size_t>(text.size(), MSGLEN), text.substr(0, MSGLEN));
}

std::string_view msglin_used(int k) {
  if (k < 1 || k > 3) return {};
  return used_part(dialogs.MSGLIN[static_cast<std::size_t>(k - 1)]);
}

int top_dialog() {
  const ScreenStack& s = dialogs.SCRSTK;
  return (s.count >= 1 && s.count <= MAXSTK) ? s.ids[static_cast<std::size_t>(s.count - 1)] : 0;
}

int SCRPSH(int id) {
  ScreenStack& s = dialogs.SCRSTK;
  if (s.count < 0) s.count = 0;
  // The stack has MAXSTK slots; a further push is refused.
  if (s.count >= MAXSTK) return STK_FULL;
  ++s.count;
  s.ids[static_cast<std::size_t>(s.count - 1)] = id;
  return STK_OK;
}

int SCRPOP() {
  ScreenStack& s = dialogs.SCRSTK;
  // Popping an empty stack leaves it empty.
  if (s.count <= 0) {
    s.count = 0;
    return STK_EMPTY;
  }
  if (s.count > MAXSTK) s.count = MAXSTK;
  s.ids[static_cast<std::size_t>(s.count - 1)] = 0;
  --s.count;
  return STK_OK;
}

void EVTRST(int& dev, int& value, int& aux) {
  dev = EV_REDRAW;
  value = -1;
  aux = 0;
}

void CHKBOX(int& state, int& flag, int mode) {
  if (mode == 1) flag = (state == ST_ON || state == ST_DIM_ON) ? 1 : 0;
  else if (mode == 2) state = flag ? ST_ON : ST_OFF;
}

void SETLAB(Panel& p, int row, int erase, std::string_view text, int len) {
  if (!p.valid_row(row)) return;
  int own = p(row, COL_COLOUR);
  p(row, COL_COLOUR) = erase;
  RENONE(p, row);
  p(row, COL_COLOUR) = own;
  len = std::clamp(len, 0, static_cast<int>(text.size()));
  set_row_text(p, row, text.substr(0, static_cast<std::size_t>(len)));
  RENONE(p, row);
  GLBWRT();
}

void reset_common_dialogs() {
  CommonDialogs& c = common_dialogs;
  c.error = DialogState{};
  c.error.panel = error_box_panel();
  c.ask = DialogState{};
  c.ask.panel = ask_box_panel();
  c.help = DialogState{};
  c.help.panel = help_box_panel();
  c.busy = DialogState{};
  c.busy.panel = busy_box_panel();
  c.about = DialogState{};
  c.about.panel = about_panel();
  for (ListState* l : {&c.help_list, &c.about_list}) {
    *l = ListState{};
    l->panel = Panel(LSTROW, LSTROW, HLPLIN);
  }
  c.help_list.marks.assign(LSTROW, 0);
  c.about_list.marks.assign(LSTROW, 0);
  c.help_topic.assign(MSGLEN, ' ');
  c.help_search = c.help_refill = false;
  c.about_topic = 0;
  c.loaded = true;
}

namespace {

// Rows of the ERROR box: those whose bottom edge follows the message area
// (background, frame, black edge, outer frame, the area itself) and those
// under it (the button groove, the edge round OK and OK).
constexpr int kErrorEdges[] = {1, 2, 3, ERR_FRAME, ERR_AREA};
constexpr int kErrorBelow[] = {7, 8, ERR_OK};

// Puts MESSAGE into the ERROR box's panel P (as laid out, centred on
// (2047, 1565)), wrapped onto the lines of the message area: each line
// beyond the first gets a row of its own and the box grows downwards by
// one line for it, so that the whole message shows.
void fit_error_message(Panel& p, std::string_view message) {
  const int size = p(ERR_TEXT, COL_SIZE);
  const int width = p(ERR_AREA, COL_X2) - p(ERR_AREA, COL_X1);
  std::vector<std::string> lines;
  int nl = 0;
  // A message longer than every line together is cut after the last one.
  WRPTXT(message, lines, ERRLIN, nl, size, width);
  if (nl == 0) lines.assign(1, std::string()), nl = 1;
  const int pitch = TXTHGT(size) * 4 / 3;
  const int top = p(ERR_AREA, COL_Y1);
  const int height = top - p(ERR_AREA, COL_Y2);
  const int grow = std::max(0, 2 * ERR_MARGIN + nl * pitch - height);
  // The box's edges and the message area reach down by GROW; the button
  // row under the area moves down by it.
  for (int r : kErrorEdges) p(r, COL_Y2) -= grow;
  for (int r : kErrorBelow) {
    p(r, COL_Y1) -= grow;
    p(r, COL_Y2) -= grow;
  }
  const int first = top - (height + grow - nl * pitch) / 2 - pitch / 2;
  for (int k = 0; k < nl; ++k) {
    const int row = k == 0 ? ERR_TEXT : ERR_MORE + k - 1;
    if (k > 0) {
      p.set_row(row, p.row(ERR_TEXT));
      p(row, COL_INDEX) = 3 + k;
    }
    p(row, COL_Y1) = first - k * pitch;
    std::string_view line = lines[static_cast<std::size_t>(k)];
    int n = static_cast<int>(line.size());
    FITTXT(line, n, size, width - 20);
    set_row_text(p, row, line.substr(0, static_cast<std::size_t>(n)));
  }
  if (ERR_MORE + nl - 1 <= p.rows()) p.clear_row(ERR_MORE + nl - 1);
}

}  // namespace

std::string error_box_message() {
  const Panel& p = common_dialogs.error.panel;
  std::string out(p.row_text(ERR_TEXT));
  for (int r = ERR_MORE; r <= p.rows() && p(r, COL_TYPE) == PRM_TEXT; ++r) {
    out += ' ';
    out += p.row_text(r);
  }
  return out;
}

void ERRBOX(int& x, int& y, int& dev, int& value, int& aux, int& status) {
  ensure_loaded();
  DialogState& d = common_dialogs.error;
  Panel& p = d.panel;
  status = DLG_OPEN;
  if (d.first) {
    // The box starts from its own layout each time: the size of the last
    // message does not carry over.
    p = error_box_panel();
    fit_error_message(p, used_part(dialogs.MSGLIN[1]));
    open_dialog(d, DLG_ERROR, ERR_FRAME);
    GLBELL();
    return;
  }
  if (dev == EV_REDRAW && value == -1) {
    RENALL(p);
    return;
  }
  int id = 0, row = 0;
  PICPRM(p, id, row, x, y, dev);
  PRCEVT(p, x, y, id, row, dev, value, aux, d.focus, d.cursor, d.maxlen, d.numonly);
  if (is_click(dev, aux, id, ERR_OK) || is_return_key(dev, value, aux))
    close_dialog(d, dev, value, aux, status, DLG_CONFIRMED);
}

void ASKBOX(int& x, int& y, int& dev, int& value, int& aux, int& status) {
  ensure_loaded();
  DialogState& d = common_dialogs.ask;
  Panel& p = d.panel;
  status = DLG_OPEN;
  if (d.first) {
    set_row_text(p, ASK_TITLE, dialogs.MSGLIN[0]);
    set_row_text(p, ASK_TEXT, dialogs.MSGLIN[1]);
    open_dialog(d, DLG_ASK, ASK_FRAME);
    GLBELL();
    return;
  }
  if (dev == EV_REDRAW && value == -1) {
    RENALL(p);
    return;
  }
  int id = 0, row = 0;
  PICPRM(p, id, row, x, y, dev);
  PRCEVT(p, x, y, id, row, dev, value, aux, d.focus, d.cursor, d.maxlen, d.numonly);
  if (is_click(dev, aux, id, ASK_OK) || is_return_key(dev, value, aux))
    close_dialog(d, dev, value, aux, status, DLG_CONFIRMED);
  else if (is_click(dev, aux, id, ASK_CANCEL))
    close_dialog(d, dev, value, aux, status, DLG_CANCELLED);
}

void BSYBOX() {
  ensure_loaded();
  Panel& p = common_dialogs.busy.panel;
  std::string_view msg = dialogs.MSGLIN[1];
  int n = static_cast<int>(used_part(msg).size());
  FITTXT(msg, n, 56, p(BSY_AREA, COL_X2) - p(BSY_AREA, COL_X1));
  set_row_text(p, BSY_TEXT, msg.substr(0, static_cast<std::size_t>(n)));
  p(BSY_AREA, COL_COLOUR) = 15;
  CTRPNL(p, dialogs.DLGCEN[0], dialogs.DLGCEN[1], BSY_FRAME);
  RENALL(p);
  GLBWRT();
}

}  // namespace dorva
