// The dialog kit: what every dialog does on opening, redrawing and closing,
// and the text of a row. A dialog's record is a DialogState (panel,
// first-call flag, field state); its routine follows the protocol described
// in panels/screen.hpp, its panel is written with panels/layout.hpp.
#pragma once

#include <string_view>

#include "panels/dialogs.hpp"

namespace dorva {

// The dialog's outer frame row, which centring uses.
constexpr int DLG_FRAME_ROW = 4;

// Opening: clears the first-call flag and the focus, centres the panel on
// DLGCEN by FRAME_ROW, draws it, pushes ID and flushes. The field length and
// numbers-only flag are the dialog's own (set them before).
void open_dialog(DialogState& d, int id, int frame_row = DLG_FRAME_ROW);
// Closing with ANSWER (DLG_CONFIRMED or DLG_CANCELLED): the first-call flag
// set again, the focus dropped, the id popped, the event turned into a
// redraw of everything and STATUS := ANSWER.
void close_dialog(DialogState& d, int& dev, int& value, int& aux, int& status, int answer);
// A redraw event: the panel and the cursor of a focused field.
void redraw_dialog(const DialogState& d);
// Row ROW's text := TEXT cut to the text length, its count the used length.
void set_row_text(Panel& p, int row, std::string_view text);

}  // namespace dorva
