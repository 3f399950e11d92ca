// The Export Coordinates dialog.
#include "db/coords_dialog.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "db/coords_export.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/dialog_kit.hpp"
#include "panels/dialogs.hpp"
#include "panels/events.hpp"
#include "panels/layout.hpp"
#include "panels/panels.hpp"
#include "tables/table_store.hpp"

namespace dorva {

namespace {

// Runs the dialog as a state machine that is called once per event and keeps everything between
// calls in one shared object. The opening call sets up the radios and the file name; later calls
// redraw, cancel, switch format or export. The caller hands over any refcodes before the export
// and reads the result once the status says confirmed. A failed export leaves the dialog open.
constexpr int C_OK = 10, C_CANCEL = 11, C_FILE = 12, C_MOL2 = 14, C_CIF = 15, C_FDAT = 16,
              C_COORD = 17;

// The order matters: the layout rows refer to these texts by position, counted from 1, so 1 is the
// title and 10 the frame's caption.
constexpr std::array<std::string_view, 10> kTexts{
    "Export Coordinates", "OK", "CANCEL", "", "Filename :", "MOL2", "CIF", "FDAT", "COORD",
    "File Formats"};
constexpr Layout L{kTexts};
constexpr int X1 = 1246, Y1 = 2400, X2 = 3002, Y2 = 1481;
constexpr auto kFrame = dialog_frame(X1, Y1, X2, Y2);
// The four radios share this band; they start 360 apart and are 330 wide, which leaves gaps of 30.
constexpr int RY1 = 1985, RY2 = 1905, RW = 330;
constexpr LayoutRow kRows[] = {
    hidden(8),
    L.text(9, 0, 1, (X1 + X2) / 2, Y1 - 109, 3, 3, 56, 1),
    L.button(C_OK, 11, 1416, 1700, 1727, 1590, 2),
    L.button(C_CANCEL, 11, 2521, 1700, 2832, 1590, 3),
    L.field(C_FILE, 1, 1614, 2206, 2828, 2096, 4),
    L.text(13, 0, 1, 1586, 2151, 2, 3, 56, 5),
    L.radio(C_MOL2, 14, ST_OFF, 11, 1400, RY1, 1400 + RW, RY2, 6),
    L.radio(C_CIF, 14, ST_DIM_OFF, 11, 1760, RY1, 1760 + RW, RY2, 7),
    L.radio(C_FDAT, 14, ST_OFF, 11, 2120, RY1, 2120 + RW, RY2, 8),
    L.radio(C_COORD, 14, ST_DIM_OFF, 11, 2480, RY1, 2480 + RW, RY2, 9),
    // The formats' frame, drawn dark on the grey work area.
    {18, {{PRM_GROUPFRAME, 0, 0, 0, 0, 0, 1330, 2040, 2918, 1850, 56, 12, 10}}},
};

// Holds what must outlive a single call. The last format and the entries also survive closing, so
// the next opening starts from them.
struct CoordsDialog {
  DialogState d;
  int last = C_MOL2;  // the last chosen format
  std::vector<std::string> entries;
  CoordsDialogResult result;
  CoordsDialog() { d.panel = make_panel(19, 10, kTexts, {kFrame, kRows}); }
};
CoordsDialog coords;

// Works only while CoordFormat numbers its formats as the radio rows do, 14 to 17.
CoordFormat format_of(int id) { return static_cast<CoordFormat>(id); }

}  // namespace

// Replaces the whole list. It is used when the mode is not CRD_ROWS, and an empty list then means
// the current entry.
void coords_dialog_entries(const std::vector<std::string>& refcodes) { coords.entries = refcodes; }
const CoordsDialogResult& coords_dialog_result() { return coords.result; }
void reset_coords_dialog() { coords = CoordsDialog{}; }
const Panel& coords_dialog_panel() { return coords.d.panel; }

// Returns 0 on every path; the outcome travels in STATUS, which is set to open first and changes
// only when the dialog closes.
int CRDDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, int MODE) {
  CoordsDialog& c = coords;
  Panel& p = c.d.panel;
  STATUS = DLG_OPEN;
  if (c.d.first) {
    // The panel keeps its states from the previous opening, so all four radios are put back before
    // the remembered one is switched on.
    p(C_MOL2, COL_STATE) = ST_OFF;
    p(C_CIF, COL_STATE) = ST_DIM_OFF;
    p(C_FDAT, COL_STATE) = ST_OFF;
    p(C_COORD, COL_STATE) = ST_DIM_OFF;
    p(c.last, COL_STATE) = ST_ON;
    std::string name = std::string(used_part(store.ROOTNM)) + "." + std::string(coord_extension(format_of(c.last)));
    set_row_text(p, C_FILE, name);
    c.d.maxlen = 80;
    c.d.numonly = 0;
    open_dialog(c.d, DLG_COORDS_ID);
    return 0;
  }
  if (DEV == EV_REDRAW && VALUE == -1) {
    redraw_dialog(c.d);
    return 0;
  }
  int hit = 0, row = 0;
  // PICPRM finds the row under the pointer, which PRCEVT then needs. The checks below read the
  // panel after the event has been applied to it.
  PICPRM(p, hit, row, X, Y, DEV);
  PRCEVT(p, X, Y, hit, row, DEV, VALUE, AUX, c.d.focus, c.d.cursor, c.d.maxlen, c.d.numonly);
  if (is_click(DEV, AUX, hit, C_CANCEL)) {
    close_dialog(c.d, DEV, VALUE, AUX, STATUS, DLG_CANCELLED);
    return 0;
  }
  // A chosen format changes the extension; a refused (dimmed) one does not.
  if ((hit == C_MOL2 || hit == C_FDAT) && is_click(DEV, AUX, hit, hit) && p(hit, COL_STATE) == ST_ON) {
    std::string name(used_part(p.row_text(C_FILE)));
    std::string changed = switch_extension(name, coord_extension(format_of(hit)));
    // Clicking the format already chosen normally leaves the name as it is, and the repaint is
    // skipped.
    if (changed != name) {
      set_row_text(p, C_FILE, changed);
      RENONE(p, C_FILE);
      GLBWRT();
    }
    return 0;
  }
  if (!is_click(DEV, AUX, hit, C_OK) && !is_return_key(DEV, VALUE, AUX)) return 0;
  std::string file(used_part(p.row_text(C_FILE)));
  if (file.empty()) {
    GLBELL();
    return 0;
  }
  // The first radio that is on wins; MOL2 stands if none is.
  int format = C_MOL2;
  for (int id : {C_MOL2, C_CIF, C_FDAT, C_COORD})
    if (p(id, COL_STATE) == ST_ON) {
      format = id;
      break;
    }
  // Remembered only on acceptance, so a format picked before CANCEL is forgotten.
  c.last = format;
  set_msglin(2, "Writing Coordinate Data file");
  BSYBOX();
  std::vector<std::string> refcodes;
  bool current = false;
  // Selected table rows come first, then the caller's list, then the current entry. With no row
  // selected the list stays empty and does not fall back to the current entry.
  if (MODE == CRD_ROWS) {
    for (int i = 1; i <= store.NROWS; ++i)
      if (store.SELENT[static_cast<std::size_t>(i)]) refcodes.push_back(store.REFLST[static_cast<std::size_t>(i)]);
  } else if (!c.entries.empty()) {
    refcodes = c.entries;
  } else {
    current = true;
  }
  int skipped = 0, written = 0;
  if (!export_coordinates(file, format_of(format), refcodes, current, skipped, written)) {
    // The dialog stays open with the name, so another can be typed.
    int zero = 0;
    set_msglin(2, "Cannot write " + file);
    ERRBOX(X, Y, DEV, VALUE, AUX, zero);
    return 0;
  }
  // Filled in only after a successful export, so a cancelled dialog leaves the earlier result
  // standing.
  c.result.file = file;
  c.result.written = written;
  c.result.skipped = skipped;
  // Whatever was neither skipped nor written: 5 refcodes with 1 skipped and 3 written leave 1. The
  // current entry counts as one, and the result never drops below 0.
  c.result.unwritten = std::max(0, (current ? 1 : static_cast<int>(refcodes.size())) - skipped - written);
  close_dialog(c.d, DEV, VALUE, AUX, STATUS, DLG_CONFIRMED);
  return 0;
}

}  // namespace dorva
