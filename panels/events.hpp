// Input events, hit testing and widget behaviour.
//
// Every screen and dialog runs the same cycle: GETEVT delivers the next input
// as five integers (X, Y, DEV, VALUE, AUX); PICPRM finds the panel row under a
// mouse event; PRCEVT lets the widgets react; the caller then acts on the hit
// id left in the event. After PRCEVT a mouse event is acted on only while it
// still carries AUX 1 and a non-zero id: on the X window a press on a push
// button comes back with id 0 and the click arrives as the release over it.
#pragma once

#include <cstdint>

#include "panels/panel.hpp"

namespace dorva {

// Event devices (DEV).
constexpr int EV_NONE = 0;
constexpr int EV_KEY = 1;     // VALUE 1: character in AUX; VALUE 2: cursor-key code in AUX
constexpr int EV_MOUSE = 2;   // VALUE 103 left, 102 middle, 101 right; AUX 1 press, 0 release
constexpr int EV_REDRAW = 3;  // VALUE -1; AUX the driver code, 0 when a dialog asks

// Key values (DEV 1).
constexpr int KEY_CHAR = 1;
constexpr int KEY_CURSOR = 2;
// Cursor-key codes (AUX with VALUE 2).
constexpr int KEY_DELETE2 = 62;  // a second delete key of the text fields
constexpr int KEY_LEFT = 73;
constexpr int KEY_DOWN = 74;
constexpr int KEY_RIGHT = 80;
constexpr int KEY_UP = 81;
// Characters (AUX with VALUE 1).
constexpr int CHR_BACKSPACE = 8;
constexpr int CHR_RETURN = 13;

// Mouse buttons (VALUE with DEV 2).
constexpr int BTN_RIGHT = 101;
constexpr int BTN_MIDDLE = 102;
constexpr int BTN_LEFT = 103;

// Hit-test tolerances in device units.
constexpr int HIT_LINE = 29;      // a line is hit within this distance
constexpr int HIT_EDGE = 5;       // page mode: box edges and circle outlines
constexpr int HIT_ROTBAR = 9;     // an outlined rotated bar's edges
constexpr int HIT_HANDLE = 10;    // resize handles

// Limits of the dependent-row propagation.
constexpr int MAXLNK = 1000;      // link pairs
constexpr int MAXCHG = 1000;      // changed ids

// The one push button armed by a press (0: none). Only PRCMOU uses it.
struct WidgetRecords {
  int pressed_row = 0;
};
inline WidgetRecords widgets;

// Driver codes that GETEVT knows beside the key, arrow, button and redraw
// codes of the X driver.
constexpr int XD_REDRAW_RESIZED = 540;  // redraw after a change of size
constexpr int XD_IGNORED_A = 534;       // no event
constexpr int XD_IGNORED_B = 539;       // no event
constexpr int XD_IGNORED_C = 541;       // no event
constexpr int XD_QUIT_AT_ONCE = 542;    // the program stops without a message

// A completed click on hit id WANT: a mouse event that still carries AUX 1
// after the widget behaviour has seen it.
inline bool is_click(int dev, int aux, int id, int want) {
  return dev == EV_MOUSE && aux == 1 && id == want;
}
// The Return key, which confirms a dialog.
inline bool is_return_key(int dev, int value, int aux) {
  return dev == EV_KEY && value == KEY_CHAR && aux == CHR_RETURN;
}

// Waits for the next input and returns it as an event (all zero: none).
void GETEVT(int& x, int& y, int& dev, int& value, int& aux);
// The event of one driver code and its 16-bit value (GETEVT's table): keys,
// cursor keys, button presses and releases at the pointer, redraws (after
// the scale follows the window); an unknown code is reported on standard
// output and gives no event.
void translate_device_code(int code, std::int16_t v, int& x, int& y, int& dev, int& value,
                           int& aux);
// Pointer position of the last mouse-button event in panel coordinates.
void PTRPOS(int& x, int& y);
// Hit test of a mouse event; ID and ROW 0 when nothing is hit.
void PICPRM(const Panel& p, int& id, int& row, int x, int y, int dev);
// Widget behaviour: keys go to PRCKEY, everything else to PRCMOU.
void PRCEVT(Panel& p, int x, int y, int& id, int& row, int dev, int value, int& aux,
            int& focus, int& cursor, int& maxlen, int& numonly);
void PRCKEY(Panel& p, int value, int aux, int& focus, int& cursor, int& maxlen,
            int& numonly);
void PRCMOU(Panel& p, int x, int y, int& id, int& row, int dev, int value, int& aux,
            int& focus, int& cursor);
// Radio switch: members of ROW's group of the given type go off, ROW on.
void RADCLR(Panel& p, int type, int row);
// Dependent rows follow the state of their master rows, to any depth.
void RENLNK(Panel& p, int row, int& focus);

// Integer distances and the hit test of a rotated bar.
int SEGDST(int x1, int y1, int x2, int y2, int px, int py);
int PNTDST(int xa, int ya, int xb, int yb);
void HITROT(const Panel& p, int row, int& id, int& rowout, int x, int y);

// Shape editing (resize handles, moving, resizing, checks).
void HNDHIT(const Panel& p, int x, int y, int row, int& handle);
void MOVSHP(Panel& p, int x, int y, int row);
void RSZSHP(Panel& p, int x, int y, int row, int handle);
void CHKSHP(int type, int x1, int y1, int x2, int y2, int& bad);
void NRMPOS(int x, int y, int x1, int y1, int x2, int y2, float& u, float& v);

}  // namespace dorva
