// The clipped drawing layer of the viewer: window plane units to device
// units, the 2D pen and the depth pen, segment clipping to the 3D window,
// texts clipped by whole characters, and the window rectangles.
#pragma once

#include <array>
#include <string_view>

namespace dorva {

constexpr float CLPEPS = 1e-6f;

struct DrawState {
  float DWSCAL = 1.0f;
  float DWOFFX = 0.0f, DWOFFY = 0.0f;
  std::array<float, 4> DWCLPW{0.0f, 0.0f, 4095.0f, 3130.0f};  // x1, y1, x2, y2
  float pen2x = 0.0f, pen2y = 0.0f;
  float pen3x = 0.0f, pen3y = 0.0f, pen3d = 0.0f;
  float CHEIGH = 0.0f, CWIDTH = 0.0f, CSPACE = 0.0f;
  float TXTX = 0.0f, TXTY = 0.0f;
  // The text and diagram windows, and the text pane's character size.
  std::array<int, 4> INFWIN{}, DIAWIN{};
  int INFCHS = 0;
  void reset() { *this = DrawState{}; }
};
inline DrawState DWSTAT;

// The text window, with the text pane's character size from setting 18
// (69 when unset), the first time.
void VPINFO(int x1, int y1, int x2, int y2);
// The diagram window.
void VPDIAG(int x1, int y1, int x2, int y2);
// The 3D window: its clip rectangle, and the scale and offsets that map the
// 200-unit square of window plane units onto its shorter side, centred.
void VP3D(int x1, int y1, int x2, int y2);

// Move to and draw to a plane point (U, V), clipped to the 3D window.
void DWMOV2(float u, float v);
void DWDRW2(float u, float v);
// The same with the plane depth W, drawn as a depth-cued 3D segment.
void DWMOV3(float u, float v, float w);
void DWDRW3(float u, float v, float w);
// The 2D and depth pens in device units: MODE 0 moves, 1 draws the clipped
// line from the pen's point.
void DWPEN2(float x, float y, int mode);
void DWPEN3(float x, float y, float d, int mode);
// Window plane units to device units, in place.
void DWXFRM(float& u, float& v);
// Clips the device segment to the 3D window (Liang-Barsky), in place;
// VISIBLE 0 when nothing of it is inside.
void DWCLIP(float& x1, float& y1, float& x2, float& y2, int& visible);
// One clip boundary test of DWCLIP: narrows T0..T1; false when the segment
// lies outside.
bool GLCLPT(float den, float num, float& t0, float& t1);
// Whether the device point lies in the 3D window.
bool GLINWN(float x, float y);
// Text colour; line colour.
void DWCOLR(int c);
void SETCLR(int c);
// Character height, width and spacing for the texts that follow.
void DWCHSZ(float h, float w, float s);
// The text position, a plane point.
void DWTPOS(float u, float v);
// The first LEN characters of TEXT at the text position, without the
// characters that would cross the window's edge.
void DWTEXT(std::string_view text, int len);
// Marker MARKER at a plane point inside the 3D window.
void DRWDOT(float u, float v, int marker);
// Flushes the drawing to the window.
void DWFLSH();

// What DWTEXT draws of TEXT at the text position: the kept characters and
// the device x they start at; false when nothing is drawn.
bool text_clip(std::string_view text, int len, float& start, std::string_view& kept);

// The depth value sent to the device for a plane depth w.
float depth_value(float w);

}  // namespace dorva
