// The CORRELATION/COVARIANCE SPREADSHEET's record on the screen kit.
#pragma once

#include "panels/screen.hpp"
#include "sheet/correlation.hpp"

namespace dorva {

// Hit ids of the screen's panel (each its own row).
enum CorrelationId {
  CS_GRID = 3, CS_MESSAGE = 10, CS_QUIT = 31, CS_HELP = 34, CS_REFRESH = 35, CS_VSCROLL = 36,
  CS_HSCROLL = 37, CS_RETURN = 41, CS_RECOMPUTE = 42, CS_HIGH = 44, CS_LOW = 52,
};
// Rows and texts of the panel.
constexpr int CORROW = 67;
constexpr int CORNTX = 21;
// The grid's text size.
constexpr int CORTSZ = 45;
Panel make_correlation_panel();

// The arguments of the running CORSHT call.
struct CorrelationCall {
  int& IPROC;
  int& IRETPR;
  ParSel& PARSEL;
  NpSel& NPSEL;
};

struct CorrelationScreen : Screen {
  CorrelationScreen();
  void reset();

  CorrelationCall* call = nullptr;
  Panel cor_panel = make_correlation_panel();
  Panel list{SPRLSR, SPRLSR, 8};
  GridContents contents;
  int box[4] = {28, 2937, 3270, 741};
  int n = 0;                     // selected parameters
  int first_row = 1, first_col = 1;
  int fit_rows = 0, fit_cols = 0;
  int shown_rows = 0, shown_cols = 0;
  bool low_edited = false, high_edited = false, reread = false;
  bool grid = false;            // refresh the grid before the next event

  void draw() override;
  bool do_work(Event& e) override;
  bool has_work() const override { return grid || reread; }
  bool before_hit(Event& e) override;
  void command(int id, Event& e) override;
};
inline CorrelationScreen correlation_screen;

// The entry of CORSHT up to the event loop: panel and empty grid drawn,
// the matrix computed, the grid filled.
void correlation_enter(CorrelationScreen& s, CorrelationCall& call);
// The grid refreshed from the matrix and the thresholds.
void correlation_grid_refresh(CorrelationScreen& s);

}  // namespace dorva
