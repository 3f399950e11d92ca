// Text, character size, text colour and the dialog area.
#include <algorithm>
#include <cmath>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/frame_link.hpp"
#include "graphics/gl_internal.hpp"
#include "graphics/x11/xdriver.hpp"

namespace dorva {
namespace {

std::string prefix40() {
  std::string s = esc("");
  s += GL140.CH[96];
  return s;
}

// Draws text on X in the text colour, leaving the X colour as it was.
void x_text(std::string_view text) {
  int saved = xdgetcolor();
  xdcolor(GLSTAT.TXTCOL + XD_COLOUR_BASE);
  xdtext(text, static_cast<int>(text.size()));
  xdcolor(saved);
}

// Colour selection shared by the text and dialog colours.
template <class Send>
void select_colour(int& INDEX, int& current, std::string_view who, Send send) {
  if (!GLQON()) {
    if (INDEX == -999) INDEX = 0;
    return;
  }
  if (!GLQCOL()) return;
  if (INDEX == -999) {
    INDEX = current;
    return;
  }
  if (dev_t4x()) {
    if (INDEX != current) send(INDEX);
  } else if (!dev_x()) {
    gl_unknown(who);
    return;
  }
  current = INDEX;
}

}  // namespace

void GLCHAR(float XX, float YY, std::string_view STRING, int IGTEXT) {
  if (!GLQON()) return;
  std::string_view text = used_part(STRING);
  if (dev_t40()) {
    if (text.empty()) return;
    gl_send(prefix40() + GL140.CH[29] + tk_addr(nint(XX), nint(YY)) + GL140.CH[31] +
            std::string(text));
  } else if (dev_t4x()) {
    if (text.empty()) return;
    if (IGTEXT == 1) {
      gl_send(esc("LF") + tk_addr(nint(XX), nint(YY)) + esc("LT") +
              tk_int(static_cast<int>(text.size())) + std::string(text));
    } else {
      GLDA(0);
      gl_send(esc("LF") + tk_addr(nint(XX), nint(YY)) + GL140.CH[31] + std::string(text));
    }
  } else if (dev_x()) {
    if (IGTEXT != 0 && IGTEXT != 1) {
      gl_line(6, "IGTEXT out of range in GLCHAR");
      return;
    }
    if (text.empty()) return;
    xdtextpos(XX, YY);
    x_text(text);
  } else {
    gl_unknown("-E- GLCHAR - Unknown terminal type.");
  }
}

void GLTEXT(std::string_view STRING) {
  if (!GLQON()) return;
  std::string_view text = used_part(STRING);
  if (dev_t40()) {
    if (!text.empty()) gl_send(prefix40() + GL140.CH[31] + std::string(text));
  } else if (dev_t4x()) {
    if (!text.empty()) {
      gl_send(esc("LT") + tk_int(static_cast<int>(text.size())) + std::string(text));
    }
  } else if (dev_x()) {
    if (!text.empty()) x_text(text);
  } else {
    gl_unknown("-E- GLTEXT - Unknown terminal type.");
  }
}

void CLTEXT(float XX, float YY, std::string_view STRING, int IFIRST, int ILAST, int NCOL,
            std::span<const int> ICOL) {
  if (!GLQON()) return;
  if (NCOL < static_cast<int>(STRING.size())) {
    gl_line(6, "CLTEXT: WARNING - Not enough values to determine colour");
    return;
  }
  // A range past the colours actually given is refused like one past NCOL.
  int given = std::min(NCOL, static_cast<int>(ICOL.size()));
  if (IFIRST <= 0 || given < ILAST) {
    gl_line(6, "CLTEXT: Cannot write character number: " +
                   std::to_string(IFIRST <= 0 ? IFIRST : ILAST));
    return;
  }
  int last = std::min(ILAST, static_cast<int>(STRING.size()));
  GLBLEN(200);
  bool first_run = true;
  for (int k = IFIRST; k <= last;) {
    int colour = ICOL[static_cast<std::size_t>(k - 1)];
    int end = k;
    while (end + 1 <= last && ICOL[static_cast<std::size_t>(end)] == colour) ++end;
    std::string_view run = STRING.substr(static_cast<std::size_t>(k - 1),
                                         static_cast<std::size_t>(end - k + 1));
    GLTCOL(colour);
    if (first_run) GLCHAR(XX, YY, run, 1); else GLTEXT(run);
    first_run = false;
    k = end + 1;
  }
  GLBLEN(80);
}

void GLCHSZ(float CHEIGH, float CWIDTH, float CSPACE) {
  if (!GLQON()) return;
  auto& s = GLSTAT;
  if (dev_t40()) {
  } else if (dev_t4x()) {
    bool same = std::fabs(CHEIGH - s.CHEIGH) < 0.01f && std::fabs(CWIDTH - s.CWIDTH) < 0.01f &&
                std::fabs(CSPACE - s.CSPACE) < 0.01f;
    if (same) return;
    gl_send(esc("MC") + tk_int(nint(CWIDTH)) + tk_int(nint(CHEIGH)) + tk_int(nint(CSPACE)));
  } else if (dev_x()) {
    xdcharsize(CHEIGH);
  } else {
    gl_unknown("-E- GLCHSZ - Unknown terminal type.");
    return;
  }
  s.CHEIGH = CHEIGH;
  s.CWIDTH = CWIDTH;
  s.CSPACE = CSPACE;
}

void GLTCOL(int& INDEX) {
  select_colour(INDEX, GLSTAT.TXTCOL, "-E- GLTCOL - Unknown terminal type.",
                [](int i) { gl_send(esc("MT") + tk_int(i)); });
}

void GLDCOL(int& INDEX) {
  select_colour(INDEX, GLSTAT.DLGCOL, "-E- GLDCOL - Unknown terminal type.",
                [](int i) { gl_send(esc("LI") + tk_int(i) + "00"); });
}

int GLSTWD(std::string_view STRING) {
  if (!GLQON()) return 0;
  int n = static_cast<int>(STRING.size());
  if (n == 0) return 0;
  if (dev_t40() || dev_t4x()) {
    return static_cast<int>(n * GLSTAT.CWIDTH + (n - 1) * GLSTAT.CSPACE);
  }
  if (dev_x()) return xdtextwidth(STRING, n);
  gl_unknown("-E- GLSTWD - Unknown terminal type.");
  return 0;
}

int GLSTFT(std::string_view STRING, int MAXCNT, int IWIDTH) {
  if (!GLQON()) return 0;
  int lo = 1, hi = std::min(MAXCNT, static_cast<int>(STRING.size()));
  while (hi >= lo) {
    int mid = (lo + hi) / 2;
    int w = GLSTWD(STRING.substr(0, static_cast<std::size_t>(mid)));
    if (w > IWIDTH) {
      hi = mid - 1;
    } else if (w == IWIDTH) {
      return mid;
    } else {
      lo = mid + 1;
    }
  }
  return std::max(std::min(lo, hi), 0);
}

void GLGTPR(int IPREC) {
  if (!GLQON()) return;
  if (IPREC != 1 && IPREC != 2) gl_stop("ERROR - Invalid IPREC in GLGTPR.");
  if (dev_t40()) {
  } else if (dev_t4x()) {
    if (GLSTAT.T42) gl_send(esc("MQ") + tk_int(IPREC));
  } else if (!dev_x()) {
    gl_unknown("-E- GLGTPR - Unknown terminal type:");
  }
}

void GLDA(int SWITCH) {
  if (!GLQON()) return;
  if (!dev_t40() && !dev_t4x() && !dev_x()) {
    gl_unknown("-E- GLDA - Unknown terminal type:");
    return;
  }
  bool send = dev_t4x();
  if (!GLWORK.glda_called) {
    GLWORK.glda_called = true;
    if (send) gl_send(esc("KA1"));
    GLSTAT.IDA = 1;
  }
  if (SWITCH != 0) {
    if (GLSTAT.IDA == 1) return;
    if (send) gl_send(esc("KA1"));
    GLSTAT.IDA = 1;
  } else {
    if (GLSTAT.IDA != 1) return;
    if (send) gl_send(esc("KA0"));
    GLSTAT.IDA = 0;
  }
}

void GLDALN(int LINES) {
  if (!GLQON()) return;
  if (LINES == GLWORK.nprev) return;
  if (dev_t40()) {
    if (LINES > 30) {
      gl_frame::nulmsg("-E- GLDALN - Parameter too large.");
      return;
    }
    GLCLRD();
    GLWORK.d40_lines = LINES;
  } else if (dev_t4x()) {
    gl_send(esc("LL") + tk_int(LINES));
  } else if (dev_x()) {
    xddlines(LINES);
  } else {
    gl_unknown("-E- GLDALN - Unknown terminal type:");
    return;
  }
  GLSTAT.NDLINE = LINES;
  GLWORK.nprev = LINES;
}

void GLCLRD() {
  if (!GLQON()) return;
  if (dev_t40()) {
    GLSTAT.DPOS40 = static_cast<float>(GLWORK.d40_lines * 90 + 41);
  } else if (dev_t4x()) {
    gl_send(esc("LZ"));
  } else if (dev_x()) {
    xddredraw(0);
    xddreset();
    xddredraw(1);
  } else {
    gl_unknown("-E- GLCLRD - Unknown terminal type.");
  }
}

void GLWNDA(int /*IWIND*/) {}

}  // namespace dorva
