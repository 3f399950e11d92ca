// The export of a list of entries into one coordinate file.
#include "db/coords_export.hpp"

#include "db/entry.hpp"
#include "db/export_file.hpp"
#include "db/fdat.hpp"
#include "db/mol2.hpp"
#include "db/reading.hpp"
#include "frame/files.hpp"
#include "frame/replace.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"

namespace dorva {

// Builds one coordinate file from a list of refcodes or from the entry already loaded. Each
// refcode is fetched into the shared current entry, which the MOL2 or FDAT writer then puts out on
// the unit named in export_units. That unit is set before the first entry and cleared after the
// last, and the records go to a replacement that takes the file's place only when the whole export
// succeeded.
std::string_view coord_extension(CoordFormat f) {
  switch (f) {
    case CoordFormat::mol2: return "mol2";
    case CoordFormat::cif: return "cif";
    case CoordFormat::fdat: return "dat";
    case CoordFormat::coord: return "ff";
  }
  return "";
}

// With ext "dat", "out/x.mol2" becomes "out/x.dat", while "a.b/name" stays as it is because its
// last dot lies before the file name.
std::string switch_extension(const std::string& name, std::string_view ext) {
  const std::size_t slash = name.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < base) return name;
  return name.substr(0, dot + 1) + std::string(ext);
}

bool export_coordinates(const std::string& file, CoordFormat format,
                        const std::vector<std::string>& refcodes, bool current, int& skipped,
                        int& written) {
  skipped = 0;
  written = 0;
  const int unit = format == CoordFormat::fdat ? FDAT_UNIT : MOL2_UNIT;
  Replacement out;
  if (replace_begin(unit, file, out) != RPOK) return false;
  export_units.write_failed = false;
  export_units.replacing = true;
  if (format == CoordFormat::fdat) export_units.fdat = unit;
  else export_units.mol2 = unit;
  // An entry counts as written when its writer put records into the file.
  auto write_current = [&] {
    // A refusal by the writer shows only as an unchanged record count, so the count is compared
    // before and after.
    const long before = export_units.records;
    if (format == CoordFormat::mol2) UL53(UL53_WRITE);
    else if (format == CoordFormat::fdat) WRFDAT(FDAT_WRITE);
    if (export_units.records > before) ++written;
  };
  if (current) {
    write_current();
  } else {
    for (const std::string& r : refcodes) {
      int status = 0;
      std::string code = blank_padded(r, 8);
      GETENT(code, entry.ENTMSK, entry.ENTTXD, entry.ENTDIR, entry.ENTCON, entry.ENTDAT,
             entry.ENTTXT, status);
      // A zero status alone is not enough: the writers need the entry read up to its data
      // sections.
      if (status != 0 || entry.ENTSTA.level < U200_DATA) {
        ++skipped;
        unit_write_record(LIBUNT[6], " Entry " + std::string(used_part(code)) +
                                         " is not in the database: not exported");
        continue;
      }
      write_current();
    }
  }
  // The other units as a flush after each entry would leave them; the
  // temporary itself is flushed and synced by the replacement.
  if (format == CoordFormat::fdat) FLSALL();
  export_units.replacing = false;
  // The commit runs only if completion succeeded, and completion is told of any failed write.
  const bool ok = replace_complete(out, !export_units.write_failed) && replace_commit({&out});
  if (format == CoordFormat::fdat) export_units.fdat = 0;
  else export_units.mol2 = 0;
  return ok;
}

bool export_coordinates(const std::string& file, CoordFormat format,
                        const std::vector<std::string>& refcodes, bool current, int& skipped) {
  int written = 0;
  return export_coordinates(file, format, refcodes, current, skipped, written);
}

}  // namespace dorva
