// PDB file search over the template list and the decompressing opener.
#include "graphics/x11/pdb_search.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace dorva {

namespace {

// The search state is filled on first use and kept for later calls: pdb_find_file splits the
// template list, expands each template for the code and returns the first path that can be read. A
// caller may install a list beforehand with pdb_split_path, and pdb_reset drops everything so that
// the environment is read again. Opening is a separate step: pdb_open_file returns a PdbStream
// that owns the file and, for compressed input, the gzip child feeding it.
struct PdbSearch {
  std::vector<std::string> templates;  // the list split at every ':'
  std::size_t list_length = 0;         // 0: not split yet, or an empty list
  bool home_read = false;
  std::string home;                    // ZELPDBHOME, empty when unset
};
PdbSearch search;

// Changes ASCII letters only, whatever the locale.
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

// A null list leaves the present templates untouched. Any other text replaces them, cut to
// PDB_MAX_LIST characters first.
int pdb_split_path(const char* list) {
  if (list == nullptr) return 0;
  std::string_view text(list);
  if (text.size() > PDB_MAX_LIST) text = text.substr(0, PDB_MAX_LIST);
  search.templates.clear();
  search.list_length = text.size();
  std::size_t start = 0;
  // Empty pieces are kept, since pdb_find_file takes them as the end of the list: "a:b:" gives
  // "a", "b" and an empty one.
  while (true) {
    std::size_t colon = text.find(':', start);
    search.templates.emplace_back(text.substr(start, colon == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return 1;
}

void pdb_reset() { search = PdbSearch{}; }

// With home "/data" and code "1abc", "%h/distr1/%s/pdb%n.%e.gz" becomes
// "/data/distr1/ab/pdb1abc.ent.gz".
bool pdb_expand(std::string_view templ, std::string_view code, std::string_view home,
                std::string& out) {
  out.clear();
  // Positions past the end of a short code read as a blank, so no escape reaches outside it.
  auto c = [&](std::size_t i) { return i < code.size() ? code[i] : ' '; };
  for (std::size_t i = 0; i < templ.size(); ++i) {
    if (templ[i] != '%') {
      out += templ[i];
      continue;
    }
    if (++i >= templ.size()) break;  // a lone percent sign at the end vanishes
    switch (templ[i]) {
      case '%': out += '%'; break;
      case 'h': case 'H': out += home; break;
      case 'n': out += code; break;
      case 'N': for (char ch : code) out += upper(ch); break;
      case 's': out += c(1); out += c(2); break;
      case 'S': out += upper(c(1)); out += upper(c(2)); break;
      case 'v': out += c(0); break;
      case 'V': out += upper(c(0)); break;
      case 'a': out += c(1); break;
      case 'A': out += upper(c(1)); break;
      case 'b': out += c(2); break;
      case 'B': out += upper(c(2)); break;
      case 'c': out += c(3); break;
      case 'C': out += upper(c(3)); break;
      // The extension depends on the first character of the code: "0abc" gives "noc", "1abc" gives
      // "ent".
      case 'e': out += (c(0) == '0') ? "noc" : "ent"; break;
      case 'E': out += (c(0) == '0') ? "NOC" : "ENT"; break;
      default: break;  // unknown escape: both characters dropped
    }
    if (out.size() > PDB_MAX_PATH) return false;
  }
  return out.size() <= PDB_MAX_PATH;
}

int pdb_find_file(std::string_view code, std::string& path) {
  // An empty list also has length 0, so in that case the environment is asked again on the next
  // call.
  if (search.list_length == 0) {
    const char* env = std::getenv("ZELPDBFILESEARCHPATH");
    // The temporary string lives until the call has returned, and the templates are copied, so no
    // pointer into it remains.
    pdb_split_path(env != nullptr ? env : std::string(PDB_DEFAULT_LIST).c_str());
  }
  if (!search.home_read) {
    const char* home = std::getenv("ZELPDBHOME");
    search.home = home != nullptr ? home : "";
    search.home_read = true;
  }
  if (search.list_length == 0 || search.templates.empty() || search.templates[0].empty())
    return 0;
  for (const std::string& templ : search.templates) {
    if (templ.empty()) return 0;  // two colons in a row, or one at the end, end the list
    std::string candidate;
    if (!pdb_expand(templ, code, search.home, candidate)) continue;  // too long: skipped
    // The test holds for this moment only; opening the file later can still fail.
    if (::access(candidate.c_str(), R_OK) == 0) {
      path = candidate;
      return 1;
    }
  }
  return 0;
}

// ---- the decompressing opener ----------------------------------------------

PdbStream::PdbStream(PdbStream&& other) noexcept : file_(other.file_), child_(other.child_) {
  // The emptied source then has nothing to close and no child to wait for when it is destroyed.
  other.file_ = nullptr;
  other.child_ = -1;
}

PdbStream& PdbStream::operator=(PdbStream&& other) noexcept {
  if (this != &other) {
    // Closes the old file and collects its child before their handles are overwritten.
    release();
    file_ = other.file_;
    child_ = other.child_;
    other.file_ = nullptr;
    other.child_ = -1;
  }
  return *this;
}

PdbStream::~PdbStream() { release(); }

void PdbStream::release() {
  // The file is closed before the wait. A child blocked on a full pipe then gets a write error and
  // ends; waiting first could last for ever.
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (child_ > 0) {
    int status = 0;
    ::waitpid(child_, &status, 0);
  }
  child_ = -1;
}

PdbStream pdb_open_file(const std::string& path, bool decompress) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  if (!decompress) return PdbStream(file, -1);
  int first = std::fgetc(file);
  // Other files are read as they are, with the tested byte put back. An empty file gives an open
  // stream without data.
  if (first != 0x1F) {
    if (first != EOF) std::ungetc(first, file);
    return PdbStream(file, -1);
  }
  int second = std::fgetc(file);
  // The child opens the path itself, so this handle is needed only for the two bytes.
  std::fclose(file);
  if (second != 0x9D && second != 0x8B) {
    std::fprintf(stderr, "Unrecognised compression format for %s\n", path.c_str());
    return {};
  }
  // The decompressor reads the path as its own argument: no shell involved.
  int pipefd[2];
  if (::pipe(pipefd) != 0) return {};
  pid_t child = ::fork();
  if (child < 0) {
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    return {};
  }
  // The child's output goes into the pipe and its error messages are discarded. If gzip cannot be
  // started, the child ends with 127 and the reader simply meets the end of the data.
  if (child == 0) {
    ::dup2(pipefd[1], 1);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 2);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    // gzip decodes both the gzip and the older compress format.
    ::execlp("gzip", "gzip", "-dc", "--", path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipefd[1]);
  // The parent has just closed its write end; while it held one, the reader would never see the
  // end of the data.
  std::FILE* stream = ::fdopen(pipefd[0], "rb");
  if (stream == nullptr) {
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {};
  }
  // The stream takes over the child as well, so its destructor both closes the pipe and collects
  // the process.
  return PdbStream(stream, child);
}

}  // namespace dorva
