// The bindings the main side calls: every argument by reference, names with
// explicit lengths, refcodes as 8-character texts, results also stored in
// the last argument.
#include <cstring>

#include "db/db.hpp"

namespace dorva {
namespace {

// The first NAME_LENGTH characters of NAME; false for a name over the limit.
bool binding_name(const char* routine, const std::string& name, int name_length, std::string& out) {
  // The cut comes before the limit is tested, so a long buffer with a short name_length passes.
  // "parts" with a length of 3 gives "par", a length of 40 gives the whole text, and a negative
  // length is clamped to 0 and gives an empty name.
  out = name.substr(0, static_cast<size_t>(std::max(0, std::min<int>(name_length, name.size()))));
  if (out.size() > static_cast<size_t>(ZEL_BINDING_NAME_MAX)) {
    zel_errorf("%s: name longer than %d characters.", routine, ZEL_BINDING_NAME_MAX);
    return false;
  }
  return true;
}

// Builds a fixed-width key without a terminating null: "ABC" becomes those three letters and five
// blanks, and a longer text loses what lies past the eighth character. The blanks are filled in
// first so that a short text leaves no byte undefined.
std::array<char, ZEL_REFCODE_LENGTH> key_of(const std::string& refcode) {
  std::array<char, ZEL_REFCODE_LENGTH> key;
  key.fill(' ');
  std::memcpy(key.data(), refcode.data(), std::min<size_t>(refcode.size(), ZEL_REFCODE_LENGTH));
  return key;
}

// The padding is kept, so the caller's text comes back at full width: a code of three letters
// returns with its five trailing blanks.
void refcode_out(const std::array<char, ZEL_REFCODE_LENGTH>& code, std::string& refcode) {
  refcode.assign(code.data(), ZEL_REFCODE_LENGTH);
}

}  // namespace

// With null settings the handle table gets its default size. If the library is already
// initialised, zel_init returns at once and the open handles stay.
void zelf_init() { zel_init(nullptr, 0); }
void zelf_exit() { zel_exit(); }

int zelf_list_open(const std::string& name, const int& name_length) {
  std::string n;
  // A refused name ends here with -1, before any list is opened; zelf_open_read and
  // zelf_open_update follow the same pattern.
  if (!binding_name("zelf_list_open", name, name_length, n)) return -1;
  return zell_open_indirect(n, ZEL_READ_ONLY);
}
void zelf_list_close(const int& list, const int& discard, int& result) { result = zell_close(list, discard); }
int zelf_list_count(const int& list) { return zell_count(list); }
int zelf_list_position(const int& list) { return zell_position(list); }
void zelf_list_rewind(const int& list, int& result) { result = zell_rewind(list); }
// The two outputs answer different questions: result is the return value of the lookup, and
// comparison is filled by reference with how the key compared.
void zelf_list_find(const int& list, const std::string& refcode, const int& significant, int& comparison,
                    int& result) {
  const auto key = key_of(refcode);
  result = zell_find_refcode(list, key.data(), significant, comparison);
}
void zelf_list_get_ith(const int& list, const int& number, std::string& refcode, int& result) {
  // The buffer starts from the caller's own text, so its bytes are defined whatever the call does.
  // The text is overwritten on a result of 1 and otherwise keeps its old value.
  auto code = key_of(refcode);
  result = zell_get_ith_refcode(list, number, code.data());
  if (result == 1) refcode_out(code, refcode);
}
void zelf_list_get_mask(const int& list, MaskOut mask, int& result) { result = zell_get_mask(list, mask); }
void zelf_list_get_text(const int& list, TextDirOut directory, TextOut text, int& result) {
  result = zell_get_text(list, directory, text);
}
void zelf_list_get_conn(const int& list, ConnOut conn, int& result) { result = zell_get_conn(list, conn); }
void zelf_list_get_data(const int& list, DataDirOut directory, DataOut data, int& result) {
  result = zell_get_data(list, directory, data);
}
void zelf_list_min_header(const int& list, int& result) { result = zell_min_header(list); }

int zelf_open_read(const std::string& name, const int& name_length) {
  std::string n;
  if (!binding_name("zelf_open_read", name, name_length, n)) return -1;
  // A read-only open needs existing files: zelh_open refuses a .tcd that is absent or empty.
  return zel_open_name(n, ZEL_READ_ONLY);
}
int zelf_open_update(const std::string& name, const int& name_length) {
  std::string n;
  if (!binding_name("zelf_open_update", name, name_length, n)) return -1;
  // Read-write mode creates a missing .msk and .tcd and gives them empty headers, so a mistyped
  // name can make a new part instead of failing.
  return zel_open_name(n, ZEL_READ_WRITE);
}
// A count of 0 can mean an empty part or a handle that is not open; zelf_error tells them apart,
// since the bad handle sets the flag.
int zelf_count(const int& handle) { return zel_count(handle); }
void zelf_rewind(const int& handle, int& result) { result = zel_rewind(handle); }
void zelf_position(const int& handle, int& result) { result = zel_position(handle); }
void zelf_read_next(const int& handle, MaskOut mask, TextDirOut directory, TextOut text, ConnOut conn,
                    DataDirOut data_directory, DataOut data, int& result) {
  // The result is 1 when the whole entry was read, 0 when there is no such entry or a read failed,
  // and -1 when the entry's mask index is 0. Buffers may be partly filled unless it is 1.
  result = zel_read_next(handle, mask, directory, text, conn, data_directory, data);
}
void zelf_read_ith(const int& handle, const int& i, MaskOut mask, TextDirOut directory, TextOut text,
                   ConnOut conn, DataDirOut data_directory, DataOut data, int& result) {
  result = zel_read_ith(handle, i, mask, directory, text, conn, data_directory, data);
}
void zelf_read_refcode(const int& handle, const std::string& refcode, MaskOut mask, TextDirOut directory,
                       TextOut text, ConnOut conn, DataDirOut data_directory, DataOut data, int& result) {
  const auto key = key_of(refcode);
  // The full eight characters must match here; for a shorter prefix use zelf_find_refcode with its
  // significant argument.
  result = zel_read_refcode(handle, key.data(), mask, directory, text, conn, data_directory, data);
}
// The return value of zel_close is dropped. A failed heap write-out still sets the flag that
// zelf_error returns.
void zelf_close(const int& handle, const int& discard) { zel_close(handle, discard); }
// The handle is ignored because the flag belongs to the whole library. Read it straight after the
// call in question, as the next operation on a handle clears it.
int zelf_error(const int&) { return zel_get_error(); }
int zelf_has_refcode(const int& handle, const std::string& refcode) {
  const auto key = key_of(refcode);
  return zel_has_refcode(handle, key.data());
}
void zelf_write_aser(const int& handle, std::string& refcode, std::span<const int32_t, ZEL_MASK_WORDS> mask,
                     std::span<const int32_t, ZEL_TEXT_DIR_WORDS> directory, std::span<const char> text,
                     std::span<const int32_t> conn, std::span<const int32_t, ZEL_DATA_DIR_WORDS> data_directory,
                     std::span<const int32_t> data, int& result) {
  auto code = key_of(refcode);
  result = zel_write_aser(handle, code.data(), mask, directory, text, conn, data_directory, data);
  // The code is copied back on a result of 2, not 1 as in the lookups; with other results, such as
  // the 0 for a read-only part, the caller's text is unchanged.
  if (result == 2) refcode_out(code, refcode);
}
void zelf_delete_refcode(const int& handle, std::string& refcode, int& result) {
  auto code = key_of(refcode);
  result = zel_delete_refcode(handle, code.data());
  // Same rule as for writing: 2 is the one result that replaces the caller's refcode.
  if (result == 2) refcode_out(code, refcode);
}
void zelf_get_refcode(const int& handle, std::string& refcode, int& result) {
  auto code = key_of(refcode);
  result = zel_get_refcode(handle, code.data());
  if (result == 1) refcode_out(code, refcode);
}
void zelf_get_next_refcode(const int& handle, std::string& refcode, int& result) {
  auto code = key_of(refcode);
  // The incoming refcode plays no part in choosing the entry; the neighbour is found from the
  // handle's current position.
  result = zel_get_next_refcode(handle, code.data());
  if (result == 1) refcode_out(code, refcode);
}
void zelf_get_prev_refcode(const int& handle, std::string& refcode, int& result) {
  auto code = key_of(refcode);
  result = zel_get_prev_refcode(handle, code.data());
  if (result == 1) refcode_out(code, refcode);
}
void zelf_get_ith_refcode(const int& handle, const int& i, std::string& refcode, int& result) {
  auto code = key_of(refcode);
  result = zel_get_ith_refcode(handle, i, code.data());
  if (result == 1) refcode_out(code, refcode);
}
void zelf_find_refcode(const int& handle, const std::string& refcode, const int& significant, int& comparison,
                       int& result) {
  const auto key = key_of(refcode);
  // A result of 1 with a nonzero comparison means that the lookup landed on an entry that did not
  // compare equal, and the position has moved there.
  result = zel_find_refcode(handle, key.data(), significant, comparison);
}
void zelf_get_mask(const int& handle, MaskOut mask, int& result) { result = zel_get_mask(handle, mask); }
void zelf_get_conn(const int& handle, ConnOut conn, int& result) { result = zel_get_conn(handle, conn); }
void zelf_get_text(const int& handle, TextDirOut directory, TextOut text, int& result) {
  result = zel_get_text(handle, directory, text);
}
void zelf_get_data(const int& handle, DataDirOut directory, DataOut data, int& result) {
  result = zel_get_data(handle, directory, data);
}

}  // namespace dorva
