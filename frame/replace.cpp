// Replacing files whole: a temporary beside the file, synced, renamed over
// it, the directory synced.
#include "frame/replace.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "frame/units.hpp"

namespace dorva {

namespace {

constexpr int MAXLINKS = 40;  // symbolic links followed at most (as the system does)

std::string dir_of(const std::string& path) {
  const std::size_t s = path.rfind('/');
  if (s == std::string::npos) return ".";
  return s == 0 ? "/" : path.substr(0, s);
}

// The file a save replaces: NAME, or where its symbolic links lead. False
// when the links go round or the file is not a regular file.
bool resolve(const std::string& name, std::string& path, bool& exists, mode_t& mode) {
  path = name;
  for (int k = 0; k < MAXLINKS; ++k) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      exists = false;
      return errno == ENOENT;
    }
    if (S_ISLNK(st.st_mode)) {
      std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
      const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
      if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return false;
      link.resize(static_cast<std::size_t>(n));
      path = link[0] == '/' ? link : dir_of(path) + "/" + link;
      continue;
    }
    if (!S_ISREG(st.st_mode)) return false;
    exists = true;
    mode = st.st_mode & 07777;
    return true;
  }
  return false;
}

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool rename_file(const std::string& from, const std::string& to) {
  if (unit_fault_due(unit_faults.fail_rename)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// After a rename the directory entry reaches the disk too.
void sync_dir(const std::string& path) {
  const int fd = ::open(dir_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);  // the file is in place already: nothing to undo if this fails
  ::close(fd);
}

// A second name for the old file, so that it can be put back.
std::string keep_old(const std::string& path) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string name = path + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    ::close(fd);
    ::unlink(name.c_str());
    if (::link(path.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace

int replace_begin(int unit, const std::string& name, Replacement& r) {
  r = Replacement{};
  r.target = name;
  r.unit = unit;
  bool exists = false;
  mode_t mode = 0;
  if (!resolve(name, r.path, exists, mode)) return RPNOTF;
  if (!exists) mode = new_file_mode();
  std::string temp = r.path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return RPOPEN;
  const bool moded = ::fchmod(fd, mode) == 0;
  ::close(fd);
  OpenSpec spec;
  spec.file = temp;
  spec.status = "REPLACE";
  if (!moded || unit_open(unit, spec) != 0) {
    ::unlink(temp.c_str());
    return RPOPEN;
  }
  r.temp = temp;
  return RPOK;
}

bool replace_complete(Replacement& r, bool ok) {
  if (r.temp.empty()) return false;
  if (unit_is_open(r.unit)) {
    if (ok && unit_sync(r.unit) != 0) ok = false;
    if (unit_close(r.unit) != 0) ok = false;
  }
  if (!ok) {
    replace_abandon(r);
    return false;
  }
  r.complete = true;
  return true;
}

bool replace_commit(const std::vector<Replacement*>& files) {
  bool all = true;
  for (const Replacement* r : files) all = all && r->complete && !r->temp.empty();
  if (!all) {
    for (Replacement* r : files) replace_abandon(*r);
    return false;
  }
  // With more than one file the old ones keep a second name until all are
  // in place.
  std::vector<std::string> old(files.size());
  std::vector<bool> existed(files.size(), false);
  if (files.size() > 1)
    for (std::size_t k = 0; k < files.size(); ++k) {
      struct stat st {};
      existed[k] = ::lstat(files[k]->path.c_str(), &st) == 0;
      if (existed[k]) old[k] = keep_old(files[k]->path);
    }
  std::size_t done = 0;
  for (; done < files.size(); ++done)
    if (!rename_file(files[done]->temp, files[done]->path)) break;
  const bool ok = done == files.size();
  if (!ok) {
    for (std::size_t k = 0; k < done; ++k) {
      if (!existed[k]) ::unlink(files[k]->path.c_str());
      else if (!old[k].empty() && rename_file(old[k], files[k]->path)) old[k].clear();
      else old[k].clear();  // not put back: the old text keeps its second name
    }
    for (std::size_t k = done; k < files.size(); ++k) ::unlink(files[k]->temp.c_str());
  }
  for (std::size_t k = 0; k < files.size(); ++k) {
    if (!old[k].empty()) ::unlink(old[k].c_str());
    files[k]->temp.clear();
    files[k]->complete = false;
    sync_dir(files[k]->path);
  }
  return ok;
}

void replace_abandon(Replacement& r) {
  if (r.temp.empty()) return;
  if (unit_is_open(r.unit) && unit_file_name(r.unit) == r.temp) unit_close(r.unit);
  ::unlink(r.temp.c_str());
  r.temp.clear();
  r.complete = false;
}

}  // namespace dorva
