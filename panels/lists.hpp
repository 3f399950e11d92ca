// Scrolled lists: a list panel filled with one row per visible item, and the
// thumb and clicks of the scroll bar that moves it.
#pragma once

#include <span>
#include <string>

#include "panels/panel.hpp"

namespace dorva {

// Rows of the list panels that screens and dialogs own.
constexpr int LSTROW = 50;

// Fills the list panel from ITEMS (item i is items[i - 1]) starting at FIRST:
// one list row per visible line; VIS out is the number of lines shown.
void FILLST(Panel& list, int& vis, std::span<const std::string> items, int nitems, int first,
            int size, int colour, std::span<const int> marks);
// Thumb of the scroll-bar row; UNCHANGED 1 when columns 12 and 13 kept their values.
void SCRTHM(Panel& p, int row, int vis, int nitems, int first, int& unchanged);
// A click with button VALUE at (X, Y) on the scroll-bar row moves FIRST.
void SCRCLK(int x, int y, Panel& p, int value, int row, int vis, int nitems, int& first,
            int& unchanged);

// The arithmetic of a scroll bar, apart from the panel.
struct ScrollBar {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int horizontal = 0;
  int arrow() const { return horizontal ? y1 - y2 : x2 - x1; }               // e
  int trough() const { return (horizontal ? x2 - x1 : y1 - y2) - 2 * arrow(); }  // f
};
// Thumb start and end offsets for a list; false when everything is visible
// (the thumb then fills the trough).
bool scroll_thumb(const ScrollBar& b, int vis, int nitems, int first, int& start, int& end);
// The first item after a click at (X, Y) with button VALUE, thumb at
// [T1, T2]; the result is limited to 1..nitems - vis + 1.
int scroll_first(const ScrollBar& b, int t1, int t2, int x, int y, int value, int vis,
                 int nitems, int first);

}  // namespace dorva
