// The screen kit: one loop that every screen runs on.
//
// How a screen is written
//   - Its state is one record deriving from `Screen`, with a reset, and one
//     `inline` instance in the screen's header; the loop keeps nothing of
//     its own, so tests feed the record events (`screen_event`) and read it.
//   - Its panel: constexpr rows built with the row builders of
//     panels/layout.hpp; `panel` points at it (the loop hit-tests it).
//   - Its command table, rows like dwm's key table:
//       constexpr Command<MyScreen> kCommands[] = {
//           {ID_PLOT, plot_refusal, plot},   // refusal text, or "" to go ahead
//           {ID_HELP, nullptr, help},        // nullptr: never refused
//       };
//     A refusal check is a function of the record (the selection it holds)
//     and needs no display; a refused command opens the ERROR box with its
//     text and its action does not run.
//   - Its dialog table: the stack id, the dialog routine called with the
//     event, and what the screen does when that dialog is confirmed:
//       constexpr DialogEntry<MyScreen> kDialogs[] = {
//           {DLG_FILE, file_dialog, file_confirmed},
//       };
//     The common dialogs (ERROR, confirmation, HELP, ABOUT) need no row.
//   - The overrides: draw(), command() and dialog()/confirmed() forwarding
//     to dispatch_command / dispatch_dialog / dispatch_confirmed with the
//     tables, and where needed do_work() (pending work before each event),
//     before_hit() (keys of its own), draw_after_dialog(), draw_whole().
//   - The screen routine sets `dialogs.SCRSTK.count = 0` and DLGCEN, draws
//     and calls run_screen(record); a command that hands over to another
//     screen sets `leave` and the loop returns.
//   - HELP, REFRESH, ABOUT and QUIT rows call open_help, refresh_screen,
//     open_about and ask_quit; a confirmed QUIT calls the record's quit()
//     (QUITPR).
//
// How a dialog is written (panels/dialog_kit.hpp)
//   - Its panel: constexpr texts and rows from panels/layout.hpp, loaded
//     with make_panel; row 4 is the outer frame that centring uses.
//   - Its record: a `Dialog` (panel, first-call flag, field state).
//   - Its routine (X, Y, DEV, VALUE, AUX, STATUS): STATUS = DLG_OPEN; on the
//     first call fill the texts and open_dialog(d, id); on a redraw
//     redraw_dialog(d); else PICPRM/PRCEVT on its panel and, on OK
//     (is_click / is_return_key) or CANCEL, close_dialog(d, ..., answer).
//     A refused value: set_msglin(2, text) and ERRBOX with the same event.
#pragma once

#include <string>
#include <string_view>

#include "panels/panel.hpp"

namespace dorva {

// One event as GETEVT delivers it.
struct Event {
  int x = 0, y = 0, dev = 0, value = 0, aux = 0;
};

// Field state for PRCEVT on a panel that takes typed text.
struct FieldState {
  int focus = 0, cursor = 0, maxlen = PNLTXL, numonly = 0;
};

// What a screen did with a confirmed dialog.
enum class Answered {
  nothing,   // the message line is cleared
  said,      // the screen wrote the message line or opened a box: it stays
  reopened,  // the dialog was opened again: nothing more for this event
};

class Screen {
 public:
  Screen() = default;
  Screen(const Screen&) = default;
  Screen& operator=(const Screen&) = default;
  virtual ~Screen() = default;

  Panel* panel = nullptr;      // the screen's panel, hit-tested by the loop
  FieldState fields;           // for PRCEVT on it
  int message_row = 0;         // the row of its message line (0: none)
  int message_erase = 0;       // the colour that wipes that line
  std::string help_section;    // section of the help file for HELP
  // The message line while HELP is open.
  std::string help_prompt = "Click on the button of interest for more information.";
  bool leave = false;          // set by a command: the loop returns
  int last_status = -1;        // STATUS of the last call of the top dialog

  // The screen at a redraw event (the dialogs are redrawn after it).
  virtual void draw() = 0;
  // What a closing dialog uncovered (the loop redraws the stack after it).
  virtual void draw_after_dialog() { draw(); }
  // The screen after HELP or ABOUT, which may cover all of it.
  virtual void draw_whole() { draw(); }
  // Whether the closing dialog ID may have covered more than what
  // draw_after_dialog() draws again (then draw_whole() is called).
  virtual bool covers_screen(int id) const;
  // Work left from the last event, done before the next; true when the
  // screen is to return at once.
  virtual bool do_work(Event&) { return false; }
  // Whether do_work has anything left to do (a closing dialog then leaves
  // the drawing to it).
  virtual bool has_work() const { return false; }
  // Events the screen takes before its panel is hit-tested (cursor keys);
  // true when taken.
  virtual bool before_hit(Event&) { return false; }
  // A click on hit id ID of the panel.
  virtual void command(int id, Event& e) = 0;
  // Calls the screen's own dialog ID; false when it has none of that id.
  virtual bool dialog(int, Event&, int&) { return false; }
  // Dialog ID of the screen closed with STATUS 2.
  virtual Answered confirmed(int, Event&) { return Answered::nothing; }
  // The QUIT confirmation was answered OK.
  virtual void quit();
  // The next event (GETEVT).
  virtual void next_event(Event& e);
};

// A row of a command table.
template <class S>
struct Command {
  int id;
  std::string (*refusal)(const S&);  // the refusal text, "" to go ahead; nullptr: none
  void (*action)(S&, Event&);
};

// A row of a dialog table.
template <class S>
struct DialogEntry {
  int id;                                     // screen-stack id
  void (*call)(S&, Event&, int& status);      // the dialog routine
  Answered (*confirmed)(S&, Event&);          // after STATUS 2; nullptr: nothing
};

// Runs the screen until a command sets `leave` or do_work returns true.
void run_screen(Screen& s);
// One event through the screen: the redraw, the top dialog, or the hit test
// and the command. Leaves EV_REDRAW in E when the command asked for one.
void screen_event(Screen& s, Event& e);
// Every dialog on the stack from the bottom up, called with a redraw event.
void redraw_dialogs(Screen& s, const Event& e);
// The dialog with stack id ID: the screen's own, else a common one; an id
// that nobody knows is closed at once (cancelled).
void call_dialog(Screen& s, int id, Event& e, int& status);

// A refused command: the text in message line 2 and the ERROR box.
void refuse(Event& e, std::string_view text);
// The busy notice with TEXT.
void busy(std::string_view text);
// The screen's message line := TEXT (cut to the line, " " when empty).
void screen_message(Screen& s, std::string_view text);

// The common commands.
void open_help(Screen& s, Event& e);   // HELP on the screen's section, its prompt on the message line
void refresh_screen(Screen& s, Event& e);  // the event becomes a redraw; the screen drawn again
void open_about(Screen& s, Event& e);  // ABOUT, on the middle of the window
void ask_quit(Event& e);               // "QUIT FROM DORVA" / "Are you sure?"

// The common commands as actions of a command table of screen record S:
//   {ID_HELP, nullptr, help_command<MyScreen>},
template <class S>
void help_command(S& s, Event& e) { open_help(s, e); }
template <class S>
void refresh_command(S& s, Event& e) { refresh_screen(s, e); }

// The row of TABLE with hit id ID: refusal check, then the action (or the
// ERROR box). False when the table has no such id.
template <class S, class Table>
bool dispatch_command(S& s, const Table& table, int id, Event& e) {
  for (const Command<S>& c : table) {
    if (c.id != id) continue;
    if (c.refusal != nullptr) {
      std::string why = c.refusal(s);
      if (!why.empty()) {
        refuse(e, why);
        return true;
      }
    }
    if (c.action != nullptr) c.action(s, e);
    return true;
  }
  return false;
}

// The refusal text of command ID for the record as it stands ("" when it
// would run or has no check).
template <class S, class Table>
std::string command_refusal(const S& s, const Table& table, int id) {
  for (const Command<S>& c : table)
    if (c.id == id && c.refusal != nullptr) return c.refusal(s);
  return {};
}

template <class S, class Table>
bool dispatch_dialog(S& s, const Table& table, int id, Event& e, int& status) {
  for (const DialogEntry<S>& d : table)
    if (d.id == id) {
      d.call(s, e, status);
      return true;
    }
  return false;
}

template <class S, class Table>
Answered dispatch_confirmed(S& s, const Table& table, int id, Event& e) {
  for (const DialogEntry<S>& d : table)
    if (d.id == id) return d.confirmed != nullptr ? d.confirmed(s, e) : Answered::nothing;
  return Answered::nothing;
}

}  // namespace dorva
