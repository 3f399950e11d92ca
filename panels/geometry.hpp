// Panel geometry and cells: moving, centring and scaling rows, bounding
// boxes, and setting or clearing cells of a panel table.
#pragma once

#include <span>

#include "panels/panel.hpp"
#include "panels/primitive_kinds.hpp"

namespace dorva {

// Moves every row so that the centre of ROW's box lies on (CX, CY).
void CTRPNL(Panel& p, int cx, int cy, int row);
// Moves one row by (DX, DY) according to its type.
void MOVPRM(Panel& p, int row, int dx, int dy);
// Moves both corners, or the anchor only, of one row by (DX, DY); nothing
// for Move::None.
void move_row(Panel& p, int row, Move how, int dx, int dy);
// Scales one row's coordinates and sizes by F about the origin.
void SCLPRM(Panel& p, int row, float f);
// Copies the box of the owner's ROW into rows 1 and 2 of the list panel.
void CPYFRM(Panel& list, const Panel& owner, int row);
// Bounding box of one row, and of the rows from START to the first empty row.
void PRMBOX(const Panel& p, int row, int& xmin, int& ymin, int& xmax, int& ymax);
void BOXRNG(const Panel& p, int start, int& xmin, int& ymin, int& xmax, int& ymax);
// Clears columns 1..K of rows 3..N and blanks every text.
void CLRPNL(Panel& p, int k);
// One cell, and one column of many rows.
void SETPRM(Panel& p, int row, int col, int v);
void SETCLM(Panel& p, int j, int v, int col, int w);
void IZERO(std::span<int> a, int n);

void SCLPNL(Panel& p, int start, float f);
void SHFPNL(Panel& p, int dx, int dy);
void FITPNL(Panel& p, int x1, int y1, int x2, int y2);
void DELPRM(Panel& p, int row, int& last, int& ntext);
void FNDPRM(const Panel& p, int k, int v, int& row);
bool ROWEMP(const Panel& p, int k, int row);
void SETMAT(Panel& p, int type, int j, int v, int col, int w);

// The last row that walks from row 3 reach: the row before the first empty
// row, or N.
int last_used_row(const Panel& p);

}  // namespace dorva
