// The POSTSCRIPT EDITOR (process 4): the plot's picture as a page that the
// user selects, recolours, reverses, deletes, nudges and annotates, and
// saves through the page writer. Everything works on the page table, a copy
// of PICTAB, so the plot itself never changes.
#pragma once

#include <string>

#include "panels/panel.hpp"
#include "panels/screen.hpp"

namespace dorva {

// The page table: the picture's PICROW rows plus the page background that
// building the page inserts as row 3, so a full picture loses no row.
constexpr int PAGROW = PICROW + 1;
constexpr int PAGTXT = PICTXT;
// Rows in use at which Add Text is dimmed.
constexpr int PAGFUL = PICROW;

// Hit ids (each its own row) of the editor's panel.
enum PageEditorId {
  PE_TITLE = 3, PE_AREA = 7, PE_QUIT = 30, PE_HELP = 33, PE_REFRESH = 34, PE_RETURN = 36,
  PE_SWATCH1 = 37, PE_SWATCH16 = 52, PE_PAINTBOX = 53, PE_REVERSE = 54, PE_MARKER = 55,
  PE_SAVE = 56, PE_PREVIEW = 59, PE_PROPERTIES = 60, PE_MESSAGE = 63, PE_NUDGEBOX = 64,
  PE_LEFT = 65, PE_RIGHT = 66, PE_UP = 67, PE_DOWN = 68, PE_GRID = 69, PE_MODEBOX = 70,
  PE_SELECT = 72, PE_EDIT = 74, PE_ADD = 75, PE_UNITBOX = 76, PE_DELETE = 77,
  PE_CLEAR = 78, PE_GROUP = 79, PE_SINGLE = 80, PE_RESTORE = 86,
};
constexpr int PE_ROWS = 87;

// Screen-stack ids of the editor's dialogs.
constexpr int DLG_PSFILE = 9, DLG_PREVIEW = 17, DLG_PAGE = 18, DLG_TXTEDT = 28,
              DLG_GRID = 29;

// Selection units.
constexpr int SEL_GROUP = 79, SEL_SINGLE = 80;

// Group of the texts that Add Text appends, and their hit id.
constexpr int ADDGRP = 99;

// The page properties, kept for the whole run.
struct PageProperties {
  int EPSF = 1;       // 1 EPS, 0 plain PostScript
  int PRTMOD = 1;     // 1 colour, 3 monochrome
  int CENTRE = 1;     // 1 centred, 0 at the origin
  int ORIENT = 1;     // 1 landscape, 0 portrait
  int SCALE = 100;    // percent, 10..100
};

// The editor's settings and dialog values, kept for the whole run.
struct EditorSettings {
  int mode = PE_SELECT;      // PE_SELECT, PE_EDIT or PE_ADD
  int unit = SEL_GROUP;      // SEL_GROUP or SEL_SINGLE
  int paint = 1;             // the paint colour
  int grid = 50;             // grid size in device units
  int snap = 1;              // Snap switch
  int hjust = 1, vjust = 0, size = 56;  // the text defaults
};

struct PageEditor : Screen {
  PageEditor();
  // Back to the state before the first call (settings and properties too).
  void reset();

  int* IPROC = nullptr;
  int* IRETPR = nullptr;
  const Panel* pictab = nullptr;  // the plot's picture, read only

  Panel editor;                   // the screen's own panel
  Panel page{PAGROW, PAGTXT};     // the page table
  Panel frame{4, 0};              // the white frame around the page
  int nrows = 0;                  // rows of the page in use
  int ntexts = 0;                 // texts of the page in use
  int nsel = 0;                   // selected rows from row 3 on
  int edited = 0;                 // the row whose text is being edited
  int anchor_x = 0, anchor_y = 0; // where Add Text puts its text
  int dx = 0, dy = 0;             // nudge of this event
  bool nudge = false;
  std::string psfile;             // the PS file name, whole
  int last_save = 0;              // PSPAGE's status of the last save

  EditorSettings set;
  PageProperties props;

  void draw() override;
  bool before_hit(Event& e) override;
  void command(int id, Event& e) override;
  bool dialog(int id, Event& e, int& status) override;
  Answered confirmed(int id, Event& e) override;
};
inline PageEditor page_editor;

// Process 4. Returns after setting IPROC to IRETPR; QUIT does not return.
int PSEDIT(int& IPROC, int& IRETPR, Panel& PICTAB);

// The entry of PSEDIT without its loop: the page built from PICTAB and the
// screen drawn (tests feed events to the record after it).
void page_editor_enter(PageEditor& s, int& IPROC, int& IRETPR, const Panel& PICTAB);
// The page built again from the picture, as on entry (Restore Orig.).
void build_page(PageEditor& s);
// The page area, the white frame and the page drawn.
void draw_page(const PageEditor& s);
// Counts the selected rows and dims or enables the six buttons that need a
// selection.
void update_buttons(PageEditor& s);
// The nudge of the event, after its command.
void run_nudge(PageEditor& s, Event& e);

// Removes the selected rows (a selected polygon edge takes its whole run
// with it), clears every row between the new and the old end, and numbers
// the texts again from 1. NROWS and NTEXTS become the counts kept.
void PSCMPK(Panel& page, int& NROWS, int& NTEXTS);
// Moves one row by (DX, DY) by its type.
void PSNUDG(Panel& page, int row, int dx, int dy);
// The complementary colour for every row from row 3 to the first empty row.
void PAGREV(Panel& page);

// The default name of the saved page: ROOT's used part and ".ps".
std::string default_page_name(std::string_view root);
// The text of a failed save.
std::string save_failure_text(std::string_view name);

}  // namespace dorva
