// GL core: the state record, start-up (GLINIT) with the choice of the
// device, the device queries, the on/off switch and the terminal mode
// switches.
#include <algorithm>

#include "frame/links.hpp"
#include "frame/units.hpp"
#include "graphics/device_ops.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"

namespace dorva {
namespace {

// Printable rows of the character table, codes 32..127; the brackets, the
// braces and their neighbours and DEL are completed by GL002.
constexpr std::string_view GL140_ROWS =
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ     "
    "`abcdefghijklmnopqrstuvwxyz     ";
// GLDATA copies the rows to codes 32 to 127 by position, so one character lost or added would
// shift all that follow. The runs of blanks hold the places that GL002 fills.
static_assert(GL140_ROWS.size() == 96);

constexpr int TRM_T42 = 0x2000;
constexpr int TRM_T41 = 0x1000;
constexpr int TRM_T40 = 0x800;
constexpr int TRM_X = 0x8000;

}  // namespace

void gl_line(int unit, std::string_view text) {
  std::string line = " ";
  line += text;
  unit_write_record(unit, line);
}

[[noreturn]] void gl_stop(std::string_view message) {
  gl_line(GLSTAT.LMSG, message);
  run_stop();
}

void gl_unknown(std::string_view message) {
  if (GLQINI() != 0) gl_stop(message);
}

std::string esc(std::string_view letters) {
  // The ESC byte is read from the character table, where GL002 puts it, so sequences built before
  // GLDATA has run would lack it.
  std::string s(1, GL140.CH[27]);
  s += letters;
  return s;
}

int nint(float v) { return static_cast<int>(v >= 0 ? v + 0.5f : v - 0.5f); }

void GLSWON(int ON) { GLSTAT.GLON = ON; }
int GLQON() { return GLSTAT.GLON; }

void GLDATA() {
  // The tables are filled once, until gl_reset_state clears the flag. A repeated GLINIT therefore
  // does not put the built-in colours back here over those in use.
  if (GLWORK.gldata_done) return;
  for (std::size_t i = 0; i < GL140_ROWS.size(); ++i) GL140.CH[32 + i] = GL140_ROWS[i];
  gl_builtin_colours(1, 15);
  gl_fill_colour_names();
  GL002();
  GLWORK.gldata_done = true;
}

void GL002() {
  // One sample from each of the three rows shows whether the printable characters were copied
  // first; completing an empty table would hide the loss.
  if (GL140.CH[33] != '!' || GL140.CH[65] != 'A' || GL140.CH[97] != 'a') {
    gl_stop("GL002 suspects that BLOCK DATA for COMMON /GL140/ is missing");
  }
  constexpr std::string_view mid = "[\\]^_";
  constexpr std::string_view high = "{|}~";
  // The five characters land on codes 91 to 95 and the next four on 123 to 126, over blanks of the
  // rows.
  for (std::size_t i = 0; i < mid.size(); ++i) GL140.CH[91 + i] = mid[i];
  for (std::size_t i = 0; i < high.size(); ++i) GL140.CH[123 + i] = high[i];
  GL140.CH[127] = '\x7f';
  for (int code : {3, 7, 12, 26, 27, 28, 29, 31}) {
    GL140.CH[static_cast<std::size_t>(code)] = static_cast<char>(code);
  }
}

int GLQINI() { return on_device(GL_DEVICES.any); }
int GLQCOL() { return on_device(GL_DEVICES.colour); }
int GLQGIN() { return on_device(GL_DEVICES.gin); }
int GLQPAN() { return on_device(GL_DEVICES.panels); }
int GLQSEG() { return on_device(GL_DEVICES.segments); }
int GLISFS() { return on_device(GL_DEVICES.tektronix) ? 0 : 1; }
int GLMXCL() { return on_device(GL_DEVICES.max_colour); }

bool ISPOST() { return false; }

// The mode commands go to the 4100 and 4200 only; without any device the
// switches stop the run.
void GLTEK() {
  // The value -1 matches neither mode, so the first call gets past the test below and sends its
  // command whatever the record held. GLVT does the same with a flag of its own.
  if (!GLWORK.gltek_called) {
    GLWORK.gltek_called = true;
    GLSTAT.TEKMOD = -1;
  }
  if (GLSTAT.TEKMOD == 0) return;
  if (on_device(GL_DEVICES.modes)) {
    gl_send(esc("%!0"));
  } else if (GLQINI() == 0) {
    gl_stop("-E- GLTEK - Unknown terminal type:");
  }
  // Recorded also for a device that switches no modes, so that a repeated call returns early there
  // too.
  GLSTAT.TEKMOD = 0;
}

void GLVT() {
  if (!GLWORK.glvt_called) {
    GLWORK.glvt_called = true;
    GLSTAT.TEKMOD = -1;
  }
  if (GLSTAT.TEKMOD == 2) return;
  if (on_device(GL_DEVICES.modes)) {
    gl_send(esc("%!2"));
    // Text mode is recorded with 24 dialog lines, so a GLDALN(24) that follows counts as no change
    // and sends nothing.
    GLWORK.nprev = 24;
  } else if (GLQINI() == 0) {
    gl_stop("-E- GLVT - Unknown terminal type:");
  }
  GLSTAT.NDLINE = 24;
  GLSTAT.TEKMOD = 2;
}

void GLALM() {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.alpha, "-E- GLALM - Unknown terminal type.")) op();
}

void GLLOWR() {
  if (auto op = on_device(GL_DEVICES.lower)) op();
}

int GLINIT(int LOUT, int LINPUT, int IGIN) {
  // The switch goes on first, because GLCOLM, GLMKS and GLLWID, called further down, return at
  // once while it is off.
  GLSWON(1);
  GLDATA();
  RDCONF(32);
  if (GLWORK.glinit_first) GL002();

  auto& s = GLSTAT;
  s.LOUT = LOUT;
  s.LIN = gl_frame::libunt(31) != 0 ? gl_frame::libunt(31) : 5;
  s.LINPUT = LINPUT;
  s.LDEBUG = 0;
  s.LJOUR = gl_frame::libunt(21) != 0 ? gl_frame::libunt(21) : 21;
  s.LMSG = gl_frame::libunt(6) != 0 ? gl_frame::libunt(6) : 6;
  GLCPOS.NSTROK = 1;

  // Unit 6 is never opened here, and a unit that is already open keeps the file its caller gave
  // it.
  if (LOUT != 6 && !unit_is_open(LOUT)) {
    OpenSpec spec;
    spec.file = gl_frame::untfnm(LOUT);
    spec.status = "UNKNOWN";
    unit_open(LOUT, spec);
  }

  // The order matters: the selection settles the terminal word, its bits become the device flags,
  // the device is chosen from them, and only then does the table yield the right start operation.
  gl_frame::trmsel();
  int w = gl_frame::trmwrd();
  s.T42 = (w & TRM_T42) ? 1 : 0;
  s.T41 = (w & TRM_T41) ? 1 : 0;
  s.T40 = (w & TRM_T40) ? 1 : 0;
  s.X = (w & TRM_X) ? 1 : 0;
  gl_choose_device();
  if (auto start = on_device(GL_DEVICES.start)) start(IGIN);

  if (GLQCOL()) {
    int mx = GLMXCL();
    long sum = 0;
    for (int i = 0; i <= mx; ++i) {
      for (int k = 0; k < 3; ++k) sum += GL260.RGB[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
    }
    // Three components of at most 255 make 765 for one colour. The limit counts mx colours, so
    // with mx 15 it is 11475. A sum of zero or less, or one above the limit, puts the built-in
    // colours 1 to 15 back before they are sent to the device.
    if (sum <= 0 || sum > 765L * mx) {
      int unit = gl_frame::libunt(6);
      gl_line(unit, "GLINIT suspects that COMMON /GL260/ has not been linked in");
      gl_line(unit, "or that the red, green and blue colour components in configuration file are invalid");
      gl_builtin_colours(1, 15);
    }
    for (int i = 0; i <= mx; ++i) {
      const auto& c = GL260.RGB[static_cast<std::size_t>(i)];
      GLCOLM(-1, i, c[0], c[1], c[2]);
    }
  }

  // A negative type gets past the no-change test in GLMKS, so marker 1 is sent even if the record
  // already holds it.
  GLMKS(-1);
  // Values above 0.5 round to at least 1, so a width of 0 is never sent; 0.5 or less leaves the
  // width alone.
  if (CNFSET.VALUE[16] > 0.5f) GLLWID(nint(CNFSET.VALUE[16]));
  return 0;
}

void gl_fill_frame_links() {
  links.GLBELL = &GLBELL;
  links.GETSTR = &GETSTR;
  links.GLQINI = &GLQINI;
  links.xdclose = &xwin::close;
}

void gl_reset_state() {
  GLSTAT = GlStat{};
  GLCPOS = GlCpos{};
  GLBUF = GlBuf{};
  // The window outlives the reset, so its flag is carried over, unless the window has been closed
  // in the meantime. The other state returns to its initial values, and the next GLINIT fills the
  // tables again.
  bool opened = GLWORK.x_opened;
  GLWORK = GlWork{};
  GLWORK.x_opened = opened && xwin::is_open();
  GL140 = Gl140{};
  GL260 = Gl260{};
  GLCNAM = GlCnam{};
  CNFSET = CnfSet{};
}

}  // namespace dorva
