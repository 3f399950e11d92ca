// The main side of the RasMol link: PDB codes from the qualifier text,
// chain letters from the sequence section, the send and its messages.
#include "viewer/rasmol.hpp"

#include <cctype>
#include <string_view>

#include "db/db.hpp"
#include "db/entry.hpp"
#include "frame/format.hpp"
#include "frame/options.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "graphics/x11/ipc.hpp"
#include "viewer/model.hpp"

namespace dorva {

namespace {

constexpr int QUALIFIER_SECTION = 4;
constexpr int SEQUENCE_SECTION = 17;
constexpr int CHAIN_BIT = 141;
constexpr std::string_view ALPHABET =
    "1234567890!$%&*()-+=[]:;\"#?/,.' ###############ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz";
static_assert(ALPHABET.size() == 99);

std::string failure_text(int result, int length) {
  switch (result) {
    case 0: return "No rasmol process found - Is RASMOL running on this host?";
    case -1: return "IPC error (rasmol crashed)";
    case -2: return "File not found - Are ZELPDBHOME and ZELPDBFILESEARCHPATH set?";
    case -3: return "IPC not initialised";
    case -4: return "Invalid LENGTH: " + std::to_string(length);
    default: return "IPC error " + std::to_string(result);
  }
}

// Whether to write the failure: once per change of status, for a missing
// file once per code, and a status 0 only after another status.
bool worth_saying(int result, const std::string& code) {
  const RasmolLink& r = RASLNK;
  if (result == -2) return result != r.last_status || code != r.last_tried;
  if (result == 0) return r.last_status != 0;
  return result != r.last_status;
}

}  // namespace

int PDBAVL() { return TRNLOG("ZELPDB") != 0 ? 1 : 0; }

int PDBLNK() { return VWRSW.PDBSW != 0 ? 1 : 0; }

int GETBYT(int word, int k) {
  static constexpr int masks[4] = {255, 65280, 16711680, 2139095040};
  static constexpr int scale[4] = {1, 256, 65536, 16777216};
  if (k < 1 || k > 4) return 0;
  return (word & masks[k - 1]) / scale[k - 1];
}

void PDBCOD(std::string& code) {
  code = "    ";
  if (entry.ENTSTA.level <= 2) {
    int op = 3;
    U200(op);
  }
  if (entry.ENTSTA.level < 2 || CDMSK(38) != PDBKIND) return;
  int first = 0, last = 0;
  CDTXRG(QUALIFIER_SECTION, 24, entry.ENTTXD, first, last);
  if (last - first <= 8) return;
  for (int p = first; p <= last - 7; ++p) {
    const std::size_t i = std::size_t(p - 1);
    if (entry.ENTTXT[i] == 'I' && entry.ENTTXT[i + 1] == 'D' && entry.ENTTXT[i + 2] == '-') {
      std::string c(&entry.ENTTXT[i + 3], 4);
      // Only letters and digits go on to a file name or a RasMol command.
      for (char ch : c)
        if (!std::isalnum(static_cast<unsigned char>(ch))) return;
      code = c;
      return;
    }
  }
}

void SEQCID(int residue, std::string& chain, int& count) {
  chain = "  ";
  count = 0;
  if (SCRBIT(CHAIN_BIT) == 0) return;
  int first = 0, last = 0;
  CDTXRG(SEQUENCE_SECTION, 24, entry.ENTTXD, first, last);
  if (last < first) return;
  const int w = first + 2 * residue - 1;
  if (residue < 1 || w > last) return;
  const int word = entry.ENTCON[std::size_t(w - 1)];
  const int a = GETBYT(word, 3), b = GETBYT(word, 4);
  if (a <= 0 || a > int(ALPHABET.size())) return;
  chain[0] = ALPHABET[std::size_t(a - 1)];
  count = 1;
  if (b > 0 && b <= int(ALPHABET.size())) {
    chain[1] = ALPHABET[std::size_t(b - 1)];
    count = 2;
  }
}

// No part of the system fills the residue selection table.
void SEQSEL(std::string& selection, int& length) {
  selection = " ";
  length = 1;
}

void RASSND() {
  RasmolLink& r = RASLNK;
  if (PDBLNK() == 0 || CDMSK(38) != PDBKIND) return;
  std::string code;
  PDBCOD(code);
  if (used_part(code).empty()) return;
  std::string lower = code;
  LOCASE(lower, 1, 4);
  if (lower == r.last_sent) {
    r.pending = false;
    return;
  }
  std::string selection;
  int length = 0;
  SEQSEL(selection, length);
  int result = 0;
  ipcf_send_pdb(lower.c_str(), selection.c_str(), length, result, 4, int(selection.size()));
  if (result > 0) {
    r.last_sent = lower;
    r.pending = false;
    return;
  }
  if (worth_saying(result, lower)) {
    fmt_write_unit(6, "(/1x,'ERROR sending RASMOL PDB entry, ',a,' ERRCODE= ',i5)",
                   {std::string_view(lower), result});
    fmt_write_unit(6, "(1x,a/)", {std::string_view(failure_text(result, length))});
  }
  r.last_status = result;
  r.last_tried = lower;
  // Without a viewer (or with the link not yet up) the entry is offered
  // again until one takes it; a missing file or a bad length stays missing.
  r.pending = result == IPC_NO_VIEWER || result == IPC_SEND_FAILED || result == IPC_NOT_STARTED;
}

void RASUPD() {
  if (RASLNK.suppress >= 0) RASSND();
}

void RASRTY() {
  if (RASLNK.pending && RASLNK.suppress >= 0) RASSND();
}

}  // namespace dorva
