// Finding the local file of a PDB entry from its 4-character code through a
// list of path templates, and opening it with optional decompression.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace dorva {

constexpr std::size_t PDB_MAX_LIST = 1023;  // template list text
constexpr std::size_t PDB_MAX_PATH = 255;   // one expanded path
constexpr std::string_view PDB_DEFAULT_LIST =
    "%h/distr1/%s/pdb%n.%e.gz:%h/distr2/%s/pdb%n.%e.gz:"
    "%h/distr3/%s/pdb%n.%e.gz:%h/distr4/%s/pdb%n.%e.gz";

// 1 with the path of the first readable expansion, else 0.
int pdb_find_file(std::string_view code, std::string& path);
// Takes a new template list (split at every ':'); 0 for a missing text.
int pdb_split_path(const char* list);
// Expands one template for a code; false when it exceeds PDB_MAX_PATH.
bool pdb_expand(std::string_view templ, std::string_view code, std::string_view home,
                std::string& out);
// Forget the split list and the home directory (read again on next use).
void pdb_reset();

// A file open for reading; decompressed through a child process when asked
// and the file starts with the compress or gzip magic bytes.
class PdbStream {
 public:
  PdbStream() = default;
  PdbStream(std::FILE* file, int child) : file_(file), child_(child) {}
  PdbStream(PdbStream&& other) noexcept;
  PdbStream& operator=(PdbStream&& other) noexcept;
  PdbStream(const PdbStream&) = delete;
  PdbStream& operator=(const PdbStream&) = delete;
  ~PdbStream();
  std::FILE* get() const { return file_; }
  explicit operator bool() const { return file_ != nullptr; }

 private:
  void release();
  std::FILE* file_ = nullptr;
  int child_ = -1;
};

PdbStream pdb_open_file(const std::string& path, bool decompress);

}  // namespace dorva
