// What the two coordinate writers share: the unit words of the writers,
// the record writer that remembers a failed write, and the closing line
// (EXPCLS). The file itself is written through the frame's replacement, so
// that an older file of that name stays whole until the new one is
// complete.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorva {

constexpr int FDAT_UNIT = 1, MOL2_UNIT = 53;

// Records gathered to be written at once (one write for an entry's records
// instead of one each): LINES holds each record followed by a newline.
struct ExportLines {
  std::string lines;
  int count = 0;
  void add(std::string_view record) {
    lines.append(record);
    end_record();
  }
  // Ends the record appended to LINES in place.
  void end_record() {
    lines += '\n';
    ++count;
  }
  // Room for RECORDS records of BYTES characters in all (their newlines
  // included) at the end of LINES, to be written there in place.
  char* extend(std::size_t bytes, int records) {
    const std::size_t at = lines.size();
    lines.resize(at + bytes);
    count += records;
    return lines.data() + at;
  }
};

// An entry's unpacked atoms: labels and integer coordinates (index 0 is
// atom 1) and their count.
struct ExportAtoms {
  std::vector<std::string> labels;
  std::vector<int> x, y, z;
  int n = 0;
};

// The writers' unit words: the unit while the file is open, else 0.
struct ExportUnits {
  int fdat = 0;
  int mol2 = 0;
  bool write_failed = false;  // a record could not be written since the open
  long records = 0;           // records the writers have written (never reset)
  bool replacing = false;     // the unit holds a temporary renamed over the file when whole
  ExportLines gathered;       // an entry's records, their room kept from entry to entry
  ExportAtoms atoms;          // an entry's atoms, likewise
};
inline ExportUnits export_units;

// One record on UNIT; a failed write is remembered in export_units.
void export_write(int unit, std::string_view record);

// The gathered records on UNIT, as that many export_write calls would write
// them while none fails (counted in export_units); a failure is remembered
// and the records after the failing one are left out. OUT is emptied.
void export_write(int unit, ExportLines& out);
// The message unit's line " TEXT" followed by the name UNIT is open on.
void EXPCLS(int unit, std::string_view text);

}  // namespace dorva
