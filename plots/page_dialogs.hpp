// The page editor's dialogs: the TEXT EDITOR, Set Grid, Save PostScript
// File, Page Properties and the PostScript Page Preview. Each is called once
// per event with (X, Y, DEV, VALUE, AUX), answers STATUS 0 while open, 1
// when cancelled and 2 when confirmed, and writes the caller's values only
// while confirming.
#pragma once

#include <string>
#include <string_view>

#include "panels/panel.hpp"

namespace dorva {

// Longest PS file name the Save PostScript File dialog edits.
constexpr int PSFLEN = 80;
constexpr std::string_view kNameTooLong = "Name longer than 80 characters: please edit it.";

// Limits of the number fields, with their messages.
constexpr int TXSZLO = 10, TXSZHI = 150;
constexpr std::string_view kTextSizeNaN = "Text size : Not a number";
constexpr std::string_view kTextSizeRange = "10 < Text size < 150";
constexpr int GRIDLO = 1, GRIDHI = 250;
constexpr std::string_view kGridNaN = "Grid size : Not a number";
constexpr std::string_view kGridRange = "1 < Grid size < 250";
constexpr int SCALLO = 10, SCALHI = 100;
constexpr std::string_view kScaleNaN = "Scale : Not a number";
constexpr std::string_view kScaleRange = "10 < Scale(%) < 100";

// Message lines 1, 2 and 3 hold the title, the label and the text on
// entry; on OK the edited text is left in message line 3.
void TXTEDT(int& x, int& y, int& dev, int& value, int& aux, int& status, int& hjust, int& vjust,
            int& size);
void GRDDLG(int& x, int& y, int& dev, int& value, int& aux, int& status, int& snap, int& grid);
// NAME is the whole name; a name longer than the field is shown cut with
// "..." and OK refuses it until it is edited.
void PSFDLG(int& x, int& y, int& dev, int& value, int& aux, int& status, std::string& name);
void PAGDLG(int& x, int& y, int& dev, int& value, int& aux, int& status, int& scale,
            int& orient, int& centre, int& mode, int& epsf);
void PSPREV(int& x, int& y, int& dev, int& value, int& aux, int& status, const Panel& page,
            int scale, int orient, int centre, int mode);

// The dialogs' panels as they stand (tests read their rows).
const Panel& page_dialog_panel(int id);
// Every dialog closed and its panel loaded again.
void reset_page_dialogs();

// Rows of the dialogs' widgets (each its own hit id).
constexpr int TE_FIELD = 9, TE_LEFT = 13, TE_RIGHT = 14, TE_HCENTRE = 15, TE_BASE = 18,
              TE_TOP = 19, TE_VCENTRE = 20, TE_OK = 23, TE_CANCEL = 24, TE_SIZE = 26;
constexpr int GD_OK = 9, GD_CANCEL = 10, GD_FIELD = 13, GD_SNAP = 15;
constexpr int PF_OK = 10, PF_CANCEL = 11, PF_FIELD = 12;
constexpr int PG_OK = 7, PG_CANCEL = 8, PG_SCALE = 10, PG_LANDSCAPE = 11, PG_PORTRAIT = 12,
              PG_CENTRE = 14, PG_ORIGIN = 15, PG_COLOUR = 21, PG_MONO = 22, PG_EPSF = 23;
constexpr int PV_DONE = 5, PV_AREA = 8, PV_OUTLINE = 9;

// The preview's geometry for a page background box (row 3) and the page
// properties: the outline, the factor and the anchor.
struct PreviewGeometry {
  int ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0;  // outline, top-left to bottom-right
  float f = 0;
  float ax = 0, ay = 0;
};
PreviewGeometry preview_geometry(const Panel& preview, const Panel& page, int scale, int orient,
                                 int centre);

}  // namespace dorva
