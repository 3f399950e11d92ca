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

namespace {

// The file a symbolic link finally names (the link itself stays), so that
// the new file replaces the link's target.
std::filesystem::path final_target(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(p, ec); ++hops) {
    std::filesystem::path next = std::filesystem::read_symlink(p, ec);
    if (ec) break;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p;
}

void sync_directory(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool ExportFile::open(int unit, const std::string& requested) {
  discard();
  const std::filesystem::path path = final_target(requested);
  const std::string target = path.string();
  std::filesystem::path dir = path.parent_path();
  std::string pattern = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp makes the file private: the new file gets the mode of the one
  // it replaces, or the usual mode of a new file.
  struct stat old {};
  if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    fchmod(fd, old.st_mode & 07777);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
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
  else sync_directory(std::filesystem::path(target_).parent_path());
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
