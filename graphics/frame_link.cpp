// The frame services of frame_link.hpp, forwarded to the frame's routines.
#include "graphics/frame_link.hpp"

#include "frame/files.hpp"
#include "frame/messages.hpp"
#include "frame/numbers.hpp"
#include "frame/options.hpp"
#include "frame/startup.hpp"
#include "frame/text.hpp"

namespace dorva::gl_frame {

// Gives the GL library a way into the frame's terminal record and its file, text and number
// routines. The first two accessors return references, so a write through them changes the frame's
// own record. The file helpers reshape arguments and results, while the text helpers mostly pass
// them straight on.
int& trmwrd() { return terminal.TRMWRD; }
int& gin_device() { return terminal.gin_device; }
void trmsel() { TRMSEL(); }
void terminal_chosen() { terminal.first = false; }

// A word outside the table, word 0 included, reads as 0, which GLINIT takes as unset when it picks
// its units.
int libunt(int word) {
  return word >= 1 && word < static_cast<int>(LIBUNT.size()) ? LIBUNT[static_cast<std::size_t>(word)] : 0;
}

std::string untfnm(int unit) {
  std::string name;  // a path: as long as the composition gives
  int n = UNTFNM(unit, name);
  return n > 0 ? name.substr(0, static_cast<std::size_t>(n)) : std::string();
}

void set_unit_name(int unit, std::string name) {
  ENVset("-fn", 3, unit, name, static_cast<int>(name.size()));
}

int flopen(int unit, std::string_view status) {
  std::vector<std::string> keys = {"STATUS", "CARRIAGECONTROL", "FORM", "ACCESS", "READONLY"};
  std::vector<std::string> values = {std::string(status), "LIST", "FORMATTED", "SEQUENTIAL", ""};
  // Only OLD keeps the READONLY key. Any other status passes a blank key in its place, so keys and
  // values stay the same length.
  if (status != "OLD") keys.back() = " ";
  int err = 0;
  FLOPEN(unit, keys, values, static_cast<int>(keys.size()), err);
  return err;
}

void txtint(std::string_view text, int& value, int& ierr) { TXTINT(text, value, ierr, 0); }
void txtrea(std::string_view text, float& value, int& ierr) { TXTREA(text, value, ierr, 0); }

// The words themselves are dropped here; the caller gets the two counts and the numbers.
void linprs(std::string_view line, int& nwords, int& nvalues, std::vector<float>& values) {
  std::vector<std::string> words;
  LINPRS(line, words, nwords, values, nvalues);
}

void nulspc(std::string& line) { NULSPC(line); }
void chtran(std::string& text, int i, int j) { CHTRAN(text, i, j); }
void nulmsg(std::string_view text) { NULMSG(text); }

}  // namespace dorva::gl_frame
