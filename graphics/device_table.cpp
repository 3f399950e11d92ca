// The device table and the choice of the device.
#include "graphics/device_table.hpp"

#include "graphics/device_ops.hpp"
#include "graphics/gl_internal.hpp"

namespace dorva {
namespace {

// An operation that does nothing on its device.
template <class... A>
void nothing(A...) {}

}  // namespace

// Columns: no device, a reserved kind, 4014, 4100, 4200, X window.
// nullptr: the routine has no branch for the device.
constinit const GlDevices GL_DEVICES = {
    .any = {0, 1, 1, 1, 1, 1},
    .colour = {0, 1, 0, 1, 1, 1},
    .max_colour = {2, 2, 2, 7, 15, 15},
    .gin = {0, 0, 1, 1, 1, 1},
    .panels = {0, 0, 0, 1, 1, 1},
    .segments = {0, 0, 0, 0, 1, 0},
    .tektronix = {0, 0, 1, 1, 1, 0},
    .address_length = {0, 0, 4, 5, 5, 0},
    .modes = {0, 0, 0, 1, 1, 0},
    .window = {0, 0, 0, 0, 0, 1},

    .start = {nullptr, nullptr, tek4014::start, tek4100::start, tek4200::start, xwin::start},
    .move = {nullptr, nullptr, tek4014::move, tek4100::move, tek4100::move, xwin::move},
    .move3 = {nullptr, nullptr, tek4014::move3, tek4100::move3, tek4100::move3, xwin::move3},
    .draw = {nullptr, nullptr, tek4014::draw, tek4100::draw, tek4100::draw, xwin::draw},
    .draw3 = {nullptr, nullptr, tek4014::draw3, tek4100::draw3, tek4100::draw3, xwin::draw3},
    .colour_select = {nullptr, nullptr, nothing, tek4100::colour_select, tek4100::colour_select, xwin::colour_select},
    .colour_define = {nullptr, nullptr, nothing, tek4100::colour_define, tek4200::colour_define, xwin::colour_define},
    .line_style = {nullptr, nullptr, tek4014::line_style, tek4100::line_style, tek4100::line_style, xwin::line_style},
    .line_width = {nullptr, nullptr, nothing, nothing, nothing, xwin::line_width},
    .marker = {nullptr, nullptr, nothing, tek4100::marker, tek4100::marker, nothing},
    .draw_marker = {nullptr, nullptr, tek4014::draw_marker, tek4100::draw_marker, tek4100::draw_marker, xwin::draw_marker},
    .circle = {nullptr, nullptr, tek::polygon_circle, tek::polygon_circle, tek4200::circle, xwin::circle},
    .circle_real = {nullptr, nullptr, tek::polygon_circle_real, tek::polygon_circle_real, tek4200::circle_real,
                    xwin::circle_real},
    .fill_circle = {nullptr, nullptr, tek4014::fill_circle, tek4100::fill_circle, tek4100::fill_circle, xwin::fill_circle},
    .fill_rect = {nullptr, nullptr, tek::fill_rect, tek::fill_rect, tek::fill_rect, xwin::fill_rect},
    .rect = {nullptr, nullptr, tek4014::rect, tek4100::rect, tek4100::rect, xwin::rect},
    .panel_begin = {nullptr, nullptr, nothing, tek4100::panel_begin, tek4100::panel_begin, xwin::panel_begin},
    .panel_end = {nullptr, nullptr, nothing, tek4100::panel_end, tek4100::panel_end, xwin::panel_end},
    .panel_fill = {nullptr, nullptr, nothing, tek4100::panel_fill, tek4100::panel_fill, xwin::panel_fill},
    .clear = {nullptr, nullptr, tek4014::clear, tek::clear, tek::clear, xwin::clear},
    .clear_rect = {nullptr, nullptr, nothing, tek4100::clear_rect, tek4100::clear_rect, xwin::clear_rect},
    .bell = {nullptr, nullptr, tek::bell, tek::bell, tek::bell, xwin::bell},
    .flush = {nullptr, nullptr, tek::flush, tek::flush, tek::flush, xwin::flush},
    .alpha = {nullptr, nullptr, tek::alpha, tek::alpha, tek::alpha, nothing},
    .lower = {nullptr, nullptr, nothing, nothing, nothing, xwin::lower},
    .cursor = {nullptr, nullptr, nothing, nothing, nothing, xwin::cursor},
    .text_at = {nullptr, nullptr, tek4014::text_at, tek4100::text_at, tek4100::text_at, xwin::text_at},
    .text = {nullptr, nullptr, tek4014::text, tek4100::text, tek4100::text, xwin::text},
    .char_size = {nullptr, nullptr, tek4014::char_size, tek4100::char_size, tek4100::char_size, xwin::char_size},
    .text_colour = {nullptr, nullptr, nothing, tek4100::text_colour, tek4100::text_colour, nothing},
    .dialog_colour = {nullptr, nullptr, nothing, tek4100::dialog_colour, tek4100::dialog_colour, nothing},
    .string_width = {nullptr, nullptr, tek::string_width, tek::string_width, tek::string_width, xwin::string_width},
    .text_precision = {nullptr, nullptr, nothing, nothing, tek4200::text_precision, nothing},
    .dialog_area = {nullptr, nullptr, nothing, tek4100::dialog_area, tek4100::dialog_area, nothing},
    .dialog_lines = {nullptr, nullptr, tek4014::dialog_lines, tek4100::dialog_lines, tek4100::dialog_lines,
                     xwin::dialog_lines},
    .clear_dialog = {nullptr, nullptr, tek4014::clear_dialog, tek4100::clear_dialog, tek4100::clear_dialog,
                     xwin::clear_dialog},
    .read_input = {nullptr, nullptr, tek4014::read_input, tek4014::read_input, tek4200::read_input, xwin::read_input},
    .cursor_rate = {nullptr, nullptr, nothing, nothing, tek4200::cursor_rate, nothing},
    .decode_address = {nullptr, nullptr, tek4014::decode_address, tek4014::decode_address, tek4200::decode_address, nullptr},
    .encode_address = {nullptr, nullptr, tek4014::encode_address, tek4100::encode_address, tek4100::encode_address, nullptr},
    .segment_delete = {nullptr, nullptr, nothing, nothing, tek4200::segment_delete, nothing},
    .segment_pivot = {nullptr, nullptr, nothing, nothing, tek4200::segment_pivot, nothing},
    .segment_visible = {nullptr, nullptr, nothing, nothing, tek4200::segment_visible, nothing},
    .segment_position = {nullptr, nullptr, nothing, nothing, tek4200::segment_position, nothing},
};

// Works out the device kind from the flags in GLSTAT and leaves it in GLWORK.device. It builds a
// list of flag and kind pairs in order of precedence and takes the first pair whose flag is set.
// Nothing is started or drawn here. The result is a snapshot: after a flag changes, this must run
// again, or GLWORK.device still names the earlier device.
void gl_choose_device() {
  // Only read here: several flags may be set at once, and the ones that lose stay set.
  const GlStat& s = GLSTAT;
  // The flags in the order the routines test them: the first one set wins.
  const struct {
    // Worked out anew on each call, because the list is a local and not a static, so it sees the
    // flags as they are now. Any nonzero flag counts as set, and for the reserved kind one of its
    // three flags is enough.
    bool set;
    // The kind to store when the flag is set. DEV_RESERVED comes last, so any terminal or window
    // flag beats it. The reserved column of GL_DEVICES has any and colour at 1 but a null pointer
    // for every operation, so a caller must test the pointer before calling through it.
    GlDeviceKind device;
  } order[] = {
      {s.T40 != 0, DEV_T4014},
      {s.T41 != 0, DEV_T4100},
      {s.T42 != 0, DEV_T4200},
      {s.X != 0, DEV_XWINDOW},
      {s.B14 != 0 || s.B16 != 0 || s.B20 != 0, DEV_RESERVED},
  };
  // Stored before the search, so that with no flag set the result is DEV_NONE and not the kind
  // left by an earlier call. For no device the table gives any as 0 and has no operations.
  GLWORK.device = DEV_NONE;
  // Goes from top to bottom, so the place of an entry in the list is its precedence; moving one
  // changes the device chosen when several flags are set.
  for (const auto& o : order) {
    // With T42 and X both 1, the entries for T40 and T41 are passed over and the third gives
    // DEV_T4200; X is not looked at. With B16 alone set, the search reaches the fifth entry and
    // gives DEV_RESERVED.
    if (o.set) {
      GLWORK.device = o.device;
      // Leaving at once is what makes the first flag win: without it a later set flag would
      // overwrite the choice, and T42 with X would end as DEV_XWINDOW.
      return;
    }
  }
}

}  // namespace dorva
