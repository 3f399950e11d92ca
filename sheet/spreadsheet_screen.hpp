// The TABLE SPREADSHEET's record: what the screen keeps between events and
// between its calls, on the screen kit of panels/screen.hpp.
#pragma once

#include <string>

#include "panels/screen.hpp"
#include "sheet/sheet.hpp"

namespace dorva {

// The arguments of the running SPRSHT call, which the commands read and set.
struct SheetCall {
  int& IPROC;
  int& IRETPR;
  int& PLTMOD;
  UnitPool& UNTPOL;
  RefList& VWRREF;
  RowList& VWRROW;
  int& NVWREF;
  ParSel& PARSEL;
  NpSel& NPSEL;
  PlotStyle& PLTSTY;
  int& FLAG;
};

// Hit ids of the screen's panel (each its own row).
enum SheetId {
  SP_GRID = 3, SP_MESSAGE = 10, SP_QUIT = 31, SP_HELP = 34, SP_REFRESH = 35,
  SP_TRANSFORM = 37, SP_CREATE = 38, SP_HISTOGRAM = 40, SP_SCATTERGRAM = 41,
  SP_CORRELATION = 42, SP_PCA = 43, SP_POLAR_HISTOGRAM = 46, SP_ABOUT = 47,
  SP_DELETE_PARS = 48, SP_SEARCH = 49, SP_VSCROLL = 50, SP_HSCROLL = 51, SP_RENAME = 52,
  SP_SWAP = 53, SP_VIEW = 54, SP_POLAR_SCATTERGRAM = 55, SP_EXPORT = 56,
  SP_CLEAR_REFS = 58, SP_SUPPRESS_UNSELECTED = 59, SP_RESTORE = 60, SP_DELETE_REFS = 61,
  SP_SUPPRESS_SELECTED = 62, SP_SELECT_REFS = 63, SP_CLEAR_PARS = 65, SP_SELECT_PARS = 66,
  SP_SAVE = 69, SP_LOAD = 70, SP_FRAGMENT = 73, SP_INVERT = 74, SP_MINUS = 78, SP_PLUS = 79,
  SP_THUMB = 80, SP_TEST = 91, SP_FILE = 93, SP_TEXTSIZE = 109, SP_COORDS = 110,
};

// Screen-stack ids of the dialogs the screen opens.
constexpr int DLG_FILE = 11, DLG_TRANSFORMER = 12, DLG_SEARCH = 15, DLG_TEXT = 16,
              DLG_EXPORT = 20, DLG_PCA = 27, DLG_COORDS = 31;

struct SpreadsheetScreen : Screen {
  SpreadsheetScreen();
  // Back to the state before the first call.
  void reset();

  SheetCall* call = nullptr;  // the running call's arguments
  bool first_entry = true;
  int load = 1;               // load ROOTNM before the next event
  bool test_changed = false, counts = false, grid = false;
  int SPRBOX[4] = {28, 2251, 2934, 261};
  int SPRTSZ = 45;
  int SPRNVR = 0, SPRNVC = 0;
  int SPRTOP = 1, SPRLFT = 1;
  int SPRNPT = 0;
  int SPRNSR = 0, SPRNSC = 0;
  int pending = 0;            // the command whose dialog is open
  int search_before = 0;      // NSELEN before SEARCH
  int transform_position = 0; // the TRANSFORMER's column
  Panel sheet_panel = make_spreadsheet_panel();
  Panel list{SPRLSR, SPRLSR, 8};
  Panel thumb{1000, 1000, 5};
  GridContents contents;
  // Rows 1 and 2 as they were before the first drawing emptied them: the
  // background over the whole screen.
  PanelRow background{}, background_frame{};

  void draw() override;
  void draw_after_dialog() override;
  bool covers_screen(int id) const override;
  void draw_whole() override;
  bool do_work(Event& e) override;
  bool has_work() const override { return load != 0 || test_changed || counts || grid; }
  bool before_hit(Event& e) override;
  void command(int id, Event& e) override;
  bool dialog(int id, Event& e, int& status) override;
  Answered confirmed(int id, Event& e) override;
};
inline SpreadsheetScreen spreadsheet;

// The first or a later entry of SPRSHT: the screen set up and drawn for
// CALL, before its loop runs.
void spreadsheet_enter(SpreadsheetScreen& s, SheetCall& call);
// The refusal text that command ID gets from the screen as it stands, ""
// when it would run.
std::string spreadsheet_refusal(const SpreadsheetScreen& s, int id);

}  // namespace dorva
