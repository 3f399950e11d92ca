// The Export Coordinates dialog (id 31): writes the entries of the selected
// rows of the shown test (mode 1), or the viewer's entry (mode 3), as a MOL2
// or FDAT file.
#pragma once

#include <string>
#include <vector>

namespace dorva {

constexpr int DLG_COORDS_ID = 31;
constexpr int CRD_ROWS = 1, CRD_ENTRY = 3;

// The common dialog protocol: STATUS 0 while open, 1 cancelled, 2 written.
// Mode 3 writes the refcodes set by coords_dialog_entries, or the current
// entry when none are set.
int CRDDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, int MODE);
// The refcodes that the next mode-3 export writes (the viewer's entry).
void coords_dialog_entries(const std::vector<std::string>& refcodes);
// What the last export did, for the caller's message line.
// WRITTEN counts the entries in the file, SKIPPED the refcodes not in the
// database, UNWRITTEN the entries found that the writer could not write
// (for MOL2 an entry without coordinates).
struct CoordsDialogResult {
  std::string file;
  int written = 0, skipped = 0, unwritten = 0;
};
const CoordsDialogResult& coords_dialog_result();
class Panel;
// The dialog's panel (its hit ids 10 OK, 11 CANCEL, 12 the name, 14 MOL2,
// 15 CIF, 16 FDAT, 17 COORD), for tests that click it.
const Panel& coords_dialog_panel();
void reset_coords_dialog();

}  // namespace dorva
