// The dialog stack, the message lines and the ERROR, confirmation and busy
// boxes.
#include "panels/dialogs.hpp"

#include <algorithm>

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

void ERRBOX(int& x, int& y, int& dev, int& value, int& aux, int& status) {
  ensure_loaded();
  DialogState& d = common_dialogs.error;
  Panel& p = d.panel;
  status = DLG_OPEN;
  if (d.first) {
    // The message, cut to fit its area less 20 units.
    std::string_view msg = dialogs.MSGLIN[1];
    int n = static_cast<int>(used_part(msg).size());
    FITTXT(msg, n, 56, (p(ERR_AREA, COL_X2) - p(ERR_AREA, COL_X1)) - 20);
    set_row_text(p, ERR_TEXT, msg.substr(0, static_cast<std::size_t>(n)));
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
