// The list layer: up to 100 parts joined into one list, opened from an
// indirect file of name triples, numbered 1 .. total across the parts.
#include <cstdio>
#include <cstring>

#include "db/zel.hpp"
#include "db/zel_file_io.hpp"

namespace dorva {
namespace {

// An engaged handles value marks a slot as open, even when it holds no parts. Callers get null for
// a number out of range or a closed list.
zell_list* slot(int list) {
  if (list < 0 || list >= ZEL_MAX_LISTS) return nullptr;
  zell_list& l = zel_library.lists[list];
  return l.handles ? &l : nullptr;
}

void close_handles(const std::vector<int>& handles, int discard) {
  for (int h : handles) zel_close(h, discard);
}

// Reads one whitespace-separated word of at most ZEL_FILE_NAME_MAX
// characters. 1: a word; 0: end of file; -1: a word that is too long.
int read_word(std::FILE* f, std::string& word) {
  word.clear();
  int c;
  // Line ends count as whitespace, so the three names of a part may stand on one line or on
  // several.
  while ((c = std::fgetc(f)) != EOF && std::isspace(c)) {
  }
  if (c == EOF) return 0;
  while (c != EOF && !std::isspace(c)) {
    // Tested before the append, so a word of exactly the maximum length still passes.
    if (word.size() >= static_cast<size_t>(ZEL_FILE_NAME_MAX)) return -1;
    word.push_back(static_cast<char>(c));
    c = std::fgetc(f);
  }
  return 1;
}

// Keeps the separator: "C:/x/list.ind" gives "C:/x/". A slash is looked for only when the name has
// no backslash, and a bare name gives an empty prefix.
std::string directory_prefix(const std::string& name) {
  size_t cut = name.find_last_of('\\');
  if (cut == std::string::npos) cut = name.find_last_of('/');
  return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

bool readable(const std::string& name) {
  if (!zel_io::regular_or_absent(name)) return false;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

}  // namespace

// Opens the parts first and fills the slot last, so a failure on the way leaves the list table as
// it was. Returns the slot number, or -1.
int zell_open_indirect(const std::string& indirect_name, int mode) {
  zel_error_state.zel_error_flag = 0;
  int free_slot = -1;
  for (int i = 0; i < ZEL_MAX_LISTS && free_slot < 0; ++i)
    if (!zel_library.lists[i].handles) free_slot = i;
  if (free_slot < 0) {
    zel_error("zell_open_indirect: can't open (no free spaces).");
    return -1;
  }
  std::FILE* f = nullptr;
  if (indirect_name.size() <= static_cast<size_t>(ZEL_BINDING_NAME_MAX) &&
      zel_io::regular_or_absent(indirect_name))
    f = std::fopen(indirect_name.c_str(), "r");
  if (f == nullptr) {
    zel_errorf("zell_open_indirect: can't open file %.1100s.", indirect_name.c_str());
    return -1;
  }
  const std::string prefix = directory_prefix(indirect_name);
  std::vector<int> handles;
  // Closes the parts opened so far as well as the indirect file; otherwise their handles would
  // stay in use with no list owning them.
  auto give_up = [&](const char* message) {
    close_handles(handles, 0);
    std::fclose(f);
    zel_error(message);
    return -1;
  };
  // Reading stops at the part limit, and later names in the file are not looked at.
  while (static_cast<int>(handles.size()) < ZEL_MAX_PARTS) {
    std::string names[3];
    int got = 0;
    for (; got < 3; ++got) {
      const int r = read_word(f, names[got]);
      if (r < 0) return give_up("zell_open_indirect: file name too long in indirect file.");
      if (r == 0) break;
    }
    // An incomplete triple ends the list without an error: seven names give two parts.
    if (got < 3) break;
    // Only the first name is tried as written. If it can't be read, all three are taken relative
    // to the indirect file's directory.
    if (!readable(names[0]))
      for (std::string& n : names) n = prefix + n;
    // The words passed the length test in read_word, but the prefix may have made them longer.
    for (const std::string& n : names)
      if (n.size() > static_cast<size_t>(ZEL_FILE_NAME_MAX))
        return give_up("zell_open_indirect: file name too long in indirect file.");
    const int h = zel_open_files(names[0], names[1], names[2], mode);
    if (h < 0) return give_up("zell_open_indirect: failed to open files specified in indirect file.");
    handles.push_back(h);
  }
  std::fclose(f);
  if (handles.empty()) {
    zel_error("zell_open_indirect: no files specified\n");
    return -1;
  }
  zell_list& l = zel_library.lists[free_slot];
  l.count = static_cast<int>(handles.size());
  l.handles = std::move(handles);
  l.current = 0;
  return free_slot;
}

// Takes the first count names of each vector, which may be longer. A count of 0 opens a list
// without parts, so the other functions test count before they use a part.
int zell_open3(const std::vector<std::string>& ind_names, const std::vector<std::string>& msk_names,
               const std::vector<std::string>& tcd_names, int count, int mode) {
  zel_error_state.zel_error_flag = 0;
  int free_slot = -1;
  for (int i = 0; i < ZEL_MAX_LISTS && free_slot < 0; ++i)
    if (!zel_library.lists[i].handles) free_slot = i;
  if (free_slot < 0) return -1;
  if (count < 0 || count > ZEL_MAX_PARTS || static_cast<size_t>(count) > ind_names.size() ||
      static_cast<size_t>(count) > msk_names.size() || static_cast<size_t>(count) > tcd_names.size()) {
    zel_error("zell_open3: bad part count.");
    return -1;
  }
  std::vector<int> handles;
  for (int i = 0; i < count; ++i) {
    const int h = zel_open_files(ind_names[i], msk_names[i], tcd_names[i], mode);
    if (h < 0) {
      close_handles(handles, 0);
      return -1;
    }
    handles.push_back(h);
  }
  zell_list& l = zel_library.lists[free_slot];
  l.count = count;
  l.handles = std::move(handles);
  l.current = 0;
  return free_slot;
}

// Resetting handles is what frees the slot for the next open. The discard value goes unchanged to
// each part.
int zell_close(int list, int discard) {
  zell_list* l = slot(list);
  if (!l) return 0;
  close_handles(*l->handles, discard);
  l->handles.reset();
  l->count = 0;
  l->current = 0;
  return 1;
}

int zell_count(int list) {
  zell_list* l = slot(list);
  if (!l) return 0;
  int total = 0;
  for (int h : *l->handles) total += zel_count(h);
  return total;
}

// Adds the sizes of the parts before the current one. With parts of 5 and 7 entries and the cursor
// on entry 3 of the second, the result is 8.
int zell_position(int list) {
  zell_list* l = slot(list);
  if (!l || l->count == 0) return 0;
  int before = 0;
  for (int i = 0; i < l->current; ++i) before += zel_count((*l->handles)[i]);
  return before + zel_position((*l->handles)[l->current]);
}

// Only the first part is rewound; the cursors of the others stay where they were.
int zell_rewind(int list) {
  zell_list* l = slot(list);
  if (!l) return 0;
  l->current = 0;
  if (l->count > 0) zel_rewind((*l->handles)[0]);
  return 1;
}

// Searches the parts in turn and makes the one with the smallest comparison current. An exact
// match, 0, ends the search at once.
int zell_find_refcode(int list, const char* refcode, int significant, int& comparison) {
  zell_list* l = slot(list);
  if (!l) return 0;
  int choice = 0, smallest = 64000;
  for (int i = 0; i < l->count; ++i) {
    l->current = i;
    int c = 0;
    if (!zel_find_refcode((*l->handles)[i], refcode, significant, c)) continue;  // an empty part
    if (c == 0) {
      choice = i;
      smallest = 0;
      break;
    }
    // Strictly smaller, so the earlier part wins a tie: comparisons 3, 1, 1 choose the second
    // part.
    if (c < smallest) {
      smallest = c;
      choice = i;
    }
  }
  l->current = choice;
  comparison = smallest;
  return 1;
}

int zell_get_ith_refcode(int list, int number, char* refcode) {
  zell_list* l = slot(list);
  if (!l || l->count == 0) return 0;
  // Numbers below 1 are left to the first part to judge, and the current part doesn't change.
  if (number < 1) return zel_get_ith_refcode((*l->handles)[0], number, refcode);
  int before = 0;
  for (int i = 0; i < l->count; ++i) {
    const int n = zel_count((*l->handles)[i]);
    // With parts of 5 and 7 entries, number 8 fails 8 <= 5 and passes 8 <= 12, so it is entry 3 of
    // the second part. An empty part can't match, because number is already above before.
    if (number <= before + n) {
      if (!zel_get_ith_refcode((*l->handles)[i], number - before, refcode)) return 0;
      // Set only after the part has delivered, so a failed call keeps the old current part.
      l->current = i;
      return 1;
    }
    before += n;
  }
  return 0;
}

// This and the three getters below read from the current part, the one last chosen by a search, a
// numbered access or a rewind.
int zell_get_mask(int list, MaskOut mask) {
  zell_list* l = slot(list);
  return l && l->count > 0 ? zel_get_mask((*l->handles)[l->current], mask) : 0;
}

int zell_get_text(int list, TextDirOut directory, TextOut text) {
  zell_list* l = slot(list);
  return l && l->count > 0 ? zel_get_text((*l->handles)[l->current], directory, text) : 0;
}

int zell_get_conn(int list, ConnOut conn) {
  zell_list* l = slot(list);
  return l && l->count > 0 ? zel_get_conn((*l->handles)[l->current], conn) : 0;
}

int zell_get_data(int list, DataDirOut directory, DataOut data) {
  zell_list* l = slot(list);
  return l && l->count > 0 ? zel_get_data((*l->handles)[l->current], directory, data) : 0;
}

int32_t zell_min_header(int list) {
  zell_list* l = slot(list);
  if (!l) return 0;
  int32_t best = 0;
  for (int h : *l->handles) {
    const int32_t v = zel_getheader(h, 36);
    // Values outside 1 .. 999998 are passed over, and best == 0 means none found yet. Values 0,
    // 500, 999999 and 300 give 300.
    if (v > 0 && v < 999999 && (best == 0 || v < best)) best = v;
  }
  return best;
}

}  // namespace dorva
