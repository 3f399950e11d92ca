// Replacing files whole: a temporary beside the file, synced, renamed over
// it, the directory synced; the temporaries in progress kept where the
// signal handlers find them; stale temporaries and interrupted journals of
// runs that are gone.
#include "frame/replace.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "frame/system.hpp"

namespace dorva {

namespace {

constexpr int MAXLINKS = 40;            // symbolic links followed at most (as the system does)
constexpr int MAXTMP = 8;               // temporaries open at once (a job pair needs two)
constexpr std::size_t TMPNAM = 4352;    // longest temporary name the signal handlers keep
constexpr std::size_t NAMEMAX = 255;    // longest name of one directory entry
constexpr std::size_t HOSTMAX = 24;     // characters of the host name in a temporary's name
constexpr long MAXJNL = 65536;          // longest journal read back
constexpr std::string_view MARK = ".dorva-";
constexpr std::string_view JOURNAL_TAG = "journal";
constexpr std::size_t TEMP_TAG = 6;     // the random part mkstemp fills in

// The temporaries being written, where a signal handler can reach them
// without allocating: a slot's name is complete before it is marked used.
struct TemporaryTable {
  volatile std::sig_atomic_t used[MAXTMP];
  char name[MAXTMP][TMPNAM];
};
TemporaryTable temporaries;

bool register_temp(const std::string& path) {
  if (path.size() >= TMPNAM) return false;
  for (int k = 0; k < MAXTMP; ++k)
    if (!temporaries.used[k]) {
      std::memcpy(temporaries.name[k], path.c_str(), path.size() + 1);
      std::atomic_signal_fence(std::memory_order_seq_cst);
      temporaries.used[k] = 1;
      return true;
    }
  return false;
}

void unregister_temp(const std::string& path) {
  for (int k = 0; k < MAXTMP; ++k)
    if (temporaries.used[k] && path == temporaries.name[k]) temporaries.used[k] = 0;
}

bool is_registered(const std::string& path) {
  for (int k = 0; k < MAXTMP; ++k)
    if (temporaries.used[k] && path == temporaries.name[k]) return true;
  return false;
}

// Holds the terminating signals off for the lifetime of the object: they
// are delivered when it ends.
class SignalHold {
 public:
  SignalHold() {
    sigset_t s;
    sigemptyset(&s);
    for (int sig : TERMINATING_SIGNALS) sigaddset(&s, sig);
    ::sigprocmask(SIG_BLOCK, &s, &old_);
  }
  ~SignalHold() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t old_;
};

std::string dir_of(const std::string& path) {
  const std::size_t s = path.rfind('/');
  if (s == std::string::npos) return ".";
  return s == 0 ? "/" : path.substr(0, s);
}

// PATH up to and including its last "/" ("" for a name in the current folder).
std::string lead_of(const std::string& path) {
  const std::size_t s = path.rfind('/');
  return s == std::string::npos ? std::string() : path.substr(0, s + 1);
}

std::string base_of(const std::string& path) {
  const std::size_t s = path.rfind('/');
  return s == std::string::npos ? path : path.substr(s + 1);
}

std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

// The host part of the names: letters, digits and "-" of the host name up
// to its first ".".
const std::string& host_tag() {
  static const std::string tag = [] {
    char buf[256] = {};
    std::string t;
    if (::gethostname(buf, sizeof buf - 1) == 0)
      for (const char* c = buf; *c && *c != '.' && t.size() < HOSTMAX; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-') t += *c;
    return t.empty() ? std::string("host") : t;
  }();
  return tag;
}

// "BASE.dorva-", BASE cut so that every name made from it fits one
// directory entry.
std::string mark_prefix(const std::string& base) {
  constexpr std::size_t room = NAMEMAX - (MARK.size() + HOSTMAX + 1 + 10 + 1 + JOURNAL_TAG.size());
  return base.substr(0, room) + std::string(MARK);
}

// "BASE.dorva-HOST-PID." for this process.
std::string own_mark(const std::string& base) {
  return mark_prefix(base) + host_tag() + "-" + std::to_string(::getpid()) + ".";
}

// The host, process and tag of NAME when it begins with PREFIX and goes
// on as "HOST-PID.TAG".
bool parse_mark(std::string_view name, std::string_view prefix, std::string& host, long& pid,
                std::string& tag) {
  if (name.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = name.substr(prefix.size());
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) return false;
  tag = std::string(rest.substr(dot + 1));
  rest = rest.substr(0, dot);
  const std::size_t dash = rest.rfind('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 >= rest.size() || rest.size() - dash > 11)
    return false;
  pid = 0;
  for (char c : rest.substr(dash + 1)) {
    if (c < '0' || c > '9') return false;
    pid = pid * 10 + (c - '0');
  }
  host = std::string(rest.substr(0, dash));
  return pid > 0 && pid <= INT_MAX;
}

bool temp_tag(const std::string& tag) {
  if (tag.size() != TEMP_TAG) return false;
  for (char c : tag)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Whether the process that made a name of HOST and PID is gone. A name of
// another host cannot be told and counts as alive; this process's own
// number left by an earlier run with that number counts as gone.
bool process_gone(const std::string& host, long pid) {
  if (host != host_tag()) return false;
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A file of this user's own (only those are removed or renamed from what
// another run left).
bool owned_file(const std::string& path, bool regular_only = true) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid()) return false;
  return !regular_only || S_ISREG(st.st_mode);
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
  if (unit_fault_due(unit_faults.stop_rename)) ::raise(SIGKILL);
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

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t w = ::write(fd, bytes.data(), bytes.size());
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(w));
  }
  return true;
}

// What a journal says: temporaries and the files they replace, second
// names of old files, and whether it was written to its end.
struct Journal {
  std::vector<std::pair<std::string, std::string>> moves;
  std::vector<std::string> olds;
  bool complete = false;
};

constexpr std::string_view JOURNAL_HEAD = "DORVA JOURNAL";
constexpr std::string_view JOURNAL_END = "END";

// Reads a journal of this user's own, at most MAXJNL bytes.
bool read_journal(const std::string& path, Journal& j) {
  j = Journal{};
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_size > MAXJNL) {
    ::close(fd);
    return false;
  }
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    const std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) break;  // a last line without its end was cut short
    const std::string_view line = std::string_view(text).substr(pos, nl - pos);
    pos = nl + 1;
    if (first) {
      if (line != JOURNAL_HEAD) return true;
      first = false;
    } else if (line == JOURNAL_END) {
      j.complete = !j.moves.empty() && pos == text.size();
      return true;
    } else if (line.substr(0, 2) == "T ") {
      j.moves.emplace_back(std::string(line.substr(2)), std::string());
    } else if (line.substr(0, 2) == "> " && !j.moves.empty() && j.moves.back().second.empty()) {
      j.moves.back().second = std::string(line.substr(2));
    } else if (line.substr(0, 2) == "O ") {
      j.olds.emplace_back(line.substr(2));
    } else {
      return true;  // not a journal of this program: never acted on
    }
  }
  return true;
}

// A journal's entry names a temporary or second name that its own run
// made beside the file it belongs to: anything else is not acted on.
bool journal_names_its_own(const std::string& name, const std::string& file, const std::string& host,
                           long pid) {
  if (dir_of(name) != dir_of(file)) return false;
  std::string h, tag;
  long p = 0;
  return parse_mark(base_of(name), mark_prefix(base_of(file)), h, p, tag) && h == host && p == pid &&
         temp_tag(tag);
}

bool journal_is_sound(const Journal& j, const std::string& host, long pid) {
  for (const auto& [temp, target] : j.moves)
    if (target.empty() || !journal_names_its_own(temp, target, host, pid)) return false;
  for (const std::string& old : j.olds) {
    bool belongs = false;
    for (const auto& m : j.moves) belongs = belongs || journal_names_its_own(old, m.second, host, pid);
    if (!belongs) return false;
  }
  return true;
}

// The journals of runs now gone that sit in DIR under PREFIX ("" for any).
std::vector<std::pair<std::string, std::pair<std::string, long>>> gone_journals(const std::string& dir,
                                                                             const std::string& prefix) {
  std::vector<std::pair<std::string, std::pair<std::string, long>>> found;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return found;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    if (n.find(MARK) == std::string_view::npos) continue;
    std::string host, tag;
    long pid = 0;
    std::string_view pre = prefix;
    if (pre.empty()) {
      const std::size_t m = n.rfind(MARK);
      pre = n.substr(0, m + MARK.size());
    }
    if (!parse_mark(n, pre, host, pid, tag) || tag != JOURNAL_TAG || !process_gone(host, pid)) continue;
    found.push_back({dir + "/" + std::string(n), {host, pid}});
  }
  ::closedir(d);
  return found;
}

// Removes the temporaries of PATH that runs now gone left beside it,
// except those a journal still needs.
void remove_stale(const std::string& path) {
  const std::string dir = dir_of(path);
  const std::string prefix = mark_prefix(base_of(path));
  std::vector<std::string> stale;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    std::string host, tag;
    long pid = 0;
    if (!parse_mark(e->d_name, prefix, host, pid, tag) || !temp_tag(tag) || !process_gone(host, pid))
      continue;
    const std::string name = lead_of(path) + e->d_name;
    if (!is_registered(name) && owned_file(name)) stale.push_back(name);
  }
  ::closedir(d);
  if (stale.empty()) return;
  std::set<std::string> needed;
  for (const auto& jn : gone_journals(dir, "")) {
    Journal j;
    if (!read_journal(jn.first, j)) continue;
    for (const auto& m : j.moves) needed.insert(m.first);
    for (const std::string& o : j.olds) needed.insert(o);
  }
  for (const std::string& s : stale)
    if (needed.count(absolute(s)) == 0) ::unlink(s.c_str());
}

// A new temporary beside PATH with MODE, open on FD and entered in the
// table before any signal can come between.
bool make_temporary(const std::string& path, mode_t mode, std::string& temp, int& fd) {
  temp = lead_of(path) + own_mark(base_of(path)) + std::string(TEMP_TAG, 'X');
  if (temp.size() >= TMPNAM) return false;
  SignalHold hold;
  fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  if (::fchmod(fd, mode) != 0 || !register_temp(temp)) {
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

void discard_temporary(const std::string& temp) {
  ::unlink(temp.c_str());
  unregister_temp(temp);
}

// A second name for the old file, so that it can be put back.
std::string keep_old(const std::string& path) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string name = lead_of(path) + own_mark(base_of(path)) + std::string(TEMP_TAG, 'X');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return {};
    ::close(fd);
    ::unlink(name.c_str());
    if (::link(path.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) return {};
  }
  return {};
}

// Writes down, beside ROOT, the renames about to be made; "" when no
// journal could be written (the renames then go ahead without one).
std::string write_journal(const std::string& root, const std::vector<Replacement*>& files,
                          const std::vector<std::string>& old) {
  std::string text = std::string(JOURNAL_HEAD) + "\n";
  bool plain = true;  // a name with a line end in it cannot be written down
  auto entry = [&](std::string_view key, const std::string& name) {
    const std::string a = absolute(name);
    plain = plain && a.find('\n') == std::string::npos;
    text.append(key).append(a).append("\n");
  };
  for (const Replacement* f : files) {
    entry("T ", f->temp);
    entry("> ", f->path);
  }
  for (const std::string& o : old)
    if (!o.empty()) entry("O ", o);
  text += std::string(JOURNAL_END) + "\n";
  if (!plain) return {};
  const std::string path = lead_of(root) + own_mark(base_of(root)) + std::string(JOURNAL_TAG);
  ::unlink(path.c_str());  // an earlier run with this process number left it
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return {};
  const bool ok = write_all(fd, text) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    ::unlink(path.c_str());
    return {};
  }
  sync_dir(path);
  return path;
}

}  // namespace

int replace_begin(int unit, const std::string& name, Replacement& r, Form form) {
  r = Replacement{};
  r.target = name;
  r.unit = unit;
  bool exists = false;
  mode_t mode = 0;
  if (!resolve(name, r.path, exists, mode)) return RPNOTF;
  if (!exists) mode = new_file_mode();
  remove_stale(r.path);
  std::string temp;
  int fd = -1;
  if (!make_temporary(r.path, mode, temp, fd)) return RPOPEN;
  ::close(fd);
  OpenSpec spec;
  spec.file = temp;
  spec.status = "REPLACE";
  spec.form = form;
  if (unit_open(unit, spec) != 0) {
    discard_temporary(temp);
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

bool replace_commit(const std::vector<Replacement*>& files, const std::string& journal) {
  bool all = true;
  for (const Replacement* r : files) all = all && r->complete && !r->temp.empty();
  if (!all) {
    for (Replacement* r : files) replace_abandon(*r);
    return false;
  }
  SignalHold hold;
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
  const std::string jpath = journal.empty() ? std::string() : write_journal(journal, files, old);
  std::size_t done = 0;
  for (; done < files.size(); ++done) {
    if (!rename_file(files[done]->temp, files[done]->path)) break;
    unregister_temp(files[done]->temp);
  }
  const bool ok = done == files.size();
  if (!ok) {
    // Put back what was replaced; the journal goes first, so that nothing
    // finishes this replacement later.
    if (!jpath.empty()) ::unlink(jpath.c_str());
    for (std::size_t k = 0; k < done; ++k) {
      if (!existed[k]) ::unlink(files[k]->path.c_str());
      else if (!old[k].empty() && rename_file(old[k], files[k]->path)) old[k].clear();
      else old[k].clear();  // not put back: the old text keeps its second name
    }
    for (std::size_t k = done; k < files.size(); ++k) discard_temporary(files[k]->temp);
  }
  for (std::size_t k = 0; k < files.size(); ++k) {
    if (!old[k].empty()) ::unlink(old[k].c_str());
    files[k]->temp.clear();
    files[k]->complete = false;
    sync_dir(files[k]->path);
  }
  if (ok && !jpath.empty()) {
    ::unlink(jpath.c_str());
    sync_dir(jpath);
  }
  return ok;
}

void replace_abandon(Replacement& r) {
  if (r.temp.empty()) return;
  if (unit_is_open(r.unit) && unit_file_name(r.unit) == r.temp) unit_close(r.unit);
  discard_temporary(r.temp);
  r.temp.clear();
  r.complete = false;
}

bool replace_contents(const std::string& name, std::string_view bytes) {
  std::string path, temp;
  bool exists = false;
  mode_t mode = 0;
  if (!resolve(name, path, exists, mode)) return false;
  if (!exists) mode = new_file_mode();
  remove_stale(path);
  int fd = -1;
  if (!make_temporary(path, mode, temp, fd)) return false;
  bool ok = write_all(fd, bytes);
  if (ok && (unit_fault_due(unit_faults.fail_sync) || ::fsync(fd) != 0)) ok = false;
  ok = ::close(fd) == 0 && ok;
  if (ok) {
    SignalHold hold;
    ok = rename_file(temp, path);
    if (ok) unregister_temp(temp);
  }
  if (!ok) {
    discard_temporary(temp);
    return false;
  }
  sync_dir(path);
  return true;
}

int replace_recover(const std::string& root) {
  int result = RCNONE;
  for (const auto& [jpath, who] : gone_journals(dir_of(root), mark_prefix(base_of(root)))) {
    Journal j;
    if (!read_journal(jpath, j) || !journal_is_sound(j, who.first, who.second)) continue;
    if (!j.complete) {
      // Cut short before the first rename: the old files stand.
      ::unlink(jpath.c_str());
      continue;
    }
    SignalHold hold;
    bool ok = true;
    for (const auto& [temp, target] : j.moves) {
      struct stat st {};
      if (::lstat(temp.c_str(), &st) != 0) continue;  // renamed before the run ended
      if (!owned_file(temp) || (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))) {
        ok = false;  // not this user's temporary, or something else took the file's name
        continue;
      }
      if (rename_file(temp, target)) sync_dir(target);
      else ok = false;
    }
    if (!ok) {
      result = RCFAIL;
      continue;
    }
    for (const std::string& o : j.olds)
      if (owned_file(o)) ::unlink(o.c_str());
    ::unlink(jpath.c_str());
    sync_dir(jpath);
    if (result == RCNONE) result = RCDONE;
  }
  return result;
}

void remove_temporaries() noexcept {
  for (int k = 0; k < MAXTMP; ++k)
    if (temporaries.used[k]) ::unlink(temporaries.name[k]);
}

}  // namespace dorva
