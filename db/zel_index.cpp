// The index layer: the .ind refcode index of a part (sorted 12-byte entries
// of mask index and refcode) and, for update, the .del edit list of
// archived entries. Read-only parts are read straight from the file, one
// cached entry at a time; parts opened for update are held as linked lists.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "db/zel.hpp"
#include "db/zel_file_io.hpp"

namespace dorva {
namespace {

// Opens, searches, edits and writes back a sorted table that maps refcodes to mask indexes, with
// entries numbered from 1. zeli_open chooses between a page buffer filled on demand and in-memory
// lists, and zeli_get_ith_entry hides that choice from the search and the getters. Reading an
// entry moves the shared position, which the search takes as its starting hint. Edits go through
// zeli_alter_refcode_entry, which copies a displaced entry to the edit list, and stay in memory
// until zeli_flush or zeli_close calls zeli_write.
const char* mode_name(int mode) { return mode == ZEL_READ_ONLY ? "read_only" : "read_write"; }

// Byte-wise comparison of the first L characters. The magnitude grows with
// the distance of the first differing place from the end of the key, so
// that of two refcodes on the same side of the key, the nearer one gives
// the smaller value.
int compare_refcode(const char* entry, const char* key, int L) {
  for (int i = 0; i < L; ++i) {
    // Bytes are compared unsigned, so characters above 127 sort after ASCII whether or not plain
    // char is signed.
    const int a = static_cast<unsigned char>(entry[i]), b = static_cast<unsigned char>(key[i]);
    if (a != b) {
      // The character difference is at most 255, so it cannot outweigh one place of 256. With L =
      // 8, a first difference at i = 5 between 'G' and 'F' gives 3 * 256 + 1 = 769.
      const int magnitude = (L - i) * 256 + (a > b ? a - b : b - a);
      return a > b ? magnitude : -magnitude;
    }
  }
  return 0;
}

// Leaves mode, ind_size and conversion as they were; zeli_open sets them again. A cached_position
// of 0 marks the cached entry as invalid, since entries count from 1.
void reset(zeli_index& index) {
  index.main_list.reset();
  index.edit_list.reset();
  index.in_use = zeli_index::InUse::none;
  index.ind.reset();
  index.del.reset();
  index.n = 0;
  index.position = 0;
  index.cached_position = 0;
  index.ind_name.clear();
  index.del_name.clear();
  index.opened = false;
  index.pages.reset();
  index.page_read.clear();
  index.extent = 0;
}

// Bytes of the index read a page at a time.
constexpr long ZEL_INDEX_PAGE = 4096;

// Makes the pages holding bytes FROM .. FROM + BYTES - 1 of the entries
// present (reading each by position once); false when one cannot be read
// whole, as when the file has shrunk.
bool pages_present(zeli_index& index, long from, long bytes) {
  // Testing only the first and last page is enough because callers ask for one page or one 12-byte
  // entry, so a request touches at most two. Entry 339 starts at byte 4088 and ends at 4099, and
  // so needs pages 0 and 1.
  const long first = from / ZEL_INDEX_PAGE, last = (from + bytes - 1) / ZEL_INDEX_PAGE;
  if (index.page_read[static_cast<size_t>(first)] && index.page_read[static_cast<size_t>(last)]) return true;
  for (long p = first; p <= last; ++p) {
    if (index.page_read[static_cast<size_t>(p)]) continue;
    const long start = p * ZEL_INDEX_PAGE;
    // The last page is usually short, so the read stops at the end of the entries rather than at
    // the page boundary.
    const long length = std::min(ZEL_INDEX_PAGE, index.extent - start);
    if (!zel_io::pread_exact(index.ind.get(), start, index.pages.get() + start,
                             static_cast<size_t>(length)))
      return false;
    index.page_read[static_cast<size_t>(p)] = true;
  }
  return true;
}

std::string del_name_of(const std::string& ind_name) {
  return ind_name.size() >= 4 ? ind_name.substr(0, ind_name.size() - 4) + ".del" : ind_name + ".del";
}

}  // namespace

std::unique_ptr<zeli_index> zel_create() { return std::make_unique<zeli_index>(); }

// Returns 1 on success and 0 on failure, leaving the object reset and closed after a failed open.
// An object that is still open is first closed with its changes written. LOAD matters only for a
// non-empty read-only index, where it asks for a list instead of pages.
int zeli_open(zeli_index* index_ptr, const std::string& ind_name, int mode, int load) {
  if (index_ptr == nullptr) return zel_error("zeli_open: null index object."), 0;
  zeli_index& index = *index_ptr;
  if (index.opened) zeli_close(index, 0);
  const bool read_only = mode == ZEL_READ_ONLY;
  const std::string del_name = del_name_of(ind_name);
  // The message is formatted before reset clears the object, and errno is copied at the call,
  // before closing files can change it.
  auto fail = [&](const char* format, auto... args) {
    if constexpr (sizeof...(args) == 0) zel_error(format);
    else zel_errorf(format, args...);
    reset(index);
    return 0;
  };
  if (ind_name.size() > static_cast<size_t>(ZEL_FILE_NAME_MAX) || !zel_io::regular_or_absent(ind_name))
    return fail("zeli_open: can't open ind file: %.1100s (mode=%s).", ind_name.c_str(), mode_name(mode));
  index.ind.reset(read_only ? std::fopen(ind_name.c_str(), "rb") : zel_io::open_update(ind_name));
  if (!index.ind) return fail("zeli_open: can't open ind file: %s (mode=%s).", ind_name.c_str(), mode_name(mode));
  if (!read_only) {
    if (!zel_io::regular_or_absent(del_name)) index.del.reset();
    else index.del.reset(zel_io::open_update(del_name));
    if (!index.del)
      return fail("zeli_open: can't open del file: %s (mode=%s).", del_name.c_str(), mode_name(mode));
  }
  index.ind_name = ind_name;
  index.del_name = del_name;
  index.mode = mode;
  index.opened = true;
  index.n = 0;
  index.position = 0;
  index.cached_position = 0;
  index.ind_size = zel_io::file_size(index.ind.get());
  // A file of size 0 counts as a new index and takes the branch with empty lists. Anything else
  // must hold the full 32-byte header.
  if (index.ind_size > 0) {
    int32_t magic = 0, n = 0;
    if (index.ind_size < 32 || !zel_io::read_at(index.ind.get(), 0, &magic, 4) ||
        !zel_io::read_at(index.ind.get(), 24, &n, 4))
      return fail("zeli_open: i/o error = %d.", errno);
    // The converter is chosen from the magic number, so this must come before the count, still in
    // the file's byte order, is converted and checked.
    if (!zelnn_find_converter(index.conversion, magic, ZEL_MAGIC))
      return fail("zeli_open: can't find a NON_NATIVE conversion function.");
    index.conversion.to_native(&n, &n, 1);
    // The count is checked before anything is sized from it: 100 entries need 32 + 1200 = 1232
    // bytes. A longer file is accepted, and the bytes after the entries are ignored.
    if (n < 0 || 32 + 12L * n > index.ind_size)
      return fail("zeli_open: entry count %d beyond the end of %s.", n, ind_name.c_str());
    index.n = n;
    if (read_only && !load) {
      // The first page (the header and the first entries) at once.
      index.extent = 32 + 12L * n;
      try {
        // The buffer covers the whole index but starts uninitialised; page_read tells which parts
        // hold file data. For 1000 entries the extent is 12032 bytes, which rounds up to 3 pages.
        index.pages = std::make_unique_for_overwrite<unsigned char[]>(static_cast<size_t>(index.extent));
        index.page_read.assign(static_cast<size_t>((index.extent + ZEL_INDEX_PAGE - 1) / ZEL_INDEX_PAGE),
                               false);
      } catch (const std::bad_alloc&) {
        return fail("zeli_open: out of memory");
      }
      if (!pages_present(index, 0, index.extent < ZEL_INDEX_PAGE ? index.extent : ZEL_INDEX_PAGE))
        return fail("zeli_open: i/o error = %d.", errno);
      return 1;
    }
    index.main_list = zelll_create_ll(index.ind.get(), index.conversion);
    if (!index.main_list) return fail("zeli_open: can't create linked list!");
    if (!read_only) {
      // A loaded read-only index gets no edit list, which is why zeli_switch_list refuses it.
      index.edit_list = zelll_create_ll(index.del.get(), index.conversion);
      if (!index.edit_list) return fail("zeli_open: can't create edit linked list!");
    }
  } else {
    if (!zelnn_new_file_converter(index.conversion))
      return fail("zeli_open: can't find a NON_NATIVE conversion function.");
    index.main_list = zelll_new();
    index.edit_list = zelll_new();
    if (!read_only) zel_io::seek(index.ind.get(), 32);
  }
  if (index.edit_list) zelll_first(*index.edit_list);
  zelll_first(*index.main_list);
  index.in_use = zeli_index::InUse::main;
  return 1;
}

// Returns 1 when there is nothing to write. The main list is written and synced first, and a
// failure there leaves the edit list unwritten.
int zeli_write(zeli_index& index) {
  if (index.mode == ZEL_READ_ONLY || !index.opened || !index.main_list) return 1;
  if (!zelll_write_ll(*index.main_list, index.ind.get(), index.conversion) || !zel_io::sync(index.ind.get())) {
    zel_error("zeli_write: failed to write out index file.");
    return 0;
  }
  if (index.edit_list && !index.edit_list->empty()) {
    if (!zelll_write_ll(*index.edit_list, index.del.get(), index.conversion) ||
        !zel_io::sync(index.del.get())) {
      zel_error("zeli_write: failed to write out edit index file.");
      return 0;
    }
  }
  return 1;
}

// The result reports only the list write; the outcome of the fflush calls is not included.
int zeli_flush(zeli_index& index) {
  int result = 1;
  if (index.main_list) result = zeli_write(index);
  if (index.ind) std::fflush(index.ind.get());
  if (index.del) std::fflush(index.del.get());
  return result;
}

// With DISCARD set, an update index is not written and its .ind file is deleted, even one that
// existed before the open. The .del file goes too, and also whenever the edit list is empty.
int zeli_close(zeli_index& index, int discard) {
  if (!index.opened) return 1;
  int result = 1;
  if (!discard && index.main_list) result = zeli_write(index);
  const bool update = index.mode != ZEL_READ_ONLY;
  const bool edit_empty = !index.edit_list || index.edit_list->empty();
  // The names, mode and edit state are taken now because reset clears the names and lists, and the
  // files are removed only afterwards.
  const std::string ind = index.ind_name, del = index.del_name;
  reset(index);
  if (update) {
    if (discard) std::remove(ind.c_str());
    if (discard || edit_empty) std::remove(del.c_str());
  }
  return result;
}

// The result points into the list or at the single cached entry, which the next read of another
// entry overwrites, so a caller that reads on must copy it. The position moves only on success.
const zel_index_entry* zeli_get_ith_entry(zeli_index& index, int i) {
  if (i < 1 || i > index.n) {
    zel_errorf("zeli_get_ith_entry: index %d out of bounds [%d,%d]", i, 1, index.n);
    return nullptr;
  }
  if (zelll_list* list = index.list()) {
    zelll_goto(*list, i);
    zel_index_entry* e = list->value();
    if (e == nullptr) {
      zel_error("zeli_get_ith_entry: can't find index in linked list!\n");
      return nullptr;
    }
    index.position = i;
    return e;
  }
  if (!index.ind || !index.pages) return zel_error("zeli_get_ith_entry: can't seek."), nullptr;
  if (i == index.cached_position) {
    index.position = i;
    return &index.cached;
  }
  // Entry 1 starts right after the header, at 20 + 12 = 32, and entry 10 at 140.
  const long at = 20 + 12L * i;
  if (!pages_present(index, at, 12)) {
    index.cached_position = 0;
    zel_errorf("zeli_get_ith_entry: can't read entry %d.", i);
    return nullptr;
  }
  const unsigned char* raw = index.pages.get() + at;
  std::memcpy(&index.cached.mask_index, raw, 4);
  // The page buffer keeps the file's byte order; only the cached copy is converted, so a page can
  // be reread without converting twice.
  index.conversion.to_native(&index.cached.mask_index, &index.cached.mask_index, 1);
  std::memcpy(index.cached.refcode.data(), raw + 4, ZEL_REFCODE_LENGTH);
  index.cached_position = i;
  index.position = i;
  return &index.cached;
}

// Returns 1 even when the key is absent, so callers must test COMPARISON: 0 is a match, positive
// means the entry follows the key, negative means all entries precede it. POSITION gives the entry
// found, while index.position may be left on a neighbour read later.
int zeli_get_offset_by_refcode(zeli_index& index, const char* key, int L, int& comparison,
                               int32_t& mask_index, int& position) {
  if (L < 1 || L > ZEL_REFCODE_LENGTH) L = ZEL_REFCODE_LENGTH;
  const int n = index.n;
  if (n == 0) return zel_error("zeli_get_offset_by_refcode: no entries!"), 0;
  auto answer = [&](int cmp, const zel_index_entry& e, int at) {
    comparison = cmp;
    mask_index = e.mask_index;
    position = at;
    return 1;
  };
  // Reading straight from the file, the entry at the current position and
  // the one after it are tried first (a walk through sorted refcodes).
  const int p = index.position;
  if (p >= 1 && p <= n && !index.list()) {
    // zeli_set_position can move the position without reading, so the cached entry is used only
    // when it belongs to p. When a short L matches several entries, this shortcut can return one
    // that is not the first.
    if (p == index.cached_position && compare_refcode(index.cached.refcode.data(), key, L) == 0)
      return answer(0, index.cached, p);
    if (p < n) {
      const zel_index_entry* e = zeli_get_ith_entry(index, p + 1);
      if (e == nullptr) return 0;
      if (compare_refcode(e->refcode.data(), key, L) == 0) return answer(0, *e, p + 1);
    }
  }
  int lo = 1, hi = n, mid = 1, last = 0;
  zel_index_entry entry;
  // The entry is copied because probing a neighbour may overwrite the cached one. With entries A,
  // C, E and key B, the probes are C and then A; A is less, so the forward step below ends on C.
  while (lo <= hi) {
    mid = (lo + hi) / 2;
    const zel_index_entry* e = zeli_get_ith_entry(index, mid);
    if (e == nullptr) return zel_errorf("zeli_get_offset_by_refcode: can't get %dth entry.", mid), 0;
    entry = *e;
    last = compare_refcode(entry.refcode.data(), key, L);
    if (last < 0) lo = mid + 1;
    else if (last > 0) hi = mid - 1;
    else break;
  }
  // Without a match, the last probe is at most one step from the answer. After a match, the
  // backward walk passes over equal entries to reach the first of them.
  int at = mid;
  if (last < 0) {
    // Forward to the first entry not less than the key, or the last entry.
    while (at < n) {
      const zel_index_entry* e = zeli_get_ith_entry(index, at + 1);
      if (e == nullptr) return zel_errorf("zeli_get_offset_by_refcode: can't get %dth entry.", at + 1), 0;
      const int c = compare_refcode(e->refcode.data(), key, L);
      ++at;
      entry = *e;
      last = c;
      if (c >= 0) break;
    }
  } else {
    // Back to the first entry whose refcode is not less than the key.
    while (at > 1) {
      const zel_index_entry* e = zeli_get_ith_entry(index, at - 1);
      if (e == nullptr) return zel_errorf("zeli_get_offset_by_refcode: can't get %dth entry.", at - 1), 0;
      const int c = compare_refcode(e->refcode.data(), key, L);
      if (c < 0) break;
      --at;
      entry = *e;
      last = c;
    }
  }
  return answer(last, entry, at);
}

// Adds, replaces or deletes a refcode in the main list. Returns 0 on failure, 1 when done, and 2
// when REPORT is set and REFCODE has been overwritten with the archive name, without a terminator.
// Deleting an absent refcode changes nothing and returns 1.
int zeli_alter_refcode_entry(zeli_index& index, char* refcode, int32_t mask_index, int delete_flag,
                             int report) {
  if (index.mode == ZEL_READ_ONLY || !index.main_list || !index.edit_list ||
      index.in_use != zeli_index::InUse::main) {
    zel_error("zeli_alter_refcode_entry: no linked list (Read Only) or current is edit file.");
    return 0;
  }
  zelll_list& list = *index.main_list;
  const int n = list.count();
  int cmp = 1;  // of the last probed entry with the refcode
  // When the cursor is on the last entry and the new refcode sorts after it, the search is
  // skipped, so adding refcodes in sorted order stays cheap.
  if (n > 0 && list.position == n && compare_refcode(list.value()->refcode.data(), refcode, 8) < 0) {
    cmp = -1;  // append after the last entry
  } else {
    int lo = 1, hi = n;
    // The cursor stays on the last probe, and the sign of cmp tells on which side of it a new
    // entry belongs. Adding B to A, C probes A and then C, so B goes before C.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      zelll_goto(list, mid);
      cmp = compare_refcode(list.value()->refcode.data(), refcode, 8);
      if (cmp < 0) lo = mid + 1;
      else if (cmp > 0) hi = mid - 1;
      else break;
    }
  }
  int result = 1;
  if (n > 0 && cmp == 0) {
    zel_index_entry& found = *list.value();
    // An entry whose mask index is 0 is filled in place, with nothing archived.
    if (!delete_flag && found.mask_index == 0) {
      found.mask_index = mask_index;
    } else {
      // The next archive name: one more than the last one in the edit list.
      long number = 0;
      zelll_list& edit = *index.edit_list;
      if (!edit.empty()) {
        zelll_last(edit);
        char last_name[ZEL_REFCODE_LENGTH + 1] = {};
        std::memcpy(last_name, edit.value()->refcode.data(), ZEL_REFCODE_LENGTH);
        long last_number = 0;
        // An unreadable name stops the edit before either list changes, as no next number can be
        // derived from it. A last name of x0000041 gives 42; an empty list starts at 0.
        if (std::sscanf(last_name, "x%7ld", &last_number) != 1 || last_number < 0) {
          zel_errorf("zeli_alter_refcode_entry: unreadable archive name %.8s in edit list.", last_name);
          return 0;
        }
        number = last_number + 1;
      }
      constexpr long ZEL_MAX_ARCHIVE = 9999999;  // "x" and seven digits
      if (number > ZEL_MAX_ARCHIVE) {
        zel_error("zeli_alter_refcode_entry: archive names exhausted.");
        return 0;
      }
      char archive[32];
      // Zero padding makes byte order agree with numeric order, so appending keeps the edit list
      // sorted for the binary search used after zeli_switch_list.
      std::snprintf(archive, sizeof archive, "x%7.7ld", number);
      zelll_last(edit);
      // The old mask index is archived before the main entry is deleted or overwritten, so a
      // failed insert leaves the main list intact.
      if (!zelll_insert_at_current(edit, archive, found.mask_index, 0)) {
        zel_error("zeli_alter_refcode_entry: can't insert in edit list");
        return 0;
      }
      if (delete_flag) zelll_delete_current(list);
      else found.mask_index = mask_index;
      if (report) {
        std::memcpy(refcode, archive, ZEL_REFCODE_LENGTH);
        result = 2;
      }
    }
  } else if (!delete_flag) {
    if (!zelll_insert_at_current(list, refcode, mask_index, n > 0 && cmp > 0)) return 0;
  }
  index.n = list.count();
  index.position = list.position >= 1 && list.position <= index.n ? list.position : 0;
  return result;
}

int zeli_count(const zeli_index& index) { return index.n; }
int zeli_get_position(const zeli_index& index) { return index.position; }
// The value is not range-checked here; the search ignores a position outside 1 to n.
void zeli_set_position(zeli_index& index, int position) { index.position = position; }
void zeli_clear_position(zeli_index& index) { index.position = 0; }

int zeli_get_ith_refcode(zeli_index& index, int i, char* refcode) {
  const zel_index_entry* e = zeli_get_ith_entry(index, i);
  if (e == nullptr) return 0;
  std::memcpy(refcode, e->refcode.data(), ZEL_REFCODE_LENGTH);
  return 1;
}

// Returns 0 on failure, which a caller cannot tell from a stored mask index of 0.
int32_t zeli_get_ith_mask_index(zeli_index& index, int i) {
  const zel_index_entry* e = zeli_get_ith_entry(index, i);
  return e == nullptr ? 0 : e->mask_index;
}

int zeli_has_refcode(zeli_index& index, const char* refcode) {
  if (index.n == 0) return 0;
  // The search moves the position, so a valid one is put back and a caller's walk through the
  // entries is not disturbed.
  const int before = index.position;
  int comparison = 1, at = 0;
  int32_t k = 0;
  const int found = zeli_get_offset_by_refcode(index, refcode, 8, comparison, k, at);
  if (before >= 1 && before <= index.n) index.position = before;
  return found && comparison == 0 ? 1 : 0;
}

// Makes the count, reads and searches refer to the other list, with the position cleared. While
// the edit list is current, zeli_alter_refcode_entry refuses to work, but zeli_write still writes
// both lists.
int zeli_switch_list(zeli_index& index) {
  if (!index.main_list || !index.edit_list) return 0;
  index.in_use = index.in_use == zeli_index::InUse::main ? zeli_index::InUse::edit : zeli_index::InUse::main;
  zelll_list& list = *index.list();
  index.n = list.count();
  zelll_first(list);
  index.position = 0;
  return 1;
}

}  // namespace dorva
