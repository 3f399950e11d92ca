// The entry viewer screen (process 3): its record on the screen kit, its hit
// ids, and the routines of the screen that picking and the panes share.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "panels/lists.hpp"
#include "panels/screen.hpp"
#include "tables/main_storage.hpp"

namespace dorva {

// Hit ids of the viewer panel (each its own row).
enum ViewerId {
  VW_BACK3D = 8, VW_MAIN = 10, VW_LOWER = 11, VW_UPPER = 12, VW_QUIT = 32, VW_RETURN = 34,
  VW_ROTXM = 36, VW_ROTXP = 38, VW_ROTYM = 39, VW_ROTYP = 41, VW_ROTZM = 42, VW_ROTZP = 44,
  VW_SHXM = 45, VW_SHXP = 47, VW_SHYM = 48, VW_SHYP = 50, VW_ZOOMM = 51, VW_ZOOMP = 53,
  VW_CELL = 57, VW_LABELS = 58, VW_PACKING = 59, VW_HYDROGENS = 60,
  VW_DIST = 61, VW_ANGLE = 62, VW_TORS = 63, VW_REFLIST = 66, VW_REFSCROLL = 67,
  VW_NEXT = 68, VW_PREV = 69, VW_VALLIST = 71, VW_VALSCROLL = 72, VW_REFCODE = 74,
  VW_ROTINCM = 75, VW_ROTINCP = 76, VW_TRNINCM = 77, VW_TRNINCP = 78, VW_ROTFIELD = 79,
  VW_TRNFIELD = 80, VW_MESSAGE = 82, VW_RESET = 86, VW_REFRESH = 87, VW_HELP = 88,
  VW_KEY = 89, VW_ELEMENT = 90, VW_FRAGMENT = 91, VW_BONDTYPE = 92, VW_RESIDUE = 93,
  VW_LABELATOM = 94, VW_NOACTION = 95, VW_SAVECOORDS = 96,
};

constexpr int VWROWS = 100;     // rows of the viewer panel
constexpr int VWTEXTS = 60;     // texts of the viewer panel
constexpr int VWMAXSEL = 10000; // items of the refcode list selection
constexpr int VWMAXVAL = 200;   // texts of the values list
constexpr int PICKGRP = 61;     // radio group of the picking buttons
constexpr int COLRGRP = 90;     // radio group of the colouring buttons
constexpr float ROTMIN = 1.0f, ROTMAX = 180.0f;   // rotation increment, degrees
constexpr float TRNMIN = 0.1f, TRNMAX = 2.0f;     // translation increment
constexpr float TRNSTART = 0.2f;                  // start value of the translation increment

Panel make_viewer_panel();

// The arguments of the running VIEWER call.
struct ViewerCall {
  int& IPROC;
  int& IRETPR;
  RefList& VWRREF;
  RowList& VWRROW;
  int& NVWREF;
};

struct ViewerScreen : Screen {
  ViewerScreen();
  void reset();

  ViewerCall* call = nullptr;
  bool first_opening = true;
  int PICKMD = VW_LABELATOM;
  int PANE3D = VW_MAIN, PANEDG = VW_LOWER, PANETX = VW_UPPER;
  float ROTINC = 5.0f, TRNINC = TRNSTART;
  int VWCUR = 1, last_shown = 1;
  std::vector<int> selection = std::vector<int>(VWMAXSEL, 0);
  int ref_first = 1, val_first = 1, ref_vis = 0, val_vis = 0;
  std::vector<std::string> refcodes;          // the refcode list's items
  std::vector<std::string> value_texts;       // name=value of the shown row
  std::vector<int> value_flags;
  int NPICK = 0;
  std::array<int, 4> picks{};
  bool redraw_refs = false, redraw_values = false, entry_changed = false, redraw_3d = false;
  bool rot_edited = false, trn_edited = false;
  std::string current_refcode = std::string(8, ' ');
  bool entry_found = false;                   // the shown refcode is in the database
  Panel vpanel = make_viewer_panel();
  Panel refs{LSTROW, LSTROW, 8};
  Panel values{LSTROW, LSTROW, 20};

  void draw() override;
  bool do_work(Event& e) override;
  bool has_work() const override { return redraw_refs || redraw_values || entry_changed || redraw_3d; }
  void command(int id, Event& e) override;
  bool dialog(int id, Event& e, int& status) override;
  Answered confirmed(int id, Event& e) override;
};
inline ViewerScreen viewer_screen;

// Opens the screen for the call (the first-time set-up and every opening).
void viewer_enter(ViewerScreen& s, ViewerCall& call);

struct ColourKey;
struct CurrentEntry;
struct HighlightFlags;
struct Model3D;

// The fragment highlight back to plain.
void HILCLR(HighlightFlags& highlight);
// The hit of row ROW of test CURTST read from the .fgn and put into
// HIGHLIGHT: its atoms of MODEL, and the bonds between them that are
// query bonds, looked up in CURRENT's diagram. STATUS 0 found, 1 not found.
void HILFRG(const CurrentEntry& current, const Model3D& model, HighlightFlags& highlight, int CURTST,
            int ROW, int& STATUS);
// The same for the hit of test TESTNO and fragment FRAGMENT (.fgn on unit 20).
void highlight_hit(const CurrentEntry& current, const Model3D& model, HighlightFlags& highlight,
                   int testno, int fragment, int& STATUS);
// The atom set of MODEL's view (packed or the entry's own atoms), then its
// colours and the colour KEY (SETCOL).
void VWRSET(const CurrentEntry& current, Model3D& model, HighlightFlags& highlight, ColourKey& key);
// Colouring modes of the program's model; -1 keeps a mode.
void SETCMD(int ACOL, int BCOL);
// Coordinate IAXIS of atom N (negative: labelled point -N).
float COOR3D(int N, int IAXIS);
// Device units to 3D-window plane units, in place.
void SCRWLD(float& X, float& Y);
// The measurement text of N = 2, 3 or 4 picked atoms.
void GEOLAB(const std::array<int, 4>& LIST, int N, std::string& TEXT);
// One measuring pick at plane point (X, Y) for mode PICKMD; true when a
// measurement text was made (in TEXT); BELL set when nothing was in reach.
bool VWRPIK(float X, float Y, std::array<int, 4>& LIST, int& N, int PICKMD, std::string& TEXT,
            bool& BELL);

// Picking in the 3D pane.
int MVPICK(float U, float V);
void MVTAG(float U, float V);
void ATLABL(std::string& LABEL, int N);
struct ObjectText;
// The first text item of display object OBJECT (null when none).
const ObjectText* first_text(int object);

// The text and diagram panes (the pane cleared and drawn).
void RDRINF();
void RDRDIA();

}  // namespace dorva
