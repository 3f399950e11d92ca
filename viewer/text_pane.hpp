// The viewer's text pane: the current entry's fields as keyword-and-value
// cells on a grid of 28 text lines, in the layout of the entry kind.
#pragma once

#include <array>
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

constexpr int SEQPIECES = 522;      // lines the sequence window holds
constexpr int SEQTOOMANY = -937;    // status: the sequence needs more lines
constexpr double SCRFLAT = 1e-7;    // a range narrower than this: slider on the whole track
constexpr int SEQCOLOUR = 11;       // colour of the [..] parts of a sequence line
constexpr int SCRWIDE = 100;        // width of the window's scroll bar

// The residue number of one sequence position of a chain.
struct ResidueNumber {
  int number = 0;
  char insertion = ' ';  // insertion letter, blank when none
  bool gap = false;      // no residue at this position
};

// The sequence of a PDB-linked entry: its text and, per chain (1 = the
// first), the residue numbers of its positions. Nothing fills it today.
struct SequenceText {
  std::string text;
  std::vector<std::vector<ResidueNumber>> numbering;
  void reset() { *this = SequenceText{}; }
};
inline SequenceText SEQTXT;

// One line of the sequence window: a piece of the sequence text, its chain
// and the chain position of its first residue (0: a "Chain" or "Warning"
// line, drawn without number).
struct SequenceLine {
  int start = 0, length = 0;
  int chain = 0, position = 0;
};

// The scrolled window of a PDB-linked entry's sequence.
struct ScrolledWindow {
  int left = 0, bottom = 0, right = 0, top = 0, lines = 0;
  int first = 1, last = 0, nlines = 0, step = 1;
  std::vector<SequenceLine> text;
  void reset() { *this = ScrolledWindow{}; }
};
inline ScrolledWindow SCRWND;

// Where a scroll bar's parts go (device units), or status -1 when the
// rectangle is neither clearly tall nor clearly wide.
struct ScrollBarShape {
  int status = 0;
  int orientation = 0;            // 1 horizontal, 2 vertical
  int m = 0, t = 0;               // end square side, track length
  std::array<int, 4> near_end{}, far_end{}, track{};  // x1, y1, x2, y2
  std::array<std::array<int, 2>, 8> near_arrow{}, far_arrow{};  // closed polygons
};
ScrollBarShape scroll_bar_shape(int x1, int y1, int x2, int y2);
// The slider's rectangle x1, y1, x2, y2 within the track X1..Y2; empty
// (all 0) for an orientation other than 1 or 2.
std::array<int, 4> slider_rect(double first, double last, int x1, int y1, int x2, int y2,
                               double start, double end, int track, int orientation);
// Colour index of each character of a sequence line: SEQCOLOUR from "[" to
// the next "]", 1 elsewhere.
std::vector<int> sequence_colours(std::string_view line);
// The visible lines of the sequence window as SCRTXT draws them (number
// prefix and text), after SCRTXT has split the sequence.
std::vector<std::string> sequence_window_lines();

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
void SCRBAR(int x1, int y1, int x2, int y2, double start, double end, double step, int labels,
            double first, double last, int background, int edge, int fill, int& status);
void SCRSLD(double first, double last, int fill, int edge, int x1, int y1, int x2, int y2,
            double start, double end, int track, int orientation);
// Splits SEQTXT.text into SCRWND.text: a piece ends before the next "Chain"
// or "Warning" or after LENGTH characters. STATUS SEQTOOMANY when more than
// SEQPIECES pieces would be needed (the first SEQPIECES are kept).
void SEQCHN(int length, int kind, int& pieces, int& status);
// The residue number text of chain position POSITION: "(I4)" plus a blank,
// "(I4,A1)" with an insertion letter, "---  " for a gap, 5 blanks when the
// chain has no numbering.
void SEQNUM(int chain, int position, std::string& text);

// The field code of keyword KEY (0 when none).
int field_code(std::string_view key);

}  // namespace dorva
