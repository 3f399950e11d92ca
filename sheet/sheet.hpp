// The TABLE SPREADSHEET: the screen, its grid of rows by parameters, the
// small routines that work on the table store for it, and its dialogs.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "panels/panel.hpp"
#include "tables/main_storage.hpp"
#include "tables/table_store.hpp"

namespace dorva {

// ---- The screen --------------------------------------------------------------

// Process 1. Returns after setting IPROC for another screen; QUIT ends the run.
int SPRSHT(int& IPROC, int& IRETPR, int& PLTMOD, UnitPool& UNTPOL, RefList& VWRREF,
           RowList& VWRROW, int& NVWREF, ParSel& PARSEL, NpSel& NPSEL, PlotStyle& PLTSTY,
           int& FLAG);

// Rows and texts of the screen panel.
constexpr int SPRROW = 111;
constexpr int SPRNTX = 62;
// The screen panel as it stands at start (also used by the tests).
Panel make_spreadsheet_panel();

// ---- The grid ------------------------------------------------------------------

constexpr int SPRLSR = 1000;     // rows of the grid list
constexpr int SPRMXI = SPRLSR - 2;  // items the grid list holds (rows 3..1000)
constexpr int SPRMXC = 200;      // visible parameter columns the contents arrays hold
constexpr int SPRMXR = 200;      // visible rows the contents arrays hold
constexpr int SPRMXT = 40000;    // cells the contents arrays hold

// Contents of the visible grid, filled by SPRCEL and SPRHDR and read by
// SPRLAY; two-dimensional arrays have the leading dimension NVISC.
struct GridContents {
  std::array<std::string, SPRMXT> SPRTXT;   // cell texts, 8 characters
  std::array<int, SPRMXT> SPRCLR{};         // cell colours
  std::array<std::string, SPRMXC> SPRCNM;   // parameter names of the visible columns
  std::array<int, SPRMXC> SPRCST{};         // their states (0 off, 1 selected)
  std::array<std::string, SPRMXR> SPRRNM;   // refcodes of the visible rows
  std::array<int, SPRMXR> SPRRST{};         // their states (0, 1 selected, 3 suppressed)
  GridContents() {
    SPRTXT.fill(std::string(8, ' '));
    SPRCNM.fill(std::string(8, ' '));
    SPRRNM.fill(std::string(8, ' '));
  }
};

// Rows and parameter columns that fit in the box at a text size, bounded so
// that the grid list can hold every item.
void SPRFIT(int X1, int Y1, int X2, int Y2, int SIZE, int& NROW, int& NCOL);
// Lays out the grid list over the box (see the item order in grid.cpp).
void SPRLAY(Panel& LIST, int X1, int Y1, int X2, int Y2, int SIZE, const GridContents& G,
            int NSHROW, int NSHCOL, int NVISR, int NVISC, std::string_view CORNER, int FIRSTC,
            std::string_view ROWTTL, int FIRSTR);
// Writes one row of a panel from its thirteen columns and, for a text type,
// the label into text TEXTNO.
void DEFBTN(int TYPE, int STATE, int ID, int GROUP, int MASTER, int COLOUR, int X1, int Y1,
            int X2, int Y2, int SIZE, int TEXTLEN, int TEXTNO, std::string_view LABEL,
            Panel& LIST, int ROW);
// Cell texts of the visible part of the shown test.
void SPRCEL(int SPRLFT, int SPRTOP, GridContents& G, int NSHROW, int NSHCOL, int NVISC);
// Header texts and states and the cell colours.
void SPRHDR(int SPRLFT, int SPRTOP, GridContents& G, int NSHROW, int NSHCOL, int NVISC);
// Toggles the selection of the header in list row ROW.
void SPRCLK(Panel& LIST, int ROW);
// Keeps the click order after parameter position K changed its selection.
void SELORD(int K, ParSel& PARSEL, NpSel& NPSEL);
// Moves a scroll origin by STEP; FLAG 1 (and the bell) when it cannot move.
void SCRCLP(int& FIRST, int COUNT, int VISIBLE, int STEP, int& FLAG);

// ---- Small routines on the table store -------------------------------------------

void SELREF(int NROWS, RefList& VWRREF, RowList& VWRROW, int& NVWREF, int& FLAG);
void HASSTR(int CURTST, const ParSel& PARSEL, const NpSel& NPSEL, int& FLAG);
void SETALL(int* FLAGS, int N);
int NPARTT();
void REPCHR(std::string& TEXT, char OLD, char NEW);
void PARSWP(int K1, int K2);
void PARDEL(UnitPool& UNTPOL);
void PARREN(std::string& NEWNAM, int K, std::string& MSG, int& FLAG);
// The row commands of the screen on rows 1..NROWS of the shown test: 63
// Select Refs., 58 Clear Refs., 74 Invert, 59 Suppress Unselected, 62
// Suppress Selected, 60 Restore. Keeps NSELEN and NSUPEN the counts of the
// set flags and returns the message line text ("" when there is none).
std::string row_command(int ID);
// Refcodes of rows 1..NROWS of REFLST, counted as the loader counts them:
// changes between consecutive rows.
int refcode_count(int NROWS);
// A name the query file's DEFINE lines can store: a letter, then letters or
// digits, at most 6 characters.
bool valid_parameter_name(std::string_view name);
// The message line for a load of ROOT that LDTAB refused with RESULT: the
// table file cannot be found, cannot be read, is not a file, or could not
// be loaded.
std::string load_refusal(int RESULT, std::string_view ROOT);

// ---- Dialogs ------------------------------------------------------------------------

int FILDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS);
int TXTDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, int MAXLEN,
           int NUMBERS);
int SRCDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS);
int EXPDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, UnitPool& UNTPOL);
// The four dialogs closed and as they were at start.
void reset_sheet_dialogs();

// The SEARCH dialog's values kept between openings.
struct SearchKept {
  float tolerance = 0.001F;
  int exact = 0;
  int parameter = 0;   // slot of the parameter searched
};
inline SearchKept search_kept;

// A default for the file-name dialog longer than its 80-character field
// (the root name holds 256): the screen sets it before opening the dialog,
// which takes it on opening. A default that does not fit is shown cut and
// marked, and OK is refused until the user has edited the field.
struct FileDialogKept {
  std::string full_default;
};
inline FileDialogKept file_kept;

// The field length of the file-name and export dialogs.
constexpr int FLDLEN = 80;
// TEXT as a field of FLDLEN characters can show it: true and SHOWN = TEXT
// when it fits; else false and SHOWN = its first FLDLEN - 3 characters
// followed by "...".
bool field_default(std::string_view TEXT, std::string& SHOWN);
constexpr std::string_view kTooLong = "Name longer than 80 characters: please edit it.";

// Name of a new formula column at position K: "TRN" and K in two places,
// blanks made "0" (TRN05); "TRN**" when K has more than two digits.
std::string formula_column_name(int K);

// The typed text size: 0 unreadable (nothing changes), 1 outside 10..150
// (the dialog opens again), 2 accepted with SIZE set.
constexpr int TXSMIN = 10, TXSMAX = 150;
int text_size_value(std::string_view TYPED, int& SIZE);

// The export dialog's values kept between openings.
struct ExportKept {
  int separator = 1;   // entry of EXPSEP
  int headings = 0;
  int line_numbers = 0;
  int rows_written = 0;     // rows of the last export written
  std::string last_file;    // its file name
};
inline ExportKept export_kept;

}  // namespace dorva
