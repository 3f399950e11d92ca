// The FRAGMENT VIEW (process 23): the shown test's query fragment as a
// diagram, the list of the test's parameters, the statistics of the chosen
// one (whose DEFINE atoms the diagram highlights) and the display switches.
#pragma once

#include <array>
#include <string>

#include "panels/lists.hpp"
#include "panels/screen.hpp"
#include "sheet/query_diagram.hpp"
#include "tables/table_store.hpp"

namespace dorva {

// Hit ids of the screen's panel (each its own row).
enum FragmentId {
  FV_HELP = 46, FV_REFRESH = 47, FV_QUIT = 68, FV_RETURN = 70, FV_DIAGRAM = 10,
  FV_MESSAGE = 12, FV_LIST = 73, FV_SCROLL = 74, FV_PLUS = 75, FV_MINUS = 76,
  FV_NUMBERING = 78, FV_HIGHLIGHT = 79, FV_COLOUR = 80, FV_STATS = 82,
};
constexpr int FVSTAT = 82;     // group of the statistics block
constexpr int FVNSTA = 10;     // lines of the statistics block
constexpr int FVVAL1 = 91;     // row of its first value ("No."), then one per line
constexpr int FVNOTE = 101;    // row of the circular-statistics note
constexpr int FVVALCOL = 7;    // colour of the values and the note (yellow on dark grey)
constexpr int FVLAB1 = 104;    // row of its first label
constexpr int FVROWS = 130;    // rows of the screen panel
constexpr int FVTEXT = 45;     // texts of the screen panel
constexpr int FVLSTS = 56;     // text size of the parameter list

Panel make_fragment_panel();
// The bond legend's sample lines (rows 3 on), beside the legend labels.
Panel make_bond_legend();

struct FragmentScreen : Screen {
  FragmentScreen();
  void reset();

  int* IPROC = nullptr;        // the running call's process number
  bool first = true;           // the next call opens the screen afresh
  int chosen = 1;              // position of the chosen parameter in the test
  int list_first = 1, list_visible = 0;
  int numbering = 1, highlight = 1, colour = 1;   // kept for the whole run
  bool stats_flag = false, list_flag = false, diagram_flag = false;
  bool update = false;         // an action was taken: update before the next event
  Panel fv_panel = make_fragment_panel();
  Panel diagram{DGRROW, DGRTXT, DGRLBL};
  Panel list{LSTROW, LSTROW, 8};
  Panel legend = make_bond_legend();
  std::array<std::string, MAXPAR + 1> items;

  void draw() override;
  bool do_work(Event& e) override;
  bool has_work() const override { return update; }
  void command(int id, Event& e) override;
};

inline FragmentScreen fragment_view;

// Opens (or re-enters) the screen on the shown test with PLTOPT.IPARX as the
// chosen parameter; the first update is left for do_work.
void fragment_enter(FragmentScreen& s, int& IPROC);

}  // namespace dorva
