// The message table and its writer.
#include "frame/messages.hpp"

#include <array>
#include <string>

#include "frame/files.hpp"
#include "frame/format.hpp"
#include "frame/startup.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

// The text views point at string literals, so a view handed out by message_text stays valid for
// the whole run.
struct Message {
  int number;
  std::string_view text;
};

// Only the numbers the program passes, and the fall-back 500.
constexpr std::array<Message, 16> MSGTAB = {{
    {150, "Ill-defined crystal system"},
    {151, "NOPR: inconsistent screen bit 150"},
    {152, "NRAD: inconsistent screen bit 151"},
    {153, "NAT: inconsistent screen bit 153"},
    {154, "NSAT: inconsistent screen bit 154"},
    {155, "NCON: inconsistent screen bit 155"},
    {156, "Ill-defined intensity method"},
    {157, "Ill-defined space group origin"},
    {158, "Centrosymmetry ambiguity"},
    {500, "Consult manual"},
    {553, "MODE 4 (DATA fields) required"},
    {573, "Dummy for RECOver"},
    {920, "Illegal symmetry operator"},
    {921, "Illegal translation operator"},
    {922, "Null displacement under symmetry operator"},
    {925, "Argument out-of-range"},
}};
static_assert(MSGTAB.size() == 16, "15 message numbers in use and the fall-back");

constexpr int MSGFALLBACK = 500;
constexpr int MSGRECOVER = 573;  // fatal, written without a line

// Each character becomes its own value because the formats print the text with 60a1: characters 61
// to 120 go to a second record, where 21x lines them up under the first (14 + 4 + 3 columns).
void write_line(std::string_view format, int n, std::string_view text) {
  std::vector<FmtValue> values{n};
  for (std::size_t k = 0; k < text.size(); ++k) values.emplace_back(text.substr(k, 1));
  fmt_write_unit(LIBUNT[6], format, values);
}

}  // namespace

std::string_view message_text(int n) {
  for (const Message& m : MSGTAB)
    if (m.number == n) return m.text;
  for (const Message& m : MSGTAB)
    if (m.number == MSGFALLBACK) return m.text;
  return {};
}

// Both bounds are exclusive: 500 and 899 are fatal, 499 and 900 are warnings.
bool message_is_fatal(int n) { return n > MSGFATAL && n < MSGWARN9; }

void MSGOUT(int n) {
  // After a fatal message, later ones are dropped, warnings included.
  if (terminal.TRMWRD & TRM_FATAL) return;
  std::string_view text = message_text(n);
  if (!message_is_fatal(n)) {
    // TRM_QUIET silences warnings only; a fatal line is still written.
    if (!(terminal.TRMWRD & TRM_QUIET)) write_line("(' XXXXX WARNING',i4,' - ',60a1/21x,60a1)", n, text);
    return;
  }
  // Set before writing and stopping, so a MSGOUT call made during either returns at once instead
  // of stopping again.
  terminal.TRMWRD |= TRM_FATAL;
  if (n != MSGRECOVER) write_line("(' XXXXX ERROR  ',i4,' - ',60a1/21x,60a1)", n, text);
  run_stop();
}

int NULMSG(std::string_view) { return 0; }
int NULHKA(int) { return 0; }
int NULHKB() { return 0; }

}  // namespace dorva
