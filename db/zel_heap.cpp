// The heap layer: one .msk/.tcd pair of a database part. Masks are read by
// mask index (the word offset from byte 16 of .msk); each mask locates its
// entry block in .tcd. Every size and offset taken from a file is checked
// against the file's data end before it is used.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

#include "db/zel.hpp"
#include "db/zel_file_io.hpp"

namespace dorva {
namespace {

const char* mode_name(int mode) { return mode == ZEL_READ_ONLY ? "read_only" : "read_write"; }

void close_files(zelh_heap& heap) {
  heap.msk.reset();
  heap.tcd.reset();
  heap.msk_name.clear();
  heap.tcd_name.clear();
  heap.cached_index = -1;
  heap.read_state = -1;
  heap.block_for = -1;
  heap.block_at = nullptr;
  heap.msk_window = {};
  heap.tcd_window = {};
}

// Bytes of the text-and-connectivity part and of the data part of a block.
long text_part_bytes(int T, int C) { return (T > 0 || C > 0) ? 96L + T + 4L * C : 0; }
long data_part_bytes(int D) { return D > 0 ? 32L + 4L * D : 0; }
long padded(long bytes) { return (bytes + 3) / 4 * 4; }

bool sizes_in_range(int T, int C, int D) {
  return T >= 0 && T <= ZEL_MAX_TEXT && C >= 0 && C <= ZEL_MAX_CONN && D >= 0 && D <= ZEL_MAX_DATA;
}

void repair_dates(int32_t* mask) {
  for (int w = 0; w < 2; ++w)
    if (mask[w] > 0 && mask[w] <= 18999999) mask[w] += 20000000;
}

// The N bytes at OFFSET of a file opened only for reading, where the window
// holds them: already inside it, or read into it when the request starts
// within a window's length after the end of the last read (entries read in
// file order; the window then reaches from OFFSET up to the data END).
// Null when the window does not serve the request (nothing is then read),
// or when the file no longer holds the window whole (it was cut since the
// open; the window is dropped). The bytes stay valid until the next read
// of the same window.
const unsigned char* window_bytes(std::FILE* f, ZelReadWindow& w, long end, long offset, long n) {
  if (w.start >= 0 && offset >= w.start && offset + n <= w.start + w.length) {
    w.last_end = offset + n;
    return w.bytes.data() + (offset - w.start);
  }
  const bool in_order = w.last_end >= 0 && offset >= w.last_end && offset < w.last_end + ZEL_READ_WINDOW;
  const long want = std::min(ZEL_READ_WINDOW, end - offset);
  if (!in_order || want <= n) return nullptr;
  // The room is made once (its bytes are always read before they are used).
  if (w.bytes.size() < static_cast<size_t>(ZEL_READ_WINDOW)) w.bytes.resize(ZEL_READ_WINDOW);
  w.start = offset;
  w.length = want;
  if (!zel_io::pread_exact(f, offset, w.bytes.data(), static_cast<size_t>(want))) {
    w.start = -1;
    w.length = 0;
    return nullptr;
  }
  w.last_end = offset + n;
  return w.bytes.data();
}

// Bytes [OFFSET, OFFSET + A_BYTES + B_BYTES) of a file opened only for
// reading, into A then B: copied from the window when it serves them, else
// one positioned read of the pieces (the window is then dropped), so a
// failure is the pieces' own.
bool read_windowed(std::FILE* f, ZelReadWindow& w, long end, long offset, void* a, size_t a_bytes,
                   void* b, size_t b_bytes) {
  const long n = static_cast<long>(a_bytes + b_bytes);
  if (const unsigned char* from = window_bytes(f, w, end, offset, n)) {
    if (a_bytes > 0) std::memcpy(a, from, a_bytes);
    if (b_bytes > 0) std::memcpy(b, from + a_bytes, b_bytes);
    return true;
  }
  w.start = -1;
  w.length = 0;
  if (!zel_io::pread_exact(f, offset, a, a_bytes, b, b_bytes)) return false;
  w.last_end = offset + n;
  return true;
}

// A pair opened only for reading is read by position (no stream buffer
// refilled for a few hundred bytes), through a window per file; a pair open
// for update reads through its streams, which may hold bytes not yet
// written out.
bool read_part(zelh_heap& heap, std::FILE* f, long offset, void* a, size_t a_bytes, void* b = nullptr,
               size_t b_bytes = 0) {
  if (heap.mode == ZEL_READ_ONLY) {
    const bool tcd = f == heap.tcd.get();
    return read_windowed(f, tcd ? heap.tcd_window : heap.msk_window, tcd ? heap.tcd_end : heap.msk_end,
                         offset, a, a_bytes, b, b_bytes);
  }
  return zel_io::read_at(f, offset, a, a_bytes) && zel_io::read_exact(f, b, b_bytes);
}

// The cached mask's entry block, read whole once for a pair opened only for
// reading; null for a pair open for update, and when the block cannot be
// read whole (its sections are then read one by one, which reports the
// failure at the section where it lies).
const unsigned char* whole_block(zelh_heap& heap) {
  if (heap.mode != ZEL_READ_ONLY || heap.cached_index < 0) return nullptr;
  if (heap.block_for == heap.cached_index) return heap.block_at;
  const long bytes = text_part_bytes(heap.T, heap.C) + data_part_bytes(heap.D);
  heap.block_at = window_bytes(heap.tcd.get(), heap.tcd_window, heap.tcd_end, heap.block_offset, bytes);
  if (heap.block_at == nullptr) {
    heap.block.resize(static_cast<size_t>(bytes));
    if (!read_part(heap, heap.tcd.get(), heap.block_offset, heap.block.data(), heap.block.size())) {
      heap.block_for = -1;
      return nullptr;
    }
    heap.block_at = heap.block.data();
  }
  heap.block_for = heap.cached_index;
  return heap.block_at;
}

// Makes mask K the cached one (reading it into scratch when it is not).
int ensure_mask(zelh_heap& heap, long k) {
  if (k == heap.cached_index) return 1;
  std::array<int32_t, ZEL_MASK_WORDS> scratch{};
  return zelh_get_mask(heap, k, scratch);
}

}  // namespace

std::unique_ptr<zelh_heap> zelh_create() { return std::make_unique<zelh_heap>(); }

int zelh_open(zelh_heap* heap_ptr, const std::string& msk_name, const std::string& tcd_name, int mode) {
  if (heap_ptr == nullptr) {
    zel_error("zelh_open: null heap object.");
    return 0;
  }
  zelh_heap& heap = *heap_ptr;
  if (heap.open()) zelh_close(heap, 0);
  const bool read_only = mode == ZEL_READ_ONLY;
  for (const std::string* name : {&msk_name, &tcd_name}) {
    if (name->size() > static_cast<size_t>(ZEL_FILE_NAME_MAX) || !zel_io::regular_or_absent(*name)) {
      zel_errorf("zelh_open: unable to open file: %.1100s (mode=%s).", name->c_str(), mode_name(mode));
      return 0;
    }
  }
  heap.msk.reset(read_only ? std::fopen(msk_name.c_str(), "rb") : zel_io::open_update(msk_name));
  if (heap.msk) heap.tcd.reset(read_only ? std::fopen(tcd_name.c_str(), "rb") : zel_io::open_update(tcd_name));
  if (!heap.msk || !heap.tcd) {
    zel_errorf("zelh_open: unable to open file: %s (mode=%s).",
               (!heap.msk ? msk_name : tcd_name).c_str(), mode_name(mode));
    close_files(heap);
    return 0;
  }
  heap.mode = mode;
  heap.msk_name = msk_name;
  heap.tcd_name = tcd_name;
  heap.msk_end = ZEL_MSK_EMPTY_END;
  heap.tcd_end = ZEL_TCD_EMPTY_END;
  heap.msk_size = zel_io::file_size(heap.msk.get());
  heap.tcd_size = zel_io::file_size(heap.tcd.get());
  auto fail = [&](const char* format, auto... args) {
    if constexpr (sizeof...(args) == 0) zel_error(format);
    else zel_errorf(format, args...);
    close_files(heap);
    return 0;
  };
  if (heap.tcd_size > 0) {
    int32_t magic = 0, tcd_count = 0, msk_count = 0;
    if (!zel_io::read_at(heap.tcd.get(), 0, &magic, 4))
      return fail("zelh_open: can't read MAGIC number on tcd errno=%d.", errno);
    if (!zel_io::read_at(heap.tcd.get(), 8, &tcd_count, 4))
      return fail("zelh_open: can't read TCD_INT number on tcd errno=%d.", errno);
    if (heap.msk_size <= 0) return fail("zelh_open: inconsistent files.");
    if (!zel_io::read_at(heap.msk.get(), 8, &msk_count, 4))
      return fail("zelh_open: i/o error on msk ierr=%d.", errno);
    if (!zelnn_find_converter(heap.conversion, magic, ZEL_MAGIC))
      return fail("zelh_open: can't find a conversion function.");
    heap.conversion.to_native(&tcd_count, &tcd_count, 1);
    heap.conversion.to_native(&msk_count, &msk_count, 1);
    // The data ends must lie inside the files and leave the headers whole.
    const long msk_end = 16 + 4L * msk_count, tcd_end = 16 + 4L * tcd_count;
    for (const auto& [count, end, empty_end, size, name] :
         {std::tuple{msk_count, msk_end, long{ZEL_MSK_EMPTY_END}, heap.msk_size, &msk_name},
          std::tuple{tcd_count, tcd_end, long{ZEL_TCD_EMPTY_END}, heap.tcd_size, &tcd_name}}) {
      if (count < 0) return fail("zelh_open: word count %d of %s is negative.", count, name->c_str());
      if (end < empty_end)
        return fail("zelh_open: word count %d of %s is too small: its data cannot end before byte %ld.",
                    count, name->c_str(), empty_end);
      if (end > size)
        return fail("zelh_open: word count %d of %s puts its data end at byte %ld, past the end of the "
                    "file (%ld bytes).",
                    count, name->c_str(), end, size);
    }
    heap.msk_end = msk_end;
    heap.tcd_end = tcd_end;
  } else if (read_only) {
    return fail("zelh_open: opening a READONLY file (%s) with no entries!", tcd_name.c_str());
  } else {
    // An empty .tcd beside masks would leave those masks pointing nowhere.
    if (heap.msk_size > 0) return fail("zelh_open: inconsistent files.");
    if (!zelnn_new_file_converter(heap.conversion))
      return fail("zelh_open: can't find a conversion function.");
    // Header words and counts in place before the first entry.
    std::vector<int32_t> header((ZEL_TCD_EMPTY_END) / 4, 0);
    if (!zel_io::write_at(heap.tcd.get(), 0, header.data(), header.size() * 4) ||
        !zel_io::write_at(heap.msk.get(), 0, header.data(), ZEL_MSK_EMPTY_END))
      return fail("zelh_open: unable to open file: %s (mode=%s).", tcd_name.c_str(), mode_name(mode));
    heap.msk_size = ZEL_MSK_EMPTY_END;
    heap.tcd_size = ZEL_TCD_EMPTY_END;
    if (!zelh_putheader(heap, 36, 0)) {
      close_files(heap);
      return 0;
    }
  }
  heap.cached_index = -1;
  heap.read_state = -1;
  return 1;
}

int zelh_write(zelh_heap& heap) {
  heap.cached_index = -1;
  heap.read_state = -1;
  if (heap.mode == ZEL_READ_ONLY || !heap.open()) return 1;
  int32_t words[2] = {ZEL_MAGIC, 0};
  int32_t magic = 0, count = 0;
  heap.conversion.to_file(&words[0], &magic, 1);
  words[1] = static_cast<int32_t>((heap.msk_end - 16) / 4);
  heap.conversion.to_file(&words[1], &count, 1);
  if (!zel_io::seek(heap.msk.get(), 0)) return zel_error("zelh_write: can't seek to start (msk)"), 0;
  if (!zel_io::write_exact(heap.msk.get(), &magic, 4))
    return zel_errorf("zelh_write: error writing magic number (msk) errno=%d.", errno), 0;
  if (!zel_io::seek(heap.msk.get(), 8))
    return zel_errorf("zelh_write: can't seek to header start (msk) errno=%d.", errno), 0;
  if (!zel_io::write_exact(heap.msk.get(), &count, 4) || !zel_io::sync(heap.msk.get()))
    return zel_errorf("zelh_write: error writing heap header (msk) errno=%d.", errno), 0;
  words[1] = static_cast<int32_t>((heap.tcd_end - 16) / 4);
  heap.conversion.to_file(&words[1], &count, 1);
  if (!zel_io::seek(heap.tcd.get(), 0)) return zel_error("zelh_write: can't seek to start (tcd)"), 0;
  if (!zel_io::write_exact(heap.tcd.get(), &magic, 4))
    return zel_errorf("zelh_write: error writing magic number (tcd file) errno=%d.", errno), 0;
  if (!zel_io::seek(heap.tcd.get(), 8))
    return zel_errorf("zelh_write: error seeking on to heap header (tcd) errno=%d.", errno), 0;
  if (!zel_io::write_exact(heap.tcd.get(), &count, 4) || !zel_io::sync(heap.tcd.get()))
    return zel_errorf("zelh_write: error writing heap Header (tcd) errno=%d.", errno), 0;
  return 1;
}

int zelh_close(zelh_heap& heap, int discard) {
  int result = 1;
  const bool remove_files = discard && heap.mode != ZEL_READ_ONLY;
  if (!discard) result = zelh_write(heap);
  const std::string msk = heap.msk_name, tcd = heap.tcd_name;
  close_files(heap);
  if (remove_files) {
    std::remove(msk.c_str());
    std::remove(tcd.c_str());
  }
  return result;
}

int zelh_flush(zelh_heap& heap) {
  const int result = zelh_write(heap);
  if (heap.msk) std::fflush(heap.msk.get());
  if (heap.tcd) std::fflush(heap.tcd.get());
  return result;
}

int zelh_get_mask(zelh_heap& heap, long k, MaskOut mask) {
  if (k == 0) return -1;
  if (!heap.open()) return zel_error("zelh_get_mask: heap not open."), 0;
  if (k < 0 || 16 + 4 * k + 4L * ZEL_MASK_WORDS > heap.msk_end) {
    zel_errorf("zelh_get_mask: mask index %ld outside .msk (data end %ld).", k, heap.msk_end);
    return 0;
  }
  std::array<int32_t, ZEL_MASK_WORDS> scratch;  // read whole before it is used
  if (heap.mode != ZEL_READ_ONLY && !zel_io::seek(heap.msk.get(), 16 + 4 * k)) {
    zel_errorf("zelh_get_mask: seek error on .msk at index=%ld (err=%d).", k, errno);
    return 0;
  }
  if (!read_part(heap, heap.msk.get(), 16 + 4 * k, scratch.data(), sizeof scratch)) {
    zel_errorf("zelh_get_mask: i/o error on .msk at index=%ld (err=%d).", k, errno);
    return 0;
  }
  heap.conversion.to_native(scratch.data(), scratch.data(), ZEL_MASK_WORDS);
  const int T = scratch[ZEL_MASK_T - 1], C = scratch[ZEL_MASK_C - 1], D = scratch[ZEL_MASK_D - 1];
  if (!sizes_in_range(T, C, D)) {
    zel_errorf("zelh_get_mask: entry size out of range at index=%ld: text=%d conn=%d data=%d.", k, T, C, D);
    return 0;
  }
  const long block_word = scratch[ZEL_MASK_BLOCK - 1];
  const long block = 16 + 4 * block_word;
  if (block_word < 0 || block < ZEL_TCD_EMPTY_END ||
      block + text_part_bytes(T, C) + data_part_bytes(D) > heap.tcd_end) {
    zel_errorf("zelh_get_mask: entry block at word %ld outside .tcd at index=%ld.", block_word, k);
    return 0;
  }
  repair_dates(scratch.data());
  std::copy(scratch.begin(), scratch.end(), mask.begin());
  heap.block_for = -1;
  heap.cached_index = k;
  heap.block_offset = block;
  heap.T = T;
  heap.C = C;
  heap.D = D;
  heap.read_state = 1;
  return 1;
}

int zelh_get_text(zelh_heap& heap, long k, TextDirOut directory, TextOut text) {
  if (k == 0) return -1;
  if (const int r = ensure_mask(heap, k); r != 1) return r;
  std::array<int32_t, ZEL_TEXT_DIR_WORDS> dir{};
  if (heap.T > 0 || heap.C > 0) {
    if (const unsigned char* b = whole_block(heap)) {
      std::memcpy(dir.data(), b, sizeof dir);
      std::memcpy(text.data(), b + sizeof dir, static_cast<size_t>(heap.T));
    } else if (!read_part(heap, heap.tcd.get(), heap.block_offset, dir.data(), sizeof dir, text.data(),
                          static_cast<size_t>(heap.T))) {
      heap.read_state = -1;
      zel_errorf("zelh_get_text: i/o error on .tcd (err=%d).", errno);
      return 0;
    }
    heap.conversion.to_native(dir.data(), dir.data(), ZEL_TEXT_DIR_WORDS);
    // Words 1..11 end text sections, words 12..24 connectivity sections.
    for (int w = 0; w < ZEL_TEXT_DIR_WORDS; ++w) {
      const int bound = w < 11 ? heap.T : heap.C;
      if (dir[w] < 0 || dir[w] > bound) {
        heap.read_state = -1;
        zel_errorf("zelh_get_text: directory word %d = %d out of range 0..%d.", w + 1, dir[w], bound);
        return 0;
      }
    }
  }
  std::copy(dir.begin(), dir.end(), directory.begin());
  heap.read_state = 2;
  return 1;
}

int zelh_get_conn(zelh_heap& heap, long k, ConnOut conn) {
  if (k == 0) return -1;
  if (const int r = ensure_mask(heap, k); r != 1) return r;
  if (heap.C > 0) {
    if (const unsigned char* b = whole_block(heap)) {
      std::memcpy(conn.data(), b + 96 + heap.T, 4 * static_cast<size_t>(heap.C));
    } else if (!read_part(heap, heap.tcd.get(), heap.block_offset + 96 + heap.T, conn.data(),
                          4 * static_cast<size_t>(heap.C))) {
      heap.read_state = -1;
      zel_errorf("zelh_get_conn: i/o error on .tcd (err=%d).", errno);
      return 0;
    }
    heap.conversion.to_native(conn.data(), conn.data(), heap.C);
  }
  heap.read_state = 3;
  return 1;
}

int zelh_get_data(zelh_heap& heap, long k, DataDirOut directory, DataOut data) {
  if (k == 0) return -1;
  if (const int r = ensure_mask(heap, k); r != 1) return r;
  std::array<int32_t, ZEL_DATA_DIR_WORDS> dir{};
  if (heap.D > 0) {
    const long part = text_part_bytes(heap.T, heap.C);
    if (const unsigned char* b = whole_block(heap)) {
      std::memcpy(dir.data(), b + part, sizeof dir);
      std::memcpy(data.data(), b + part + sizeof dir, 4 * static_cast<size_t>(heap.D));
    } else if (!read_part(heap, heap.tcd.get(), heap.block_offset + part, dir.data(), sizeof dir,
                          data.data(), 4 * static_cast<size_t>(heap.D))) {
      heap.read_state = -1;
      zel_errorf("zelh_get_data: i/o error on .tcd (err=%d).", errno);
      return 0;
    }
    heap.conversion.to_native(dir.data(), dir.data(), ZEL_DATA_DIR_WORDS);
    heap.conversion.to_native(data.data(), data.data(), heap.D);
    for (int w = 0; w < ZEL_DATA_DIR_WORDS; ++w) {
      if (dir[w] < 0 || dir[w] > heap.D) {
        heap.read_state = -1;
        zel_errorf("zelh_get_data: directory word %d = %d out of range 0..%d.", w + 1, dir[w], heap.D);
        return 0;
      }
    }
  }
  std::copy(dir.begin(), dir.end(), directory.begin());
  heap.read_state = 4;
  return 1;
}

int zelh_get_entry(zelh_heap& heap, long k, MaskOut mask, TextDirOut directory, TextOut text,
                   ConnOut conn, DataDirOut data_directory, DataOut data) {
  int r = zelh_get_mask(heap, k, mask);
  if (r == 1) r = zelh_get_text(heap, k, directory, text);
  if (r == 1) r = zelh_get_conn(heap, k, conn);
  if (r == 1) r = zelh_get_data(heap, k, data_directory, data);
  return r;
}

int zelh_put_at_eof(zelh_heap& heap, std::span<const int32_t, ZEL_MASK_WORDS> mask,
                    std::span<const int32_t, ZEL_TEXT_DIR_WORDS> directory, std::span<const char> text,
                    std::span<const int32_t> conn,
                    std::span<const int32_t, ZEL_DATA_DIR_WORDS> data_directory,
                    std::span<const int32_t> data) {
  if (heap.mode == ZEL_READ_ONLY || !heap.open()) return 0;
  const int T = mask[ZEL_MASK_T - 1], C = mask[ZEL_MASK_C - 1], D = mask[ZEL_MASK_D - 1];
  if (T < 0 || C < 0 || D < 0) {
    zel_errorf("zelh_size_ok: illegal aser size: text=%d conn=%d data=%d\n", T, C, D);
    return 0;
  }
  if (T > ZEL_MAX_TEXT || C > ZEL_MAX_CONN || D > ZEL_MAX_DATA) {
    zel_errorf("zelh_size_ok: aser size too large: text=%d conn=%d data=%d\n", T, C, D);
    return 0;
  }
  if (text.size() < static_cast<size_t>(T) || conn.size() < static_cast<size_t>(C) ||
      data.size() < static_cast<size_t>(D)) {
    zel_errorf("zelh_size_ok: aser sections shorter than their sizes: text=%d conn=%d data=%d\n", T, C, D);
    return 0;
  }
  heap.cached_index = -1;
  heap.read_state = -1;
  // The whole block in file order, padded with zero bytes to a whole word so
  // that the next block's word offset is exact.
  std::vector<unsigned char> block;
  auto put_words = [&](const int32_t* words, int n) {
    std::vector<int32_t> converted(words, words + n);
    heap.conversion.to_file(converted.data(), converted.data(), n);
    const auto* bytes = reinterpret_cast<const unsigned char*>(converted.data());
    block.insert(block.end(), bytes, bytes + 4L * n);
  };
  if (T > 0 || C > 0) {
    put_words(directory.data(), ZEL_TEXT_DIR_WORDS);
    block.insert(block.end(), text.begin(), text.begin() + T);
    put_words(conn.data(), C);
  }
  if (D > 0) {
    put_words(data_directory.data(), ZEL_DATA_DIR_WORDS);
    put_words(data.data(), D);
  }
  block.resize(padded(static_cast<long>(block.size())), 0);
  std::array<int32_t, ZEL_MASK_WORDS> stored{};
  std::copy(mask.begin(), mask.end(), stored.begin());
  stored[ZEL_MASK_BLOCK - 1] = static_cast<int32_t>((heap.tcd_end - 16) / 4);
  heap.conversion.to_file(stored.data(), stored.data(), ZEL_MASK_WORDS);
  if (!zel_io::write_at(heap.msk.get(), heap.msk_end, stored.data(), sizeof stored)) {
    zel_errorf("zelh_put_at_eof: i/o error on msk ierr=%d\n", errno);
    return 0;
  }
  if (!zel_io::write_at(heap.tcd.get(), heap.tcd_end, block.data(), block.size())) {
    zel_errorf("zelh_put_at_eof: i/o error on tcd err=%d (at %ld size=%d)\n", errno, heap.tcd_end,
               static_cast<int>(block.size()));
    return 0;
  }
  // The ends move only once both writes went through.
  heap.msk_end += sizeof stored;
  heap.tcd_end += static_cast<long>(block.size());
  heap.msk_size = std::max(heap.msk_size, heap.msk_end);
  heap.tcd_size = std::max(heap.tcd_size, heap.tcd_end);
  return 1;
}

int32_t zelh_getheader(zelh_heap& heap, int i) {
  if (i < 0 || i >= ZEL_HEADER_WORDS) return zel_error("zelh_getheader: illegal index"), 0;
  int32_t value = 0;
  if (!heap.open() || !zel_io::read_at(heap.tcd.get(), 60 + 4L * i, &value, 4))
    return zel_error("zelh_getheader: seek or read I/O error"), 0;
  heap.conversion.to_native(&value, &value, 1);
  return value;
}

int zelh_putheader(zelh_heap& heap, int i, int32_t value) {
  if (heap.mode == ZEL_READ_ONLY) return zel_error("zelh_putheader: can't write to readonly file\n"), 0;
  if (i < 0 || i >= ZEL_HEADER_WORDS) return zel_error("zelh_putheader: illegal header index\n"), 0;
  heap.conversion.to_file(&value, &value, 1);
  if (!heap.open() || !zel_io::seek(heap.tcd.get(), 60 + 4L * i))
    return zel_error("zelh_putheader: seek error\n"), 0;
  if (!zel_io::write_exact(heap.tcd.get(), &value, 4)) return zel_error("zelh_putheader: write error\n"), 0;
  return 1;
}

}  // namespace dorva
