// The screen loop: redraws, the dialog stack, the hit test and the command
// table, the same for every screen.
#include "panels/screen.hpp"

#include <algorithm>
#include <array>

#include "frame/startup.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"

namespace dorva {

void Screen::quit() { QUITPR(); }

void Screen::next_event(Event& e) { GETEVT(e.x, e.y, e.dev, e.value, e.aux); }

void call_dialog(Screen& s, int id, Event& e, int& status) {
  status = DLG_OPEN;
  if (s.dialog(id, e, status)) return;
  switch (id) {
    case DLG_ERROR: ERRBOX(e.x, e.y, e.dev, e.value, e.aux, status); break;
    case DLG_ASK: ASKBOX(e.x, e.y, e.dev, e.value, e.aux, status); break;
    case DLG_ABOUT: ABTSCR(e.x, e.y, e.dev, e.value, e.aux, status); break;
    case DLG_HELP:
      // The screen's own buttons stay pickable as help topics.
      if (s.panel != nullptr) help_topic_from_screen(*s.panel, e.x, e.y, e.dev, e.aux);
      HLPDLG(e.x, e.y, e.dev, e.value, e.aux, status);
      break;
    default:
      // A dialog of another screen: close it at once.
      SCRPOP();
      EVTRST(e.dev, e.value, e.aux);
      status = DLG_CANCELLED;
      break;
  }
}

void redraw_dialogs(Screen& s, const Event& e) {
  for (int i = 0; i < dialogs.SCRSTK.count; ++i) {
    Event r{e.x, e.y, EV_REDRAW, -1, 0};
    int status = 0;
    call_dialog(s, dialogs.SCRSTK.ids[std::size_t(i)], r, status);
  }
}

void refuse(Event& e, std::string_view text) {
  set_msglin(2, text);
  int status = 0;
  ERRBOX(e.x, e.y, e.dev, e.value, e.aux, status);
}

void busy(std::string_view text) {
  set_msglin(2, text);
  BSYBOX();
}

bool Screen::covers_screen(int id) const { return id == DLG_HELP || id == DLG_ABOUT; }

void screen_message(Screen& s, std::string_view text) {
  if (s.panel == nullptr || s.message_row == 0) return;
  // An empty text still wipes the line: it is drawn as one blank.
  const std::string_view t = text.empty() ? std::string_view(" ") : text.substr(0, PNLTXL);
  SETLAB(*s.panel, s.message_row, s.message_erase, t, LENSTR(t));
}

void open_help(Screen& s, Event& e) {
  screen_message(s, s.help_prompt);
  set_msglin(1, s.help_section);
  set_msglin(2, "Help...");
  int status = 0;
  HLPDLG(e.x, e.y, e.dev, e.value, e.aux, status);
}

void refresh_screen(Screen& s, Event& e) {
  EVTRST(e.dev, e.value, e.aux);
  s.draw();
  GLBWRT();
}

void open_about(Screen& s, Event& e) {
  screen_message(s, "Click on the program icons for a brief summary.");
  int status = 0;
  // The ABOUT screen is about as large as the window: it opens on the
  // middle of the window, not of the screen's working area, so that all of
  // it shows.
  const std::array<int, 2> centre = dialogs.DLGCEN;
  dialogs.DLGCEN = {2047, 1565};
  ABTSCR(e.x, e.y, e.dev, e.value, e.aux, status);
  dialogs.DLGCEN = centre;
}

void ask_quit(Event& e) {
  set_msglin(1, "QUIT FROM DORVA");
  set_msglin(2, "Are you sure?");
  int status = 0;
  ASKBOX(e.x, e.y, e.dev, e.value, e.aux, status);
}

namespace {

// The event goes to the dialog on top; the screen acts on its answer.
void top_dialog_event(Screen& s, Event& e) {
  const int top = top_dialog();
  int status = DLG_OPEN;
  call_dialog(s, top, e, status);
  s.last_status = status;
  if (status == DLG_OPEN) {
    e.dev = 0;
    return;
  }
  Answered answer = Answered::nothing;
  if (status == DLG_CONFIRMED) {
    if (top == DLG_ASK) s.quit();
    else answer = s.confirmed(top, e);
  }
  if (answer == Answered::reopened) {
    e.dev = 0;
    return;
  }
  // The message line is cleared, except under an ERROR box that closes
  // over a dialog still open: that dialog's prompt stays.
  if (answer == Answered::nothing && !(top == DLG_ERROR && dialogs.SCRSTK.count > 0))
    screen_message(s, " ");
  if (s.covers_screen(top)) {
    s.draw_whole();
    redraw_dialogs(s, e);
    GLBWRT();
  } else if (!s.has_work()) {
    s.draw_after_dialog();
    redraw_dialogs(s, e);
    GLBWRT();
  }
  e.dev = 0;
}

}  // namespace

void screen_event(Screen& s, Event& e) {
  if (e.dev == EV_NONE) return;
  if (e.dev == EV_REDRAW && e.value == -1) {
    s.draw();
    redraw_dialogs(s, e);
    GLBWRT();
    e.dev = 0;
    return;
  }
  if (dialogs.SCRSTK.count > 0) {
    top_dialog_event(s, e);
    return;
  }
  if (s.before_hit(e)) {
    e.dev = 0;
    return;
  }
  int id = 0, row = 0;
  FieldState& f = s.fields;
  PICPRM(*s.panel, id, row, e.x, e.y, e.dev);
  PRCEVT(*s.panel, e.x, e.y, id, row, e.dev, e.value, e.aux, f.focus, f.cursor, f.maxlen,
         f.numonly);
  if (e.dev == EV_MOUSE && e.aux == 1 && id != 0) s.command(id, e);
  GLBWRT();
  if (e.dev != EV_REDRAW) e.dev = 0;
}

void run_screen(Screen& s) {
  Event e;
  s.leave = false;
  while (true) {
    if (s.do_work(e) || s.leave) return;
    if (dialogs.SCRSTK.count > 0 && e.dev == EV_REDRAW) redraw_dialogs(s, e);
    s.next_event(e);
    if (e.dev == EV_NONE) continue;
    screen_event(s, e);
    if (s.leave) return;
  }
}

}  // namespace dorva
