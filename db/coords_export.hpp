// Writing database entries as a coordinate file: the formats of the Export
// Coordinates dialog, the extension of each, and the export of a list of
// refcodes (or of the current entry) through the MOL2 and FDAT writers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dorva {

enum class CoordFormat { mol2 = 14, cif = 15, fdat = 16, coord = 17 };

std::string_view coord_extension(CoordFormat f);
// NAME with the extension of its own file name (after the last "/")
// replaced by EXT; a file name without "." is returned unchanged.
std::string switch_extension(const std::string& name, std::string_view ext);

// Writes every entry of REFCODES (in order; a refcode twice is written
// twice), or the current entry when CURRENT is set, into FILE. A refcode
// the database does not hold is skipped with a line on the message unit.
// The file appears whole or not at all: false (and an older FILE kept)
// when it cannot be written or is not a regular file (a FIFO or device,
// named directly or behind a link, is refused and left as it was).
// SKIPPED counts the refcodes not found, WRITTEN the entries that went into
// the file (an entry the writer refuses, such as one without coordinates for
// MOL2, is found but not written).
bool export_coordinates(const std::string& file, CoordFormat format,
                        const std::vector<std::string>& refcodes, bool current, int& skipped,
                        int& written);
bool export_coordinates(const std::string& file, CoordFormat format,
                        const std::vector<std::string>& refcodes, bool current, int& skipped);

}  // namespace dorva
