// The TRANSFORMER: a calculator dialog that composes an expression for a
// column of the shown test, and the applier that compiles "NEWPARA=" and the
// expression and writes the column ("Create..." adds one at the end of the
// test, "Transform..." rewrites a numerical one).
#pragma once

#include <string>
#include <string_view>

#include "panels/panel.hpp"
#include "tables/table_store.hpp"

namespace dorva {

// ---- Applying a formula to a column ---------------------------------------------------

// Applies LINE to the column at POSITION of the shown test (beyond the
// parameter count: a new column). STATUS 0 on success; 1 when nothing
// changed, with the reason in MESSAGE (the compiler's text, or no free slot
// or unit, or a column file that could not be written). The new values go
// to a fresh column file that replaces the old one only when complete.
void TRNAPL(std::string_view LINE, int POSITION, UnitPool& UNTPOL, std::string& MESSAGE,
            int& STATUS);

// Units of the pool that a new column file could take.
int free_unit_count(const UnitPool& UNTPOL);

// A name for a new column at position K: "TRN" and K in two places (TRN05),
// or the next such name that no parameter of the shown test has.
std::string new_column_name(int K);

// The refusal of Create... / Transform... for the shown test with NPSEL
// parameters selected, the first at position FIRST ("" when the command
// may open the TRANSFORMER).
std::string create_refusal(int NPSEL, const UnitPool& UNTPOL);
std::string transform_refusal(int NPSEL, int FIRST, const UnitPool& UNTPOL);

constexpr std::string_view kNoFreeUnit = "No free I/O unit for a new column file.";
constexpr std::string_view kNoFreeSlot = "No room for more parameters (200 at most).";

// ---- The dialog -------------------------------------------------------------------------

constexpr int TRNID = 12;      // screen-stack id
constexpr int TRNROW = 71;     // rows of the dialog panel
constexpr int TRNNTX = 56;     // its texts
constexpr int EXPLEN = 256;    // characters of the expression and the memory
constexpr int TRNFLW = 1558;   // width of the expression field
constexpr int TRNTSZ = 56;     // text size of the field

// Rows (= hit ids) the dialog acts on.
constexpr int TR_FRAME = 4, TR_TITLE = 8, TR_OK = 9, TR_CANCEL = 10, TR_SCROLL = 57,
              TR_MEMORY = 58, TR_RECALL = 59, TR_MCLEAR = 60, TR_LIST = 62, TR_SPACE = 63,
              TR_DELETE = 64, TR_LEFT = 65, TR_RIGHT = 66, TR_MARK = 68, TR_FIELD = 69,
              TR_PLACE = 70, TR_CLEAR = 53, TR_ALLCLEAR = 54;

// The dialog panel as it stands before opening (centred on (2166, 1576)).
Panel transformer_panel();

// The dialog routine, called once per event while it is on top of the
// screen stack. POSITION: the column's place in the shown test. Status 0
// open, 1 cancelled, 2 applied.
void TRNDLG(int& X, int& Y, int& DEV, int& VALUE, int& AUX, int& STATUS, UnitPool& UNTPOL,
            int POSITION);

// Edits the expression (EXPLEN characters) shown in the window FIRST..LAST:
// MODE n > 0 inserts the first n characters of TEXT at the cursor, -1
// deletes the character before it, 0 handles the cursor key in AUX (DEV 1,
// VALUE 2, AUX 73 left, 80 right). The window's text fits WIDTH at SIZE.
void EDTLIN(std::string& EXPR, int DEV, int VALUE, int AUX, std::string_view TEXT, int MODE,
            int& FIRST, int& LAST, int& LENGTH, int& CURSOR, int WIDTH, int SIZE);

// The state the dialog keeps between calls (the memory also between
// openings), open for the tests.
struct TransformerState {
  bool first = true;
  std::string expression = std::string(EXPLEN, ' ');
  int length = 0, first_char = 1, last_char = 0, cursor = 0;
  std::string memory = std::string(EXPLEN, ' ');
  std::string new_name;
  int position = 0;
  int list_first = 1, list_visible = 0;
  Panel panel = transformer_panel();
  Panel list{50, 50, 8};
  Panel field{3, 1, EXPLEN};
};
inline TransformerState transformer;

// Back to the start of the run (memory blank, panel as built).
void reset_transformer();

// The visible text of the expression field.
std::string transformer_field_text();

}  // namespace dorva
