// The ZEL database file library: part files (.msk/.tcd heap pair, .ind/.del
// refcode index), byte order, the handle table of open parts, lists of parts
// and the by-reference bindings the main side calls.
//
// Every routine that can fail reports once through zel_error ("error: " and
// a text naming the routine on standard error, zel_error_flag set) and
// returns 0 (-1 for a handle or list slot). Everything read from a part file
// is checked against the file's size and the entry limits before use.
//
// Entry sections travel in fixed-size buffers (the current-entry record's
// sizes): mask 108 words, text directory 24 words, text 5000 characters,
// connectivity 2000 words, data directory 8 words, data 10000 words. Only
// the first T, C and D of them (mask words 52, 53, 54) are filled.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dorva {

// ---- Sizes and limits -----------------------------------------------------
constexpr int32_t ZEL_MAGIC = 1999999999;
constexpr int ZEL_MASK_WORDS = 108;
constexpr int ZEL_TEXT_DIR_WORDS = 24;
constexpr int ZEL_DATA_DIR_WORDS = 8;
constexpr int ZEL_MAX_TEXT = 4999;   // text bytes T of one entry
constexpr int ZEL_MAX_CONN = 1999;   // connectivity words C
constexpr int ZEL_MAX_DATA = 9999;   // data words D
constexpr int ZEL_TEXT_SIZE = 5000;  // buffer sizes of the current-entry record
constexpr int ZEL_CONN_SIZE = 2000;
constexpr int ZEL_DATA_SIZE = 10000;
constexpr int ZEL_HEADER_WORDS = 512;      // .tcd header words 0 .. 511
constexpr int ZEL_MSK_EMPTY_END = 20;      // data end of an empty .msk
constexpr int ZEL_TCD_EMPTY_END = 2108;    // data end of an empty .tcd
constexpr int ZEL_REFCODE_LENGTH = 8;
constexpr int ZEL_DEFAULT_TABLE = 50;      // handle slots of the static table
constexpr int ZEL_MAX_LISTS = 5;
constexpr int ZEL_MAX_PARTS = 100;         // parts of one list
constexpr int ZEL_BASE_NAME_MAX = 1020;    // base name of zel_open / zel_remove
constexpr int ZEL_FILE_NAME_MAX = 1023;    // one file name (indirect-file buffers of 1024)
constexpr int ZEL_BINDING_NAME_MAX = 1024; // names handed to the bindings
constexpr int ZEL_READ_ONLY = -1;
constexpr int ZEL_READ_WRITE = 438;

// Mask words this library reads (1-based word numbers, as in the record).
constexpr int ZEL_MASK_BLOCK = 46;
constexpr int ZEL_MASK_T = 52;
constexpr int ZEL_MASK_C = 53;
constexpr int ZEL_MASK_D = 54;

using MaskOut = std::span<int32_t, ZEL_MASK_WORDS>;
using TextDirOut = std::span<int32_t, ZEL_TEXT_DIR_WORDS>;
using TextOut = std::span<char, ZEL_TEXT_SIZE>;
using ConnOut = std::span<int32_t, ZEL_CONN_SIZE>;
using DataDirOut = std::span<int32_t, ZEL_DATA_DIR_WORDS>;
using DataOut = std::span<int32_t, ZEL_DATA_SIZE>;

// ---- Errors -----------------------------------------------------------------
struct ZelErrorState {
  int zel_error_flag = 0;
};
inline ZelErrorState zel_error_state;

// Sets the flag and writes "error: ", TEXT and a newline on standard error.
void zel_error(const std::string& text);
// printf-style helper for the messages that carry numbers or names; the
// text is formatted into a bounded local buffer.
void zel_errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Byte order -----------------------------------------------------------
// A conversion takes (source words, destination words, count), may work in
// place and returns the count.
using zel_converter = int (*)(const int32_t* source, int32_t* destination, int count);

struct ZelByteOrder {
  std::array<int, 4> digits{1, 2, 3, 4};  // converted byte j <- stored byte digits[j-1]
  int init_code = 0;                       // code given at initialisation, 0 for none
  zel_converter caller = nullptr;          // the caller's conversion function
};
inline ZelByteOrder zel_byteorder;

// A file's conversion: to_native after reading, to_file before writing (the
// inverse of to_native).
struct zel_conversion {
  zel_converter to_native = nullptr;
  zel_converter to_file = nullptr;
};

int zelnn(const std::string& code_text);  // 1 when the code is valid (a permutation of 1234)
int zel_set_byteorder(int code);
void zelnn_set_caller_converter(zel_converter function);
int zelnn_find_converter(zel_conversion& conversion, int32_t stored_magic, int32_t expected_magic);
// The conversion of a new file (as for a magic stored most significant byte first).
int zelnn_new_file_converter(zel_conversion& conversion);
int zelnn_copy(const int32_t* source, int32_t* destination, int count);
int zelnn_swap(const int32_t* source, int32_t* destination, int count);
int zelnn_permute(const int32_t* source, int32_t* destination, int count);
int zelnn_permute_inverse(const int32_t* source, int32_t* destination, int count);

// ---- Heap layer: the .msk/.tcd pair -----------------------------------------
struct FileCloser {
  void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};
using ZelFile = std::unique_ptr<std::FILE, FileCloser>;

// Bytes of a part file kept after a read of a pair opened only for reading,
// when the read lies shortly after the previous one (entries read in file
// order): the next reads inside them need no system call.
constexpr long ZEL_READ_WINDOW = 16384;
struct ZelReadWindow {
  std::vector<unsigned char> bytes;  // room for a window, made once; the first `length` bytes held
  long start = -1;                   // file offset of bytes[0]; -1: no window held
  long length = 0;                   // bytes of the file held from start
  long last_end = -1;                // end of the last read (the window's or a single one)
};

struct zelh_heap {
  ZelFile msk, tcd;
  ZelReadWindow msk_window, tcd_window;  // read only
  int mode = ZEL_READ_ONLY;
  std::string msk_name, tcd_name;
  long cached_index = -1;
  long block_offset = 0;
  int read_state = -1;  // -1 unknown, 1 mask, 2 text, 3 connectivity, 4 data
  int T = 0, C = 0, D = 0;
  long msk_end = ZEL_MSK_EMPTY_END, tcd_end = ZEL_TCD_EMPTY_END;
  long msk_size = 0, tcd_size = 0;  // bytes on disk, the bound of every read
  zel_conversion conversion;
  // Read only: the cached mask's entry block, read whole by one positioned
  // read for the first of its sections (block_for: that mask index, or -1).
  // The block's bytes are those of the .tcd window when it holds them
  // whole (they stay there until the next .tcd read, which only a block of
  // another mask makes), else a copy in `block`; block_at points at them.
  std::vector<unsigned char> block;
  const unsigned char* block_at = nullptr;
  long block_for = -1;
  bool open() const { return msk != nullptr; }
};

std::unique_ptr<zelh_heap> zelh_create();
int zelh_open(zelh_heap* heap, const std::string& msk_name, const std::string& tcd_name, int mode);
int zelh_close(zelh_heap& heap, int discard);
int zelh_flush(zelh_heap& heap);
int zelh_write(zelh_heap& heap);
int zelh_get_mask(zelh_heap& heap, long index, MaskOut mask);
int zelh_get_text(zelh_heap& heap, long index, TextDirOut directory, TextOut text);
int zelh_get_conn(zelh_heap& heap, long index, ConnOut conn);
int zelh_get_data(zelh_heap& heap, long index, DataDirOut directory, DataOut data);
int zelh_get_entry(zelh_heap& heap, long index, MaskOut mask, TextDirOut directory, TextOut text,
                   ConnOut conn, DataDirOut data_directory, DataOut data);
// Writer: T, C, D come from mask words 52..54; the spans must hold them.
int zelh_put_at_eof(zelh_heap& heap, std::span<const int32_t, ZEL_MASK_WORDS> mask,
                    std::span<const int32_t, ZEL_TEXT_DIR_WORDS> directory,
                    std::span<const char> text, std::span<const int32_t> conn,
                    std::span<const int32_t, ZEL_DATA_DIR_WORDS> data_directory,
                    std::span<const int32_t> data);
int32_t zelh_getheader(zelh_heap& heap, int i);
int zelh_putheader(zelh_heap& heap, int i, int32_t value);

// ---- Linked lists (update use of an index) ----------------------------------
struct zel_index_entry {
  int32_t mask_index = 0;
  std::array<char, ZEL_REFCODE_LENGTH> refcode{};
};

struct zelll_list {
  std::list<zel_index_entry> elements;
  std::list<zel_index_entry>::iterator current = elements.end();
  int position = 0;  // 0 before the first element, n + 1 past the last
  int count() const { return static_cast<int>(elements.size()); }
  bool at_end() const { return count() == 0 || position == count() + 1; }
  bool at_start() const { return count() == 0 || position == 0; }
  bool empty() const { return count() == 0; }
  zel_index_entry* value() { return position >= 1 && position <= count() ? &*current : nullptr; }
};

std::unique_ptr<zelll_list> zelll_new();
std::unique_ptr<zelll_list> zelll_create_ll(std::FILE* file, const zel_conversion& conversion);
int zelll_write_ll(zelll_list& list, std::FILE* file, const zel_conversion& conversion);
int zelll_free_entries(std::unique_ptr<zelll_list>& list);
int zelll_insert_at_current(zelll_list& list, const char* refcode, int32_t mask_index, int left);
int zelll_first(zelll_list& list);
int zelll_last(zelll_list& list);
int zelll_next(zelll_list& list);
int zelll_prev(zelll_list& list);
int zelll_goto(zelll_list& list, int i);
int zelll_delete_current(zelll_list& list);
int zelll_insert_right(zelll_list& list, const zel_index_entry& value);
int zelll_insert_left(zelll_list& list, const zel_index_entry& value);
void ll_debug(const zelll_list& list);

// ---- Index layer: the .ind/.del pair ----------------------------------------
struct zeli_index {
  ZelFile ind, del;
  std::string ind_name, del_name;
  std::unique_ptr<zelll_list> main_list, edit_list;
  enum class InUse { none, main, edit } in_use = InUse::none;
  int n = 0;
  int position = 0;
  int mode = 0;
  bool opened = false;
  long ind_size = 0;
  zel_conversion conversion;
  zel_index_entry cached;
  int cached_position = 0;  // 0: none
  // Read straight from the file: the entries' bytes (0 .. 32 + 12n), each
  // page read by position on its first use and kept while the file is open.
  std::unique_ptr<unsigned char[]> pages;
  std::vector<char> page_read;
  long extent = 0;
  zelll_list* list() {
    return in_use == InUse::main ? main_list.get() : in_use == InUse::edit ? edit_list.get() : nullptr;
  }
};

std::unique_ptr<zeli_index> zel_create();
int zeli_open(zeli_index* index, const std::string& ind_name, int mode, int load);
int zeli_close(zeli_index& index, int discard);
int zeli_flush(zeli_index& index);
int zeli_write(zeli_index& index);
const zel_index_entry* zeli_get_ith_entry(zeli_index& index, int i);
int zeli_get_offset_by_refcode(zeli_index& index, const char* refcode, int significant,
                               int& comparison, int32_t& mask_index, int& position);
int zeli_alter_refcode_entry(zeli_index& index, char* refcode, int32_t mask_index, int delete_flag,
                             int report);
int zeli_count(const zeli_index& index);
int zeli_get_position(const zeli_index& index);
void zeli_set_position(zeli_index& index, int position);
void zeli_clear_position(zeli_index& index);
int zeli_get_ith_refcode(zeli_index& index, int i, char* refcode);
int32_t zeli_get_ith_mask_index(zeli_index& index, int i);
int zeli_has_refcode(zeli_index& index, const char* refcode);
int zeli_switch_list(zeli_index& index);

// ---- Handle layer ----------------------------------------------------------
struct zel_handle {
  int mode = ZEL_READ_ONLY;
  std::unique_ptr<zelh_heap> heap;
  std::unique_ptr<zeli_index> index;
};

struct zel_settings {
  int table_size = ZEL_DEFAULT_TABLE;
  zel_converter converter = nullptr;
  int byteorder = 0;
};
constexpr int ZEL_INIT_TABLE = 1, ZEL_INIT_CONVERTER = 2, ZEL_INIT_BYTEORDER = 4;

struct zell_list {
  int current = 0;                           // 0-based current part
  std::optional<std::vector<int>> handles;   // absent when the slot is free
  int count = 0;
};

struct ZelLibrary {
  std::vector<std::unique_ptr<zel_handle>> zel_handle_table =
      std::vector<std::unique_ptr<zel_handle>>(ZEL_DEFAULT_TABLE);
  bool initialised = false;
  std::array<zell_list, ZEL_MAX_LISTS> lists;
};
inline ZelLibrary zel_library;
// Closes nothing: empties the library's records for a fresh test.
void zel_library_reset();

int zel_init(const zel_settings* settings, int flags);
int zel_open3(const std::string& ind_name, const std::string& msk_name, const std::string& tcd_name,
              int mode, int load);
int zel_open(const std::string& base_name, int mode, int load);
int zel_open_name(const std::string& base_name, int mode);
int zel_open_files(const std::string& ind_name, const std::string& msk_name,
                   const std::string& tcd_name, int mode);
int zel_count(int handle);
int zel_rewind(int handle);
int zel_position(int handle);
int zel_read_next(int handle, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                  DataDirOut data_directory, DataOut data);
int zel_read_current(int handle, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                     DataDirOut data_directory, DataOut data);
int zel_read_previous(int handle, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                      DataDirOut data_directory, DataOut data);
int zel_read_ith(int handle, int i, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                 DataDirOut data_directory, DataOut data);
int zel_read_refcode(int handle, const char* refcode, MaskOut mask, TextDirOut directory,
                     TextOut text, ConnOut conn, DataDirOut data_directory, DataOut data);
int zel_get_mask(int handle, MaskOut mask);
int zel_get_text(int handle, TextDirOut directory, TextOut text);
int zel_get_conn(int handle, ConnOut conn);
int zel_get_data(int handle, DataDirOut directory, DataOut data);
int zel_has_refcode(int handle, const char* refcode);
int zel_get_ith_refcode(int handle, int i, char* refcode);
int zel_get_refcode(int handle, char* refcode);
int zel_get_next_refcode(int handle, char* refcode);
int zel_get_prev_refcode(int handle, char* refcode);
int zel_find_refcode(int handle, const char* refcode, int significant, int& comparison);
int zel_close(int handle, int discard);
int zel_exit();
int zel_get_error();
int zel_mode(int handle);
int32_t zel_getheader(int handle, int i);
int zel_putheader(int handle, int i, int32_t value);
int32_t zel_get_min_header(int handle);            // header word 36
int zel_put_min_header(int handle, int32_t value);
// Writers. REFCODE holds 8 characters; when the refcode existed, its old
// entry is archived, REFCODE receives the archive name and the result is 2.
int zel_write_aser(int handle, char* refcode, std::span<const int32_t, ZEL_MASK_WORDS> mask,
                   std::span<const int32_t, ZEL_TEXT_DIR_WORDS> directory, std::span<const char> text,
                   std::span<const int32_t> conn,
                   std::span<const int32_t, ZEL_DATA_DIR_WORDS> data_directory,
                   std::span<const int32_t> data);
int zel_delete_refcode(int handle, char* refcode);
int zel_write(int handle);
int zel_flush(int handle);
int zel_remove(const std::string& base_name);

// ---- List layer -------------------------------------------------------------
int zell_open_indirect(const std::string& indirect_name, int mode);
int zell_open3(const std::vector<std::string>& ind_names, const std::vector<std::string>& msk_names,
               const std::vector<std::string>& tcd_names, int count, int mode);
int zell_close(int list, int discard);
int zell_count(int list);
int zell_position(int list);
int zell_rewind(int list);
int zell_find_refcode(int list, const char* refcode, int significant, int& comparison);
int zell_get_ith_refcode(int list, int number, char* refcode);
int zell_get_mask(int list, MaskOut mask);
int zell_get_text(int list, TextDirOut directory, TextOut text);
int zell_get_conn(int list, ConnOut conn);
int zell_get_data(int list, DataDirOut directory, DataOut data);
int32_t zell_min_header(int list);

}  // namespace dorva
