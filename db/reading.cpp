// The current-entry reader U200, positioning by refcode and the entry fetch.
#include "db/reading.hpp"

#include <algorithm>
#include <string_view>

#include "db/db.hpp"
#include "db/entry.hpp"
#include "frame/files.hpp"
#include "frame/format.hpp"
#include "frame/options.hpp"
#include "frame/text.hpp"

namespace dorva {

namespace {

// Steps through the database list and loads the current entry into the shared record ENTRY. U200
// dispatches the operations: NEXT selects an entry and reads its mask, and the TEXT, CONN and DATA
// requests then climb the levels in that order, tracked by ENTSTA.level. DBPOS finds a refcode and
// gives the counter value from which NEXT reaches it; GMDBP3 and GETENT build on it. Failures are
// left in ENTSTA.error, which each U200 call clears first.
constexpr std::string_view MTCD_ERROR = "U200: I/O read error on MTCD file.";

int message_unit() { return LIBUNT[6]; }

void say(std::string_view text) { list_write_unit(message_unit(), {text}); }

void read_failed(std::string_view what, int unit) {
  list_write_unit(unit, {what});
  say(MTCD_ERROR);
  entry.ENTSTA.error = 1;
}

// A counter of 0 stands before the first entry, as next_entry adds one before it reads.
void clear_counters() {
  EntryState& s = entry.ENTSTA;
  s.counter = 0;
  s.masks = s.texts = s.conns = s.datas = 0;
  s.other = {};
}

// True when the words from FIRST rise (not strictly) from LOW and stay at
// or below HIGH: then every section they end has its range.
bool rising(const int32_t* first, const int32_t* end, int32_t low, int32_t high) {
  // LOW moves up to the word just passed, so at the end it is the last and largest, and one
  // comparison with HIGH covers them all. Words 10, 40, 40 from 10 up to 60 pass; the repeated 40
  // is an empty section.
  for (; first != end; ++first) {
    if (*first < low) return false;
    low = *first;
  }
  return low <= high;
}

// Directory words out of order are reported once per read; the range
// routines then treat those sections as empty. A directory in order (text
// sections from character TXTFLD + 1, connectivity sections from word 1,
// each ending where the next starts or later) is known without a range
// per section.
void check_text_directory() {
  const int32_t* d = entry.ENTTXD.data();
  if (rising(d, d + NTXSEC, TXTFLD, text_length()) && rising(d + NTXSEC, d + NCNSEC, 0, conn_length()))
    return;
  int first, last;
  // Reached only when the quick test fails; it looks for the first section without a valid range,
  // to name it in the message.
  for (int k = 1; k <= NCNSEC; ++k) {
    if (!text_section_range(k, entry.ENTTXD, first, last)) {
      list_write_unit(message_unit(), {std::string_view("U200: text directory out of order in entry"),
                                       entry.ENTSTA.counter, std::string_view(" section"), k});
      return;
    }
  }
}

void check_data_directory() {
  const int32_t* d = entry.ENTDIR.data();
  if (rising(d, d + ZEL_DATA_DIR_WORDS, 0, data_length())) return;
  int first, last;
  for (int k = NCNSEC + 1; k <= NSECT; ++k)
    if (!data_section_range(k, first, last)) {
      list_write_unit(message_unit(), {std::string_view("U200: data directory out of order in entry"),
                                       entry.ENTSTA.counter, std::string_view(" section"), k});
      return;
    }
}

// Open and reset advance to the start refcode when one is set.
void advance_to_start() {
  // Two zero words mean that no start refcode is set.
  if (entry.start_refcode[0] == 0 && entry.start_refcode[1] == 0) return;
  GMDBP3(entry.start_refcode[0], entry.start_refcode[1]);
}

void open_list() {
  for (int u : {2, 8, 27})
    if (LIBUNT[static_cast<std::size_t>(u)] == 0) LIBUNT[static_cast<std::size_t>(u)] = u;
  zelf_init();
  std::string name(DBLEN, ' ');
  ENVget("-db", 0, name);
  std::string_view used = used_part(name);
  std::string list_name(used);
  int len = static_cast<int>(list_name.size());
  entry.DBLIST = zelf_list_open(list_name, len);
  // A negative handle means the list did not open; counters and level settings are then left as
  // they were.
  if (entry.DBLIST < 0) {
    entry.ENTSTA.error = 1;
    return;
  }
  list_write_unit(message_unit(), {std::string_view("number of database entries= "), zelf_list_count(entry.DBLIST)});
  entry.ENTSTA.highest = MAXLEV;
  entry.ENTSTA.sections.fill(1);
  clear_counters();
  advance_to_start();
}

void next_entry() {
  EntryState& s = entry.ENTSTA;
  ++s.counter;
  std::string refcode(ZEL_REFCODE_LENGTH, ' ');
  int result = 0;
  zelf_list_get_ith(entry.DBLIST, s.counter, refcode, result);
  if (result != 1) {
    // Taking the step back keeps the counter on the last entry, so asking again at the end gives
    // the same result.
    --s.counter;  // the end of the list
    s.error = 1;
    return;
  }
  // No position is passed: the mask belongs to the entry that zelf_list_get_ith has just selected.
  zelf_list_get_mask(entry.DBLIST, entry.ENTMSK, result);
  if (result != 1) {
    list_write_unit(message_unit(), {std::string_view("error reading mask "), s.counter});
    say(MTCD_ERROR);
    s.error = 1;
    return;
  }
  MSKFIX();
  s.level = 1;
  ++s.masks;
  ++entry.trace;
}

void read_levels(int op) {
  EntryState& s = entry.ENTSTA;
  // The request is capped at the highest level allowed. Each step below runs only from the level
  // just under it, so a DATA request at level 1 reads text, connectivity and data in turn, while a
  // TEXT request at the DATA level reads nothing.
  int target = std::min(op, s.highest);
  int result = 0;
  if (s.level == 1 && target >= U200_TEXT) {
    zelf_list_get_text(entry.DBLIST, entry.ENTTXD, entry.ENTTXT, result);
    if (result != 1) return read_failed("error reading text", message_unit());
    // Only the used length is copied, so characters beyond it in ENTTXC may come from an earlier
    // entry.
    std::copy_n(entry.ENTTXT.begin(), text_length(), entry.ENTTXC.begin());
    check_text_directory();
    s.level = U200_TEXT;
    ++s.texts;
  }
  if (s.level == U200_TEXT && target >= U200_CONN) {
    zelf_list_get_conn(entry.DBLIST, entry.ENTCON, result);
    if (result != 1) return read_failed("error reading conn ", message_unit());
    s.level = U200_CONN;
    ++s.conns;
  }
  if (s.level == U200_CONN && target >= U200_DATA) {
    zelf_list_get_data(entry.DBLIST, entry.ENTDIR, entry.ENTDAT, result);
    if (result != 1) return read_failed("error reading data ", 6);
    check_data_directory();
    s.level = U200_DATA;
    ++s.datas;
  }
}

}  // namespace

// Returns 0 in every case, so callers must look at ENTSTA.error. REWIND leaves the counters alone,
// whereas RESET clears them and advances to the start refcode again. An unknown operation only
// clears the error.
int U200(int& operation) {
  entry.ENTSTA.error = 0;
  int result = 0;
  switch (operation) {
    case U200_OPEN: open_list(); break;
    case U200_NEXT: next_entry(); break;
    case U200_TEXT:
    case U200_CONN:
    case U200_DATA: read_levels(operation); break;
    case U200_CLOSE:
      zelf_list_close(entry.DBLIST, 0, result);
      entry.DBLIST = -1;
      LIBUNT[8] = 0;
      break;
    case U200_REWIND: zelf_list_rewind(entry.DBLIST, result); break;
    case U200_RESET:
      zelf_list_rewind(entry.DBLIST, result);
      clear_counters();
      advance_to_start();
      break;
    default: break;
  }
  return 0;
}

// STATUS is 0 when positioned, 1 when the search itself fails, and 2 for a START below 1 or a
// refcode not found. SIX compares 6 characters instead of 8, and NEAREST accepts the entry where
// the search stopped. BEFORE is set only with status 0.
void DBPOS(const std::string& refcode, int six, int nearest, int start, int& before, int& status) {
  if (start <= 0) {
    list_write_unit(message_unit(), {std::string_view("DBPOS-E-Starting R10 is beyond eof:"), start});
    status = 2;
    return;
  }
  status = 0;
  int comparison = 0, result = 0;
  std::string key = blank_padded(refcode, ZEL_REFCODE_LENGTH);
  zelf_list_find(entry.DBLIST, key, six ? 6 : 8, comparison, result);
  if (result != 1) {
    status = 1;
    return;
  }
  if (comparison == 0 || nearest) {
    // One less than the position found, because NEXT adds one first: an entry at position 12 gives
    // 11, and NEXT then reads 12.
    before = zelf_list_position(entry.DBLIST) - 1;
    return;
  }
  list_write_unit(message_unit(), {std::string_view("DBPOS-W-Could not locate refcode "), std::string_view(key)});
  status = 2;
}

int GMDBP3(int32_t w1, int32_t w2) {
  std::string refcode(ZEL_REFCODE_LENGTH, ' ');
  REFUNP(w1, w2, refcode);
  if (DIAGON() != 0)
    list_write_unit(DIAGUN(), {std::string_view(" GMDBP3-I-fast advance to "), std::string_view(refcode)});
  int status = 0;
  // The entry counter itself is passed as BEFORE, so the next NEXT reads the entry found, or the
  // nearest one.
  DBPOS(refcode, 1, 1, 1, entry.ENTSTA.counter, status);
  return status;
}

void GETENT(const std::string& refcode, std::array<int32_t, ZEL_MASK_WORDS>& mask,
            std::array<int32_t, ZEL_TEXT_DIR_WORDS>& directory,
            std::array<int32_t, ZEL_DATA_DIR_WORDS>& data_directory,
            std::array<int32_t, ZEL_CONN_SIZE>& conn, std::array<int32_t, ZEL_DATA_SIZE>& data,
            std::array<char, ZEL_TEXT_SIZE>& text, int& status) {
  std::string key = blank_padded(refcode, ZEL_REFCODE_LENGTH);
  // The refcode is remembered before the fetch, so repeating a request reads nothing again, and a
  // failed one returns its stored status.
  if (key != entry.last_refcode) {
    entry.last_refcode = key;
    // Only the asked refcode itself is read: a nearest entry would be shown
    // under a name that is not its own.
    int fetched = 0;
    DBPOS(key, 0, 0, entry.start, entry.before, fetched);
    if (fetched == 0 && entry.before >= 0) {
      // An entry found at position 1 gives 0 here, and DBPOS refuses a start below 1.
      entry.start = std::max(entry.before, 1);
      entry.ENTSTA.counter = entry.before;
      int op = U200_NEXT;
      U200(op);
      if (entry.ENTSTA.error == 0) {
        op = U200_DATA;
        U200(op);
      } else {
        fetched = 1;
      }
    }
    // Level 0 marks that no entry is loaded, so read_levels will not climb from it.
    if (fetched != 0) entry.ENTSTA.level = 0;
    entry.fetch_status = fetched;
  }
  status = entry.fetch_status;
  // On failure the caller's arrays are left untouched.
  if (status != 0 || entry.ENTSTA.level == 0) return;
  // A caller may pass the arrays of ENTRY themselves; comparing addresses avoids copying an array
  // onto itself. Text, connectivity and data are copied only to their used length.
  if (&mask != &entry.ENTMSK) mask = entry.ENTMSK;
  if (&directory != &entry.ENTTXD) directory = entry.ENTTXD;
  if (&text != &entry.ENTTXT) std::copy_n(entry.ENTTXT.begin(), text_length(), text.begin());
  if (&conn != &entry.ENTCON) std::copy_n(entry.ENTCON.begin(), conn_length(), conn.begin());
  if (&data_directory != &entry.ENTDIR) data_directory = entry.ENTDIR;
  if (&data != &entry.ENTDAT) std::copy_n(entry.ENTDAT.begin(), data_length(), data.begin());
}

}  // namespace dorva
