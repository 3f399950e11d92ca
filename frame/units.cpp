// Unit-numbered record files on top of C stdio. Sequential units keep a
// FILE*; direct-access units keep the whole file as an in-memory image that
// is written back on flush and close, so record writes cost no system call.
#include "frame/units.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "frame/replace.hpp"

namespace dorva {

namespace {

enum class LastOp { none, read, write };

struct Unit {
  bool open = false;
  bool preconnected = false;
  bool scratch = false;
  std::string name;
  Access access = Access::sequential;
  Form form = Form::formatted;
  int recl = 0;
  std::FILE* fp = nullptr;
  LastOp last = LastOp::none;
  bool line_open = false;   // a '$' write left the current line unfinished
  bool at_eof = false;      // an end of file was reached by the last read
  // Direct access image.
  std::vector<unsigned char> image;
  std::vector<bool> written;
  std::size_t whole = 0;  // records 1..whole are all written
  bool dirty = false;
  bool read_only = false;
  std::size_t max_record = MAXSEQREC;
  // Read-only formatted sequential units read through a buffer of their
  // own: records are found with memchr rather than a character at a time.
  // The stream stands at the buffer's end; positioning first moves it back
  // to the record the buffer has reached (sync_read_buffer).
  std::vector<char> rbuf;
  std::size_t rpos = 0, rlen = 0;
  std::string view_copy;  // unit_read_view's record when it is not wholly in the buffer
};

constexpr std::size_t RBUFSZ = 1u << 16;
constexpr std::size_t WBUFSZ = 1u << 16;

struct UnitTable {
  std::array<Unit, MAXUNIT + 1> u;
  OpenFault fault = OpenFault::none;  // of the last failed open
  int fault_errno = 0;
  UnitTable() {
    for (int k : {0, 5, 6}) {
      u[k].open = true;
      u[k].preconnected = true;
    }
  }
};

UnitTable& table() {
  static UnitTable t;
  return t;
}

std::FILE* std_stream(int unit) {
  if (unit == 0) return stderr;
  if (unit == 5) return stdin;
  return stdout;
}

bool valid(int unit) { return unit >= 0 && unit <= MAXUNIT; }

// The stream of an open sequential unit, or nullptr.
std::FILE* stream_of(Unit& un, int unit) {
  if (un.preconnected) return std_stream(unit);
  return un.fp;
}

bool is_regular(std::FILE* fp) {
  struct stat st {};
  return fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode);
}

// A write after a read or a positioning makes the new record the last one.
void truncate_for_write(Unit& un, std::FILE* fp) {
  if (un.last != LastOp::write && !un.preconnected && is_regular(fp)) {
    long pos = std::ftell(fp);
    std::fflush(fp);
    if (pos >= 0) {
      if (ftruncate(fileno(fp), pos) != 0) { /* keep going: the write decides */ }
      std::fseek(fp, pos, SEEK_SET);
    }
  }
  un.last = LastOp::write;
  un.at_eof = false;
}

void before_read(Unit& un, std::FILE* fp) {
  if (un.last == LastOp::write && !un.preconnected) {
    std::fflush(fp);
    std::fseek(fp, 0, SEEK_CUR);
  }
  un.last = LastOp::read;
}

int write_image(Unit& un) {
  if (!un.dirty || un.scratch || un.read_only) {
    un.dirty = false;
    return 0;
  }
  if (unit_fault_due(unit_faults.fail_write)) return IOERR_WRITE;
  // The file is replaced whole, so that a failure or a kill on the way
  // leaves the records it held before.
  const std::string_view bytes(reinterpret_cast<const char*>(un.image.data()), un.image.size());
  if (!replace_contents(un.name, bytes)) return IOERR_WRITE;
  un.dirty = false;
  return 0;
}

std::string default_name(int unit) { return "fort." + std::to_string(unit); }

// Remembers why an open failed and gives the open's error status.
int open_failed(OpenFault f, int err) {
  table().fault = f;
  table().fault_errno = err;
  return IOERR_OPEN;
}

int open_failed_errno(int err) {
  if (err == ENOENT) return open_failed(OpenFault::missing, err);
  if (err == EACCES || err == EPERM) return open_failed(OpenFault::denied, err);
  if (err == EISDIR) return open_failed(OpenFault::not_file, err);
  return open_failed(OpenFault::other, err);
}

// Opens an existing regular file for reading only. The open does not wait
// (a FIFO without a writer would block it for ever); what is not a regular
// file is refused before anything is read from it.
std::FILE* open_for_reading(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    open_failed_errno(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    open_failed(OpenFault::not_file, 0);
    return nullptr;
  }
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  std::FILE* fp = ::fdopen(fd, "rb");
  if (!fp) {
    open_failed_errno(errno);
    ::close(fd);
  }
  return fp;
}

// Loads the whole file of a direct-access unit and closes the stream;
// records present in it count as written. False when it cannot be read
// (or is larger than memory).
bool load_image(std::FILE* fp, Unit& un) {
  std::vector<unsigned char> data;
  unsigned char buf[65536];
  std::size_t got;
  bool err = false;
  try {
    while ((got = std::fread(buf, 1, sizeof buf, fp)) > 0) data.insert(data.end(), buf, buf + got);
  } catch (const std::bad_alloc&) {
    err = true;
  }
  err = std::ferror(fp) || err;
  std::fclose(fp);
  if (err) return false;
  un.image = std::move(data);
  const std::size_t recl = static_cast<std::size_t>(un.recl);
  const std::size_t nrec = un.image.size() / recl;
  un.image.resize(nrec * recl);
  un.written.assign(nrec, true);
  un.whole = nrec;
  return true;
}

// Puts the stream of a buffered read-only unit where its next record
// starts, and empties the buffer.
void sync_read_buffer(Unit& un) {
  if (un.rbuf.empty() || !un.fp) return;
  const std::size_t left = un.rlen - un.rpos;
  if (left > 0) std::fseek(un.fp, -static_cast<long>(left), SEEK_CUR);
  un.rpos = un.rlen = 0;
}

// One record of a buffered read-only unit.
int read_buffered(Unit& un, std::string& record) {
  const std::size_t limit = un.max_record;
  {
    // The usual case: a short record wholly in the buffer.
    const char* b = un.rbuf.data() + un.rpos;
    const std::size_t avail = un.rlen - un.rpos;
    const std::size_t near = avail < 24 ? avail : 24;
    for (std::size_t k = 0; k < near; ++k)
      if (b[k] == '\n') {
        if (k > limit) break;
        std::size_t n = k;
        if (n > 0 && b[n - 1] == '\r') --n;
        record.assign(b, n);
        un.rpos += k + 1;
        un.at_eof = false;
        return 0;
      }
  }
  record.clear();
  bool any = false;
  for (;;) {
    const char* b = un.rbuf.data() + un.rpos;
    const std::size_t avail = un.rlen - un.rpos;
    if (avail > 0) {
      any = true;
      // Table lines are short: a plain look at the first bytes finds
      // their end sooner than a call of memchr.
      const void* nl = nullptr;
      const std::size_t near = avail < 24 ? avail : 24;
      for (std::size_t k = 0; k < near; ++k)
        if (b[k] == '\n') {
          nl = b + k;
          break;
        }
      if (!nl && avail > near) nl = std::memchr(b + near, '\n', avail - near);
      const std::size_t n = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - b) : avail;
      if (record.size() + n > limit) {
        un.rpos += nl ? n + 1 : n;
        record.clear();
        return IOERR_READ;
      }
      record.append(b, n);
      if (nl) {
        un.rpos += n + 1;
        break;
      }
      un.rpos = un.rlen;
    }
    const std::size_t got = std::fread(un.rbuf.data(), 1, un.rbuf.size(), un.fp);
    un.rpos = 0;
    un.rlen = got;
    if (got == 0) {
      const bool err = std::ferror(un.fp);
      std::clearerr(un.fp);
      if (err) {
        record.clear();
        return IOERR_READ;
      }
      if (!any) {
        un.at_eof = true;
        return IOEND;
      }
      break;  // the last record has no line end
    }
  }
  un.at_eof = false;
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return 0;
}

}  // namespace

bool unit_fault_due(int& countdown) {
  if (countdown <= 0) return false;
  return --countdown == 0;
}

OpenFault unit_open_fault() { return table().fault; }

std::string unit_open_message(int unit, std::string_view file) {
  std::string m = "open: cannot open file ";
  m.append(file);
  m += " on unit " + std::to_string(unit) + ": ";
  switch (table().fault) {
    case OpenFault::not_file: m += "is not a file"; break;
    case OpenFault::denied: m += "cannot be read"; break;
    case OpenFault::missing: m += "does not exist"; break;
    default: m += table().fault_errno ? std::strerror(table().fault_errno) : "open failed"; break;
  }
  return m;
}

bool file_exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

int unit_open(int unit, const OpenSpec& spec) {
  if (!valid(unit)) return IOERR_BAD_UNIT;
  Unit& un = table().u[unit];
  if (un.open && !un.preconnected) unit_close(unit);
  table().fault = OpenFault::none;
  table().fault_errno = 0;
  std::string status = spec.status;
  for (char& c : status) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (status.empty()) status = "UNKNOWN";
  if (spec.access == Access::direct && spec.recl <= 0) return IOERR_OPEN;

  Unit fresh;
  fresh.access = spec.access;
  fresh.form = spec.form;
  fresh.recl = spec.recl;
  fresh.max_record = spec.max_record > 0 ? spec.max_record : MAXSEQREC;
  fresh.name = spec.file.empty() ? default_name(unit) : spec.file;
  bool exists = file_exists(fresh.name);
  if (status != "SCRATCH" && unit_fault_due(unit_faults.fail_open))
    return open_failed(OpenFault::denied, EACCES);

  if (status == "SCRATCH") {
    fresh.scratch = true;
    fresh.name.clear();
    if (spec.access == Access::sequential) {
      fresh.fp = std::tmpfile();
      if (!fresh.fp) return IOERR_OPEN;
    }
  } else if (spec.read_only) {
    if (status == "NEW" || status == "REPLACE") return open_failed(OpenFault::other, EINVAL);
    if (!exists) return open_failed(OpenFault::missing, ENOENT);
    std::FILE* fp = open_for_reading(fresh.name);
    if (!fp) return IOERR_OPEN;
    fresh.read_only = true;
    if (spec.access == Access::sequential && spec.form == Form::formatted) {
      std::setvbuf(fp, nullptr, _IONBF, 0);
      fresh.rbuf.resize(RBUFSZ);
    }
    if (spec.access == Access::direct) {
      if (!load_image(fp, fresh)) return open_failed(OpenFault::other, EIO);
    } else {
      fresh.fp = fp;
    }
  } else {
    bool truncate = false;
    if (status == "OLD") {
      if (!exists) return open_failed(OpenFault::missing, ENOENT);
    } else if (status == "NEW") {
      if (exists) return open_failed(OpenFault::other, EEXIST);
      truncate = true;
    } else if (status == "REPLACE") {
      truncate = true;
    } else if (status != "UNKNOWN") {
      return open_failed(OpenFault::other, EINVAL);
    }
    const char* mode = (truncate || !exists) ? "w+b" : "r+b";
    std::FILE* fp = std::fopen(fresh.name.c_str(), mode);
    if (!fp && exists && !truncate && (errno == EACCES || errno == EROFS || errno == EISDIR)) {
      if (errno == EISDIR) return open_failed(OpenFault::not_file, EISDIR);
      fp = open_for_reading(fresh.name);
      if (!fp) return IOERR_OPEN;
      fresh.read_only = true;
    }
    if (!fp) return open_failed_errno(errno);
    if (spec.access == Access::direct) {
      // Records are addressed by position: only a regular file has them (a
      // device or pipe would be read without end).
      if (!is_regular(fp)) {
        std::fclose(fp);
        return open_failed(OpenFault::not_file, 0);
      }
      if (!load_image(fp, fresh)) return open_failed(OpenFault::other, EIO);
    } else {
      // Files written record by record get a larger buffer than the
      // stream's own: a few system calls a megabyte rather than hundreds.
      if (!fresh.read_only) std::setvbuf(fp, nullptr, _IOFBF, WBUFSZ);
      fresh.fp = fp;
    }
  }
  fresh.open = true;
  un = std::move(fresh);
  return 0;
}

int unit_close(int unit, bool delete_file) {
  if (!valid(unit)) return IOERR_BAD_UNIT;
  Unit& un = table().u[unit];
  if (!un.open) return 0;  // closing a unit that is not open does nothing
  if (un.preconnected) {
    std::fflush(std_stream(unit));
    return 0;
  }
  int rc = 0;
  if (un.access == Access::direct) {
    if (!delete_file) rc = write_image(un);
  } else if (un.fp) {
    if (un.line_open) std::fputc('\n', un.fp);
    if (std::fclose(un.fp) != 0) rc = IOERR_WRITE;
  }
  if (delete_file && !un.scratch && !un.name.empty()) std::remove(un.name.c_str());
  un = Unit{};
  return rc;
}

bool unit_is_open(int unit) { return valid(unit) && table().u[unit].open; }

std::string unit_file_name(int unit) {
  if (!unit_is_open(unit)) return {};
  Unit& un = table().u[unit];
  if (un.preconnected) return unit == 0 ? "stderr" : unit == 5 ? "stdin" : "stdout";
  return un.name;
}

void unit_close_all() {
  for (int k = 1; k <= MAXUNIT; ++k)
    if (k != 5 && k != 6) unit_close(k);
  std::fflush(stdout);
  std::fflush(stderr);
}

namespace {

// Common checks for sequential operations; gives the stream or an error.
int seq_stream(int unit, Form form, std::FILE*& fp, Unit*& unp) {
  if (!valid(unit)) return IOERR_BAD_UNIT;
  Unit& un = table().u[unit];
  if (!un.open) return IOERR_NOT_OPEN;
  if (un.access != Access::sequential || un.form != form) return IOERR_MODE;
  fp = stream_of(un, unit);
  unp = &un;
  return fp ? 0 : IOERR_NOT_OPEN;
}

}  // namespace

int unit_write_record(int unit, std::string_view record) {
  std::FILE* fp;
  Unit* un;
  if (int rc = seq_stream(unit, Form::formatted, fp, un)) return rc;
  if (unit == 5 || un->read_only) return IOERR_WRITE;
  if (!un->preconnected && unit_fault_due(unit_faults.fail_write)) return IOERR_WRITE;
  if (!un->line_open) truncate_for_write(*un, fp);
  un->line_open = false;
  if (fwrite_unlocked(record.data(), 1, record.size(), fp) != record.size() || putc_unlocked('\n', fp) == EOF)
    return IOERR_WRITE;
  // Standard output and error are written through at once: the signal trap
  // ends the run without flushing (only async-signal-safe calls there), and
  // a line left in a buffer would be lost.
  if (un->preconnected) std::fflush(fp);
  return 0;
}

int unit_write_lines(int unit, std::string_view lines, int count) {
  std::FILE* fp;
  Unit* un;
  if (int rc = seq_stream(unit, Form::formatted, fp, un)) return rc;
  if (unit == 5 || un->read_only) return IOERR_WRITE;
  // An injected fault fails the record it falls on, after those before it.
  std::size_t whole = lines.size();
  bool fault = false;
  if (!un->preconnected && unit_faults.fail_write > 0) {
    std::size_t end = 0;
    for (int k = 0; k < count && !fault; ++k) {
      if (unit_fault_due(unit_faults.fail_write)) {
        whole = end;
        fault = true;
      } else {
        const std::size_t nl = lines.find('\n', end);
        end = nl == std::string_view::npos ? lines.size() : nl + 1;
      }
    }
  }
  if (whole == 0) return fault ? IOERR_WRITE : 0;
  if (!un->line_open) truncate_for_write(*un, fp);
  un->line_open = false;
  if (fwrite_unlocked(lines.data(), 1, whole, fp) != whole) return IOERR_WRITE;
  if (un->preconnected) std::fflush(fp);
  return fault ? IOERR_WRITE : 0;
}

int unit_write_partial(int unit, std::string_view text) {
  std::FILE* fp;
  Unit* un;
  if (int rc = seq_stream(unit, Form::formatted, fp, un)) return rc;
  if (unit == 5 || un->read_only) return IOERR_WRITE;
  if (!un->preconnected && unit_fault_due(unit_faults.fail_write)) return IOERR_WRITE;
  if (!un->line_open) truncate_for_write(*un, fp);
  un->line_open = true;
  if (std::fwrite(text.data(), 1, text.size(), fp) != text.size()) return IOERR_WRITE;
  std::fflush(fp);
  return 0;
}

int unit_read_record(int unit, std::string& record) {
  if (valid(unit)) {  // a read-only file: its own buffer, no stream checks
    Unit& ro = table().u[unit];
    if (ro.open && !ro.rbuf.empty() && ro.fp) return read_buffered(ro, record);
  }
  std::FILE* fp;
  Unit* un;
  if (int rc = seq_stream(unit, Form::formatted, fp, un)) return rc;
  if (unit == 0 || unit == 6) return IOERR_READ;
  if (unit == 5) std::fflush(stdout);
  before_read(*un, fp);
  // Characters up to the line end, at most max_record of them: a longer
  // record is a read error of the file.
  const std::size_t limit = un->max_record;
  record.clear();
  bool any = false;
  bool too_long = false;
  int c = 0;
  char chunk[256];
  std::size_t n = 0;
  ::flockfile(fp);
  while ((c = getc_unlocked(fp)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (record.size() + n >= limit) {
      too_long = true;
      break;
    }
    chunk[n++] = static_cast<char>(c);
    if (n == sizeof chunk) {
      record.append(chunk, n);
      n = 0;
    }
  }
  ::funlockfile(fp);
  record.append(chunk, n);
  if (too_long) {
    record.clear();
    return IOERR_READ;
  }
  if (c == EOF && !any) {
    bool err = std::ferror(fp);
    std::clearerr(fp);  // a terminal may give more after an end of file
    if (err) return IOERR_READ;
    un->at_eof = true;
    return IOEND;
  }
  if (c == EOF && std::ferror(fp)) {
    std::clearerr(fp);
    record.clear();
    return IOERR_READ;
  }
  un->at_eof = false;
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return 0;
}

int unit_read_view(int unit, std::string_view& record) {
  if (valid(unit)) {
    Unit& ro = table().u[unit];
    if (ro.open && !ro.rbuf.empty() && ro.fp) {
      // A record wholly in the buffer is given where it stands.
      const char* b = ro.rbuf.data() + ro.rpos;
      const std::size_t avail = ro.rlen - ro.rpos;
      const void* nl = avail > 0 ? std::memchr(b, '\n', avail) : nullptr;
      if (nl) {
        const std::size_t k = static_cast<std::size_t>(static_cast<const char*>(nl) - b);
        if (k <= ro.max_record) {
          std::size_t n = k;
          if (n > 0 && b[n - 1] == '\r') --n;
          record = std::string_view(b, n);
          ro.rpos += k + 1;
          ro.at_eof = false;
          return 0;
        }
      }
    }
  }
  if (!valid(unit)) return IOERR_BAD_UNIT;
  Unit& un = table().u[unit];
  const int rc = unit_read_record(unit, un.view_copy);
  record = un.view_copy;
  return rc;
}

int unit_write_unformatted(int unit, const void* data, std::size_t bytes) {
  std::FILE* fp;
  Unit* un;
  if (int rc = seq_stream(unit, Form::unformatted, fp, un)) return rc;
  if (bytes > 0x7fffffffu || un->read_only) return IOERR_WRITE;
  if (unit_fault_due(unit_faults.fail_write)) return IOERR_WRITE;
  truncate_for_write(*un, fp);
  std::uint32_t mark = static_cast<std::uint32_t>(bytes);
  if (std::fwrite(&mark, 4, 1, fp) != 1) return IOERR_WRITE;
  if (bytes && std::fwrite(data, 1, bytes, fp) != bytes) return IOERR_WRITE;
  if (std::fwrite(&mark, 4, 1, fp) != 1) return IOERR_WRITE;
  return 0;
}

int unit_read_unformatted(int unit, void* data, std::size_t bytes, std::size_t* got) {
  std::FILE* fp;
  Unit* un;
  if (got) *got = 0;
  if (int rc = seq_stream(unit, Form::unformatted, fp, un)) return rc;
  before_read(*un, fp);
  std::uint32_t mark = 0, tail = 0;
  std::size_t n = std::fread(&mark, 1, 4, fp);
  if (n == 0 && std::feof(fp)) {
    std::clearerr(fp);
    un->at_eof = true;
    return IOEND;
  }
  un->at_eof = false;
  if (n != 4) return IOERR_READ;
  long start = std::ftell(fp);
  std::size_t take = bytes < mark ? bytes : mark;
  if (take && std::fread(data, 1, take, fp) != take) return IOERR_READ;
  // Skip the rest of a longer record.
  if (std::fseek(fp, start + static_cast<long>(mark), SEEK_SET) != 0) return IOERR_READ;
  if (std::fread(&tail, 4, 1, fp) != 1 || tail != mark) return IOERR_READ;
  if (got) *got = take;
  if (bytes > mark) return IOERR_READ;  // the list asks for more than the record holds
  return 0;
}

namespace {

int direct_unit(int unit, int rec, std::size_t bytes, Unit*& unp) {
  if (!valid(unit)) return IOERR_BAD_UNIT;
  Unit& un = table().u[unit];
  if (!un.open) return IOERR_NOT_OPEN;
  if (un.access != Access::direct) return IOERR_MODE;
  if (rec < 1 || bytes > static_cast<std::size_t>(un.recl)) return IOERR_MODE;
  unp = &un;
  return 0;
}

}  // namespace

int unit_write_direct(int unit, int rec, const void* data, std::size_t bytes) {
  Unit* un;
  if (int rc = direct_unit(unit, rec, bytes, un)) return rc;
  if (un->read_only) return IOERR_WRITE;
  if (unit_fault_due(unit_faults.fail_write)) return IOERR_WRITE;
  std::size_t recl = static_cast<std::size_t>(un->recl);
  std::size_t idx = static_cast<std::size_t>(rec - 1);
  if (un->written.size() <= idx) {
    // Grow geometrically so that appending record after record stays cheap.
    std::size_t need = (idx + 1) * recl;
    try {
      if (un->image.capacity() < need) un->image.reserve(need * 2);
      un->image.resize(need, 0);
      un->written.resize(idx + 1, false);
    } catch (const std::bad_alloc&) {
      return IOERR_WRITE;  // a record number far beyond any file this program writes
    }
  }
  unsigned char* dst = un->image.data() + idx * recl;
  if (bytes) std::memcpy(dst, data, bytes);
  // The rest of a record is filled: blanks for formatted, zero bytes otherwise.
  std::memset(dst + bytes, un->form == Form::formatted ? ' ' : 0, recl - bytes);
  un->written[idx] = true;
  while (un->whole < un->written.size() && un->written[un->whole]) ++un->whole;
  un->dirty = true;
  return 0;
}

int unit_read_direct(int unit, int rec, void* data, std::size_t bytes) {
  Unit* un;
  if (int rc = direct_unit(unit, rec, bytes, un)) return rc;
  std::size_t idx = static_cast<std::size_t>(rec - 1);
  if (idx >= un->written.size() || !un->written[idx]) return IOERR_READ;
  if (bytes) std::memcpy(data, un->image.data() + idx * static_cast<std::size_t>(un->recl), bytes);
  return 0;
}

int unit_read_direct_run(int unit, int first, int count, void* data, std::size_t bytes) {
  if (count <= 0) return 0;
  Unit* un;
  if (int rc = direct_unit(unit, first, bytes, un)) return rc;
  const std::size_t from = static_cast<std::size_t>(first - 1);
  const std::size_t to = from + static_cast<std::size_t>(count);
  if (to > un->whole) {
    if (to > un->written.size()) return IOERR_READ;
    for (std::size_t i = from; i < to; ++i)
      if (!un->written[i]) return IOERR_READ;
  }
  const std::size_t recl = static_cast<std::size_t>(un->recl);
  const unsigned char* src = un->image.data() + from * recl;
  auto* dst = static_cast<unsigned char*>(data);
  if (bytes == recl) {
    std::memcpy(dst, src, bytes * static_cast<std::size_t>(count));
  } else if (bytes > 0) {
    for (int i = 0; i < count; ++i, src += recl, dst += bytes) std::memcpy(dst, src, bytes);
  }
  return 0;
}

int unit_rewind(int unit) {
  if (!valid(unit)) return IOERR_BAD_UNIT;
  Unit& un = table().u[unit];
  if (!un.open) return IOERR_NOT_OPEN;
  if (un.preconnected || un.access == Access::direct) return 0;
  if (un.line_open) {
    std::fputc('\n', un.fp);
    un.line_open = false;
  }
  std::fflush(un.fp);
  un.rpos = un.rlen = 0;
  std::rewind(un.fp);
  un.last = LastOp::none;
  un.at_eof = false;
  return 0;
}

int unit_backspace(int unit) {
  if (!valid(unit)) return IOERR_BAD_UNIT;
  Unit& un = table().u[unit];
  if (!un.open) return IOERR_NOT_OPEN;
  if (un.preconnected || un.access == Access::direct) return IOERR_MODE;
  if (un.at_eof) {
    // After an end of file the unit stands past the last record: a
    // backspace only steps back over the end, so that a following write
    // appends instead of overwriting the last record.
    un.at_eof = false;
    un.last = LastOp::none;
    return 0;
  }
  std::FILE* fp = un.fp;
  sync_read_buffer(un);
  std::fflush(fp);
  long pos = std::ftell(fp);
  if (pos < 0) return IOERR_READ;
  un.last = LastOp::none;
  un.at_eof = false;
  if (pos == 0) return 0;
  if (un.form == Form::unformatted) {
    std::uint32_t mark = 0;
    if (pos < 8 || std::fseek(fp, pos - 4, SEEK_SET) != 0 || std::fread(&mark, 4, 1, fp) != 1)
      return IOERR_READ;
    long start = pos - 8 - static_cast<long>(mark);
    if (start < 0) return IOERR_READ;
    std::fseek(fp, start, SEEK_SET);
    return 0;
  }
  // Formatted: the current record starts after the newline before the one
  // that ended the previous record.
  long p = pos - 1;  // the newline ending the previous record (normally)
  std::fseek(fp, p, SEEK_SET);
  int c = std::fgetc(fp);
  if (c != '\n') p = pos;  // the file ended without a newline
  long q = p - 1;
  while (q >= 0) {
    std::fseek(fp, q, SEEK_SET);
    if (std::fgetc(fp) == '\n') break;
    --q;
  }
  std::fseek(fp, q + 1, SEEK_SET);
  return 0;
}

int unit_endfile(int unit) {
  if (!valid(unit)) return IOERR_BAD_UNIT;
  Unit& un = table().u[unit];
  if (!un.open) return IOERR_NOT_OPEN;
  if (un.preconnected) return 0;
  if (un.access == Access::direct) return IOERR_MODE;
  if (un.line_open) {
    std::fputc('\n', un.fp);
    un.line_open = false;
  }
  if (un.read_only) return IOERR_WRITE;
  std::fflush(un.fp);
  long pos = std::ftell(un.fp);
  if (pos >= 0 && is_regular(un.fp) && ftruncate(fileno(un.fp), pos) != 0) return IOERR_WRITE;
  un.last = LastOp::none;
  un.at_eof = true;  // the unit now stands past its last record
  return 0;
}

int unit_flush(int unit) {
  if (!valid(unit)) return IOERR_BAD_UNIT;
  Unit& un = table().u[unit];
  if (!un.open) return IOERR_NOT_OPEN;
  if (un.preconnected) return std::fflush(std_stream(unit)) == 0 ? 0 : IOERR_WRITE;
  if (un.access == Access::direct) return write_image(un);
  return std::fflush(un.fp) == 0 ? 0 : IOERR_WRITE;
}

int unit_sync(int unit) {
  if (int rc = unit_flush(unit)) return rc;
  Unit& un = table().u[unit];
  if (un.preconnected || un.access == Access::direct || !un.fp) return 0;
  if (unit_fault_due(unit_faults.fail_sync)) return IOERR_WRITE;
  return ::fsync(fileno(un.fp)) == 0 ? 0 : IOERR_WRITE;
}

void unit_flush_all() {
  for (int k = 0; k <= MAXUNIT; ++k)
    if (table().u[k].open) unit_flush(k);
}

void run_stop(std::string_view text) {
  unit_close_all();
  if (!text.empty()) {
    std::string line = "STOP ";
    line.append(text);
    line += " statement executed\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(0);
}

}  // namespace dorva
