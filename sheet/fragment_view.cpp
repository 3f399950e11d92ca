// The FRAGMENT VIEW screen on the screen kit: opening, the command table,
// and the update after every action (statistics, diagram, list).
#include "sheet/fragment_view.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/panels.hpp"
#include "plots/plot_model.hpp"
#include "sheet/handover.hpp"
#include "tables/save.hpp"
#include "tables/tables.hpp"

namespace dorva {

namespace {

using S = FragmentScreen;

// Drives the fragment screen in two stages: a command handler changes the state in FragmentScreen
// and raises flags, and do_work later recomputes and redraws what the flags ask for. FRGVEW enters
// the screen through fragment_enter, which prepares the panels and raises the flags, and then
// hands control to run_screen. The state is a position in the shown test, s.chosen, which
// store.PARLST turns into the slot that holds the name, type and statistics. The list must be
// filled before scrolling works, because filling it yields the visible count that the scroll and
// step handlers use.
constexpr int MESSAGE_BACKGROUND = 15;   // colour of the frame under the message line
constexpr int LIST_BACKGROUND = 15;

int parameter_count() { return store.TESTS[store.CURTST][TSNPAR]; }

// A value of the statistics block: text and used length of its row.
void set_value(S& s, int line, std::string_view text) {
  const int row = FVVAL1 + line;
  Panel& p = s.fv_panel;
  p.set_text(p(row, COL_INDEX), text);
  // The count is capped at the panel's text length, so the row does not claim more characters than
  // its text can hold.
  p(row, COL_COUNT) = std::min<int>(int(text.size()), p.text_len());
}

// A value as REATXT writes it with D decimals, without its leading blanks.
std::string real_text(float x, int d) {
  std::string t(MAXCEL, ' ');
  int len = 0;
  REATXT(x, t, len, d);
  // A negative length would become a huge size_t and take in the whole buffer, hence the floor at
  // 0.
  std::string_view v = used_part(std::string_view(t).substr(0, std::size_t(std::max(len, 0))));
  const std::size_t lead = v.find_first_not_of(' ');
  return lead == std::string_view::npos ? std::string() : std::string(v.substr(lead));
}

constexpr int VALUE_DECIMALS = 3;  // decimals of a statistic that fits its field
constexpr int VALUE_MARGIN = 40;   // kept free before the statistics frame's right edge

// A statistic for value line LINE: three decimals, or fewer when the text
// would pass the statistics frame's right edge at the line's text size.
std::string fitted_value(const S& s, int line, float x) {
  const Panel& p = s.fv_panel;
  const int row = FVVAL1 + line;
  // With the panel's numbers, 4009 - 40 - 3725 leaves 244 units for the text.
  const int room = p(FV_STATS, COL_X2) - VALUE_MARGIN - p(row, COL_X1);
  std::string t;
  // Tries 3, 2, 1 and 0 decimals and stops at the first that fits; the text without decimals is
  // returned even if it is still too wide.
  for (int d = VALUE_DECIMALS; d >= 0; --d) {
    t = real_text(x, d);
    if (TXTWID(t, int(t.size()), p(row, COL_SIZE)) <= room) break;
  }
  return t;
}

void update_statistics(S& s) {
  const int t = store.CURTST;
  const int p = store.PARLST[t][s.chosen];
  const char type = store.PARTYP[std::size_t(p)];
  const float rbar = store.PSTATS[p][PSRBAR];
  const std::string name(used_part(store.PARNAM[std::size_t(p)]));
  set_value(s, 0, std::to_string(s.chosen));
  // A positive Rbar is required as well as type 'T'; the star on the name, the Rbar value and the
  // note all follow this one test.
  const bool circular = type == 'T' && rbar > 0;
  set_value(s, 1, circular ? name + "*" : name);
  set_value(s, 9, circular ? fitted_value(s, 9, rbar) : std::string("N/A"));
  const std::string_view note = s.fv_panel.text(s.fv_panel(FVNOTE, COL_INDEX));
  // The note keeps its text and is switched by its length: 0 leaves nothing of it to draw.
  s.fv_panel(FVNOTE, COL_COUNT) = circular ? int(used_part(note).size()) : 0;
  std::string tname;
  PTYNAM(tname, type);
  set_value(s, 2, used_part(tname));
  const bool numeric = !ISSTRG(type) && store.TESTS[t][TSNROW] > 0;
  constexpr int kStat[5] = {PSMIN, PSMAX, PSRANG, PSMEAN, PSSE};
  for (int k = 0; k < 5; ++k)
    set_value(s, 3 + k, numeric ? fitted_value(s, 3 + k, store.PSTATS[p][kStat[k]]) : std::string("N/A"));
  // "Sample SD" with divisor n - 1, as the Plot Data shows it.
  set_value(s, 8, numeric ? fitted_value(s, 8, sample_sd(store.PSTATS[p], store.TESTS[t][TSNROW]))
                          : std::string("N/A"));
  RENGRP(s.fv_panel, FVSTAT);
}

void fill_list(S& s) {
  const int n = parameter_count();
  BLDPLS(s.items, 1, n, store.CURTST);
  std::array<int, MAXPAR> marks{};
  // Positions count from 1 but marks from 0, so parameter 5 sets marks[4]; items likewise leaves
  // its element 0 unused, which is why the view starts one further on.
  if (s.chosen >= 1 && s.chosen <= n) marks[std::size_t(s.chosen - 1)] = 1;
  std::span<const std::string> view(s.items.data() + 1, std::size_t(std::max(n, 0)));
  FILLST(s.list, s.list_visible, view, n, s.list_first, FVLSTS, 0, marks);
  int unchanged = 0;
  // Runs after FILLST because the thumb depends on the visible count; the bar is redrawn unless it
  // is reported unchanged.
  SCRTHM(s.fv_panel, FV_SCROLL, s.list_visible, n, s.list_first, unchanged);
  if (!unchanged) RENONE(s.fv_panel, FV_SCROLL);
}

void rebuild_diagram(S& s) {
  const int p = store.PARLST[store.CURTST][s.chosen];
  DGRDRW(s.diagram, store.TESTS[store.CURTST][TESTNO], store.PARDEF[std::size_t(p)],
         s.numbering, s.highlight, s.colour);
}

void quit(S&, Event& e) { ask_quit(e); }

void go_back(S& s, Event&) {
  *s.IPROC = 1;
  // Makes the next entry start the list at the top and lay the grounds again; the display switches
  // keep their values.
  s.first = true;
  s.leave = true;
}

void pick_item(S& s, Event& e) {
  int item = 0, row = 0;
  PICPRM(s.list, item, row, e.x, e.y, e.dev);
  // A click outside the items, or on the parameter already chosen, changes nothing and raises no
  // flag.
  if (item < 1 || item > parameter_count() || item == s.chosen) return;
  s.chosen = item;
  s.stats_flag = s.list_flag = true;
}

void scroll(S& s, Event& e) {
  int unchanged = 0;
  SCRCLK(e.x, e.y, s.fv_panel, e.value, FV_SCROLL, s.list_visible, parameter_count(),
         s.list_first, unchanged);
  if (!unchanged) s.list_flag = true;
}

void next(S& s, Event&) {
  if (s.chosen >= parameter_count()) {
    GLBELL();
    return;
  }
  ++s.chosen;
  // Scrolls just far enough to keep the choice in view: with 20 lines visible from 1, stepping to
  // 21 gives max(1, 21 - 20 + 1) = 2.
  s.list_first = std::max(s.list_first, s.chosen - s.list_visible + 1);
  s.stats_flag = s.list_flag = true;
}

void previous(S& s, Event&) {
  if (s.chosen <= 1) {
    GLBELL();
    return;
  }
  --s.chosen;
  // When the choice moves above the window, it becomes the first line shown; otherwise the window
  // stays.
  s.list_first = std::min(s.list_first, s.chosen);
  s.stats_flag = s.list_flag = true;
}

// The check buttons have flipped already: their state becomes the switch.
void switch_of(S& s, int row, int& flag) {
  int state = s.fv_panel(row, COL_STATE);
  CHKBOX(state, flag, 1);
  // Neither the statistics nor the list reads these switches, so the diagram alone is marked.
  s.diagram_flag = true;
}
void numbering(S& s, Event&) { switch_of(s, FV_NUMBERING, s.numbering); }
void highlight(S& s, Event&) { switch_of(s, FV_HIGHLIGHT, s.highlight); }
void colour(S& s, Event&) { switch_of(s, FV_COLOUR, s.colour); }

// Ties hit ids to their handlers for dispatch_command; a control added to the panel needs an entry
// here to act.
constexpr Command<S> kCommands[] = {
    {FV_HELP, nullptr, help_command<S>},
    {FV_REFRESH, nullptr, refresh_command<S>},
    {FV_QUIT, nullptr, quit},
    {FV_RETURN, nullptr, go_back},
    {FV_LIST, nullptr, pick_item},
    {FV_SCROLL, nullptr, scroll},
    {FV_PLUS, nullptr, next},
    {FV_MINUS, nullptr, previous},
    {FV_NUMBERING, nullptr, numbering},
    {FV_HIGHLIGHT, nullptr, highlight},
    {FV_COLOUR, nullptr, colour},
};

void ground_list(S& s) {
  s.list.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, LIST_BACKGROUND, 0, 0, 0, 0, 0, 0, 0});
  s.list.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0});
  // The frame is copied in after set_row, which has just zeroed the corners; clearing row 3 then
  // ends the table after its ground.
  CPYFRM(s.list, s.fv_panel, FV_LIST);
  s.list.clear_row(3);
}

void ground_diagram(S& s) {
  s.diagram.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  s.diagram.set_row(2, {PRM_BOX, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0});
  CPYFRM(s.diagram, s.fv_panel, FV_DIAGRAM);
  s.diagram.clear_row(3);
}

}  // namespace

FragmentScreen::FragmentScreen() {
  panel = &fv_panel;
  message_row = FV_MESSAGE;
  message_erase = MESSAGE_BACKGROUND;
  help_section = "FRAGMENT";
}

void FragmentScreen::reset() {
  FragmentScreen fresh;
  *this = fresh;
  // The assignment also copied the pointer to the panel inside the local object, which is about to
  // be destroyed, so it is aimed at this object's own panel again.
  panel = &fv_panel;
}

void FragmentScreen::draw() {
  // The panel goes first because its full-screen filled box would paint over the other three.
  RENALL(fv_panel);
  RENALL(legend);
  RENALL(diagram);
  RENALL(list);
}

bool FragmentScreen::do_work(Event&) {
  if (!update) return false;
  update = false;
  // Remembered before the flag is cleared: a new choice changes the highlighted atoms, so the
  // diagram needs redrawing when highlighting is on.
  const bool stats = stats_flag;
  if (stats_flag) {
    stats_flag = false;
    update_statistics(*this);
  }
  // Rebuilt in every update, even when it is not redrawn now, so that a later draw() shows the
  // current choice.
  rebuild_diagram(*this);
  if (diagram_flag || (stats && highlight)) RENALL(diagram);
  diagram_flag = false;
  if (list_flag) {
    list_flag = false;
    fill_list(*this);
    RENALL(list);
  }
  GLBWRT();
  return false;
}

void FragmentScreen::command(int id, Event& e) {
  update = true;
  dispatch_command(*this, kCommands, id, e);
}

void fragment_enter(FragmentScreen& s, int& IPROC) {
  s.IPROC = &IPROC;
  s.leave = false;
  dialogs.SCRSTK.count = 0;
  const int n = parameter_count();
  // The upper bound is at least 1 because std::clamp needs ordered bounds; an empty test therefore
  // gives position 1.
  s.chosen = std::clamp(PLTOPT.IPARX, 1, std::max(n, 1));
  if (s.first) {
    s.first = false;
    s.list_first = 1;
    ground_diagram(s);
    ground_list(s);
  }
  s.fv_panel(FV_NUMBERING, COL_STATE) = s.numbering ? ST_ON : ST_OFF;
  s.fv_panel(FV_HIGHLIGHT, COL_STATE) = s.highlight ? ST_ON : ST_OFF;
  s.fv_panel(FV_COLOUR, COL_STATE) = s.colour ? ST_ON : ST_OFF;
  // The middle of the diagram box, (28 + 3241) / 2 = 1634 across and (2937 + 631) / 2 = 1784 up,
  // becomes the dialogs' centre.
  const int cx = (s.fv_panel(FV_DIAGRAM, COL_X1) + s.fv_panel(FV_DIAGRAM, COL_X2)) / 2;
  const int cy = (s.fv_panel(FV_DIAGRAM, COL_Y1) + s.fv_panel(FV_DIAGRAM, COL_Y2)) / 2;
  dialogs.DLGCEN = {cx, cy};
  s.fv_panel(FV_MESSAGE, COL_COUNT) = 0;
  // The list's visible count is known once it has been filled.
  fill_list(s);
  s.stats_flag = s.list_flag = s.diagram_flag = s.update = true;
  s.draw();
  GLBWRT();
}

// The screen object is global, so switches and list position outlive a call. The pointer to the
// caller's IPROC does not: it is cleared once run_screen returns.
int FRGVEW(int& IPROC, int&) {
  fragment_enter(fragment_view, IPROC);
  run_screen(fragment_view);
  fragment_view.IPROC = nullptr;
  return 0;
}

}  // namespace dorva
