// The operations that the device table lists, one namespace per device or
// family of devices. Each does what its GL routine does on that device and
// nothing else; the table (device_table.cpp) says which device takes which.
#pragma once

#include <string>
#include <string_view>

namespace dorva {

// Every Tektronix terminal alike.
namespace tek {
void polygon_circle(int x, int y, int r);          // GLCCI as a polygon
void polygon_circle_real(float x, float y, float r);  // GLCC as a polygon of 45 sides
void fill_rect(int x1, int y1, int x2, int y2);    // a panel through three sides
void clear();                                      // ESC FF
void bell();                                       // BEL
void flush();                                      // the device buffer written out
void alpha();                                      // US: alpha mode
int string_width(std::string_view text);           // from the remembered character size
}  // namespace tek

// The 4014: no colour, no panels; lines as strokes, 4-character addresses, an
// emulated dialog area.
namespace tek4014 {
void start(int igin);
void move(int x, int y);
void move3(int x, int y, int depth);
void draw(int x, int y);
void draw3(int x, int y, int depth);
void line_style(int style);
void draw_marker(int x, int y);
void fill_circle(int x, int y, int r);
void rect(int x1, int y1, int x2, int y2);
void clear();
void text_at(float x, float y, std::string_view text, int igtext);
void text(std::string_view text);
bool char_size(float height, float width, float spacing);
bool dialog_lines(int lines);
void clear_dialog();
// Cursor reports of the 4014, which the 4100 gives alike.
void read_input(int& x, int& y, std::string& text, int icallr);
void decode_address(std::string_view report, int start, int& x, int& y, int& next);
void encode_address(int x, int y, std::string& address);
}  // namespace tek4014

// The 4100 and 4200 series alike: ESC commands with 5-character addresses.
namespace tek4100 {
void start(int igin);
void move(int x, int y);
void move3(int x, int y, int depth);
void draw(int x, int y);
void draw3(int x, int y, int depth);
void colour_select(int index);
void colour_define(int surface, int index, int r, int g, int b);
void line_style(int style);
void marker(int type);
void draw_marker(int x, int y);
void fill_circle(int x, int y, int r);
void rect(int x1, int y1, int x2, int y2);
void panel_begin(int x, int y, int bound);
void panel_end();
void panel_fill(int fill);
void clear_rect(int border, int x1, int y1, int x2, int y2);
void text_at(float x, float y, std::string_view text, int igtext);
void text(std::string_view text);
bool char_size(float height, float width, float spacing);
void text_colour(int index);
void dialog_colour(int index);
void dialog_area(bool on);
bool dialog_lines(int lines);
void clear_dialog();
void encode_address(int x, int y, std::string& address);
}  // namespace tek4100

// What the 4200 series does beyond the 4100: segments, circles, text
// precision, its own cursor reports and cursor rates.
namespace tek4200 {
void start(int igin);
void colour_define(int surface, int index, int r, int g, int b);
void circle(int x, int y, int r);
void circle_real(float x, float y, float r);
void text_precision(int precision);
void read_input(int& x, int& y, std::string& text, int icallr);
void cursor_rate(int factor);
void decode_address(std::string_view report, int start, int& x, int& y, int& next);
void segment_delete(int segment);
void segment_pivot(int x, int y);
void segment_visible(int segment, int on);
void segment_position(int segment, int x, int y);
}  // namespace tek4200

// The X window, through the X driver.
namespace xwin {
void start(int igin);
void move(int x, int y);
void move3(int x, int y, int depth);
void draw(int x, int y);
void draw3(int x, int y, int depth);
void colour_select(int index);
void colour_define(int surface, int index, int r, int g, int b);
void line_style(int style);
void line_width(int width);
void draw_marker(int x, int y);
void circle(int x, int y, int r);
void circle_real(float x, float y, float r);
void fill_circle(int x, int y, int r);
void fill_rect(int x1, int y1, int x2, int y2);
void rect(int x1, int y1, int x2, int y2);
void panel_begin(int x, int y, int bound);
void panel_end();
void panel_fill(int fill);
void clear();
void clear_rect(int border, int x1, int y1, int x2, int y2);
void bell();
void flush();
void lower();
void cursor(int shape);
void text_at(float x, float y, std::string_view text, int igtext);
void text(std::string_view text);
bool char_size(float height, float width, float spacing);
int string_width(std::string_view text);
bool dialog_lines(int lines);
void clear_dialog();
void read_input(int& x, int& y, std::string& text, int icallr);
// The window's life, for the library's start and its reset.
bool is_open();
void close();
}  // namespace xwin

}  // namespace dorva
