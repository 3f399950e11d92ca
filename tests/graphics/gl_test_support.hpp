// Shared helpers of the GL library tests: a terminal whose command stream
// goes to a file, and the reading back of that stream.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/units.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/graphics.hpp"
#include "tests/support/support.hpp"

namespace dorva::test {

constexpr int TERM_T42 = 0x2000, TERM_T41 = 0x1000, TERM_T40 = 0x800, TERM_X = 0x8000;
constexpr int STREAM_UNIT = 61;

using test_support::read_file;
using test_support::scratch_path;

// Every record of the library back to its start, the device chosen by the
// terminal word, no configuration file.
inline void fresh_library(int terminal_word) {
  gl_reset_state();
  gl_frame::trmwrd() = terminal_word;
  gl_frame::terminal_chosen();
  gl_frame::set_unit_name(32, scratch_path("absent.fig"));
}

// A terminal whose command stream is written to a file on STREAM_UNIT.
struct Terminal {
  std::string path = scratch_path("stream");
  explicit Terminal(int terminal_word, int gin_device = 64) {
    fresh_library(terminal_word);
    GLCPOS.IGIN = gin_device;
    gl_frame::gin_device() = gin_device;
    // The device flags as GLINIT decodes them, for tests that do not start
    // the library.
    GLSTAT.T42 = (terminal_word & TERM_T42) ? 1 : 0;
    GLSTAT.T41 = (terminal_word & TERM_T41) ? 1 : 0;
    GLSTAT.T40 = (terminal_word & TERM_T40) ? 1 : 0;
    GLSTAT.X = (terminal_word & TERM_X) ? 1 : 0;
    gl_choose_device();
    unit_close(STREAM_UNIT);
    OpenSpec spec;
    spec.file = path;
    spec.status = "REPLACE";
    unit_open(STREAM_UNIT, spec);
  }
  ~Terminal() {
    unit_close(STREAM_UNIT);
    std::remove(path.c_str());
  }
  void init(int igin = 1) { GLINIT(STREAM_UNIT, 5, igin); }
  // Everything written so far (the buffer flushed first), and from the
  // next call on only what follows.
  std::string take() {
    BUFOUT(GLBUF, GLBUF_PIECE, STREAM_UNIT);
    unit_flush(STREAM_UNIT);
    std::string all = read_file(path);
    std::string fresh = all.substr(seen);
    seen = all.size();
    return fresh;
  }
  std::size_t seen = 0;
};

}  // namespace dorva::test
