// The temporary-and-rename file of the coordinate exports.
#include "db/export_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "frame/files.hpp"
#include "frame/units.hpp"

namespace dorva {

bool ExportFile::open(int unit, const std::string& target) {
  discard();
  const std::filesystem::path path(target);
  std::filesystem::path dir = path.parent_path();
  std::string pattern = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp makes the file private; the export gets the usual permissions.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  temporary_ = name.data();
  OpenSpec spec;
  spec.file = temporary_;
  spec.status = "REPLACE";
  if (unit_open(unit, spec) != 0) {
    std::remove(temporary_.c_str());
    temporary_.clear();
    return false;
  }
  unit_ = unit;
  target_ = target;
  export_units.write_failed = false;
  return true;
}

bool ExportFile::commit() {
  if (temporary_.empty()) return false;
  bool ok = unit_flush(unit_) == 0 && !export_units.write_failed;
  unit_close(unit_);
  if (ok) {
    int fd = ::open(temporary_.c_str(), O_RDONLY);
    ok = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) close(fd);
  }
  ok = ok && std::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) std::remove(temporary_.c_str());
  temporary_.clear();
  return ok;
}

void ExportFile::discard() {
  if (temporary_.empty()) return;
  unit_close(unit_);
  std::remove(temporary_.c_str());
  temporary_.clear();
}

ExportFile::~ExportFile() { discard(); }

void export_write(int unit, std::string_view record) {
  if (unit_write_record(unit, record) != 0) export_units.write_failed = true;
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
