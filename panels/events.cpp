// Event translation, hit testing and the widget behaviour of panels.
#include "panels/events.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/format.hpp"
#include "frame/units.hpp"
#include "graphics/graphics.hpp"
#include "panels/fields.hpp"
#include "panels/geometry.hpp"
#include "panels/panels.hpp"
#include "panels/primitive_kinds.hpp"

namespace dorva {

// ---------------------------------------------------------------------------
// Event translation

void GETEVT(int& x, int& y, int& dev, int& value, int& aux) {
  x = y = dev = value = aux = 0;

  if (GLSTAT.X == 0) {
    // Terminal: every input is a left-button press at the cursor; typed
    // text is dropped.
    int ix = 0, iy = 0;
    std::string text(80, ' ');
    GLGXYS(ix, iy, text, 1);
    x = ix;
    y = iy;
    dev = EV_MOUSE;
    value = BTN_LEFT;
    aux = 1;
    return;
  }

  std::int16_t v = 0;
  int code = gl_window_event(v);
  // The outputs are still all zero here, so the caller gets device 0 and must be ready for an
  // event that means nothing.
  if (code == XD_NOTHING) return;
  translate_device_code(code, v, x, y, dev, value, aux);
}

void translate_device_code(int code, std::int16_t v, int& x, int& y, int& dev, int& value,
                           int& aux) {
  // Cleared again because this can be called without GETEVT. The cases that return without setting
  // anything, and the report at the end, rely on it to give no event.
  x = y = dev = value = aux = 0;
  switch (code) {
    case XD_KEY:
      dev = EV_KEY;
      value = KEY_CHAR;
      aux = v;  // sign-extended
      return;
    case KEY_DELETE2:
    case XD_LEFT_ARROW:
    case XD_DOWN_ARROW:
    case XD_RIGHT_ARROW:
    case XD_UP_ARROW:
      dev = EV_KEY;
      value = KEY_CURSOR;
      aux = code;
      return;
    case XD_RIGHT_BUTTON:
    case XD_MIDDLE_BUTTON:
    case XD_LEFT_BUTTON:
      // The value tells press (1) from release (0). With another value the case breaks out to the
      // report at the bottom instead of returning, and the event stays zero.
      if (v == 0 || v == 1) {
        PTRPOS(x, y);
        dev = EV_MOUSE;
        value = code;
        aux = v;
        return;
      }
      break;
    case XD_REDRAW:
    case XD_REDRAW_RESIZED:
      // The rescale comes before the event is handed out, so whatever the caller redraws in
      // response already uses the new scale.
      gl_window_rescale();
      dev = EV_REDRAW;
      value = -1;
      aux = code;
      return;
    // These return and do not break, which keeps them out of the unknown-event report below.
    case XD_IGNORED_A:
    case XD_IGNORED_B:
    case XD_IGNORED_C:
      return;
    case XD_QUIT_AT_ONCE:
      run_stop();
    default:
      break;
  }
  list_write_unit(6, {std::string_view("FATAL ERROR in GETEVT: unknown event on system queue.")});
  fmt_write_unit(6, "(a9,i6,a16,i6)",
                 {std::string_view("DEV is : "), code, std::string_view(" and VALUE is : "),
                  static_cast<int>(v)});
}

void PTRPOS(int& x, int& y) {
  float fx = 0, fy = 0;
  GLXPTR(fx, fy);
  // The cast drops the fraction toward zero: 812.9 becomes 812.
  x = static_cast<int>(fx);
  y = static_cast<int>(fy);
}

// ---------------------------------------------------------------------------
// Distances

int SEGDST(int x1, int y1, int x2, int y2, int px, int py) {
  // Doubles keep the squares from overflowing int: a difference of 50000 already squares to 2.5e9.
  double dx = static_cast<double>(x2) - x1;
  double dy = static_cast<double>(y2) - y1;
  double len2 = dx * dx + dy * dy;
  double qx = x1, qy = y1;
  // With integer ends this fails only when both coincide; the distance is then taken to that one
  // point and the division by zero is avoided.
  if (len2 >= 1e-6) {
    // t is the foot of the perpendicular as a fraction of the segment. For (0,0)-(100,0) and the
    // point (30,40) it is 0.3, which gives distance 40. For (130,40) it is 1.3, clamped to 1, so
    // the distance runs to the end point and is 50.
    double t = -((static_cast<double>(y1) - py) * dy + (static_cast<double>(x1) - px) * dx) / len2;
    t = std::clamp(t, 0.0, 1.0);
    qx = x1 + t * dx;
    qy = y1 + t * dy;
  }
  double ex = px - qx, ey = py - qy;
  // Truncated, so a test such as <= HIT_LINE (29) accepts true distances up to just under 30.
  return static_cast<int>(std::sqrt(ex * ex + ey * ey));
}

int PNTDST(int xa, int ya, int xb, int yb) {
  long long dx = static_cast<long long>(xa) - xb;
  long long dy = static_cast<long long>(ya) - yb;
  return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// ID and ROWOUT are written only on a hit. A caller has to preset them to tell a miss, as PICPRM
// does with its zeroed locals.
void HITROT(const Panel& p, int row, int& id, int& rowout, int x, int y) {
  std::array<int, 4> xs{}, ys{};
  ROTBOX(p(row, COL_X1), p(row, COL_Y1), p(row, COL_Y2), p(row, COL_SIZE), p(row, COL_X2), xs,
         ys);
  // The first corner is repeated at the end so that edge i always runs from corner i to i + 1 and
  // the fourth edge closes the outline.
  std::array<int, 5> cx{xs[0], xs[1], xs[2], xs[3], xs[0]};
  std::array<int, 5> cy{ys[0], ys[1], ys[2], ys[3], ys[0]};
  bool hit = false;
  if (p(row, COL_INDEX) == 1) {
    // Filled bar: count the edges crossing the vertical through X at or
    // above the point.
    std::array<long long, 5> d{};
    for (int i = 0; i < 5; ++i) {
      d[i] = static_cast<long long>(cx[i]) - x;
      // A corner exactly on the vertical is treated as one unit to its right. Each corner then has
      // a definite side, and the two edges that share it agree on which.
      if (d[i] == 0) d[i] = 1;
    }
    int above = 0;
    for (int i = 0; i < 4; ++i) {
      // Edges with both ends on one side do not cross the vertical. This also skips upright edges,
      // whose equal offsets would make the divisor below zero.
      if ((d[i] < 0) == (d[i + 1] < 0)) continue;
      // Height of the crossing relative to the point, by linear interpolation. Ends at offsets -10
      // and 10 with heights 0 and 20 give (0*10 - 20*(-10)) / 20 = 10, so this edge passes above.
      long long h = ((static_cast<long long>(cy[i]) - y) * d[i + 1] -
                     (static_cast<long long>(cy[i + 1]) - y) * d[i]) /
                    (d[i + 1] - d[i]);
      if (h >= 0) ++above;
    }
    // The vertical through a point within the bar's width crosses two edges. One above means the
    // point lies between them; none means it is over the bar, two that it is under it.
    hit = (above == 1);
  } else {
    for (int i = 0; i < 4 && !hit; ++i)
      hit = SEGDST(cx[i], cy[i], cx[i + 1], cy[i + 1], x, y) <= HIT_ROTBAR;
  }
  if (hit) {
    id = p(row, COL_ID);
    rowout = row;
  }
}

// ---------------------------------------------------------------------------
// Hit test

namespace {

// Relies on X1 <= X2 and Y2 <= Y1, with Y growing upward; a row stored the other way round can
// never be hit. RSZSHP restores this order after a drag.
bool inside_box(const Panel& p, int r, int x, int y) {
  return p(r, COL_X1) <= x && x <= p(r, COL_X2) && p(r, COL_Y2) <= y && y <= p(r, COL_Y1);
}

// Both tests reach HIT_EDGE past the ends of the sides, so the corners count too. A point well
// inside misses, which leaves lower rows enclosed by the box pickable.
bool near_box_edge(const Panel& p, int r, int x, int y) {
  int x1 = p(r, COL_X1), y1 = p(r, COL_Y1), x2 = p(r, COL_X2), y2 = p(r, COL_Y2);
  bool vertical = (std::abs(x - x1) <= HIT_EDGE || std::abs(x - x2) <= HIT_EDGE) &&
                  y2 - HIT_EDGE <= y && y <= y1 + HIT_EDGE;
  bool horizontal = (std::abs(y - y1) <= HIT_EDGE || std::abs(y - y2) <= HIT_EDGE) &&
                    x1 - HIT_EDGE <= x && x <= x2 + HIT_EDGE;
  return vertical || horizontal;
}

bool in_square(const Panel& p, int r, int x, int y) {
  // For these rows X2 holds a radius, not a coordinate. The area is the bounding square, so its
  // corners hit as well.
  int rad = p(r, COL_X2);
  return std::abs(x - p(r, COL_X1)) <= rad && std::abs(y - p(r, COL_Y1)) <= rad;
}

bool page_mode(const Panel& p) { return p.rows() >= 1 && p(1, COL_STATE) == MODE_PAGE; }

}  // namespace

// Rows are tried from the last used one down to 3 and the first hit ends the search, so where rows
// overlap the higher number wins. Rows 1 and 2 are never reported.
void PICPRM(const Panel& p, int& id, int& row, int x, int y, int dev) {
  id = 0;
  row = 0;
  if (dev != EV_MOUSE) return;
  if (p.rows() <= 2) return;
  bool page = page_mode(p);
  // Only the rows in use can be hit: rows behind the end marker are left
  // overs of deleted rows.
  for (int r = p.used_rows(); r >= 3; --r) {
    int type = p(r, COL_TYPE);
    if (type == PRM_END || p(r, COL_STATE) == ST_HIDDEN) continue;
    // Id 0 marks decoration, which a panel ignores. In page mode such rows can be picked too, so a
    // hit may come back with ID 0 and only ROW tells it from a miss.
    if (p(r, COL_ID) == 0 && !page) continue;
    bool hit = false;
    switch (kind_of(type).hit) {
      case Hit::Near:
        hit = SEGDST(p(r, COL_X1), p(r, COL_Y1), p(r, COL_X2), p(r, COL_Y2), x, y) <= HIT_LINE;
        break;
      case Hit::EdgeOrInside:
        hit = page ? near_box_edge(p, r, x, y) : inside_box(p, r, x, y);
        break;
      case Hit::Inside:
        hit = inside_box(p, r, x, y);
        break;
      case Hit::Outline:
        // On a page only the ring counts: with radius 80, integer distances from 75 to 85 hit.
        // Elsewhere the whole bounding square does.
        if (page)
          hit = std::abs(PNTDST(x, y, p(r, COL_X1), p(r, COL_Y1)) - p(r, COL_X2)) <= HIT_EDGE;
        else
          hit = in_square(p, r, x, y);
        break;
      case Hit::Square:
        hit = in_square(p, r, x, y);
        break;
      case Hit::TextExtent: {
        int tx = 0, ty = 0, th = 0, tw = 0;
        TXTPOS(p, r, tx, ty, th, tw);
        hit = tx <= x && x <= tx + tw && ty <= y && y <= ty + th;
        break;
      }
      case Hit::Bar: {
        int hid = 0, hrow = 0;
        HITROT(p, r, hid, hrow, x, y);
        hit = hrow != 0;
        break;
      }
      case Hit::Never:
        break;
    }
    if (hit) {
      id = p(r, COL_ID);
      row = r;
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// Widget behaviour

void PRCEVT(Panel& p, int x, int y, int& id, int& row, int dev, int value, int& aux,
            int& focus, int& cursor, int& maxlen, int& numonly) {
  if (dev == EV_KEY)
    PRCKEY(p, value, aux, focus, cursor, maxlen, numonly);
  else
    PRCMOU(p, x, y, id, row, dev, value, aux, focus, cursor);
}

void PRCKEY(Panel& p, int value, int aux, int& focus, int& cursor, int& maxlen, int& numonly) {
  // The editor runs before Return clears the focus, so it still sees that key together with the
  // row being edited.
  if (focus != 0 && p.valid_row(focus) && kind_of(p(focus, COL_TYPE)).widget == Widget::Field)
    EDTFLD(focus, p, value, aux, cursor, maxlen, numonly);
  if (value == KEY_CHAR && aux == CHR_RETURN) focus = 0;
}

void RADCLR(Panel& p, int type, int row) {
  if (!p.valid_row(row)) return;
  int group = p(row, COL_GROUP);
  int last = last_used_row(p);
  for (int r = 3; r <= last; ++r) {
    if (p(r, COL_TYPE) != type || p(r, COL_GROUP) != group) continue;
    // Dimmed and hidden members keep their state. ROW itself may be switched off here too, which
    // is why it is set on only after the loop.
    if (p(r, COL_STATE) == ST_OFF || p(r, COL_STATE) == ST_ON) p(r, COL_STATE) = ST_OFF;
  }
  p(row, COL_STATE) = ST_ON;
}

// Works in waves: the changed ids update their direct dependents, whose ids form the next wave. If
// 11 depends on 10 and 12 on 11, switching 10 off dims 11 in the first wave and 12 in the second.
void RENLNK(Panel& p, int row, int& focus) {
  if (!p.valid_row(row)) return;
  int last = last_used_row(p);

  struct Link {
    int row;     // the dependent row
    int master;  // its master's id (= row)
  };
  std::vector<Link> links;
  for (int r = 3; r <= last && static_cast<int>(links.size()) < MAXLNK; ++r) {
    if (p(r, COL_STATE) == ST_HIDDEN || p(r, COL_MASTER) == 0) continue;
    links.push_back({r, p(r, COL_MASTER)});
  }
  if (links.empty()) return;

  // The changed ids; an id enters once, so masters that form a cycle end.
  std::vector<int> changed;
  auto add = [&changed](int id) {
    if (static_cast<int>(changed.size()) >= MAXCHG) return false;
    if (std::find(changed.begin(), changed.end(), id) != changed.end()) return false;
    changed.push_back(id);
    return true;
  };
  add(p(row, COL_ID));
  int type = p(row, COL_TYPE);
  if (groups_as_radio(kind_of(type).widget)) {
    // A radio change may have switched the other members off.
    for (int r = 3; r <= last; ++r) {
      if (r == row || p(r, COL_TYPE) != type || p(r, COL_GROUP) != p(row, COL_GROUP)) continue;
      if (p(r, COL_STATE) == ST_HIDDEN) continue;
      add(p(r, COL_ID));
    }
  }

  std::size_t begin = 0;
  while (begin < changed.size()) {
    std::size_t end = changed.size();
    for (std::size_t c = begin; c < end; ++c) {
      int master = changed[c];
      // An id is used as a row number here, so a master must carry its own row number as id for
      // its state to be found.
      if (!p.valid_row(master)) continue;
      int mstate = p(master, COL_STATE);
      for (const Link& l : links) {
        if (l.master != master) continue;
        add(p(l.row, COL_ID));
        // A hidden master leaves its dependents' state alone, but their ids are already queued, so
        // rows further down are still brought into line.
        if (mstate == ST_HIDDEN) continue;
        int& st = p(l.row, COL_STATE);
        // Only a master that is plainly on enables its dependents; off and both dimmed states dim
        // them. The dimmed states remember on or off, so ST_ON goes to ST_DIM_ON and comes back as
        // ST_ON.
        if (mstate == ST_ON) {
          if (st == ST_DIM_ON) st = ST_ON;
          else if (st == ST_DIM_OFF) st = ST_OFF;
        } else {
          if (st == ST_ON) st = ST_DIM_ON;
          else if (st == ST_OFF) st = ST_DIM_OFF;
        }
        if (p(l.row, COL_TYPE) == PRM_FIELD && focus == l.row &&
            (st == ST_DIM_ON || st == ST_DIM_OFF)) {
          // For a field, on means it has the focus. It is stored as dimmed off so that it does not
          // come back marked as focused once its master is on again.
          if (st == ST_DIM_ON) st = ST_DIM_OFF;
          focus = 0;
        }
        RENONE(p, l.row);
      }
    }
    begin = end;
  }
}

namespace {

// The radio change: the group switches to ROW, is redrawn and its
// dependents follow.
void radio_change(Panel& p, int row, int& focus) {
  // The states are settled first: RENLNK reads the new state of every group member to decide which
  // dependents to dim.
  RADCLR(p, p(row, COL_TYPE), row);
  RENGRP(p, p(row, COL_GROUP));
  RENLNK(p, row, focus);
}

void drop_focus(Panel& p, int& focus) {
  if (focus == 0) return;
  if (p.valid_row(focus)) {
    p(focus, COL_STATE) = ST_OFF;
    RENONE(p, focus);
  }
  focus = 0;
}

void change_focus(Panel& p, int id, int x, int y, int& focus, int& cursor) {
  if (focus != 0 && p.valid_row(focus)) {
    p(focus, COL_STATE) = ST_OFF;
    // The old row is repainted while CURSOR still belongs to it; SETCUR below replaces the value
    // for the new field.
    DRWCUR(p, focus, cursor, p(focus, COL_COLOUR));
    PSTCOL(FLD_TEXT_COLOUR);
    DRWFLD(p, focus);
  }
  focus = id;
  // Set after the old row was switched off, so clicking the field that already has the focus
  // leaves it on.
  p(id, COL_STATE) = ST_ON;
  int x0 = 0, y0 = 0, h = 0, w = 0;
  TXTPOS(p, id, x0, y0, h, w);
  SETCUR(focus, p, x, y, x0, cursor);
}

}  // namespace

void PRCMOU(Panel& p, int x, int y, int& id, int& row, int dev, int /*value*/, int& aux,
            int& focus, int& cursor) {
  (void)row;
  if (dev != EV_MOUSE) return;
  // Kept outside the call because press and release arrive as two separate events.
  int& pressed = widgets.pressed_row;
  bool xwin = GLSTAT.X == 1;

  // Disarm: the event after a press lands elsewhere.
  if (pressed > 0 && xwin && id != pressed) {
    if (p.valid_row(pressed) && p(pressed, COL_STATE) == ST_ON) {
      p(pressed, COL_STATE) = ST_OFF;
      RENONE(p, pressed);
    }
    pressed = 0;
    return;
  }
  if (id == 0 || !p.valid_row(id) || p(id, COL_ID) == 0) return;

  int state = p(id, COL_STATE);
  if (state == ST_DIM_ON || state == ST_DIM_OFF) {
    // Clearing the id keeps the caller from acting on a dimmed row. The bell sounds on the press
    // only, not again on the release.
    id = 0;
    if (aux == 1) GLBELL();
    return;
  }
  bool press = aux == 1;
  int group = p(id, COL_GROUP);

  switch (kind_of(p(id, COL_TYPE)).widget) {
    case Widget::Bevel:
      if (!press) break;
      if (group != 0) {
        // A grouped bevel that is already on is not redrawn, yet its id stays, so the caller still
        // sees a click. Push and Radio clear the id in that case.
        if (state != ST_ON) radio_change(p, id, focus);
      } else {
        p(id, COL_STATE) = (state == ST_ON) ? ST_OFF : ST_ON;
        RENONE(p, id);
      }
      break;

    case Widget::Push:
      if (group != 0) {
        // Grouped push buttons act on the press itself, without arming; one that is already on
        // reports nothing.
        if (state == ST_ON) id = 0;
        else if (press) radio_change(p, id, focus);
        break;
      }
      if (press) {
        if (state == ST_OFF) {
          // On the X window the press only arms the button, and id 0 holds the caller back. The
          // terminal sends no releases, so there the press keeps its id and counts as the click at
          // once.
          if (xwin) {
            p(id, COL_STATE) = ST_ON;
            RENONE(p, id);
            pressed = id;
            id = 0;
          }
          drop_focus(p, focus);
        }
        // A press on a button already down (the driver's repeats) is acted on.
      } else if (xwin) {
        if (pressed > 0 && id == pressed) {
          p(id, COL_STATE) = ST_OFF;
          RENONE(p, id);
          // Turns the release into the click that is_click expects. For row 11 the press comes
          // back with id 0, and the release, arriving with AUX 0, leaves with id 11 and AUX 1.
          aux = 1;
          pressed = 0;
        } else if (pressed == 0 && state == ST_OFF) {
          id = 0;
        }
      }
      break;

    case Widget::Radio:
      if (!press || group == 0) break;
      if (state == ST_ON) id = 0;
      else radio_change(p, id, focus);
      break;

    case Widget::Check:
      if (!press) break;
      p(id, COL_STATE) = (state == ST_ON) ? ST_OFF : ST_ON;
      RENONE(p, id);
      RENLNK(p, id, focus);
      break;

    case Widget::Field:
      if (press) change_focus(p, id, x, y, focus, cursor);
      break;

    case Widget::None:
      break;
  }
}

// ---------------------------------------------------------------------------
// Shape editing

void HNDHIT(const Panel& p, int x, int y, int row, int& handle) {
  handle = 0;
  if (!p.valid_row(row)) return;
  std::vector<std::array<int, 2>> pts;
  switch (kind_of(p(row, COL_TYPE)).handles) {
    case Handles::Box: {
      int x1 = p(row, COL_X1), y1 = p(row, COL_Y1), x2 = p(row, COL_X2), y2 = p(row, COL_Y2);
      int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
      // Handles run clockwise from the upper left corner: 1, 3, 5 and 7 are corners, 2, 4, 6 and 8
      // side middles. RSZSHP switches on the same numbers, so the two must change together.
      pts = {{x1, y1}, {mx, y1}, {x2, y1}, {x2, my}, {x2, y2}, {mx, y2}, {x1, y2}, {x1, my}};
      break;
    }
    case Handles::Square: {
      int cx = p(row, COL_X1), cy = p(row, COL_Y1), r = p(row, COL_X2);
      pts = {{cx - r, cy + r}, {cx, cy + r}, {cx + r, cy + r}, {cx + r, cy},
             {cx + r, cy - r}, {cx, cy - r}, {cx - r, cy - r}, {cx - r, cy}};
      break;
    }
    case Handles::Ends:
      pts = {{p(row, COL_X1), p(row, COL_Y1)}, {p(row, COL_X2), p(row, COL_Y2)}};
      break;
    case Handles::None:
    case Handles::Text:
    case Handles::Bar:
      break;
  }
  for (std::size_t k = 0; k < pts.size(); ++k) {
    // The first match wins where handles overlap. On a box from x 100 to 116 a pointer at x 105 on
    // the top edge is near both 1 and 2 and gets 1.
    if (std::abs(x - pts[k][0]) <= HIT_HANDLE && std::abs(y - pts[k][1]) <= HIT_HANDLE) {
      handle = static_cast<int>(k) + 1;
      return;
    }
  }
}

// Texts, circles and discs move their anchor; lines and boxes keep their
// size.
void MOVSHP(Panel& p, int x, int y, int row) {
  if (!p.valid_row(row)) return;
  switch (kind_of(p(row, COL_TYPE)).handles) {
    case Handles::Text:
    case Handles::Square:
      // X2 of a circle or disc is its radius and must not be shifted with the anchor.
      p(row, COL_X1) = x;
      p(row, COL_Y1) = y;
      break;
    case Handles::Ends:
    case Handles::Box: {
      // The shift is taken before the first corner is overwritten. A line (100,100)-(300,200)
      // moved to (150,120) shifts by 50 and 20 and ends at (350,220).
      int dx = x - p(row, COL_X1), dy = y - p(row, COL_Y1);
      p(row, COL_X1) = x;
      p(row, COL_Y1) = y;
      p(row, COL_X2) += dx;
      p(row, COL_Y2) += dy;
      break;
    }
    case Handles::None:
    case Handles::Bar:
      break;
  }
}

void CHKSHP(int type, int x1, int y1, int x2, int y2, int& bad) {
  switch (kind_of(type).degenerate) {
    case Degenerate::Always: bad = 1; break;
    case Degenerate::SameEnds: bad = (x1 == x2 && y1 == y2); break;
    case Degenerate::FlatBox: bad = (x1 == x2 || y1 == y2); break;
    case Degenerate::Never: bad = 0; break;
  }
}

void RSZSHP(Panel& p, int x, int y, int row, int handle) {
  if (!p.valid_row(row)) return;
  int t = p(row, COL_TYPE);
  // The drag is worked out on copies, so a shape that CHKSHP refuses, or an unknown handle, leaves
  // the row as it was.
  int x1 = p(row, COL_X1), y1 = p(row, COL_Y1), x2 = p(row, COL_X2), y2 = p(row, COL_Y2);
  int bad = 0;
  switch (kind_of(t).handles) {
    case Handles::Ends:
      if (handle == 1) { x1 = x; y1 = y; }
      else if (handle == 2) { x2 = x; y2 = y; }
      else return;
      CHKSHP(t, x1, y1, x2, y2, bad);
      if (bad) return;
      break;
    case Handles::Square: {
      int r = x2;
      // The horizontal distance sets the radius, and the vertical one only when the pointer is
      // straight above or below. Round (500,500), (530,560) gives 30 and (500,560) gives 60; on
      // the centre the old radius stays.
      if (x != x1) r = std::abs(x - x1);
      else if (y != y1) r = std::abs(y - y1);
      // Columns 9 and 10 are the radius and an unused column here.
      CHKSHP(t, x1, y1, r, y2, bad);
      if (bad) return;
      p(row, COL_X2) = r;
      return;
    }
    case Handles::Box:
      switch (handle) {
        case 1: x1 = x; y1 = y; break;
        case 2: y1 = y; break;
        case 3: x2 = x; y1 = y; break;
        case 4: x2 = x; break;
        case 5: x2 = x; y2 = y; break;
        case 6: y2 = y; break;
        case 7: x1 = x; y2 = y; break;
        case 8: x1 = x; break;
        default: return;
      }
      CHKSHP(t, x1, y1, x2, y2, bad);
      if (bad) return;
      // Dragging a side past its opposite turns the box over; the swaps restore the order the hit
      // tests need. With x from 100 to 200, handle 4 dragged to 60 gives 60 to 100.
      if (x1 > x2) std::swap(x1, x2);
      if (y1 < y2) std::swap(y1, y2);
      // Follows the new proportions, 1 when wider than tall and 0 otherwise, a square included. It
      // needs the swaps first so that both differences are positive.
      if (t == PRM_SCROLL) p(row, COL_SIZE) = (x2 - x1 > y1 - y2) ? 1 : 0;
      break;
    case Handles::None:
    case Handles::Text:
    case Handles::Bar:
      return;
  }
  p(row, COL_X1) = x1;
  p(row, COL_Y1) = y1;
  p(row, COL_X2) = x2;
  p(row, COL_Y2) = y2;
}

void NRMPOS(int x, int y, int x1, int y1, int x2, int y2, float& u, float& v) {
  // Maps the box to -1..1 about its middle, without clamping: for x 100 to 300, x = 250 gives 0.5.
  // The integer middle is rounded on odd sizes, so for 0 to 5 the right edge gives 1.2. A box
  // without width or height yields 0 on that axis.
  int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  u = (x2 != x1) ? static_cast<float>(x - mx) * 2.0f / static_cast<float>(x2 - x1) : 0.0f;
  v = (y1 != y2) ? static_cast<float>(y - my) * 2.0f / static_cast<float>(y1 - y2) : 0.0f;
}

}  // namespace dorva
