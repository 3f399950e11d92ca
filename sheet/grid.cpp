// The spreadsheet grid: how many rows and columns fit, the list panel of
// header buttons and cell boxes, the cell and header contents, header
// clicks and the click order of the selected parameters.
#include <algorithm>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/panels.hpp"
#include "sheet/sheet.hpp"

namespace dorva {

namespace {

// Lays out the visible window of the spreadsheet and keeps the selection in step with clicks.
// SPRFIT sizes the grid, SPRCEL and SPRHDR fill GridContents from the store, and SPRLAY turns that
// into list rows; these three must be given the same NVISC, as it is the stride of the cell
// arrays. SPRCLK flips a selection in the store and corrects the listed states in place, after
// which SELORD can update the click order from the new state. The count here is four corner items,
// two per column and row, and one per cell: 10 rows by 5 columns give 4 + 10 + 20 + 50 = 84.
int grid_items(int rows, int cols) { return 4 + 2 * cols + 2 * rows + cols * rows; }

}  // namespace

void SPRFIT(int X1, int Y1, int X2, int Y2, int SIZE, int& NROW, int& NCOL) {
  int h = TXTHGT(SIZE);
  int w = TXTWID("WWWWWWW00", 9, SIZE);
  // A grid row is two text heights tall and two rows go to the headers: a height of 2000 with text
  // 40 high gives 2000 / 80 - 2 = 23.
  NROW = h > 0 ? (Y1 - Y2) / (2 * h) - 2 : 0;
  NCOL = w > 0 ? (X2 - X1) / w - 2 : 0;
  NROW = std::clamp(NROW, 0, SPRMXR);
  NCOL = std::clamp(NCOL, 0, SPRMXC);
  // The list holds 998 items and the contents 40000 cells: give up rows or
  // columns, whichever is more numerous, until the grid fits.
  while (grid_items(NROW, NCOL) > SPRMXI || NROW * NCOL > SPRMXT) {
    // A tie gives up a row: 30 by 30 needs 1024 items, and 29 by 30 needs 992, which fits.
    if (NROW >= NCOL) --NROW;
    else --NCOL;
  }
}

// Writes one list row and, for types that carry text, its label. A row number outside the list is
// ignored.
void DEFBTN(int TYPE, int STATE, int ID, int GROUP, int MASTER, int COLOUR, int X1, int Y1,
            int X2, int Y2, int SIZE, int TEXTLEN, int TEXTNO, std::string_view LABEL,
            Panel& LIST, int ROW) {
  if (!LIST.valid_row(ROW)) return;
  LIST.set_row(ROW, {TYPE, STATE, ID, GROUP, MASTER, COLOUR, X1, Y1, X2, Y2, SIZE, TEXTLEN,
                     TEXTNO});
  if (HASTXT(TYPE)) LIST.set_text(TEXTNO, LABEL);
}

void SPRLAY(Panel& LIST, int X1, int Y1, int X2, int Y2, int SIZE, const GridContents& G,
            int NSHROW, int NSHCOL, int NVISR, int NVISC, std::string_view CORNER, int FIRSTC,
            std::string_view ROWTTL, int FIRSTR) {
  // Rows 1 and 2: a filled box and an outline with empty corners, so that
  // drawing the list draws only its items.
  LIST.set_row(1, {PRM_FILLBOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  LIST.set_row(2, {PRM_BOX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Two extra columns and rows hold the headers. Integer division can leave a narrow strip unused
  // at the right and bottom.
  const int w = (X2 - X1) / (NVISC + 2);
  const int h = (Y1 - Y2) / (NVISR + 2);
  int row = 3;
  int text = 1;
  // One item in grid cell (r, c): grid row r from the top, column c from the left.
  auto item = [&](int type, int state, int id, int group, int colour, int r, int c, int len,
                  std::string_view label) {
    // Once the list is full, further items are dropped. Row and text numbers advance together, so
    // each item has a text of its own.
    if (row > LIST.rows() || text > LIST.texts()) return;
    DEFBTN(type, state, id, group, 0, colour, X1 + (c - 1) * w, Y1 - (r - 1) * h, X1 + c * w,
           Y1 - r * h, SIZE, len, text, label, LIST, row);
    ++row;
    ++text;
  };
  // Must stay the same formula as in SPRCEL and SPRHDR, which write the arrays read through it.
  auto cell = [&](int i, int j) { return (i - 1) + NVISC * (j - 1); };

  item(PRM_BUTTON, 0, 1, 0, 11, 1, 1, 6, "<Home>");
  item(PRM_BUTTON, 0, 0, 0, 15, 1, 2, LENSTR(CORNER), CORNER);
  item(PRM_BUTTON, 0, 0, 0, 15, 2, 1, LENSTR(ROWTTL), ROWTTL);
  item(PRM_SWATCH, 0, 0, 0, 5, 2, 2, 0, " ");

  std::string number;
  int len = 0;
  for (int i = 1; i <= NVISC; ++i) {
    int k = FIRSTC + i - 1;
    INTSTR(k, number, len);
    if (i <= NSHCOL) {
      // A header button carries -k as id and k as group, its name swatch id 0 and group k. SPRCLK
      // tells columns from rows by the group, and k is the position in the test, not in the
      // window.
      item(PRM_BUTTON, G.SPRCST[i - 1], -k, k, 15, 1, i + 2, len, number);
      item(PRM_SWATCH, G.SPRCST[i - 1], 0, k, 5, 2, i + 2, LENSTR(G.SPRCNM[i - 1]),
           G.SPRCNM[i - 1]);
    } else {
      item(PRM_BUTTON, 0, 0, 0, 15, 1, i + 2, len, number);
      item(PRM_SWATCH, 0, 0, 0, 5, 2, i + 2, 0, " ");
    }
  }
  for (int j = 1; j <= NVISR; ++j) {
    int n = FIRSTR + j - 1;
    INTSTR(n, number, len);
    if (j <= NSHROW) {
      int st = G.SPRRST[j - 1];
      // Row headers carry the entry number as id and group 0, which marks them as rows for SPRCLK.
      item(PRM_BUTTON, st, n, 0, 15, j + 2, 1, len, number);
      item(PRM_SWATCH, st, n, 0, st == 3 ? 15 : 5, j + 2, 2, LENSTR(G.SPRRNM[j - 1]),
           G.SPRRNM[j - 1]);
    } else {
      item(PRM_BUTTON, 0, 0, 0, 15, j + 2, 1, len, number);
      item(PRM_SWATCH, 0, 0, 0, 5, j + 2, 2, 0, " ");
    }
  }
  for (int i = 1; i <= NVISC; ++i) {
    int k = FIRSTC + i - 1;
    for (int j = 1; j <= NVISR; ++j) {
      int n = FIRSTR + j - 1;
      if (i <= NSHCOL && j <= NSHROW) {
        // A selected column gives 1, or 2 where it crosses a suppressed row; elsewhere the row's
        // own state applies, so that suppressed row shows 3 in an unselected column.
        int st = G.SPRCST[i - 1] == 1 ? (G.SPRRST[j - 1] == 3 ? 2 : 1) : G.SPRRST[j - 1];
        const std::string& t = G.SPRTXT[cell(i, j)];
        item(PRM_SWATCH, st, n, k, G.SPRCLR[cell(i, j)], j + 2, i + 2, LENSTR(t), t);
      } else {
        item(PRM_SWATCH, 0, 0, 0, 1, j + 2, i + 2, 0, " ");
      }
    }
  }
  // Clears what a larger grid may have left behind the last item.
  for (int r = row; r <= LIST.rows(); ++r) LIST.clear_row(r);
}

void SPRCEL(int SPRLFT, int SPRTOP, GridContents& G, int NSHROW, int NSHCOL, int NVISC) {
  const int t = store.CURTST;
  for (int i = 1; i <= NSHCOL; ++i) {
    int p = store.PARLST[t][SPRLFT + i - 1];
    char type = store.PARTYP[p];
    int unit = store.PARUNT[p];
    for (int j = 1; j <= NSHROW; ++j) {
      std::string& text = G.SPRTXT[(i - 1) + NVISC * (j - 1)];
      // Window row j stands for record SPRTOP + j - 1: with SPRTOP 21, the third row reads record
      // 23.
      int rec = SPRTOP + j - 1;
      int len = 0;
      if (ISREAL(type)) {
        float value = 0;
        RDNREA(unit, rec, value);
        REATXT(value, text, len, 3);
      } else if (ISINTG(type)) {
        int value = 0;
        RDNINT(unit, rec, value);
        INTSTR(value, text, len);
      } else if (ISSTRG(type)) {
        RDNCHA(unit, rec, text);
      }
      text = blank_padded(text, 8);
    }
  }
}

void SPRHDR(int SPRLFT, int SPRTOP, GridContents& G, int NSHROW, int NSHCOL, int NVISC) {
  const int t = store.CURTST;
  for (int i = 1; i <= NSHCOL; ++i) {
    int p = store.PARLST[t][SPRLFT + i - 1];
    G.SPRCNM[i - 1] = blank_padded(store.PARNAM[p], 8);
    G.SPRCST[i - 1] = store.SELPAR[p] != 0 ? 1 : 0;
  }
  for (int j = 1; j <= NSHROW; ++j) {
    int n = SPRTOP + j - 1;
    G.SPRRNM[j - 1] = blank_padded(store.REFLST[n], 8);
    // Suppression wins over selection: an entry that is both gets state 3.
    G.SPRRST[j - 1] = store.SUPENT[n] != 0 ? 3 : (store.SELENT[n] != 0 ? 1 : 0);
    for (int i = 1; i <= NSHCOL; ++i)
      G.SPRCLR[(i - 1) + NVISC * (j - 1)] = store.SUPENT[n] != 0 ? 15 : 1;
  }
}

void SPRCLK(Panel& LIST, int ROW) {
  if (!LIST.valid_row(ROW)) return;
  int state = LIST(ROW, COL_STATE);
  // Other states, such as the 3 of a suppressed entry, are refused with the bell before anything
  // changes.
  if (state != 0 && state != 1) {
    GLBELL();
    return;
  }
  int now = state == 1 ? 0 : 1;
  LIST(ROW, COL_STATE) = now;
  RENONE(LIST, ROW);
  const int t = store.CURTST;
  const int id = LIST(ROW, COL_ID);
  const int group = LIST(ROW, COL_GROUP);
  const int last = LIST.used_rows();
  if (group < 1) {
    int n = id;
    if (n < 1 || n > MAXFRG) return;
    store.SELENT[n] = store.SELENT[n] != 0 ? 0 : 1;
    store.NSELEN += now == 1 ? 1 : -1;
    // Starts at 3 to skip the two ground rows and corrects the swatches alone, since the clicked
    // button is already redrawn.
    for (int r = 3; r <= last; ++r) {
      if (LIST(r, COL_TYPE) != PRM_SWATCH || LIST(r, COL_ID) != n) continue;
      int k = LIST(r, COL_GROUP);
      if (k == 0) {
        LIST(r, COL_STATE) = now;
      } else {
        int p = store.PARLST[t][k];
        // A cell stays lit while its column or its row is selected: deselecting the entry leaves
        // it at 1 if parameter p is still selected.
        LIST(r, COL_STATE) = (store.SELPAR[p] != 0 || store.SELENT[n] != 0) ? 1 : 0;
      }
      RENONE(LIST, r);
    }
  } else {
    int k = group;
    // Undoes the negative id of a header button to get the position that PARLST expects.
    int p = store.PARLST[t][id < 0 ? -id : id];
    store.SELPAR[p] = store.SELPAR[p] != 0 ? 0 : 1;
    for (int r = 3; r <= last; ++r) {
      if (LIST(r, COL_TYPE) != PRM_SWATCH || LIST(r, COL_GROUP) != k) continue;
      int n = LIST(r, COL_ID);
      // Id 0 is the column's name swatch, which follows the button; the others are cells and also
      // depend on their row.
      if (n == 0) {
        LIST(r, COL_STATE) = now;
      } else if (n >= 1 && n <= MAXFRG) {
        LIST(r, COL_STATE) = (store.SELPAR[p] != 0 || store.SELENT[n] != 0) ? 1 : 0;
      }
      RENONE(LIST, r);
    }
  }
}

// Call after SELPAR has been flipped: a selected parameter is appended, a deselected one removed.
// The list holds positions in the test, not slots.
void SELORD(int K, ParSel& PARSEL, NpSel& NPSEL) {
  const int t = store.CURTST;
  int p = store.PARLST[t][K];
  auto& list = PARSEL[t];
  int& n = NPSEL[t];
  if (store.SELPAR[p] != 0) {
    if (n >= MAXPAR) return;
    ++n;
    list[n] = K;
    return;
  }
  for (int i = 1; i <= n; ++i) {
    if (list[i] != K) continue;
    // Closes the gap and keeps the click order: removing 2 from 5, 2, 7 leaves 5, 7, 0 with a
    // count of 2.
    for (int j = i; j < n; ++j) list[j] = list[j + 1];
    list[n] = 0;
    --n;
    return;
  }
}

void SCRCLP(int& FIRST, int COUNT, int VISIBLE, int STEP, int& FLAG) {
  if (COUNT > VISIBLE && STEP != 0) {
    // Stops at the ends: with 50 items, 20 visible and FIRST 25, a step of 10 gives min(31, 35) =
    // 31. FLAG is 0 after a move; if nothing can move, the bell rings and FLAG is 1.
    int next = STEP < 0 ? std::max(1, FIRST + STEP)
                        : std::min(COUNT - VISIBLE + 1, FIRST + STEP);
    if (next != FIRST) {
      FIRST = next;
      FLAG = 0;
      return;
    }
  }
  GLBELL();
  FLAG = 1;
}

}  // namespace dorva
