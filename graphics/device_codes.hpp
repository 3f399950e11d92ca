// Device codes of the X window's input events: what the X driver reports for
// each event, what the GL input reads and the panel toolkit turns into its
// events. Each comes with a 16-bit value.
#pragma once

namespace dorva {

constexpr int XD_NOTHING = 0;         // nothing to report
constexpr int XD_LEFT_ARROW = 73;     // value 1
constexpr int XD_DOWN_ARROW = 74;     // value 1
constexpr int XD_RIGHT_ARROW = 80;    // value 1
constexpr int XD_UP_ARROW = 81;       // value 1
constexpr int XD_RIGHT_BUTTON = 101;  // button 3: value 1 press, 0 release
constexpr int XD_MIDDLE_BUTTON = 102; // button 2: value 1 press, 0 release
constexpr int XD_LEFT_BUTTON = 103;   // button 1, and the repeats while 2/3 held
constexpr int XD_KEY = 513;           // value: the character (8 for BackSpace/Delete) or key symbol
constexpr int XD_REDRAW = 528;        // value 1: the window must be drawn again

}  // namespace dorva
