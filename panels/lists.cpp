// Scrolled lists: filling the list panel, the scroll-bar thumb and clicks.
#include "panels/lists.hpp"

#include <algorithm>
#include <string_view>

#include "frame/text.hpp"
#include "graphics/graphics.hpp"
#include "panels/events.hpp"
#include "panels/panels.hpp"

namespace dorva {

namespace {

// Scrolls a long list through one number, the first item shown. FILLST lays out the visible slice
// and reports how many lines fit; SCRTHM needs that count and the first item to store the thumb
// offsets in columns 12 and 13 of the scroll-bar row. SCRCLK reads those offsets back, so they
// must be current before a click is handled. A click changes just the first item; the list and
// thumb rows keep their old contents until they are filled again.
int used_length(std::string_view s) { return LENSTR(s); }

}  // namespace

void FILLST(Panel& list, int& vis, std::span<const std::string> items, int nitems, int first,
            int size, int colour, std::span<const int> marks) {
  vis = 0;
  if (list.rows() < 3) return;
  int height = list(1, COL_Y1) - list(1, COL_Y2);
  int line = TXTHGT(size) * 7 / 5;
  // A text height of 0 shows nothing instead of dividing by it.
  if (line > 0) vis = height / line;
  // The list panel holds at most its rows less the two frame rows and the
  // end marker, and one text per line.
  vis = std::min({vis, list.rows() - 3, list.texts()});
  if (vis < 1) {
    vis = 0;
    list.clear_row(3);
    return;
  }
  // Spreads the leftover height over the lines: a height of 1000 with text height 50 gives a line
  // of 70, 14 lines and a pitch of 71.
  int pitch = height / vis;
  nitems = std::clamp(nitems, 0, static_cast<int>(items.size()));
  int x1 = list(1, COL_X1), x2 = list(1, COL_X2), top = list(1, COL_Y1);
  for (int j = 1; j <= vis; ++j) {
    int i = first + j - 1;
    bool real = i >= 1 && i <= nitems;
    int y1 = top - (j - 1) * pitch;
    int selected = 0;
    int len = 0;
    if (real) {
      std::size_t k = static_cast<std::size_t>(i - 1);
      selected = (k < marks.size() && marks[k] != 0) ? 1 : 0;
      list.set_text(j, items[k]);
      len = std::min(used_length(items[k]), list.text_len());
    } else {
      list.set_text(j, "");
    }
    // Line j uses text j and sits below the two frame rows. Column 3 carries the item number, or 0
    // on a blank line so that it stays passive.
    list.set_row(j + 2, {PRM_LISTROW, selected, real ? i : 0, 1, 0, colour, x1, y1, x2,
                         y1 - pitch, size, len, j});
  }
  list.clear_row(vis + 3);
}

bool scroll_thumb(const ScrollBar& b, int vis, int nitems, int first, int& start, int& end) {
  int e = b.arrow(), f = b.trough();
  if (nitems <= vis || nitems <= 0) {
    start = e;
    end = e + f;
    return false;
  }
  // With a trough of 400, an arrow of 40 and 20 of 100 items visible from item 51, an item takes 4
  // units and the thumb runs from 240 to 320.
  float x = static_cast<float>(f) / static_cast<float>(nitems);
  int len = static_cast<int>(static_cast<float>(vis) * x);
  len = std::max(len, e / 2);
  len = std::min(len, f);
  start = e + static_cast<int>(static_cast<float>(first - 1) * x);
  start = std::min(start, f + len);
  end = std::min(start + len, e + f);
  return true;
}

int scroll_first(const ScrollBar& b, int t1, int t2, int x, int y, int value, int vis,
                 int nitems, int first) {
  int e = b.arrow(), f = b.trough();
  int fresh = first;
  int along = b.horizontal ? x - b.x1 : b.y1 - y;  // offset from the top or left edge
  bool first_arrow = b.horizontal ? x <= b.x1 + e : y > b.y1 - e;
  bool last_arrow = b.horizontal ? x >= b.x2 - e : y < b.y2 + e;
  auto jump = [&] {
    // The clicked point goes to the middle of the view; a bar without a
    // trough has nowhere to jump to.
    if (f <= 0) return first;
    float dist = static_cast<float>(along - e);
    // A click 200 units into a trough of 400 with 100 items gives 50, less half of 20 visible
    // lines: 40.
    return static_cast<int>(static_cast<float>(nitems) / static_cast<float>(f) * dist) - vis / 2;
  };
  // A click on the thumb itself matches no branch and keeps the first item.
  if (first_arrow) fresh = first - 1;
  else if (last_arrow) fresh = first + 1;
  else if (along < t1) fresh = value == BTN_MIDDLE ? jump() : first - vis;
  else if (along > t2) fresh = value == BTN_MIDDLE ? jump() : first + vis;
  // The upper bound never drops below 1, because std::clamp needs its bounds in order.
  return std::clamp(fresh, 1, std::max(nitems - vis + 1, 1));
}

void SCRTHM(Panel& p, int row, int vis, int nitems, int first, int& unchanged) {
  unchanged = 1;
  if (!p.valid_row(row)) return;
  ScrollBar b{p(row, COL_X1), p(row, COL_Y1), p(row, COL_X2), p(row, COL_Y2),
              p(row, COL_SIZE) != 0 ? 1 : 0};
  int start = 0, end = 0;
  bool scrolls = scroll_thumb(b, vis, nitems, first, start, end);
  // Must compare before the new offsets overwrite the old ones.
  unchanged = (p(row, COL_COUNT) == start && p(row, COL_INDEX) == end) ? 1 : 0;
  p(row, COL_COUNT) = start;
  p(row, COL_INDEX) = end;
  p(row, COL_STATE) = scrolls ? ST_OFF : ST_DIM_OFF;
}

void SCRCLK(int x, int y, Panel& p, int value, int row, int vis, int nitems, int& first,
            int& unchanged) {
  unchanged = 1;
  if (!p.valid_row(row)) return;
  if (nitems <= vis) {
    GLBELL();
    return;
  }
  ScrollBar b{p(row, COL_X1), p(row, COL_Y1), p(row, COL_X2), p(row, COL_Y2),
              p(row, COL_SIZE) != 0 ? 1 : 0};
  int fresh = scroll_first(b, p(row, COL_COUNT), p(row, COL_INDEX), x, y, value, vis, nitems,
                           first);
  if (fresh != first) {
    first = fresh;
    unchanged = 0;
  } else {
    GLBELL();
  }
}

}  // namespace dorva
