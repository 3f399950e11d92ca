// The structure database as the rest of the program sees it: the bindings
// of the database file library (every argument by reference, the result
// also stored in the last argument where there is one) and the
// current-entry reader.
//
// Section buffers are the current-entry record's: mask 108 words, text
// directory 24, text 5000 characters, connectivity 2000 words, data
// directory 8, data 10000 words (db/zel.hpp has the constants and the
// span types). A section read fills only its first T, C or D places (mask
// words 52, 53, 54), each checked against those sizes by the library.
#pragma once

#include <string>

#include "db/zel.hpp"

namespace dorva {

// Library start and end.
void zelf_init();
void zelf_exit();

// The database list (the program opens one, read-only, from the -db file).
// NAME is cut at NAME_LENGTH characters; a name over 1024 is refused.
int zelf_list_open(const std::string& name, const int& name_length);  // slot 0..4 or -1
void zelf_list_close(const int& list, const int& discard, int& result);
int zelf_list_count(const int& list);
int zelf_list_position(const int& list);
void zelf_list_rewind(const int& list, int& result);
// REFCODE: its first 8 characters (blank-padded when shorter) are the key.
void zelf_list_find(const int& list, const std::string& refcode, const int& significant,
                    int& comparison, int& result);
// REFCODE out: the 8 characters of the entry at global number NUMBER.
void zelf_list_get_ith(const int& list, const int& number, std::string& refcode, int& result);
void zelf_list_get_mask(const int& list, MaskOut mask, int& result);
void zelf_list_get_text(const int& list, TextDirOut directory, TextOut text, int& result);
void zelf_list_get_conn(const int& list, ConnOut conn, int& result);
void zelf_list_get_data(const int& list, DataDirOut directory, DataOut data, int& result);
void zelf_list_min_header(const int& list, int& result);

// One part (not used by the program).
int zelf_open_read(const std::string& name, const int& name_length);
int zelf_open_update(const std::string& name, const int& name_length);
int zelf_count(const int& handle);
void zelf_rewind(const int& handle, int& result);
void zelf_position(const int& handle, int& result);
void zelf_read_next(const int& handle, MaskOut mask, TextDirOut directory, TextOut text,
                    ConnOut conn, DataDirOut data_directory, DataOut data, int& result);
void zelf_read_ith(const int& handle, const int& i, MaskOut mask, TextDirOut directory,
                   TextOut text, ConnOut conn, DataDirOut data_directory, DataOut data,
                   int& result);
void zelf_read_refcode(const int& handle, const std::string& refcode, MaskOut mask,
                       TextDirOut directory, TextOut text, ConnOut conn,
                       DataDirOut data_directory, DataOut data, int& result);
void zelf_close(const int& handle, const int& discard);
int zelf_error(const int& ignored);
int zelf_has_refcode(const int& handle, const std::string& refcode);
void zelf_write_aser(const int& handle, std::string& refcode,
                     std::span<const int32_t, ZEL_MASK_WORDS> mask,
                     std::span<const int32_t, ZEL_TEXT_DIR_WORDS> directory,
                     std::span<const char> text, std::span<const int32_t> conn,
                     std::span<const int32_t, ZEL_DATA_DIR_WORDS> data_directory,
                     std::span<const int32_t> data, int& result);
void zelf_delete_refcode(const int& handle, std::string& refcode, int& result);
void zelf_get_refcode(const int& handle, std::string& refcode, int& result);
void zelf_get_next_refcode(const int& handle, std::string& refcode, int& result);
void zelf_get_prev_refcode(const int& handle, std::string& refcode, int& result);
void zelf_get_ith_refcode(const int& handle, const int& i, std::string& refcode, int& result);
void zelf_find_refcode(const int& handle, const std::string& refcode, const int& significant,
                       int& comparison, int& result);
void zelf_get_mask(const int& handle, MaskOut mask, int& result);
void zelf_get_conn(const int& handle, ConnOut conn, int& result);
void zelf_get_text(const int& handle, TextDirOut directory, TextOut text, int& result);
void zelf_get_data(const int& handle, DataDirOut directory, DataOut data, int& result);

// The current-entry reader; OPERATION selects what it does.
int U200(int& operation);

}  // namespace dorva
