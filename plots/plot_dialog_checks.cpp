// The number checks of the plot option dialogs, apart from their panels.
#include <algorithm>
#include <cmath>
#include <string>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "panels/panels.hpp"
#include "plots/plot_dialogs.hpp"
#include "plots/plot_frame.hpp"
#include "plots/plot_numeric.hpp"

namespace dorva {

namespace {

// The typed text read as a real; false when it is blank or no number.
bool read_real(std::string_view text, float& value) {
  // The out-parameter is written on the last step alone, so a blank, unreadable or non-finite
  // entry leaves the caller's value as it was.
  std::string t(used_part(text));
  int len = int(t.size());
  if (len == 0) return false;
  int err = 0;
  float v = 0;
  RDREAL(t, len, v, err);
  if (err != 0 || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

// Returns an empty string when the count is accepted, otherwise the message to show; VALUE changes
// only on acceptance.
std::string check_count(std::string_view TEXT, const CountCheck& C, int& VALUE) {
  float v = 0;
  if (!read_real(TEXT, v)) return std::string(C.not_a_number);
  // Fractions are cut towards zero before the limits are tested: with limits 1 to 10, 10.7 passes
  // as 10 and 0.9 is refused as 0.
  const float t = std::trunc(v);
  // A value far outside the limits is refused before it is made an integer.
  if (t < float(C.low) || t > float(C.high)) return std::string(C.out_of_range);
  int flag = 0;
  RNGCHI(int(t), C.low, C.high, flag);
  if (flag != 0) return std::string(C.out_of_range);
  VALUE = int(t);
  return {};
}

std::string check_real(std::string_view TEXT, std::string_view NOT_A_NUMBER, float& VALUE) {
  float v = 0;
  if (!read_real(TEXT, v)) return std::string(NOT_A_NUMBER);
  VALUE = v;
  return {};
}

// LOW itself is refused, while a value equal to CAP passes. A CAP of zero or less switches the
// upper test off.
std::string check_max(std::string_view TEXT, float LOW, std::string_view NOT_A_NUMBER,
                      std::string_view TOO_LOW, float& VALUE, float CAP,
                      std::string_view OVER_CAP) {
  float v = 0;
  if (!read_real(TEXT, v)) return std::string(NOT_A_NUMBER);
  if (!(v > LOW)) return std::string(TOO_LOW);
  if (CAP > 0 && v > CAP) return std::string(OVER_CAP);
  VALUE = v;
  return {};
}

// The increment is tested against a twentieth of the axis span and the whole span: for an axis
// from 0 to 100 the limits handed on are 5 and 100.
std::string check_increment(std::string_view TEXT, float LOW, float HIGH,
                            std::string_view NOT_A_NUMBER, std::string_view OUT_OF_RANGE,
                            float& VALUE) {
  float v = 0;
  if (!read_real(TEXT, v)) return std::string(NOT_A_NUMBER);
  int flag = 0;
  RNGCHR(v, (HIGH - LOW) / 20.0f, HIGH - LOW, flag);
  if (flag != 0) return std::string(OUT_OF_RANGE);
  VALUE = v;
  return {};
}

std::string check_range(float LOW, float HIGH, int BINS, char AXIS) {
  // No plot box is wider or higher than the plot area.
  const int box = std::max(PLOT_AREA[2] - PLOT_AREA[0], PLOT_AREA[1] - PLOT_AREA[3]);
  return std::string(range_refusal(LOW, HIGH, box, BINS, AXIS));
}

// Counts the characters after the first point: 1.250 gives 3, while 12 and 12. both give 0.
int decimals_of(std::string_view TEXT) {
  std::string_view t = used_part(TEXT);
  const auto dot = t.find('.');
  if (dot == std::string_view::npos) return 0;
  return int(t.size() - dot - 1);
}

// Lays out a trial plot over the whole plot area with this text size, then measures what is left.
// The box minimum comes first and has its own message; the summary and the axis numbers share the
// second message. An empty result accepts the size.
std::string text_size_refusal(int SIZE, int PLTMOD, const LayoutSwitches& SW) {
  PlotStyle s{};
  s[TXTSIZ] = SIZE;
  plot_geometry(PLOT_AREA[0], PLOT_AREA[1], PLOT_AREA[2], PLOT_AREA[3], s, PLTMOD, SW);
  if (s[BOXWID] < MINBOX || s[BOXHGT] < MINBOX) return std::string(MSG_TEXT_NO_ROOM);
  const int th = text_height(SIZE);
  const bool polar = PLTMOD == PM_POLARHIST || PLTMOD == PM_POLARSCAT;
  const std::string_view widest_number = "-999.999";
  const int across = TXTWID(widest_number, int(widest_number.size()), SIZE) + number_room_across(SIZE);
  const int up = th + number_room_up(SIZE);
  bool readable = true;
  if (SW.SHSUMM != 0) {
    // Polar plots and square axes give the summary one full-width column, other plots four
    // columns, so the height is divided by 34 or by 9.
    const bool single = polar || SW.SQAXES != 0;
    const int pitch = s[SUMHGT] / (single ? 34 : 9);
    const int column = (single ? s[SUMWID] : s[SUMWID] / 4) - width_of_W(SIZE) / 2;
    readable = pitch >= th && column >= widest_plot_data_line(SIZE);
  }
  // Polar scales run up half the radius (a quarter of the box's side).
  if (polar) readable = readable && s[BOXHGT] / 2 >= up;
  else readable = readable && s[BOXWID] >= across && s[BOXHGT] >= up;
  return readable ? std::string() : std::string(MSG_TEXT_UNREADABLE);
}

// Tests the box minimum alone, with the default layout switches; unlike text_size_refusal it does
// not ask whether the summary or the numbers stay readable.
bool text_size_fits(int SIZE, int PLTMOD) {
  PlotStyle s{};
  s[TXTSIZ] = SIZE;
  plot_geometry(PLOT_AREA[0], PLOT_AREA[1], PLOT_AREA[2], PLOT_AREA[3], s, PLTMOD);
  return s[BOXWID] >= MINBOX && s[BOXHGT] >= MINBOX;
}

}  // namespace dorva
