// Reading the current entry from the database list: positioning at a
// refcode and the fetch of an entry by refcode. U200 itself is declared in
// db/db.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "db/zel.hpp"

namespace dorva {

// U200 operation codes.
constexpr int U200_NEXT = 1, U200_TEXT = 2, U200_CONN = 3, U200_DATA = 4;
constexpr int U200_OPEN = 6, U200_CLOSE = 7, U200_REWIND = 8, U200_RESET = 9;
constexpr int DBLEN = 256;  // room for the -db value

// Positions the database list at REFCODE (6 significant characters when
// SIX is set, else 8). Found (or any nearest entry when NEAREST is set):
// BEFORE := its list position - 1, status 0. Not found: a message, status
// 2, BEFORE kept. List not open: status 1. START at or below 0: a
// message, status 2.
void DBPOS(const std::string& refcode, int six, int nearest, int start, int& before, int& status);

// Fast advance to the refcode packed in W1 and W2: with diagnostics on a
// line naming it, then DBPOS (6 significant characters, nearest accepted,
// from the first entry) with the entry counter as BEFORE, so that the next
// U200 operation 1 reads the entry found. Returns DBPOS's status.
int GMDBP3(int32_t w1, int32_t w2);

// Makes the entry REFCODE current, read to level 4, unless it already is,
// and copies the records into the outputs (callers may pass the records
// themselves). A refcode that is not in the database is reported (status
// 2) and leaves no entry current (level 0): nothing is copied.
void GETENT(const std::string& refcode, std::array<int32_t, ZEL_MASK_WORDS>& mask,
            std::array<int32_t, ZEL_TEXT_DIR_WORDS>& directory,
            std::array<int32_t, ZEL_DATA_DIR_WORDS>& data_directory,
            std::array<int32_t, ZEL_CONN_SIZE>& conn, std::array<int32_t, ZEL_DATA_SIZE>& data,
            std::array<char, ZEL_TEXT_SIZE>& text, int& status);

}  // namespace dorva
