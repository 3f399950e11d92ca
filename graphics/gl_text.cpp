// Text, character size, text colour and the dialog area: what every device
// shares. What each device sends or draws is its operation in the device
// table.
#include <algorithm>

#include "frame/text.hpp"
#include "graphics/gl_internal.hpp"

namespace dorva {
namespace {

// Colour selection shared by the text and dialog colours: the device sends
// what it needs, the current colour follows.
void select_colour(int& INDEX, int& current, const PerDevice<void (*)(int)>& line,
                   std::string_view unknown) {
  // A query made with the switch off is answered with 0; any other index is left alone.
  if (!GLQON()) {
    if (INDEX == -999) INDEX = 0;
    return;
  }
  // Without colour the query value -999 stays in INDEX unanswered.
  if (!GLQCOL()) return;
  if (INDEX == -999) {
    INDEX = current;
    return;
  }
  auto op = device_op(line, unknown);
  if (!op) return;
  op(INDEX);
  // This writes through to the caller's field, TXTCOL or DLGCOL, and only after the device has
  // taken the index, so a later query reports a colour that was really sent.
  current = INDEX;
}

}  // namespace

void GLCHAR(float XX, float YY, std::string_view STRING, int IGTEXT) {
  if (!GLQON()) return;
  auto op = device_op(GL_DEVICES.text_at, "-E- GLCHAR - Unknown terminal type.");
  if (op) op(XX, YY, used_part(STRING), IGTEXT);
}

void GLTEXT(std::string_view STRING) {
  if (!GLQON()) return;
  auto op = device_op(GL_DEVICES.text, "-E- GLTEXT - Unknown terminal type.");
  if (op) op(used_part(STRING));
}

// Writes characters IFIRST to ILAST, counted from 1, as runs of equal colour. The first run is
// placed at (XX, YY) and the others follow through GLTEXT. For "ABC" with colours 2, 2, 3 it
// writes "AB" in colour 2 and then "C" in colour 3.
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
  // NCOL may exceed the length of the text, so ILAST can pass the test above and still lie beyond
  // the last character.
  int last = std::min(ILAST, static_cast<int>(STRING.size()));
  // Both refusals return before this call, so neither leaves the value 200 behind.
  GLBLEN(200);
  bool first_run = true;
  for (int k = IFIRST; k <= last;) {
    // A copy is needed because GLTCOL takes its index by reference and may write to it.
    int colour = ICOL[static_cast<std::size_t>(k - 1)];
    // Since end counts from 1, ICOL[end] is the colour of the character after it. With colours 2,
    // 2, 3 and k at 1, end moves to 2 and stops there, as the next colour is 3.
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
  auto op = device_op(GL_DEVICES.char_size, "-E- GLCHSZ - Unknown terminal type.");
  // When the device keeps its old size, the recorded size must stay as well, or the two would
  // disagree.
  if (!op || !op(CHEIGH, CWIDTH, CSPACE)) return;
  auto& s = GLSTAT;
  s.CHEIGH = CHEIGH;
  s.CWIDTH = CWIDTH;
  s.CSPACE = CSPACE;
}

void GLTCOL(int& INDEX) {
  select_colour(INDEX, GLSTAT.TXTCOL, GL_DEVICES.text_colour, "-E- GLTCOL - Unknown terminal type.");
}

void GLDCOL(int& INDEX) {
  select_colour(INDEX, GLSTAT.DLGCOL, GL_DEVICES.dialog_colour, "-E- GLDCOL - Unknown terminal type.");
}

int GLSTWD(std::string_view STRING) {
  if (!GLQON()) return 0;
  // An empty text has width 0 without asking the device, so it cannot end in the unknown-terminal
  // stop.
  if (STRING.empty()) return 0;
  auto op = device_op(GL_DEVICES.string_width, "-E- GLSTWD - Unknown terminal type.");
  return op ? op(STRING) : 0;
}

// Searches by halving for the longest beginning of STRING that fits IWIDTH, which relies on the
// width not shrinking as characters are added. With 5 characters of 10 units and IWIDTH 25 it
// tries 3 (30, too wide), 1 (10) and 2 (20), and returns 2.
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
  // After the search hi is the longest length that fits. It is 0 when even one character is too
  // wide, and a negative MAXCNT is raised to 0.
  return std::max(std::min(lo, hi), 0);
}

void GLGTPR(int IPREC) {
  if (!GLQON()) return;
  // Tested before the device lookup, so a wrong precision stops the run even when no device is
  // set.
  if (IPREC != 1 && IPREC != 2) gl_stop("ERROR - Invalid IPREC in GLGTPR.");
  if (auto op = device_op(GL_DEVICES.text_precision, "-E- GLGTPR - Unknown terminal type:")) op(IPREC);
}

// The first call enables the dialog area; later calls send only a change.
void GLDA(int SWITCH) {
  if (!GLQON()) return;
  auto send = device_op(GL_DEVICES.dialog_area, "-E- GLDA - Unknown terminal type:");
  if (!send) return;
  // The first call switches the area on whatever IDA holds and then still obeys SWITCH, so a first
  // GLDA(0) sends on and then off.
  if (!GLWORK.glda_called) {
    GLWORK.glda_called = true;
    send(true);
    GLSTAT.IDA = 1;
  }
  if (SWITCH != 0) {
    if (GLSTAT.IDA == 1) return;
    send(true);
    GLSTAT.IDA = 1;
  } else {
    if (GLSTAT.IDA != 1) return;
    send(false);
    GLSTAT.IDA = 0;
  }
}

void GLDALN(int LINES) {
  if (!GLQON()) return;
  if (LINES == GLWORK.nprev) return;
  auto op = device_op(GL_DEVICES.dialog_lines, "-E- GLDALN - Unknown terminal type:");
  // A refused count is not remembered, so the same request is tried again next time.
  if (!op || !op(LINES)) return;
  GLSTAT.NDLINE = LINES;
  GLWORK.nprev = LINES;
}

void GLCLRD() {
  if (!GLQON()) return;
  if (auto op = device_op(GL_DEVICES.clear_dialog, "-E- GLCLRD - Unknown terminal type.")) op();
}

void GLWNDA(int /*IWIND*/) {}

}  // namespace dorva
