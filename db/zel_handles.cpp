// The handle layer: the table of open database parts, each a heap pair and
// an index under one integer handle, with whole-part operations.
#include <cstring>

#include "db/zel.hpp"

namespace dorva {
namespace {

// The part under HANDLE, or none (reported) for a handle that is not open.
zel_handle* part(int handle, const char* routine) {
  // Clearing the flag on entry makes zel_get_error speak of the latest call rather than an older
  // failure. The handle operations pass through here first, so a failure has to be queried before
  // the next one.
  zel_error_state.zel_error_flag = 0;
  auto& table = zel_library.zel_handle_table;
  // Slot 0 is never handed out, so 0 and negative values are refused along with numbers past the
  // table and slots already closed. The pointer returned below is borrowed from the table and is
  // good until zel_close resets the slot.
  if (handle < 1 || handle >= static_cast<int>(table.size()) || !table[handle]) {
    zel_errorf("%s: handle %d is not open.", routine, handle);
    return nullptr;
  }
  return table[handle].get();
}

// Joins the two halves of a part: the index turns entry number i into a mask index, and the heap
// reads the mask, text, connectivity and data found from it. A missing entry gives 0; otherwise
// the heap's result is passed on, including -1 for a mask index of 0.
int read_entry_at(zel_handle& h, int i, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                  DataDirOut data_directory, DataOut data) {
  const zel_index_entry* e = zeli_get_ith_entry(*h.index, i);
  if (e == nullptr) return 0;
  return zelh_get_entry(*h.heap, e->mask_index, mask, directory, text, conn, data_directory, data);
}

// The mask index of the entry at the current position.
bool current_mask_index(zel_handle& h, long& k) {
  // On false k is left untouched, so callers must test the return value before using it.
  const zel_index_entry* e = zeli_get_ith_entry(*h.index, zeli_get_position(*h.index));
  if (e == nullptr) return false;
  k = e->mask_index;
  return true;
}

}  // namespace

// Puts all three global states back to their defaults. Unlike zel_exit it does not go through
// zel_close for parts still open, and it also forgets the byte-order digits and code.
void zel_library_reset() {
  zel_library = ZelLibrary{};
  zel_error_state = ZelErrorState{};
  zel_byteorder = ZelByteOrder{};
}

int zel_init(const zel_settings* settings, int flags) {
  zel_error_state.zel_error_flag = 0;
  // Settings passed to a repeated call are ignored; zel_exit has to come first for them to take
  // effect.
  if (zel_library.initialised) return 1;
  int size = ZEL_DEFAULT_TABLE;
  if (settings != nullptr) {
    // The flag must be set and the size must exceed the default, so a request can enlarge the
    // table but not shrink it.
    if ((flags & ZEL_INIT_TABLE) && settings->table_size > ZEL_DEFAULT_TABLE) size = settings->table_size;
    if (flags & ZEL_INIT_CONVERTER) zelnn_set_caller_converter(settings->converter);
    if (flags & ZEL_INIT_BYTEORDER) zel_set_byteorder(settings->byteorder);
  }
  // A table past this size is refused as an allocation that cannot be made.
  constexpr int ZEL_MAX_TABLE = 1 << 20;
  // A size of 1048576 is accepted and 1048577 is refused. On refusal the table has its default
  // size but initialised stays false, so a later open runs zel_init again with null settings.
  if (size > ZEL_MAX_TABLE) {
    zel_error("zel_init: can't initialize!");
    zel_library.zel_handle_table.clear();
    zel_library.zel_handle_table.resize(ZEL_DEFAULT_TABLE);
    return 0;
  }
  zel_library.zel_handle_table.clear();
  zel_library.zel_handle_table.resize(size);
  zel_library.initialised = true;
  return 1;
}

int zel_open3(const std::string& ind_name, const std::string& msk_name, const std::string& tcd_name, int mode,
              int load) {
  zel_error_state.zel_error_flag = 0;
  // Opening a part initialises the library on demand, so an explicit zel_init is needed just for
  // non-default settings.
  if (!zel_library.initialised && !zel_init(nullptr, 0)) return -1;
  auto& table = zel_library.zel_handle_table;
  int slot = -1;
  // The search starts at 1 and takes the lowest free slot, so a table of N slots holds N - 1
  // parts. It runs before any file is touched, so a full table creates no files.
  for (int i = 1; i < static_cast<int>(table.size()); ++i)
    if (!table[i]) {
      slot = i;
      break;
    }
  if (slot < 0) {
    zel_error("zel_open3: too many open ZEL files (increase table size with zel_init)\n");
    return -1;
  }
  auto h = std::make_unique<zel_handle>();
  h->mode = mode;
  h->heap = zelh_create();
  h->index = zel_create();
  // The heap is opened before the index. Until the move into the table, the new handle is owned
  // locally and is destroyed on every early return.
  if (!zelh_open(h->heap.get(), msk_name, tcd_name, mode)) return -1;
  if (!zeli_open(h->index.get(), ind_name, mode, load)) {
    // Discard is 0 here, so the heap files are closed and kept; a nonzero value would delete them
    // for a part open for update.
    zelh_close(*h->heap, 0);
    return -1;
  }
  table[slot] = std::move(h);
  return slot;
}

int zel_open(const std::string& base_name, int mode, int load) {
  zel_error_state.zel_error_flag = 0;
  // The limit applies to the base name alone, before the four-character extensions are added.
  if (base_name.size() > static_cast<size_t>(ZEL_BASE_NAME_MAX)) {
    zel_error("zel_open: filename too long\n");
    return -1;
  }
  return zel_open3(base_name + ".ind", base_name + ".msk", base_name + ".tcd", mode, load);
}

int zel_open_name(const std::string& base_name, int mode) { return zel_open(base_name, mode, 0); }

int zel_open_files(const std::string& ind_name, const std::string& msk_name, const std::string& tcd_name,
                   int mode) {
  return zel_open3(ind_name, msk_name, tcd_name, mode, 0);
}

int zel_count(int handle) {
  zel_handle* h = part(handle, "zel_count");
  return h ? zeli_count(*h->index) : 0;
}

int zel_rewind(int handle) {
  zel_handle* h = part(handle, "zel_rewind");
  if (!h) return 0;
  // This and zel_find_refcode are the two places in this layer that set the position directly.
  zeli_clear_position(*h->index);
  return 1;
}

int zel_position(int handle) {
  zel_handle* h = part(handle, "zel_position");
  return h ? zeli_get_position(*h->index) : 0;
}

int zel_read_next(int handle, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                  DataDirOut data_directory, DataOut data) {
  zel_handle* h = part(handle, "zel_read_next");
  if (!h) return 0;
  // The entry wanted is one past the current position: at position 4 it asks for entry 5. Past the
  // last entry the lookup yields nothing and the result is 0, which ends a reading loop.
  return read_entry_at(*h, zeli_get_position(*h->index) + 1, mask, directory, text, conn, data_directory, data);
}

int zel_read_current(int handle, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                     DataDirOut data_directory, DataOut data) {
  zel_handle* h = part(handle, "zel_read_current");
  if (!h) return 0;
  return read_entry_at(*h, zeli_get_position(*h->index), mask, directory, text, conn, data_directory, data);
}

int zel_read_previous(int handle, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                      DataDirOut data_directory, DataOut data) {
  zel_handle* h = part(handle, "zel_read_previous");
  if (!h) return 0;
  return read_entry_at(*h, zeli_get_position(*h->index) - 1, mask, directory, text, conn, data_directory, data);
}

int zel_read_ith(int handle, int i, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                 DataDirOut data_directory, DataOut data) {
  zel_handle* h = part(handle, "zel_read_ith");
  if (!h) return 0;
  return read_entry_at(*h, i, mask, directory, text, conn, data_directory, data);
}

int zel_read_refcode(int handle, const char* refcode, MaskOut mask, TextDirOut directory, TextOut text,
                     ConnOut conn, DataDirOut data_directory, DataOut data) {
  int comparison = 1;
  // The comparison starts at 1, so it cannot pass for a match by default. A lookup that lands on a
  // different refcode returns 0 here, but zel_find_refcode has by then moved the position to that
  // entry.
  if (!zel_find_refcode(handle, refcode, 8, comparison) || comparison != 0) return 0;
  return zel_read_current(handle, mask, directory, text, conn, data_directory, data);
}

int zel_get_mask(int handle, MaskOut mask) {
  zel_handle* h = part(handle, "zel_get_mask");
  long k = 0;
  // The handle is tested first, so a null one is never dereferenced. This and the next three
  // functions each fetch one section of the current entry and can be called in any order, because
  // the heap loads the mask itself when it is not the cached one.
  if (!h || !current_mask_index(*h, k)) return 0;
  return zelh_get_mask(*h->heap, k, mask);
}

int zel_get_text(int handle, TextDirOut directory, TextOut text) {
  zel_handle* h = part(handle, "zel_get_text");
  long k = 0;
  if (!h || !current_mask_index(*h, k)) return 0;
  return zelh_get_text(*h->heap, k, directory, text);
}

int zel_get_conn(int handle, ConnOut conn) {
  zel_handle* h = part(handle, "zel_get_conn");
  long k = 0;
  if (!h || !current_mask_index(*h, k)) return 0;
  return zelh_get_conn(*h->heap, k, conn);
}

int zel_get_data(int handle, DataDirOut directory, DataOut data) {
  zel_handle* h = part(handle, "zel_get_data");
  long k = 0;
  if (!h || !current_mask_index(*h, k)) return 0;
  return zelh_get_data(*h->heap, k, directory, data);
}

int zel_has_refcode(int handle, const char* refcode) {
  zel_handle* h = part(handle, "zel_has_refcode");
  // A pure test as far as this layer goes: it sets no position, so it can be used between
  // sequential reads where zel_find_refcode would move them.
  return h ? zeli_has_refcode(*h->index, refcode) : 0;
}

int zel_get_ith_refcode(int handle, int i, char* refcode) {
  zel_handle* h = part(handle, "zel_get_ith_refcode");
  return h ? zeli_get_ith_refcode(*h->index, i, refcode) : 0;
}

int zel_get_refcode(int handle, char* refcode) {
  zel_handle* h = part(handle, "zel_get_refcode");
  // For a handle that is not open the result is 0 and the caller's refcode buffer is not written.
  return h ? zeli_get_ith_refcode(*h->index, zeli_get_position(*h->index), refcode) : 0;
}

int zel_get_next_refcode(int handle, char* refcode) {
  zel_handle* h = part(handle, "zel_get_next_refcode");
  return h ? zeli_get_ith_refcode(*h->index, zeli_get_position(*h->index) + 1, refcode) : 0;
}

int zel_get_prev_refcode(int handle, char* refcode) {
  zel_handle* h = part(handle, "zel_get_prev_refcode");
  return h ? zeli_get_ith_refcode(*h->index, zeli_get_position(*h->index) - 1, refcode) : 0;
}

int zel_find_refcode(int handle, const char* refcode, int significant, int& comparison) {
  zel_handle* h = part(handle, "zel_find_refcode");
  if (!h) return 0;
  int32_t k = 0;
  int at = 0;
  // The lookup also delivers a value in k, which is not needed here; the position in at is what
  // later reads depend on. Success means that an entry was located, and the caller must check for
  // comparison 0 to know it is the same refcode.
  if (!zeli_get_offset_by_refcode(*h->index, refcode, significant, comparison, k, at)) return 0;
  zeli_set_position(*h->index, at);
  return 1;
}

int zel_close(int handle, int discard) {
  zel_handle* h = part(handle, "zel_close");
  if (!h) return 0;
  // Both halves are closed even if the first one fails, and either failure makes the result 0.
  // With discard set, the heap skips its write-out and removes its files unless the part is
  // read-only.
  int result = zelh_close(*h->heap, discard);
  if (!zeli_close(*h->index, discard)) result = 0;
  // The slot is freed whatever the result, so its number can be reused: with 1, 2 and 3 open,
  // closing 2 makes the next open return 2. An old copy of the number would then refer to the new
  // part.
  zel_library.zel_handle_table[handle].reset();
  return result;
}

int zel_exit() {
  zel_error_state.zel_error_flag = 0;
  auto& table = zel_library.zel_handle_table;
  for (int i = 1; i < static_cast<int>(table.size()); ++i) {
    if (table[i]) {
      zel_errorf("zel_exit: found open zel file (object handle=0x%x)\n", static_cast<unsigned>(i));
      // Leftover parts are closed with discard 0, so their heap counts are written out rather than
      // lost.
      zel_close(i, 0);
    }
  }
  table.clear();
  table.resize(ZEL_DEFAULT_TABLE);
  // Of the byte-order settings just the caller's converter is dropped; a code set through
  // zel_set_byteorder survives into the next initialisation.
  zelnn_set_caller_converter(nullptr);
  zel_library.initialised = false;
  return 1;
}

int zel_get_error() { return zel_error_state.zel_error_flag; }

int zel_mode(int handle) {
  zel_handle* h = part(handle, "zel_mode");
  // A handle that is not open gives 0 and sets the error flag, so check zel_get_error rather than
  // the number alone.
  return h ? h->mode : 0;
}

int32_t zel_getheader(int handle, int i) {
  zel_handle* h = part(handle, "zel_getheader");
  // A stored 0 and a failure look alike in the return value; the failures set the error flag,
  // which tells them apart.
  return h ? zelh_getheader(*h->heap, i) : 0;
}

int zel_putheader(int handle, int i, int32_t value) {
  zel_handle* h = part(handle, "zel_putheader");
  return h ? zelh_putheader(*h->heap, i, value) : 0;
}

// Word 36 lies at byte 60 + 4 * 36 = 204 of .tcd. zelh_open sets it to 0 when it creates a part.
int32_t zel_get_min_header(int handle) { return zel_getheader(handle, 36); }
int zel_put_min_header(int handle, int32_t value) { return zel_putheader(handle, 36, value); }

int zel_write_aser(int handle, char* refcode, std::span<const int32_t, ZEL_MASK_WORDS> mask,
                   std::span<const int32_t, ZEL_TEXT_DIR_WORDS> directory, std::span<const char> text,
                   std::span<const int32_t> conn, std::span<const int32_t, ZEL_DATA_DIR_WORDS> data_directory,
                   std::span<const int32_t> data) {
  zel_handle* h = part(handle, "zel_write_aser");
  if (!h) return 0;
  if (h->mode == ZEL_READ_ONLY) return zel_error("zel_write_aser: file is readonly"), 0;
  // The mask index must be taken before the append, which moves msk_end. With msk_end at 116 it is
  // (116 - 16) / 4 = 25, and zelh_get_mask later finds the mask again at 16 + 4 * 25 = 116.
  const int32_t k = static_cast<int32_t>((h->heap->msk_end - 16) / 4);
  if (!zelh_put_at_eof(*h->heap, mask, directory, text, conn, data_directory, data)) return 0;
  // The refcode enters the index only once its entry is in the heap.
  return zeli_alter_refcode_entry(*h->index, refcode, k, 0, 1);
}

int zel_delete_refcode(int handle, char* refcode) {
  zel_handle* h = part(handle, "zel_delete_refcode");
  if (!h) return 0;
  if (h->mode == ZEL_READ_ONLY) return zel_error("zel_delete_refcode: file is readonly"), 0;
  // Deletion changes the index alone: the entry's mask and block stay in .msk and .tcd, so the
  // heap files do not shrink.
  return zeli_alter_refcode_entry(*h->index, refcode, 0, 1, 1);
}

int zel_write(int handle) {
  zel_handle* h = part(handle, "zel_write");
  if (!h) return 0;
  const int index_ok = zeli_write(*h->index);
  // The heap is written even when the index failed, so one bad half does not hold back the other.
  // zelh_write also drops the cached mask, and the next section read fetches it afresh.
  const int heap_ok = zelh_write(*h->heap);
  return index_ok && heap_ok ? 1 : 0;
}

int zel_flush(int handle) {
  zel_handle* h = part(handle, "zel_flush");
  if (!h) return 0;
  const int index_ok = zeli_flush(*h->index);
  const int heap_ok = zelh_flush(*h->heap);
  return index_ok && heap_ok ? 1 : 0;
}

int zel_remove(const std::string& base_name) {
  zel_error_state.zel_error_flag = 0;
  if (base_name.size() > static_cast<size_t>(ZEL_BASE_NAME_MAX)) {
    zel_error("zel_remove: filename too long\n");
    return 0;
  }
  // Results of the removals are ignored, so files that do not exist are no error and 1 means that
  // the name was accepted. The .del file is removed too, although zel_open does not name it.
  for (const char* ext : {".ind", ".tcd", ".msk", ".del"}) std::remove((base_name + ext).c_str());
  return 1;
}

}  // namespace dorva
