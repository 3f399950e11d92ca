// The record writer and the closing line of the coordinate exports.
#include "db/export_file.hpp"

#include "frame/files.hpp"
#include "frame/units.hpp"

namespace dorva {

// Writes single or gathered records to a unit and keeps the outcome in export_units: a success
// adds to the record count, a failure sets write_failed, which stays set here.
void export_write(int unit, std::string_view record) {
  if (unit_write_record(unit, record) != 0) export_units.write_failed = true;
  else ++export_units.records;
}

void export_write(int unit, ExportLines& out) {
  if (out.count > 0) {
    if (unit_write_lines(unit, out.lines, out.count) != 0) export_units.write_failed = true;
    else export_units.records += out.count;
  }
  // Emptied after a failed write too, so the same records are not sent twice.
  out.lines.clear();
  out.count = 0;
}

void EXPCLS(int unit, std::string_view text) {
  std::string name;
  int len = 0;
  FILNAM(unit, name, len);
  std::string line = " " + std::string(text);
  if (len > 0) line += name.substr(0, static_cast<std::size_t>(len));
  unit_write_record(LIBUNT[6], line);
}

}  // namespace dorva
