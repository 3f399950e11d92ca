// The screen kit's loop on a small screen fed events by hand: the command
// table's refusals, the dialog table, the common QUIT confirmation and a
// dialog id nobody knows, HELP and Refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/text.hpp"
#include "harness_terminal.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/layout.hpp"
#include "panels/screen.hpp"

namespace dorva {
namespace {

constexpr int GO = 3, ASK = 4, QUIT = 5, HELP = 6, REFRESH = 7, MESSAGE = 8;
constexpr int DLG_PROBE = 30;

constexpr std::array<std::string_view, 6> kTexts{"GO", "ASK", "QUIT", "Help...", "Refresh", " "};
constexpr Layout L{kTexts};
constexpr LayoutRow kRows[] = {
    fillbox(1, 15, 0, 3130, 4095, 0),
    box(2, 0, 0, 3130, 4095, 0, 1),
    L.button(GO, 15, 200, 3000, 700, 2850, 1),
    L.button(ASK, 15, 800, 3000, 1300, 2850, 2),
    L.button(QUIT, 15, 1400, 3000, 1900, 2850, 3),
    L.button(HELP, 15, 2000, 3000, 2500, 2850, 4),
    L.button(REFRESH, 15, 2600, 3000, 3100, 2850, 5),
    L.text(MESSAGE, 0, 1, 200, 2700, 1, 3, 56, 6),
};

// A dialog of the probe screen: confirmed by Return, cancelled by any click.
constexpr std::array<std::string_view, 1> kProbeTexts{"PROBE"};
constexpr Layout P{kProbeTexts};
constexpr auto kProbeFrame = dialog_frame(1000, 2000, 3000, 1000);
constexpr LayoutRow kProbeRows[] = {P.text(8, 0, 1, 2000, 1900, 3, 3, 56, 1)};

struct Probe : Screen {
  Panel own = make_panel(10, 6, kTexts, {kRows});
  DialogState probe;
  bool allowed = false;
  int actions = 0, confirmations = 0, quits = 0, draws = 0;
  Answered answer = Answered::nothing;
  Probe() {
    panel = &own;
    message_row = MESSAGE;
    message_erase = 15;
    help_section = "PROBE";
    probe.panel = make_panel(10, 1, kProbeTexts, {kProbeFrame, kProbeRows});
  }
  void draw() override { ++draws; }
  void command(int id, Event& e) override;
  bool dialog(int id, Event& e, int& status) override;
  Answered confirmed(int id, Event& e) override;
  void quit() override { ++quits; }
};

std::string go_refusal(const Probe& p) { return p.allowed ? "" : "Not yet."; }
void go(Probe& p, Event&) { ++p.actions; }
void ask(Probe& p, Event&) { open_dialog(p.probe, DLG_PROBE); }
void quit(Probe&, Event& e) { ask_quit(e); }

constexpr Command<Probe> kCommands[] = {
    {GO, go_refusal, go},
    {ASK, nullptr, ask},
    {QUIT, nullptr, quit},
    {HELP, nullptr, help_command<Probe>},
    {REFRESH, nullptr, refresh_command<Probe>},
};

void probe_dialog(Probe& p, Event& e, int& status) {
  status = DLG_OPEN;
  if (e.dev == EV_REDRAW) {
    redraw_dialog(p.probe);
    return;
  }
  if (is_return_key(e.dev, e.value, e.aux))
    close_dialog(p.probe, e.dev, e.value, e.aux, status, DLG_CONFIRMED);
  else if (e.dev == EV_MOUSE)
    close_dialog(p.probe, e.dev, e.value, e.aux, status, DLG_CANCELLED);
}
Answered probe_confirmed(Probe& p, Event&) {
  ++p.confirmations;
  if (p.answer == Answered::reopened) open_dialog(p.probe, DLG_PROBE);
  return p.answer;
}
constexpr DialogEntry<Probe> kDialogs[] = {{DLG_PROBE, probe_dialog, probe_confirmed}};

void Probe::command(int id, Event& e) { dispatch_command(*this, kCommands, id, e); }
bool Probe::dialog(int id, Event& e, int& status) {
  return dispatch_dialog(*this, kDialogs, id, e, status);
}
Answered Probe::confirmed(int id, Event& e) { return dispatch_confirmed(*this, kDialogs, id, e); }

class ScreenKit : public test::TerminalUi {
 protected:
  void click(int id) {
    const Panel& o = p.own;
    Event e{(o(id, COL_X1) + o(id, COL_X2)) / 2, (o(id, COL_Y1) + o(id, COL_Y2)) / 2, EV_MOUSE,
            BTN_LEFT, 1};
    screen_event(p, e);
  }
  void key_return() {
    Event e{0, 0, EV_KEY, KEY_CHAR, CHR_RETURN};
    screen_event(p, e);
  }
  Probe p;
};

TEST_F(ScreenKit, ARefusedCommandOpensTheErrorBoxAndDoesNotRun) {
  click(GO);
  EXPECT_EQ(p.actions, 0);
  EXPECT_EQ(top_dialog(), DLG_ERROR);
  EXPECT_EQ(msglin_used(2), "Not yet.");
  click(GO);  // beneath the box: the box takes it
  EXPECT_EQ(p.actions, 0);
  key_return();
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(p.last_status, DLG_CONFIRMED);
  p.allowed = true;
  click(GO);
  EXPECT_EQ(p.actions, 1);
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(bells(), 1);
}

TEST_F(ScreenKit, TheDialogTableGetsTheEventsAndTheAnswer) {
  click(ASK);
  ASSERT_EQ(top_dialog(), DLG_PROBE);
  click(GO);  // cancels the probe; GO does not run
  EXPECT_EQ(top_dialog(), 0);
  EXPECT_EQ(p.last_status, DLG_CANCELLED);
  EXPECT_EQ(p.confirmations, 0);
  EXPECT_EQ(p.actions, 0);
  const int draws = p.draws;
  click(ASK);
  key_return();
  EXPECT_EQ(p.confirmations, 1);
  EXPECT_EQ(p.draws, draws + 1);  // what the dialog uncovered
  // A screen that opens the dialog again keeps it on top, and nothing is
  // drawn beneath it.
  p.answer = Answered::reopened;
  click(ASK);
  key_return();
  EXPECT_EQ(p.confirmations, 2);
  EXPECT_EQ(top_dialog(), DLG_PROBE);
  EXPECT_EQ(dialogs.SCRSTK.count, 1);
  EXPECT_EQ(p.draws, draws + 1);
}

TEST_F(ScreenKit, QuitAsksFirstAndUnknownDialogsClose) {
  click(QUIT);
  EXPECT_EQ(top_dialog(), DLG_ASK);
  EXPECT_EQ(common_dialogs.ask.panel.row_text(ASK_TITLE), "QUIT FROM DORVA");
  key_return();
  EXPECT_EQ(p.quits, 1);
  // An id that neither the screen nor the kit knows is closed at once.
  SCRPSH(99);
  Event e{0, 0, EV_KEY, KEY_CHAR, 'a'};
  screen_event(p, e);
  EXPECT_EQ(dialogs.SCRSTK.count, 0);
  EXPECT_EQ(p.last_status, DLG_CANCELLED);
}

// Refresh draws the screen once and leaves a redraw event; HELP shows the
// screen's prompt on its message line and opens the HELP box on its section.
TEST_F(ScreenKit, RefreshDrawsTheScreenAndHelpOpensOnItsSection) {
  const int draws = p.draws;
  Event e{(p.own(REFRESH, COL_X1) + p.own(REFRESH, COL_X2)) / 2,
          (p.own(REFRESH, COL_Y1) + p.own(REFRESH, COL_Y2)) / 2, EV_MOUSE, BTN_LEFT, 1};
  screen_event(p, e);
  EXPECT_EQ(p.draws, draws + 1);
  EXPECT_EQ(e.dev, EV_REDRAW);
  EXPECT_EQ(e.value, -1);
  click(HELP);
  EXPECT_EQ(top_dialog(), DLG_HELP);
  EXPECT_EQ(used_part(p.own.row_text(MESSAGE)), "Click on the button of interest for more information.");
  EXPECT_EQ(msglin_used(1), "PROBE");
}

}  // namespace
}  // namespace dorva
