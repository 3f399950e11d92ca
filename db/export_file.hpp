// The file a coordinate export writes: opened on a unit under a unique
// temporary name beside the target, synced and renamed over the target when
// the export is done, removed when it fails, so that an older file of that
// name stays whole until the new one is complete. Also the closing line of
// the writers (EXPCLS) and the unit words of the two writers.
#pragma once

#include <string>
#include <string_view>

namespace dorva {

constexpr int FDAT_UNIT = 1, MOL2_UNIT = 53;

// The writers' unit words: the unit while the file is open, else 0.
struct ExportUnits {
  int fdat = 0;
  int mol2 = 0;
  bool write_failed = false;  // a record could not be written since the open
};
inline ExportUnits export_units;

class ExportFile {
 public:
  // Opens UNIT on a fresh temporary beside TARGET (beside the file a
  // symbolic link names); false (nothing left behind) when the folder
  // cannot take it.
  bool open(int unit, const std::string& target);
  // Syncs the temporary, renames it to the target with the mode of the
  // file it replaces and syncs the folder; false (temporary
  // removed, an older target untouched) when that fails or a write failed.
  bool commit();
  // Closes the unit and removes the temporary.
  void discard();
  ~ExportFile();
  const std::string& temporary() const { return temporary_; }

 private:
  int unit_ = 0;
  std::string target_, temporary_;
};

// One record on UNIT; a failed write is remembered in export_units.
void export_write(int unit, std::string_view record);
// The message unit's line " TEXT" followed by the name UNIT is open on.
void EXPCLS(int unit, std::string_view text);

}  // namespace dorva
