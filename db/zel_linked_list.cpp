// Doubly linked lists of index entries with a cursor, the in-memory form of
// an index (and its edit list) opened for update.
#include <cerrno>
#include <cstring>

#include "db/zel.hpp"
#include "db/zel_file_io.hpp"

namespace dorva {
std::unique_ptr<zelll_list> zelll_new() { return std::make_unique<zelll_list>(); }

// Reads a 32-byte header with the entry count at byte 24, then 12 bytes for each entry. A file of
// size 0 gives an empty list; on a failure the partly filled list is dropped and null is returned.
std::unique_ptr<zelll_list> zelll_create_ll(std::FILE* file, const zel_conversion& conversion) {
  auto list = zelll_new();
  const long size = zel_io::file_size(file);
  if (size == 0) return list;
  int32_t n = 0;
  if (size < 32 || !zel_io::read_at(file, 24, &n, 4)) {
    zel_error("zelll_create_ll: i/o error.");
    return nullptr;
  }
  conversion.to_native(&n, &n, 1);
  // Checked before the loop, so the count can't ask for more than the file holds. Three entries
  // need 32 + 36 = 68 bytes; bytes beyond them are ignored.
  if (n < 0 || 32 + 12L * n > size) {
    zel_errorf("zelll_create_ll: entry count %d beyond the end of the file.", n);
    return nullptr;
  }
  if (!zel_io::seek(file, 32)) {
    zel_error("zelll_create_ll: i/o error.");
    return nullptr;
  }
  for (int i = 0; i < n; ++i) {
    unsigned char raw[12];
    if (!zel_io::read_exact(file, raw, 12)) {
      zel_error("zelll_create_ll: i/o error.");
      return nullptr;
    }
    zel_index_entry e;
    std::memcpy(&e.mask_index, raw, 4);
    // The mask index goes through the number conversion; the refcode bytes after it are copied as
    // they stand.
    conversion.to_native(&e.mask_index, &e.mask_index, 1);
    std::memcpy(e.refcode.data(), raw + 4, ZEL_REFCODE_LENGTH);
    list->elements.push_back(e);
  }
  zelll_first(*list);
  return list;
}

int zelll_write_ll(zelll_list& list, std::FILE* file, const zel_conversion& conversion) {
  const int n = list.count();
  // Word 6 is byte 24, where zelll_create_ll looks for the count. Word 2 is 3 * n + 4, so 10 for
  // two entries.
  int32_t head[8] = {ZEL_MAGIC, 0, 3 * n + 4, 0, 0, 3, n, 0};
  conversion.to_file(head, head, 8);
  std::vector<unsigned char> bytes(32 + 12L * n);
  std::memcpy(bytes.data(), head, 32);
  size_t at = 32;
  for (const zel_index_entry& e : list.elements) {
    int32_t k = e.mask_index;
    conversion.to_file(&k, &k, 1);
    std::memcpy(&bytes[at], &k, 4);
    std::memcpy(&bytes[at + 4], e.refcode.data(), ZEL_REFCODE_LENGTH);
    at += 12;
  }
  // Bytes 4, 12..19 and 28 stay unused and are written as zeros.
  if (!zel_io::write_at(file, 0, bytes.data(), bytes.size())) {
    zel_error("zelll_write_ll: some i/o error occurred\n");
    return 0;
  }
  return 1;
}

// Leaves the caller's pointer null, so a second call does nothing and still returns 1.
int zelll_free_entries(std::unique_ptr<zelll_list>& list) {
  list.reset();
  return 1;
}

// Position is 0 before the first entry, 1 .. n on an entry and n + 1 past the last. An empty list
// gets position 0.
int zelll_first(zelll_list& list) {
  list.current = list.elements.begin();
  list.position = list.empty() ? 0 : 1;
  return list.empty() ? 0 : 1;
}

int zelll_last(zelll_list& list) {
  if (list.empty()) return zelll_first(list);
  list.current = std::prev(list.elements.end());
  list.position = list.count();
  return 1;
}

int zelll_next(zelll_list& list) {
  if (list.at_end()) return 0;
  // At position 0 the iterator is parked on end(), so it must restart at begin() instead of being
  // advanced.
  if (list.position == 0) list.current = list.elements.begin();
  else ++list.current;
  ++list.position;
  // Stepping off the last of three entries leaves position 4 and returns 0, with the iterator on
  // end().
  return list.position <= list.count() ? 1 : 0;
}

int zelll_prev(zelll_list& list) {
  if (list.at_start()) return 0;
  // The list has no iterator before its first entry, so end() is used and position 0 tells this
  // state from n + 1.
  if (list.position == 1) {
    list.current = list.elements.end();
    list.position = 0;
    return 0;
  }
  --list.current;
  --list.position;
  return 1;
}

// A short walk: from the cursor, from the first or from the last element,
// whichever is nearest.
int zelll_goto(zelll_list& list, int i) {
  const int n = list.count();
  int p = list.position;
  if (i < 1 || i > n + 1) return 0;
  // One past the end is a legal target, yet it returns 0 because there is no entry under the
  // cursor.
  if (i == n + 1) {
    list.current = list.elements.end();
    list.position = n + 1;
    return 0;
  }
  // Off the list the iterator is on end(), so the walk needs a real entry to start from.
  if (p < 1 || p > n) {
    zelll_first(list);
    p = 1;
  }
  // With 10 entries, the cursor on 5 and target 9, the distances are 1 from the last, 8 from the
  // first and 4 from the cursor, so the walk goes back one step from the last.
  const int from_last = n - i, from_first = i - 1, from_cursor = i > p ? i - p : p - i;
  if (from_first <= from_cursor && from_first <= from_last) {
    zelll_first(list);
  } else if (from_last < from_cursor) {
    zelll_last(list);
  }
  while (list.position < i) zelll_next(list);
  while (list.position > i) zelll_prev(list);
  return 1;
}

int zelll_delete_current(zelll_list& list) {
  if (list.value() == nullptr) return 0;
  list.current = list.elements.erase(list.current);
  // The cursor moves to the right neighbour, which keeps the position number.
  if (list.current == list.elements.end()) list.position = list.count() + 1;
  // Must follow the line above, which would leave position 1 after the only entry is deleted.
  if (list.empty()) list.position = 0;
  return 1;
}

int zelll_insert_right(zelll_list& list, const zel_index_entry& value) {
  auto where = list.position == 0 ? list.elements.begin()
               : list.position > list.count() ? list.elements.end()
                                              : std::next(list.current);
  list.current = list.elements.insert(where, value);
  // The count already includes the new entry. With three entries and the cursor past the end at 4,
  // min(5, 4) gives 4, the number of the appended entry.
  list.position = list.position == 0 ? 1 : std::min(list.position + 1, list.count());
  return 1;
}

int zelll_insert_left(zelll_list& list, const zel_index_entry& value) {
  auto where = list.position == 0 ? list.elements.begin()
               : list.position > list.count() ? list.elements.end()
                                              : list.current;
  // The new entry takes over the number of the one it pushes right, so a cursor on 2 stays on 2.
  list.current = list.elements.insert(where, value);
  if (list.position == 0) list.position = 1;
  else if (list.position > list.count() - 1) list.position = list.count();
  return 1;
}

int zelll_insert_at_current(zelll_list& list, const char* refcode, int32_t mask_index, int left) {
  zel_index_entry e;
  e.mask_index = mask_index;
  // Copies a fixed length, so refcode must supply that many bytes and needs no terminator.
  std::memcpy(e.refcode.data(), refcode, ZEL_REFCODE_LENGTH);
  return left ? zelll_insert_left(list, e) : zelll_insert_right(list, e);
}

void ll_debug(const zelll_list& list) {
  std::fprintf(stderr, "ll_debug pos=%d n_elem=%d first=%ld prev=%ld active=%ld next=%ld last=%ld active_value=%ld\n",
               list.position, list.count(), 0L, 0L, 0L, 0L, 0L, 0L);
  int count = 0;
  for (const zel_index_entry& e : list.elements)
    std::fprintf(stderr, "ll_debug(element): address=%ld count=%d, left=%ld, right=%ld, value=%ld\n",
                 reinterpret_cast<long>(&e), ++count, 0L, 0L, static_cast<long>(e.mask_index));
}

}  // namespace dorva
