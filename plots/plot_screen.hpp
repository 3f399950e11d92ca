// The PLOT screen's record on the screen kit: the panel, the refcode list
// of the selected rows, the pick state and the work flags served after each
// event (rebuild, list, message).
#pragma once

#include <string>

#include "panels/screen.hpp"
#include "plots/plot_pick.hpp"
#include "plots/plots.hpp"

namespace dorva {

// Rows of the PLOT panel (a 66th row ends it) and its texts.
constexpr int PLTROW = 66;
constexpr int PLTNTX = 40;

// Hit ids of the PLOT panel (each its own row).
enum PlotId {
  PL_AREA = 9, PL_SELECT_ALL = 12, PL_DESELECT_ALL = 13, PL_SUPPRESS_SELECTED = 14,
  PL_RESTORE = 15, PL_SELECT_RANGE = 16, PL_DESELECT_RANGE = 17, PL_SUPPRESS_UNSELECTED = 19,
  PL_MESSAGE = 21, PL_OPTIONS = 22, PL_AXES = 23, PL_TEXT = 24, PL_SYMBOLS = 25, PL_REPLOT = 26,
  PL_FLIP = 27, PL_POSTSCRIPT = 29, PL_HELP = 30, PL_REFRESH = 31, PL_QUIT = 52, PL_RETURN = 54,
  PL_LIST = 58, PL_SCROLL = 59, PL_CLEAR = 60, PL_SET = 61, PL_VIEW = 62, PL_INVERT = 63,
  PL_DEFAULTS = 64, PL_LINE_WIDTH = 65,
};

// Screen-stack ids of the plot option dialogs.
constexpr int DLG_HISTOGRAM = 6, DLG_SCATTER = 7, DLG_POLAR = 8, DLG_AXES2 = 13,
              DLG_LABELS = 14, DLG_AXES1 = 25, DLG_SYMBOLS = 26, DLG_LINE_WIDTH = 30;

// Messages of the screen.
constexpr std::string_view MSG_FEW = "Insufficient data. Re-set limits or Restore Data.";
constexpr std::string_view MSG_NOTHING_TO_SUPPRESS = "Nothing to suppress!";
constexpr std::string_view MSG_SUPPRESS_REFUSED = "Suppression request refused.";
constexpr std::string_view MSG_NO_POSTSCRIPT = "No plot? No PostScript!";
constexpr std::string_view MSG_NO_VIEW = "Select entries for viewing";
constexpr std::string_view MSG_NO_PICKING = "Sorry, picking is not activated.";
constexpr std::string_view MSG_CONICAL = "Conical Correction mode. No picking.";

// The PLOT panel as it stands before the first entry.
Panel make_plot_panel();

// The arguments of the running PLTSCR call.
struct PlotCall {
  int& IPROC;
  int& IRETPR;
  int& PLTMOD;
  Panel& PICTAB;
  RefList& VWRREF;
  RowList& VWRROW;
  int& NVWREF;
  PlotStyle& PLTSTY;
};

struct PlotScreen : Screen {
  PlotScreen();
  // Back to the state before the first call.
  void reset();

  PlotCall* call = nullptr;
  Panel plot_panel = make_plot_panel();
  Panel list{LSTROW_PLOT, LSTROW_PLOT, 8};
  int PLTNEW = 1;
  bool rebuild = false, list_flag = false, message_flag = false;
  int PLTOK = 0;
  // Line width of the picture last drawn: its lines on the edges of the
  // plot area reach out of it by half that width.
  int drawn_width = 0;
  // Range pick: under way, sense (1 select, 0 de-select), stage (0 first
  // point, 1 second point, 2 done), the rectangle and the first point's marker.
  int PCKACT = 0, PCKMOD = 1, stage = 0;
  PickRect rect;
  int marker_x = PICK_UNSET, marker_y = PICK_UNSET;
  // The refcode list: entries 1..NSELEN (store.NSELEN), their marks and the
  // rows listed; their row numbers are in store.ROWORD.
  RefcodeArray HITREF;
  RowFlagArray HITSEL{}, HITFLG{};
  int list_first = 1, list_vis = 0;

  static constexpr int LSTROW_PLOT = 50;

  void draw() override;
  void draw_whole() override { draw(); }
  bool do_work(Event& e) override;
  bool has_work() const override { return rebuild || list_flag || message_flag; }
  void command(int id, Event& e) override;
  bool dialog(int id, Event& e, int& status) override;
  Answered confirmed(int id, Event& e) override;
};
inline PlotScreen plot_screen;

// The entry of PLTSCR: the screen set up and drawn for CALL before its loop.
void plot_screen_enter(PlotScreen& s, PlotCall& call);
// The rebuild of the plot: statistics, geometry, builder, picture drawn.
void plot_rebuild(PlotScreen& s, Event& e);
// A click at (X, Y) in the plot area.
void plot_pick(PlotScreen& s, Event& e);
// The refusal text of command ID as the screen stands ("" when it would run).
std::string plot_refusal(const PlotScreen& s, int id);

}  // namespace dorva
