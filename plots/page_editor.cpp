// The POSTSCRIPT EDITOR: its panel, the page built from the picture, the
// page clicks by mode, and the command and dialog tables on the screen kit.
#include "plots/page_editor.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/geometry.hpp"
#include "panels/layout.hpp"
#include "panels/panels.hpp"
#include "panels/primitive_kinds.hpp"
#include "plots/page_dialogs.hpp"
#include "tables/table_store.hpp"

namespace dorva {

namespace {

using S = PageEditor;

// ---- the editor's panel -------------------------------------------------------------

constexpr std::array<std::string_view, 27> kTexts{
    "POSTSCRIPT EDITOR", "QUIT", "RETURN", "Restore Orig.", "Help...", "Refresh",
    "Save PS...", "Properties...", "Preview...", "Paint Box", "Reverse Video", "Select",
    "Edit Text", "Add Text", "Group", "Single", "Clear Selections", "Delete", "L", "R", "U",
    "D", "Set Grid...", " ", "Mode", "Selection", "Nudge"};
constexpr Layout L{kTexts};

// The page area, where the page is centred.
constexpr int AREA_X1 = 28, AREA_Y1 = 2937, AREA_X2 = 3440, AREA_Y2 = 192;
constexpr int PAGE_CX = 1734, PAGE_CY = 1564;

// The right-hand column of buttons.
constexpr int BX1 = 3480, BX2 = 4067, BXM1 = 3760, BXM2 = 3787;

// Paint Box swatch colours by hit id 37..52.
constexpr std::array<int, 16> kSwatchColour{2, 13, 6, 8, 3, 9, 10, 7, 5, 11, 12, 4, 1, 15, 14, 0};
// The colour table is indexed by id minus PE_SWATCH1, so it must have one entry for each swatch
// id.
static_assert(kSwatchColour.size() == PE_SWATCH16 - PE_SWATCH1 + 1);
constexpr int SW_X0 = 3510, SW_DX = 140, SW_W = 110, SW_Y0 = 2192, SW_DY = 92, SW_H = 70;

constexpr LayoutRow swatch(int id) {
  // Four swatches to a row, counted from the top: id 42 has K = 5, hence column 1 of row 1 counted
  // from 0, and its box runs from (3650, 2100) to (3760, 2030).
  const int k = id - PE_SWATCH1;
  const int x = SW_X0 + SW_DX * (k % 4), y = SW_Y0 - SW_DY * (k / 4);
  return {id, {{PRM_FILLBOX, 0, id, 0, 0, kSwatchColour[std::size_t(k)], x, y, x + SW_W, y - SW_H,
                0, 0, 0}}};
}

// The marker is an empty box until mark_swatch places it, and it follows the swatches so that it
// is drawn over them. The six buttons that need a selection start dimmed, as no object is selected
// yet.
constexpr LayoutRow kRows[] = {
    fillbox(1, 14, 0, 3130, 4095, 0),
    box(2, 0, 0, 3130, 4095, 0, 1),
    L.text(PE_TITLE, 0, 1, PAGE_CX, 3035, 3, 3, 70, 1),
    frame(4, 11, AREA_X1 - 14, AREA_Y1 + 14, AREA_X2 + 14, AREA_Y2 - 14, 1),
    {PE_AREA, {{PRM_FILLBOX, 0, PE_AREA, 0, 0, 15, AREA_X1, AREA_Y1, AREA_X2, AREA_Y2, 0, 0, 0}}},
    L.button(PE_QUIT, 11, BX1, 2937, BXM1, 2847, 2),
    L.button(PE_RETURN, 11, BXM2, 2937, BX2, 2847, 3),
    L.button(PE_HELP, 11, BX1, 2832, BXM1, 2742, 5),
    L.button(PE_REFRESH, 11, BXM2, 2832, BX2, 2742, 6),
    L.button(PE_RESTORE, 11, BX1, 2727, BX2, 2637, 4),
    L.button(PE_SAVE, 11, BX1, 2602, BX2, 2512, 7),
    L.button(PE_PROPERTIES, 11, BX1, 2497, BX2, 2407, 8),
    L.button(PE_PREVIEW, 11, BX1, 2392, BX2, 2302, 9),
    L.group(PE_PAINTBOX, BX1, 2262, BX2, 1820, 10),
    swatch(37), swatch(38), swatch(39), swatch(40), swatch(41), swatch(42), swatch(43),
    swatch(44), swatch(45), swatch(46), swatch(47), swatch(48), swatch(49), swatch(50),
    swatch(51), swatch(52),
    box(PE_MARKER, 1, 0, 0, 0, 0, 2),
    L.button(PE_REVERSE, 11, BX1, 1785, BX2, 1695, 11),
    L.group(PE_MODEBOX, BX1, 1660, BX2, 1345, 25),
    L.radio(PE_SELECT, 71, ST_ON, 11, BX1 + 30, 1600, BX2 - 30, 1530, 12),
    L.radio(PE_EDIT, 71, ST_OFF, 11, BX1 + 30, 1510, BX2 - 30, 1440, 13),
    L.radio(PE_ADD, 71, ST_OFF, 11, BX1 + 30, 1420, BX2 - 30, 1350, 14),
    L.group(PE_UNITBOX, BX1, 1320, BX2, 1185, 26),
    L.radio(PE_GROUP, 81, ST_ON, 11, BX1 + 30, 1260, BXM1, 1195, 15),
    L.radio(PE_SINGLE, 81, ST_OFF, 11, BXM2, 1260, BX2 - 30, 1195, 16),
    L.button(PE_CLEAR, 11, BX1, 1160, BX2, 1070, 17, ST_DIM_OFF),
    L.button(PE_DELETE, 11, BX1, 1055, BX2, 965, 18, ST_DIM_OFF),
    L.group(PE_NUDGEBOX, BX1, 930, BX2, 590, 27),
    L.button(PE_LEFT, 11, 3510, 780, 3660, 700, 19, ST_DIM_OFF),
    L.button(PE_RIGHT, 11, 3887, 780, 4037, 700, 20, ST_DIM_OFF),
    L.button(PE_UP, 11, 3698, 870, 3848, 790, 21, ST_DIM_OFF),
    L.button(PE_DOWN, 11, 3698, 690, 3848, 610, 22, ST_DIM_OFF),
    L.button(PE_GRID, 11, BX1, 560, BX2, 470, 23),
    frame(62, 11, AREA_X1 - 14, 170, AREA_X2 + 14, 40, 1),
    L.text(PE_MESSAGE, 0, 1, 60, 105, 1, 3, 56, 24),
};

Panel make_editor_panel() { return make_panel(PE_ROWS, 30, kTexts, {kRows}, true); }

// The six buttons that need a selection.
constexpr std::array<int, 6> kNeedSelection{PE_DELETE, PE_CLEAR, PE_LEFT, PE_RIGHT, PE_UP,
                                            PE_DOWN};

// The swatch marker around the swatch of the paint colour.
void mark_swatch(S& s) {
  // The marker stands 12 units outside the swatch, which fits the gaps of 30 and 22 between
  // swatches. Only the panel row is changed; the caller draws.
  for (int id = PE_SWATCH1; id <= PE_SWATCH16; ++id)
    if (kSwatchColour[std::size_t(id - PE_SWATCH1)] == s.set.paint) {
      Panel& p = s.editor;
      p(PE_MARKER, COL_X1) = p(id, COL_X1) - 12;
      p(PE_MARKER, COL_Y1) = p(id, COL_Y1) + 12;
      p(PE_MARKER, COL_X2) = p(id, COL_X2) + 12;
      p(PE_MARKER, COL_Y2) = p(id, COL_Y2) - 12;
    }
}

// The whole swatch box drawn again (the marker moved). Its background is
// filled in the fill colour, set here: the last fill (a selection handle of
// the page, say) would otherwise paint it in a colour of the page.
void draw_paint_box(const S& s) {
  const Panel& p = s.editor;
  GLCOLR(14);
  GLPNFL(-14);
  GLRCTF(BX1 + 10, 2230, BX2 - 10, 1830);
  for (int id = PE_SWATCH1; id <= PE_SWATCH16; ++id) RENONE(p, id);
  RENONE(p, PE_MARKER);
}

void set_radio(S& s, int on, int off1, int off2) {
  Panel& p = s.editor;
  // The new state keeps the row's dimming, so Add Text stays dimmed on a full page whichever mode
  // is shown.
  auto put = [&](int row, int st) {
    const int dim = p(row, COL_STATE) == ST_DIM_OFF || p(row, COL_STATE) == ST_DIM_ON;
    p(row, COL_STATE) = dim ? (st == ST_ON ? ST_DIM_ON : ST_DIM_OFF) : st;
    RENONE(p, row);
  };
  put(on, ST_ON);
  put(off1, ST_OFF);
  if (off2 != 0) put(off2, ST_OFF);
}

// Brings all five radios into line with the settings, whatever a click has done to them. The
// settings hold the truth and the radios follow.
void show_mode(S& s) {
  if (s.set.mode == PE_SELECT) set_radio(s, PE_SELECT, PE_EDIT, PE_ADD);
  else if (s.set.mode == PE_EDIT) set_radio(s, PE_EDIT, PE_SELECT, PE_ADD);
  else set_radio(s, PE_ADD, PE_SELECT, PE_EDIT);
  if (s.set.unit == SEL_GROUP) set_radio(s, PE_GROUP, PE_SINGLE, 0);
  else set_radio(s, PE_SINGLE, PE_GROUP, 0);
}

// The dimming of this radio is itself the record that the page is full: add_text_dimmed reads it
// back, and there is no separate flag.
void dim_add_text(S& s, bool dim) {
  Panel& p = s.editor;
  const bool on = p(PE_ADD, COL_STATE) == ST_ON || p(PE_ADD, COL_STATE) == ST_DIM_ON;
  p(PE_ADD, COL_STATE) = dim ? (on ? ST_DIM_ON : ST_DIM_OFF) : (on ? ST_ON : ST_OFF);
  RENONE(p, PE_ADD);
}

bool add_text_dimmed(const S& s) {
  const int st = s.editor(PE_ADD, COL_STATE);
  return st == ST_DIM_OFF || st == ST_DIM_ON;
}

bool background_selected(const S& s) { return s.page(3, COL_STATE) == ST_ON; }

// NSEL is not touched; the callers follow with update_buttons, which counts again.
void deselect_all(S& s) {
  for (int r = 3; r <= s.nrows; ++r)
    if (s.page(r, COL_STATE) == ST_ON) s.page(r, COL_STATE) = ST_OFF;
}

// ---- page clicks ----------------------------------------------------------------------

void select_click(S& s, Event& e) {
  int id = 0, row = 0;
  PICPRM(s.page, id, row, e.x, e.y, e.dev);
  if (row < 3) return;
  Panel& p = s.page;
  if (s.set.unit == SEL_SINGLE) {
    p(row, COL_STATE) = p(row, COL_STATE) == ST_ON ? ST_OFF : ST_ON;
  } else {
    // The clicked row alone decides the new state for its whole group. If two of three members are
    // selected and the third is clicked, all three end up selected.
    const int group = p(row, COL_GROUP);
    const int st = p(row, COL_STATE) == ST_ON ? ST_OFF : ST_ON;
    for (int r = 3; r <= s.nrows; ++r)
      if (p(r, COL_GROUP) == group) p(r, COL_STATE) = st;
  }
  update_buttons(s);
  draw_page(s);
}

void edit_click(S& s, Event& e) {
  int id = 0, row = 0;
  PICPRM(s.page, id, row, e.x, e.y, e.dev);
  if (row < 3) {
    GLBELL();
    return;
  }
  Panel& p = s.page;
  if (p(row, COL_TYPE) != PRM_TEXT) {
    screen_message(s, "Text only!");
    GLBELL();
    return;
  }
  // The row is marked through the selection state while the dialog is open; text_dialog takes the
  // mark away. EDITED remembers the row, as the answer arrives in later events.
  p(row, COL_STATE) = ST_ON;
  RENONE(p, row);
  s.edited = row;
  screen_message(s, "Make changes to text string/properites");
  // A text row keeps its horizontal and vertical justification in COL_X2 and COL_Y2, where a box
  // keeps its second corner.
  s.set.hjust = p(row, COL_X2);
  s.set.vjust = p(row, COL_Y2);
  s.set.size = p(row, COL_SIZE);
  set_msglin(1, "Edit Text");
  set_msglin(2, "Text :");
  set_msglin(3, p.row_text(row));
  int status = 0;
  // This call opens the dialog; STATUS is dropped here because later events reach it through
  // text_dialog.
  TXTEDT(e.x, e.y, e.dev, e.value, e.aux, status, s.set.hjust, s.set.vjust, s.set.size);
}

constexpr std::string_view kTextsFull = "All 100 texts of the page are in use.";

void add_click(S& s, Event& e) {
  if (s.ntexts >= PAGTXT) {
    refuse(e, kTextsFull);
    return;
  }
  // The place is kept until OK, when text_confirmed builds the row; a cancelled dialog adds
  // nothing to the page. With snap on, it is rounded to the grid first.
  s.anchor_x = e.x;
  s.anchor_y = e.y;
  if (s.set.snap != 0) RNDGRD(s.anchor_x, s.anchor_y, s.set.grid);
  s.set.hjust = 1;
  s.set.vjust = 0;
  s.set.size = 56;
  screen_message(s, "Enter text string and set text properties.");
  set_msglin(1, "Add Text");
  set_msglin(2, "Text :");
  set_msglin(3, " ");
  int status = 0;
  TXTEDT(e.x, e.y, e.dev, e.value, e.aux, status, s.set.hjust, s.set.vjust, s.set.size);
}

void page_click(S& s, Event& e) {
  if (s.set.mode == PE_SELECT) select_click(s, e);
  else if (s.set.mode == PE_EDIT) edit_click(s, e);
  else add_click(s, e);
}

// ---- commands ---------------------------------------------------------------------------

void quit(S&, Event& e) { ask_quit(e); }

void leave_editor(S& s, Event&) {
  *s.IPROC = *s.IRETPR;
  s.leave = true;
}

// Builds the page again from the picture, so edits, colours, deletions and nudges are lost while
// the paint colour, the grid and the file properties stay.
void restore(S& s, Event&) {
  build_page(s);
  draw_page(s);
  for (int id : kNeedSelection) RENONE(s.editor, id);
}

void save(S& s, Event& e) {
  screen_message(s, "Enter PS file name.");
  int status = 0;
  PSFDLG(e.x, e.y, e.dev, e.value, e.aux, status, s.psfile);
}

void properties(S& s, Event& e) {
  screen_message(s, "Set PS file properties for printing.");
  int status = 0;
  PageProperties& q = s.props;
  PAGDLG(e.x, e.y, e.dev, e.value, e.aux, status, q.SCALE, q.ORIENT, q.CENTRE, q.PRTMOD, q.EPSF);
}

void preview(S& s, Event& e) {
  screen_message(s, "Near WYSIWYG plot image. Press DONE to exit.");
  int status = 0;
  const PageProperties& q = s.props;
  PSPREV(e.x, e.y, e.dev, e.value, e.aux, status, s.page, q.SCALE, q.ORIENT, q.CENTRE, q.PRTMOD);
}

void paint(S& s, int id) {
  // The colour is kept even when nothing is selected, as the next added text takes it.
  s.set.paint = kSwatchColour[std::size_t(id - PE_SWATCH1)];
  mark_swatch(s);
  draw_paint_box(s);
  if (s.nsel > 0) {
    for (int r = 3; r <= s.nrows; ++r)
      if (s.page(r, COL_STATE) == ST_ON) s.page(r, COL_COLOUR) = s.set.paint;
    draw_page(s);
  }
}

void reverse(S& s, Event&) {
  // With a selection just those rows change; without one the whole page does, background included.
  if (s.nsel > 0) {
    for (int r = 3; r <= s.nrows; ++r)
      if (s.page(r, COL_STATE) == ST_ON) s.page(r, COL_COLOUR) = COMPCL(s.page(r, COL_COLOUR));
  } else {
    PAGREV(s.page);
  }
  draw_page(s);
}

void select_mode(S& s, Event&) {
  s.set.mode = PE_SELECT;
  show_mode(s);
  screen_message(s, "Select/De-select objects by clicking");
}

void text_mode(S& s, int mode, std::string_view message) {
  // Edit and Add start without a selection, since Edit uses the same ST_ON state to mark the text
  // being edited.
  if (s.nsel > 0) {
    deselect_all(s);
    update_buttons(s);
    draw_page(s);
  }
  s.set.mode = mode;
  show_mode(s);
  screen_message(s, message);
}

void edit_mode(S& s, Event&) { text_mode(s, PE_EDIT, "Select the text phrase you wish to EDIT."); }
void add_mode(S& s, Event&) {
  text_mode(s, PE_ADD, "Click where you want the NEW text string appear.");
}

void group_unit(S& s, Event&) {
  s.set.unit = SEL_GROUP;
  show_mode(s);
}
void single_unit(S& s, Event&) {
  s.set.unit = SEL_SINGLE;
  show_mode(s);
}

void clear_selections(S& s, Event&) {
  deselect_all(s);
  update_buttons(s);
  draw_page(s);
}

constexpr std::string_view kNoDelete = "Sorry, the background can not be DELETED";
constexpr std::string_view kNoNudge = "Sorry, the background can not be NUDGED";

// A returned text refuses the command before its handler runs; an empty string lets it through.
// Row 3 is the page's ground and must stay.
std::string delete_refusal(const S& s) {
  return background_selected(s) ? std::string(kNoDelete) : std::string();
}

void delete_selected(S& s, Event&) {
  if (s.nsel == 0) return;
  // PSCMPK lowers NROWS and NTEXTS, so the test for free rows and the new count of selections must
  // come after it.
  PSCMPK(s.page, s.nrows, s.ntexts);
  if (add_text_dimmed(s) && s.nrows < PAGFUL) dim_add_text(s, false);
  update_buttons(s);
  draw_page(s);
}

// Records the wish only; run_nudge carries it out, after the command or straight from the key
// handler.
void nudge_by(S& s, int dx, int dy) {
  s.dx = dx;
  s.dy = dy;
  s.nudge = true;
}
void nudge_left(S& s, Event&) { nudge_by(s, -s.set.grid, 0); }
void nudge_right(S& s, Event&) { nudge_by(s, s.set.grid, 0); }
void nudge_up(S& s, Event&) { nudge_by(s, 0, s.set.grid); }
void nudge_down(S& s, Event&) { nudge_by(s, 0, -s.set.grid); }

void set_grid(S& s, Event& e) {
  screen_message(s, "Enter a value between 1 and 250.");
  int status = 0;
  GRDDLG(e.x, e.y, e.dev, e.value, e.aux, status, s.set.snap, s.set.grid);
}

std::string add_refusal(const S& s) {
  return s.ntexts >= PAGTXT ? std::string(kTextsFull) : std::string();
}

// Each entry holds the id, an optional test that can refuse, and the handler. The swatches are not
// listed because PageEditor::command sends their ids to paint before it looks here.
constexpr Command<S> kCommands[] = {
    {PE_AREA, nullptr, page_click},
    {PE_QUIT, nullptr, quit},
    {PE_RETURN, nullptr, leave_editor},
    {PE_RESTORE, nullptr, restore},
    {PE_HELP, nullptr, help_command<S>},
    {PE_REFRESH, nullptr, refresh_command<S>},
    {PE_SAVE, nullptr, save},
    {PE_PROPERTIES, nullptr, properties},
    {PE_PREVIEW, nullptr, preview},
    {PE_REVERSE, nullptr, reverse},
    {PE_SELECT, nullptr, select_mode},
    {PE_EDIT, nullptr, edit_mode},
    {PE_ADD, add_refusal, add_mode},
    {PE_GROUP, nullptr, group_unit},
    {PE_SINGLE, nullptr, single_unit},
    {PE_CLEAR, nullptr, clear_selections},
    {PE_DELETE, delete_refusal, delete_selected},
    {PE_LEFT, nullptr, nudge_left},
    {PE_RIGHT, nullptr, nudge_right},
    {PE_UP, nullptr, nudge_up},
    {PE_DOWN, nullptr, nudge_down},
    {PE_GRID, nullptr, set_grid},
};

// ---- dialogs ------------------------------------------------------------------------------

void text_dialog(S& s, Event& e, int& status) {
  // The mark goes on cancel as well as on OK. EDITED itself is kept, since text_confirmed still
  // needs the row.
  TXTEDT(e.x, e.y, e.dev, e.value, e.aux, status, s.set.hjust, s.set.vjust, s.set.size);
  // The edited text is marked only while its dialog is open.
  if (status != DLG_OPEN && s.set.mode == PE_EDIT && s.edited >= 3 && s.edited <= s.nrows)
    s.page(s.edited, COL_STATE) = ST_OFF;
}

Answered text_confirmed(S& s, Event&) {
  Panel& p = s.page;
  const std::string_view text = msglin_used(3);
  const int len = int(text.size());
  if (s.set.mode == PE_EDIT) {
    const int r = s.edited;
    if (r < 3 || r > s.nrows) return Answered::nothing;
    p(r, COL_X2) = s.set.hjust;
    p(r, COL_Y2) = s.set.vjust;
    p(r, COL_SIZE) = s.set.size;
    int idx = p(r, COL_INDEX);
    if (!p.valid_text(idx)) {
      if (s.ntexts >= PAGTXT) return Answered::nothing;
      idx = ++s.ntexts;
      p(r, COL_INDEX) = idx;
    }
    p.set_text(idx, text);
    p(r, COL_COUNT) = len;
    s.edited = 0;
    return Answered::nothing;
  }
  // Both tables are tested before either count is raised, so a full page keeps its counts and the
  // new text is dropped.
  if (s.set.mode != PE_ADD || s.nrows >= p.rows() || s.ntexts >= PAGTXT)
    return Answered::nothing;
  const int r = ++s.nrows;
  const int idx = ++s.ntexts;
  // Added texts share ADDGRP, so a click with the unit Group selects all of them together.
  // Justification goes into the second corner's columns.
  p.set_row(r, {PRM_TEXT, ST_OFF, ADDGRP, ADDGRP, 0, s.set.paint, s.anchor_x, s.anchor_y,
                s.set.hjust, s.set.vjust, s.set.size, len, idx});
  p.set_text(idx, text);
  if (r < p.rows()) p.clear_row(r + 1);
  // The page has just become full: Add Text is dimmed and the mode goes back to Select, so that
  // the next click does not try to add.
  if (s.nrows >= PAGFUL) {
    dim_add_text(s, true);
    s.set.mode = PE_SELECT;
    show_mode(s);
  }
  return Answered::nothing;
}

void grid_dialog(S& s, Event& e, int& status) {
  GRDDLG(e.x, e.y, e.dev, e.value, e.aux, status, s.set.snap, s.set.grid);
}

void file_dialog(S& s, Event& e, int& status) {
  PSFDLG(e.x, e.y, e.dev, e.value, e.aux, status, s.psfile);
}

Answered file_confirmed(S& s, Event& e) {
  const PageProperties& q = s.props;
  s.last_save = PSPAGE(9, s.psfile, s.page, q.PRTMOD, q.SCALE, q.ORIENT, q.CENTRE, q.EPSF);
  if (s.last_save == PSPAGE_OK) return Answered::nothing;
  refuse(e, save_failure_text(s.psfile));
  return Answered::said;
}

void page_dialog(S& s, Event& e, int& status) {
  PageProperties& q = s.props;
  PAGDLG(e.x, e.y, e.dev, e.value, e.aux, status, q.SCALE, q.ORIENT, q.CENTRE, q.PRTMOD, q.EPSF);
}

void preview_dialog(S& s, Event& e, int& status) {
  const PageProperties& q = s.props;
  PSPREV(e.x, e.y, e.dev, e.value, e.aux, status, s.page, q.SCALE, q.ORIENT, q.CENTRE, q.PRTMOD);
}

// Grid and page properties need no confirm handler, because their dialogs write straight into the
// settings by reference; the preview changes nothing on the page.
constexpr DialogEntry<S> kDialogs[] = {
    {DLG_TXTEDT, text_dialog, text_confirmed},
    {DLG_GRID, grid_dialog, nullptr},
    {DLG_PSFILE, file_dialog, file_confirmed},
    {DLG_PAGE, page_dialog, nullptr},
    {DLG_PREVIEW, preview_dialog, nullptr},
};

}  // namespace

// ---- the page -------------------------------------------------------------------------------

void PSCMPK(Panel& page, int& NROWS, int& NTEXTS) {
  const int n = std::min(NROWS, page.rows());
  // A polygon is drawn from its first edge to its last: one selected edge
  // takes its whole run, or the rest would be drawn from a stale point.
  for (int r = 3; r <= n; ++r) {
    if (page(r, COL_TYPE) != PRM_POLYEDGE || page(r, COL_STATE) != ST_ON) continue;
    // COL_COUNT is 1 on the first edge of a polygon and 3 on the last. With edges in rows 10 to 12
    // and just 11 selected, A goes back to 10 and B on to 12. The type and row tests stop the
    // search when an end mark is absent.
    int a = r, b = r;
    while (a > 3 && page(a, COL_COUNT) != 1 && page(a - 1, COL_TYPE) == PRM_POLYEDGE) --a;
    while (b < n && page(b, COL_COUNT) != 3 && page(b + 1, COL_TYPE) == PRM_POLYEDGE) ++b;
    for (int k = a; k <= b; ++k) page(k, COL_STATE) = ST_ON;
    r = b;
  }
  // The kept texts are collected as copies first and written back at the end, because their
  // indices close up while later rows still need the old ones.
  std::vector<std::string> texts;
  int kept = 0;
  for (int r = 1; r <= n; ++r) {
    // Rows 1 to 3 are kept whatever their state, the background among them.
    if (r > 3 && page(r, COL_STATE) == ST_ON) continue;
    ++kept;
    // KEPT never exceeds R, so a row is moved onto one already read. With rows 5 and 6 of 8
    // selected, rows 7 and 8 move to 5 and 6, and KEPT ends at 6.
    if (kept != r) page.set_row(kept, page.row(r));
    if (HASTXT(page(kept, COL_TYPE))) {
      texts.emplace_back(page.text(page(kept, COL_INDEX)));
      page(kept, COL_INDEX) = int(texts.size());
    }
  }
  // Every row between the new end and the old one is emptied: a row left
  // behind would be hit, or drawn again, once a later row ends the table
  // past it.
  for (int r = kept + 1; r <= n; ++r) page.clear_row(r);
  if (kept + 1 <= page.rows()) page.clear_row(kept + 1);
  for (int i = 1; i <= page.texts(); ++i)
    page.set_text(i, i <= int(texts.size()) ? std::string_view(texts[std::size_t(i - 1)]) : "");
  NROWS = kept;
  NTEXTS = int(texts.size());
}

// The kind decides how the row is shifted, as the columns do not hold coordinates in every kind: a
// text has its justification in COL_X2 and COL_Y2.
void PSNUDG(Panel& page, int row, int dx, int dy) {
  move_row(page, row, kind_of(page(row, COL_TYPE)).nudge, dx, dy);
}

void PAGREV(Panel& page) {
  const int n = page.used_rows();
  for (int r = 3; r <= n; ++r) page(r, COL_COLOUR) = COMPCL(page(r, COL_COLOUR));
}

std::string default_page_name(std::string_view root) {
  return std::string(used_part(root)) + ".ps";
}

std::string save_failure_text(std::string_view name) {
  return "Cannot write " + std::string(used_part(name));
}

// Copies the picture, finds its extent, inserts the background as row 3, centres the result and
// builds the frame, in that order, as the later steps read what the earlier ones have left.
void build_page(PageEditor& s) {
  const Panel& pic = *s.pictab;
  Panel& p = s.page;
  p = Panel(PAGROW, PAGTXT);
  const int rows = std::min(pic.rows(), PICROW);
  for (int r = 1; r <= rows; ++r) p.set_row(r, pic.row(r));
  for (int i = 1; i <= std::min(pic.texts(), PAGTXT); ++i) p.set_text(i, pic.text(i));
  int nused = 0, ntext = 0;
  CNTPRM(p, nused, ntext);
  s.nrows = std::min(p.used_rows(), rows);
  // Texts in use: the rows' count, or the highest index a row names.
  s.ntexts = ntext;
  for (int r = 3; r <= s.nrows; ++r)
    if (HASTXT(p(r, COL_TYPE)) && p.valid_text(p(r, COL_INDEX)))
      s.ntexts = std::max(s.ntexts, int(p(r, COL_INDEX)));
  // In the editor ST_ON means selected, so states left on by the picture are turned off.
  for (int r = 1; r <= p.rows(); ++r)
    if (p(r, COL_STATE) == ST_ON) p(r, COL_STATE) = ST_OFF;
  dim_add_text(s, s.nrows > PAGFUL - 1);
  if (add_text_dimmed(s) && s.set.mode == PE_ADD) {
    s.set.mode = PE_SELECT;
    show_mode(s);
  }
  dialogs.DLGCEN = {PAGE_CX, PAGE_CY};
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The extent must be measured before the background goes in, while row 3 is still the first
  // object of the picture.
  BOXRNG(p, 3, x1, y1, x2, y2);
  if (x1 >= x2 || y1 >= y2) {
    // Nothing drawn beyond the plot area: the page is that area.
    x1 = std::min(pic(1, COL_X1), pic(1, COL_X2));
    x2 = std::max(pic(1, COL_X1), pic(1, COL_X2));
    y1 = std::min(pic(1, COL_Y1), pic(1, COL_Y2));
    y2 = std::max(pic(1, COL_Y1), pic(1, COL_Y2));
    // The last resort is the full screen, so the background never has zero width or height.
    if (x1 >= x2 || y1 >= y2) x1 = 0, y1 = 0, x2 = 4095, y2 = 3130;
  }
  const int background = pic(1, COL_COLOUR);
  p(1, COL_STATE) = MODE_PAGE;
  for (int r = 1; r <= 2; ++r)
    for (int k = COL_X1; k <= COL_Y2; ++k) p(r, k) = 0;
  // From the last row down to 3, so that no row is overwritten before it has been copied.
  for (int r = s.nrows; r >= 3; --r) p.set_row(r + 1, p.row(r));
  p.set_row(3, {PRM_FILLBOX, ST_OFF, 0, 0, 0, background, x1, y2, x2, y1, 1, 0, 0});
  // An empty picture counts as 2 rows, which makes the background in row 3 the last; 5 rows become
  // 6.
  s.nrows = std::max(s.nrows, 2) + 1;
  if (s.nrows < p.rows()) p.clear_row(s.nrows + 1);
  CTRPNL(p, PAGE_CX, PAGE_CY, 3);
  for (int r = 1; r <= 2; ++r)
    for (int k = COL_X1; k <= COL_Y2; ++k) p(r, k) = 0;
  // The white frame, four strips around row 3's box.
  const int bx1 = p(3, COL_X1), by1 = p(3, COL_Y1), bx2 = p(3, COL_X2), by2 = p(3, COL_Y2);
  Panel& f = s.frame;
  f = Panel(4, 0);
  f.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 1, bx1 - 10, by1 + 10, bx2, by1, 0, 0, 0});
  f.set_row(2, {PRM_FILLBOX, 0, 0, 0, 0, 1, bx1 - 10, by1, bx1, by2 - 10, 0, 0, 0});
  f.set_row(3, {PRM_FILLBOX, 0, 0, 0, 0, 1, bx1, by2, bx2 + 10, by2 - 10, 0, 0, 0});
  f.set_row(4, {PRM_FILLBOX, 0, 0, 0, 0, 1, bx2, by1 + 10, bx2 + 10, by2, 0, 0, 0});
  s.edited = 0;
  update_buttons(s);
}

void draw_page(const PageEditor& s) {
  // Painting the area first wipes what the page showed before; the rows follow in table order, so
  // later ones lie on top.
  RENONE(s.editor, PE_AREA);
  RENALL(s.frame);
  for (int r = 3; r <= s.nrows && s.page(r, COL_TYPE) != PRM_END; ++r) RENONE(s.page, r);
  GLBWRT();
}

// NSEL is counted from the rows and not kept up to date by the selecting code, so this must follow
// any change of selection before a command relies on it.
void update_buttons(PageEditor& s) {
  s.nsel = 0;
  for (int r = 3; r <= s.nrows; ++r)
    if (s.page(r, COL_STATE) == ST_ON) ++s.nsel;
  for (int id : kNeedSelection) {
    s.editor(id, COL_STATE) = s.nsel == 0 ? ST_DIM_OFF : ST_OFF;
    RENONE(s.editor, id);
  }
}

void run_nudge(PageEditor& s, Event& e) {
  if (!s.nudge) return;
  // The request is cleared before any test, so a refused nudge is not tried again after the next
  // command.
  s.nudge = false;
  if (s.nsel == 0) {
    GLBELL();
    return;
  }
  if (background_selected(s)) {
    refuse(e, kNoNudge);
    return;
  }
  const Panel& p = s.page;
  const int bx1 = p(3, COL_X1), by1 = p(3, COL_Y1), bx2 = p(3, COL_X2), by2 = p(3, COL_Y2);
  // All selected objects are checked before one is moved, so a nudge moves the whole selection or
  // nothing.
  for (int r = 4; r <= s.nrows; ++r) {
    if (p(r, COL_STATE) != ST_ON) continue;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PRMBOX(p, r, x1, y1, x2, y2);
    // Only the side in the direction of travel is tested, and touching the edge is allowed: with
    // X2 = 3000 and the edge at 3010, a step of 10 passes and 20 rings the bell.
    const bool out = (s.dx < 0 && x1 + s.dx < bx1) || (s.dx > 0 && x2 + s.dx > bx2) ||
                     (s.dy < 0 && y1 + s.dy < by2) || (s.dy > 0 && y2 + s.dy > by1);
    if (out) {
      GLBELL();
      return;
    }
  }
  for (int r = 4; r <= s.nrows; ++r)
    if (s.page(r, COL_STATE) == ST_ON) PSNUDG(s.page, r, s.dx, s.dy);
  draw_page(s);
}

// ---- the screen -------------------------------------------------------------------------------

PageEditor::PageEditor() { reset(); }

void PageEditor::reset() {
  editor = make_editor_panel();
  page = Panel(PAGROW, PAGTXT);
  frame = Panel(4, 0);
  nrows = ntexts = nsel = edited = 0;
  dx = dy = 0;
  nudge = false;
  psfile.clear();
  last_save = 0;
  set = EditorSettings{};
  props = PageProperties{};
  // PANEL points at this object's own member, so a copied PageEditor would still refer to the
  // panel of the one it was copied from.
  panel = &editor;
  fields = FieldState{};
  message_row = PE_MESSAGE;
  message_erase = 11;
  help_section = "POSTSCRIPT";
  leave = false;
  mark_swatch(*this);
}

void PageEditor::draw() {
  RENALL(editor);
  draw_page(*this);
}

bool PageEditor::before_hit(Event& e) {
  // Keys act on the page only in Select mode with something selected; false passes the event on to
  // the usual handling.
  if (e.dev != EV_KEY || set.mode != PE_SELECT || nsel == 0) return false;
  if (e.value == KEY_CURSOR) {
    const int g = set.grid;
    switch (e.aux) {
      case KEY_LEFT: nudge_by(*this, -g, 0); break;
      case KEY_RIGHT: nudge_by(*this, g, 0); break;
      case KEY_UP: nudge_by(*this, 0, g); break;
      case KEY_DOWN: nudge_by(*this, 0, -g); break;
      default: return false;
    }
    // A key handled here does not pass through command, so the nudge is run at once.
    run_nudge(*this, e);
    GLBWRT();
    return true;
  }
  if (is_return_key(e.dev, e.value, e.aux)) {
    deselect_all(*this);
    update_buttons(*this);
    draw_page(*this);
    screen_message(*this, " ");
    return true;
  }
  return false;
}

void PageEditor::command(int id, Event& e) {
  if (id >= PE_SWATCH1 && id <= PE_SWATCH16) paint(*this, id);
  else dispatch_command(*this, kCommands, id, e);
  // The radio buttons show the mode and unit, also after a refusal.
  if (id == PE_SELECT || id == PE_EDIT || id == PE_ADD || id == PE_GROUP || id == PE_SINGLE)
    show_mode(*this);
  run_nudge(*this, e);
}

bool PageEditor::dialog(int id, Event& e, int& status) {
  return dispatch_dialog(*this, kDialogs, id, e, status);
}

Answered PageEditor::confirmed(int id, Event& e) {
  return dispatch_confirmed(*this, kDialogs, id, e);
}

void page_editor_enter(PageEditor& s, int& IPROC, int& IRETPR, const Panel& PICTAB) {
  // Addresses are kept, so the caller's variables and picture must outlive the session;
  // leave_editor and build_page use them.
  s.IPROC = &IPROC;
  s.IRETPR = &IRETPR;
  s.pictab = &PICTAB;
  s.leave = false;
  s.nudge = false;
  dialogs.SCRSTK.count = 0;
  s.psfile = default_page_name(store.ROOTNM);
  set_row_text(s.editor, PE_MESSAGE, " ");
  show_mode(s);
  mark_swatch(s);
  build_page(s);
  s.draw();
  GLBWRT();
}

int PSEDIT(int& IPROC, int& IRETPR, Panel& PICTAB) {
  // The editor is one shared object, so settings and properties last from visit to visit, while
  // page_editor_enter renews the file name and the page.
  PageEditor& s = page_editor;
  page_editor_enter(s, IPROC, IRETPR, PICTAB);
  run_screen(s);
  return 0;
}

}  // namespace dorva
