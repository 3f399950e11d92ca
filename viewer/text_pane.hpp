// The viewer's text pane: the current entry's fields as keyword-and-value
// cells on a grid of 28 text lines, in the layout of the entry kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorva {

constexpr int TXTROWS = 28;     // text lines of the pane
constexpr int TXTVALLEN = 1500; // characters of one value
constexpr int TXTBREAK = 20;    // characters searched back for a line break

// One text the pane draws: its row (1 = top), start x, baseline y, colour.
struct PaneText {
  int row = 0;
  int x = 0, y = 0;
  std::string text;
  bool keyword = false;
};

// The scrolled window of a PDB-linked entry's sequence.
struct ScrolledWindow {
  int left = 0, bottom = 0, right = 0, top = 0, lines = 0;
  int first = 1, last = 0, nlines = 0;
  void reset() { *this = ScrolledWindow{}; }
};
inline ScrolledWindow SCRWND;

// Draws the text pane of the current entry.
void DSP1D();
// What DSP1D draws for the current entry in the pane (no drawing).
std::vector<PaneText> text_pane_texts();
// One field cell: draws it and advances ROW and COLUMN.
void DSP1DF(int& row, int& column, int columns, int L, int code);
// A separator at the bottom of ROW.
void DSP1DL(int row, int L);
// The colour index of one value character.
int LENFCD(int code, int position);
// Start coordinate of N items of SIZE between LOW and HIGH.
int TXTALN(int mode, int n, int low, int high, int size);
void SCRWIN(int left, int bottom, int right, int top, int lines);
void SCRTXT();
void SCRWBR();

// The field code of keyword KEY (0 when none).
int field_code(std::string_view key);

}  // namespace dorva
