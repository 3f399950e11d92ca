// Small helpers over C streams for the part files: exact reads and writes at
// an offset, the size of a file, and the sync that ends every write-out.
#pragma once

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace dorva::zel_io {

// Size in bytes, -1 when the stream cannot be measured.
inline long file_size(std::FILE* f) {
  struct stat st{};
  if (fstat(fileno(f), &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

// A regular file (or none at all): FIFOs and devices are refused before any
// open so that nothing blocks on them.
inline bool regular_or_absent(const std::string& name) {
  struct stat st{};
  if (stat(name.c_str(), &st) != 0) return true;
  return S_ISREG(st.st_mode);
}

inline bool seek(std::FILE* f, long offset) { return std::fseek(f, offset, SEEK_SET) == 0; }

// Every byte or failure: a short read is an error.
inline bool read_exact(std::FILE* f, void* buffer, size_t bytes) {
  return bytes == 0 || std::fread(buffer, 1, bytes, f) == bytes;
}
inline bool read_at(std::FILE* f, long offset, void* buffer, size_t bytes) {
  return seek(f, offset) && read_exact(f, buffer, bytes);
}
inline bool write_exact(std::FILE* f, const void* buffer, size_t bytes) {
  return bytes == 0 || std::fwrite(buffer, 1, bytes, f) == bytes;
}
inline bool write_at(std::FILE* f, long offset, const void* buffer, size_t bytes) {
  return seek(f, offset) && write_exact(f, buffer, bytes);
}
// Every byte of A, then of B, from OFFSET by positioned reads of the
// stream's file: one system call unless it is interrupted or cut short.
// Neither the stream's position nor its buffer is used, so this serves
// files that are only read. A short read is an error.
inline bool pread_exact(std::FILE* f, long offset, void* a, size_t a_bytes, void* b = nullptr,
                        size_t b_bytes = 0) {
  iovec pieces[2] = {{a, a_bytes}, {b, b_bytes}};
  const int fd = fileno(f);
  int k = a_bytes > 0 ? 0 : 1;  // the first piece not yet whole
  const int count = b_bytes > 0 ? 2 : 1;
  while (k < count) {
    const ssize_t got = ::preadv(fd, pieces + k, count - k, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    offset += got;
    size_t rest = static_cast<size_t>(got);
    while (k < count && rest >= pieces[k].iov_len) rest -= pieces[k++].iov_len;
    if (k < count) {
      pieces[k].iov_base = static_cast<char*>(pieces[k].iov_base) + rest;
      pieces[k].iov_len -= rest;
    }
  }
  return true;
}

// Flushes the stream and syncs the file to disk.
inline bool sync(std::FILE* f) { return std::fflush(f) == 0 && fsync(fileno(f)) == 0; }

// Opens for binary update, creating the file when it does not exist.
inline std::FILE* open_update(const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "r+b");
  if (f == nullptr && errno == ENOENT) f = std::fopen(name.c_str(), "w+b");
  return f;
}

}  // namespace dorva::zel_io
