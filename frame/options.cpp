// The option database and the unit file names composed from it.
#include "frame/options.hpp"

#include <algorithm>

#include "frame/files.hpp"
#include "frame/format.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

// ENVinp tells options from values by these names. It strips trailing digits before the lookup, so
// "-ext27" is found as "-ext", and a name that itself ended in a digit would not match. A name
// with a blank in it would be split by ENVlok.
constexpr std::array<std::string_view, 46> KNOWN = {
    "-fn",        "-d",          "-j",          "-sep",        "-ext",      "-t",       "-exec",
    "-dac",       "-mem",        "-stdin",      "-wrtchan",    "-machine",  "ZELINVSCR", "ZELVIRTDB",
    "ZELACTDIS",  "ZEL3DSCR",    "ZELCHANGETEMP", "-nl",       "-nosep",    "-space",   "-ext_db_tcd",
    "-ext_db_msk", "-ext_db_ind", "-d_db",      "-j_db",       "-t_db",     "-db",      "-db_tcd",
    "-db_ind",    "-db_msk",     "ZELPDB",      "ZELDBUSE",    "ZELFULL",   "ZELNEWREFCODES", "-if",
    "-of",        "-dbg",        "-term",       "-ifmt",       "-ofmt",     "-auto",    "-mfe",
    "-editscript", "-type",      "-crea",       "-menu"};
static_assert(KNOWN.size() == 46, "46 known option names");

// The 46 names and the 45 blanks between them take 327 characters, so 53 blanks are added. The
// resize would cut a longer list without a message, so this length has to grow with the names.
constexpr int KNOWN_LEN = 380;  // the known-name text is blank-padded to this length

struct DefaultExt {
  int unit;
  std::string_view ext;
};
// Extensions stored under "-ext" with the unit as key. A unit up to 99 that is not listed gets its
// own number as extension in UNTFNM, unless an option sets one.
constexpr std::array<DefaultExt, 11> DEFAULT_EXT = {{{5, "stdin"},
                                                     {6, "stdout"},
                                                     {2, "tcd"},
                                                     {8, "msk"},
                                                     {27, "ind"},
                                                     {9, "ps"},
                                                     {10, "fgd"},
                                                     {11, "tab"},
                                                     {32, "fig"},
                                                     {35, "sum"},
                                                     {77, "hlp"}}};
static_assert(DEFAULT_EXT.size() == 11, "11 default extensions");

// The view points into envdb.pool, so it shows whatever is there later: copy it before the
// database is reset or the same characters are overwritten.
std::string_view pool_text(int start, int len) {
  return std::string_view(envdb.pool.data() + start, static_cast<std::size_t>(len));
}

void debug_msg(std::string_view text) {
  if (envdb.debug > 0) list_write_unit(6, {text});
}

int pool_free() { return MAXPOOL - envdb.pool_used; }

// Does not check for room. The caller must compare pool_free() with the length first, or the copy
// runs past the end of the pool. Characters once taken are not given back one by one.
int pool_append(std::string_view s) {
  int start = envdb.pool_used;
  std::copy(s.begin(), s.end(), envdb.pool.begin() + start);
  envdb.pool_used += static_cast<int>(s.size());
  return start;
}

int find_name_exact(std::string_view name) {
  for (int k = 0; k < envdb.nnames; ++k) {
    auto& e = envdb.names[static_cast<std::size_t>(k)];
    if (e[1] == static_cast<int>(name.size()) && pool_text(e[0], e[1]) == name) return k;
  }
  return -1;
}

// The value of `name` for key, else for key 0 ("" when neither has one).
std::string part(std::string_view name, int key) {
  std::string v;
  int n = ENVget(name, key, v);
  // A stored value of length 0 gives the same 0 as a missing one, so an empty value for a unit
  // does not hide the value for key 0.
  if (n <= 0 && key != 0) {
    v.clear();
    n = ENVget(name, 0, v);
  }
  return n > 0 ? v.substr(0, static_cast<std::size_t>(n)) : std::string();
}

// Unlike part, this does not fall back to key 0. UNTFNM and DBFNAM rely on that for full-name
// overrides, since a name meant for one key must not be used for another.
std::string only(std::string_view name, int key) {
  std::string v;
  int n = ENVget(name, key, v);
  return n > 0 ? v.substr(0, static_cast<std::size_t>(n)) : std::string();
}

// "-nosep" wins over "-space", and both win over "-sep". The first two are switches read at key 0,
// where any value that is not empty turns them on; "-sep" can differ from unit to unit.
std::string separator_for(int key) {
  if (!only("-nosep", 0).empty()) return {};
  if (!only("-space", 0).empty()) return " ";
  return part("-sep", key);
}

// Copies a composed name into the caller's text, or refuses it when it does not fit.
int deliver(int u, const std::string& composed, std::string& name, bool pad) {
  if (name.empty() && composed.size() <= MAXFNM) {
    // A name used only as a path: all of it, as long as the system takes.
    name = composed;
    return static_cast<int>(composed.size());
  }
  std::size_t room = name.empty() ? MAXFNM : name.size();
  if (composed.size() > room) {
    list_write_unit(6, {std::string_view("UNTFNM: file name for unit"), u,
                        std::string_view(" does not fit in"), static_cast<int>(room),
                        std::string_view(" characters: "), std::string_view(composed)});
    return -1;
  }
  if (name.empty()) name.assign(room, ' ');
  if (pad) name = blank_padded(composed, name.size());
  else name.replace(0, composed.size(), composed);
  return static_cast<int>(composed.size());
}

// Word source of ENVdta for a file unit.
struct FilePass {
  int unit = -1;
  std::string line;
  std::size_t pos = 0;
  bool have = false;
};
FilePass file_pass;

}  // namespace

std::string_view known_option_names() {
  // Built on the first call and kept, so the returned view stays valid between calls.
  static const std::string text = [] {
    std::string t;
    for (std::string_view n : KNOWN) {
      if (!t.empty()) t += ' ';
      t += n;
    }
    t.resize(KNOWN_LEN, ' ');
    return t;
  }();
  return text;
}

// The reset comes first and also clears the debug level. The source must therefore not be a view
// into envdb.pool. Its text takes the start of the pool and shares the 2048 characters with the
// names and values stored later.
int ENVbeg(std::string_view source) {
  envdb = OptionDatabase{};
  envdb.separator = ' ';
  int len = LENSTR(source);
  if (len > MAXPOOL) len = MAXPOOL;
  if (len > 0) {
    pool_append(source.substr(0, static_cast<std::size_t>(len)));
    envdb.source = {0, len};
  }
  return 0;
}

int ENVclr() {
  envdb = OptionDatabase{};
  return 0;
}

// Stores one value per name and key. The name is matched exactly here, not by prefix as in ENVget.
// Returns 0, or -1 when a table or the pool is full, and then the old contents still stand.
int ENVset(std::string_view name, int n, int key, std::string_view value, int m) {
  n = std::clamp(n, 0, static_cast<int>(name.size()));
  m = std::clamp(m, 0, static_cast<int>(value.size()));
  std::string_view nm = name.substr(0, static_cast<std::size_t>(n));
  std::string_view val = value.substr(0, static_cast<std::size_t>(m));
  OptionDatabase before_name;  // restored when a new name gets no value
  int idx = find_name_exact(nm);
  bool new_name = false;
  if (idx < 0) {
    if (envdb.nnames >= MAXNAM) {
      debug_msg("ENVset: Too many environment names");
      return -1;
    }
    if (pool_free() < n) {
      debug_msg("ENVset: no room in NAME database");
      return -1;
    }
    // The name takes its pool space before the value is checked. With 10 characters free, a
    // 6-character name fits but leaves 4, too few for a 5-character value; this copy then gives
    // back both the name entry and its 6 characters.
    before_name = envdb;
    new_name = true;
    idx = envdb.nnames++;
    envdb.names[static_cast<std::size_t>(idx)] = {pool_append(nm), n, -1};
  }
  auto& entry = envdb.names[static_cast<std::size_t>(idx)];
  int last = -1;
  for (int r = entry[2]; r > 0; r = envdb.records[static_cast<std::size_t>(r)][1]) {
    auto& rec = envdb.records[static_cast<std::size_t>(r)];
    if (rec[0] == key) {
      // A value no longer than the stored one overwrites it in place. A longer one goes to new
      // pool space and the old characters stay used. Since the length shrinks with the value,
      // going from 5 characters to 2 and back to 5 takes new space.
      if (m <= rec[3]) {
        std::copy(val.begin(), val.end(), envdb.pool.begin() + rec[2]);
      } else {
        if (pool_free() < m) {
          debug_msg("ENVset: no room in NAME database");
          return -1;
        }
        rec[2] = pool_append(val);
      }
      rec[3] = m;
      return 0;
    }
    last = r;
  }
  if (envdb.nrecords >= MAXREC || pool_free() < m) {
    debug_msg("ENVset: no room in NAME database");
    if (new_name) envdb = before_name;
    return -1;
  }
  int r = ++envdb.nrecords;  // records are numbered from 1; 0 ends a chain
  // The new record goes to the end of the name's chain with next set to 0. The loop above leaves
  // the last record's number in last, or -1 when the name had none.
  envdb.records[static_cast<std::size_t>(r)] = {key, 0, pool_append(val), m};
  if (last < 0) entry[2] = r;
  else envdb.records[static_cast<std::size_t>(last)][1] = r;
  return 0;
}

int ENVget(std::string_view name, int key, std::string& value) {
  int n = static_cast<int>(name.size());
  int best = -1, best_len = -1;
  for (int k = 0; k < envdb.nnames; ++k) {
    auto& e = envdb.names[static_cast<std::size_t>(k)];
    // Looks for the longest stored name that the requested name begins with, so the order in which
    // names were stored does not matter.
    if (e[1] <= n && e[1] > best_len && pool_text(e[0], e[1]) == name.substr(0, static_cast<std::size_t>(e[1]))) {
      best = k;
      best_len = e[1];
    }
  }
  if (best < 0) return 0;
  // A partial match counts when the request ends in "*". With "-ext" stored, "-ext*" finds it,
  // while "-ext_db_msk" returns 0 unless that full name is stored too.
  if (best_len != n && (n == 0 || name[static_cast<std::size_t>(n - 1)] != '*')) return 0;
  for (int r = envdb.names[static_cast<std::size_t>(best)][2]; r > 0; r = envdb.records[static_cast<std::size_t>(r)][1]) {
    auto& rec = envdb.records[static_cast<std::size_t>(r)];
    if (rec[0] == key) {
      std::string_view v = pool_text(rec[2], rec[3]);
      if (value.empty()) value = std::string(v);
      else value = blank_padded(v, value.size());
      return rec[3];
    }
  }
  return 0;
}

// Splits a word into stem and trailing number: "-ext27" gives stem length 4 and key 27, and
// "-fn007" gives key 7. Digits inside a word, as in "ZEL3DSCR", belong to the stem.
int ENVkey(std::string_view word, int n, int& stemlen) {
  n = std::clamp(n, 0, static_cast<int>(word.size()));
  int p = n;
  while (p > 0 && word[static_cast<std::size_t>(p - 1)] >= '0' && word[static_cast<std::size_t>(p - 1)] <= '9') --p;
  stemlen = p;
  if (p == n) return 0;
  std::string_view digits = word.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(n - p));
  std::size_t z = digits.find_first_not_of('0');
  if (z == std::string_view::npos) return 0;
  digits.remove_prefix(z);
  // More than three digits after the leading zeros give key 0, though stemlen still leaves the
  // digits out. This also keeps the sum below from overflowing.
  if (digits.size() > 3) return 0;
  int key = 0;
  for (char c : digits) key = key * 10 + (c - '0');
  return key;
}

// Returns the 1-based character position of the word in the list, not its ordinal: in "-fn -d" the
// word "-d" gives 5. Whole words are compared, so "-d" does not match "-dac". An absent or empty
// word gives -1.
int ENVlok(std::string_view word, int n, std::string_view list, int listlen) {
  if (n <= 0) return -1;
  std::string_view w = word.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), word.size()));
  std::string_view l = list.substr(0, std::min<std::size_t>(static_cast<std::size_t>(std::max(listlen, 0)), list.size()));
  std::size_t k = 0;
  while (k < l.size()) {
    while (k < l.size() && l[k] == ' ') ++k;
    if (k >= l.size()) break;
    std::size_t e = l.find(' ', k);
    if (e == std::string_view::npos) e = l.size();
    // Compared as blank-padded texts: trailing blanks of the word do not count.
    if (l.substr(k, e - k) == used_part(w)) return static_cast<int>(k) + 1;
    k = e;
  }
  return -1;
}

// Units 5 and 6 are passed over even when closed. The return value is 0 in either case; a unit of
// 0 is what tells the caller that none is free.
int ENVunt(int& unit) {
  unit = 0;
  for (int u = 1; u <= MAXUNIT; ++u)
    if (u != 5 && u != 6 && !unit_is_open(u)) {
      unit = u;
      return 0;
    }
  return 0;
}

int ENVdta(std::string& word, int unit, char separator) {
  word.assign(256, ' ');
  if (unit <= 0) {
    if (!command_pass.counted) {
      command_pass.counted = true;
      command_pass.next = 0;
    }
    if (command_pass.next >= command_line.size()) {
      word = blank_padded("-end", 256);
      // Starting afresh here lets a later pass read the command line again from its first word.
      // The 4 returned is the length of "-end".
      command_pass = CommandLineState{};
      return 4;
    }
    // An argument longer than the 256-character word is taken whole: a
    // value too long for its use is then refused there, never cut into
    // the name of another file.
    const std::string& arg = command_line[command_pass.next++];
    word = arg.size() > 256 ? arg : blank_padded(arg, 256);
    std::size_t s = word.find(separator);
    return s == std::string::npos ? static_cast<int>(word.size()) : static_cast<int>(s);
  }
  // One pass is remembered at a time. Changing to another unit drops the rest of the line held for
  // the previous one.
  if (file_pass.unit != unit) {
    file_pass = FilePass{};
    file_pass.unit = unit;
  }
  for (;;) {
    if (!file_pass.have) {
      std::string line;
      int rc = unit_read_record(unit, line);
      if (rc == IOEND) {
        word = blank_padded("-end", 256);
        file_pass = FilePass{};
        return 4;
      }
      if (rc) {
        list_write_unit(6, {std::string_view("ENVdta: cannot read environment file!")});
        run_stop();
      }
      file_pass.line = blank_padded(line, 256);
      file_pass.pos = 0;
      file_pass.have = true;
    }
    std::string& l = file_pass.line;
    std::size_t& p = file_pass.pos;
    while (p < l.size() && l[p] == separator) ++p;
    if (p >= l.size() || LENSTR(std::string_view(l).substr(p)) == 0) {
      file_pass.have = false;
      continue;
    }
    std::string w;
    // A quoted word may contain the separator and is returned without its quotes. If the closing
    // quote is missing, the word runs to the end of the padded line.
    if (l[p] == '\'' || l[p] == '"') {
      char q = l[p++];
      std::size_t e = l.find(q, p);
      if (e == std::string::npos) e = l.size();
      w = l.substr(p, e - p);
      p = e < l.size() ? e + 1 : e;
    } else {
      std::size_t e = l.find(separator, p);
      if (e == std::string::npos) e = l.size();
      w = l.substr(p, e - p);
      p = e;
    }
    word = blank_padded(w, 256);
    return static_cast<int>(std::min<std::size_t>(w.size(), 256));
  }
}

// The source text picks the input: "FORT12" reads unit 12, a text beginning with "UNIX" reads the
// command line through unit 0, and anything else is opened as a file on a free unit. Returns the
// number of words read, "-end" included, or -1 when the input cannot be opened.
int ENVinp(std::string_view list, int len) {
  std::string spec(pool_text(envdb.source[0], envdb.source[1]));
  int unit = 0;
  bool file = false;
  if (spec.substr(0, 4) == "FORT") {
    int stem = 0;
    unit = ENVkey(spec, static_cast<int>(spec.size()), stem);
    if (unit == 0) {
      list_write_unit(6, {std::string_view("ENVinp: incorrect file specification "), std::string_view(spec)});
      return -1;
    }
    list_write_unit(6, {std::string_view("envinp0: opening file "), std::string_view(spec)});
    OpenSpec os;
    os.status = "OLD";
    os.read_only = true;
    if (unit_open(unit, os) != 0) {
      list_write_unit(6, {std::string_view("ENVinp: OLD file does not exist? ")});
      return -1;
    }
    file = true;
  } else if (spec.substr(0, 4) != "UNIX") {
    ENVunt(unit);
    OpenSpec os;
    os.file = spec;
    os.status = "OLD";
    os.read_only = true;
    if (unit == 0 || unit_open(unit, os) != 0) {
      list_write_unit(6, {std::string_view("ENVinp: OLD file does not exist? ")});
      return -1;
    }
    file = true;
  }
  std::string_view known = list.substr(0, std::min<std::size_t>(static_cast<std::size_t>(std::max(len, 0)), list.size()));
  auto is_known = [&](std::string_view stem) { return !known.empty() && LENSTR(known) > 0 && ENVlok(stem, static_cast<int>(stem.size()), known, static_cast<int>(known.size())) > 0; };
  int count = 0;
  std::string word;
  std::string pstem;
  int pkey = 0;
  bool pending = false;
  for (;;) {
    int n = ENVdta(word, unit, envdb.separator);
    ++count;
    std::string_view w = std::string_view(word).substr(0, static_cast<std::size_t>(std::max(n, 0)));
    if (w == "-end") {
      if (pending) ENVset(pstem, static_cast<int>(pstem.size()), pkey, "1", 1);
      break;
    }
    if (w == "-noop") continue;
    // Takes effect from the next word on, because the separator is passed anew to each ENVdta
    // call: after "-ws," words are split at commas.
    if (n == 4 && w.substr(0, 3) == "-ws") {
      envdb.separator = w[3];
      continue;
    }
    int stemlen = 0;
    int key = ENVkey(w, n, stemlen);
    std::string_view stem = w.substr(0, static_cast<std::size_t>(stemlen));
    // No option is waiting for a value, so this word must name one. With a list, unknown words are
    // skipped; with an empty list every word here is taken as a name and the next one as its
    // value.
    if (!pending) {
      if (LENSTR(known) > 0 && !is_known(stem)) continue;
      pstem = std::string(stem);
      pkey = key;
      pending = true;
      continue;
    }
    // A known name directly after another means the first was a switch, stored as "1". In "-nosep
    // -ext27 abc", "-nosep" becomes "1" and "abc" is stored under "-ext" for key 27. It follows
    // that a value spelled like a known option cannot be given this way.
    if (is_known(stem)) {
      ENVset(pstem, static_cast<int>(pstem.size()), pkey, "1", 1);
      pstem = std::string(stem);
      pkey = key;
      continue;
    }
    ENVset(pstem, static_cast<int>(pstem.size()), pkey, w, n);
    pending = false;
  }
  if (file) unit_close(unit);
  return count;
}

int EXTDEF() {
  for (const DefaultExt& d : DEFAULT_EXT)
    if (ENVset("-ext", 4, d.unit, d.ext, static_cast<int>(d.ext.size())) != 0) break;
  return 0;
}

// The order matters: ENVbeg wipes the database, the defaults go in next, and ENVinp comes last so
// that given options replace defaults with the same name and key.
int OPTINI(std::string_view source) {
  ENVbeg(source);
  ENVset("-j", 2, 0, "melvo", 5);
  ENVset("-sep", 4, 0, ".", 1);
  ENVset("-db_tcd", 7, 0, "tcd", 3);
  ENVset("-db_ind", 7, 0, "ind", 3);
  ENVset("-db_msk", 7, 0, "msk", 3);
  EXTDEF();
  std::string_view list = known_option_names();
  ENVinp(list, static_cast<int>(list.size()));
  return 0;
}

// Writes the first record of each name, so values under further keys do not appear.
int ENVdmp() {
  for (int k = 0; k < envdb.nnames; ++k) {
    auto& e = envdb.names[static_cast<std::size_t>(k)];
    std::string name(pool_text(e[0], e[1]));
    std::vector<FmtValue> items{k + 1, e[0], e[1], std::string_view("^"), std::string_view(name), std::string_view("^")};
    // Declared outside the block because a view of it goes into items, which are written after the
    // block ends.
    std::string value;
    if (e[2] > 0) {
      auto& rec = envdb.records[static_cast<std::size_t>(e[2])];
      value = std::string(pool_text(rec[2], rec[3]));
      items.push_back(std::string_view(value));
      items.push_back(std::string_view("^"));
    }
    list_write_unit(6, items);
  }
  return 0;
}

int UNTFNM(int u, std::string& name) {
  if (u <= 0) return 0;
  std::string fn = only("-fn", u);
  if (!fn.empty()) return deliver(u, fn, name, true);
  // With the defaults, unit 27 gives "melvo.ind", unit 12 gives "melvo.12", and unit 120, which
  // has no extension, gives "melvo.".
  std::string c = part("-d", u) + part("-j", u) + separator_for(u);
  std::string ext = part("-ext", u);
  if (ext.empty()) {
    if (u <= 9) ext = fmt_int(u, 1);
    else if (u <= 99) ext = fmt_int(u, 2);
  }
  c += ext + part("-t", u);
  return deliver(u, c, name, false);
}

int DBFNAM(std::string_view partname, int key, std::string& name) {
  std::string p(used_part(partname));
  // The defaults from OPTINI sit at key 0, so "tcd" with key 0 yields the full name "tcd", while
  // another key without its own override goes on to the composed name.
  std::string over = only("-db_" + p, key);
  if (!over.empty()) return deliver(key, over, name, true);
  std::string c = part("-d_db", key) + part("-j_db", key) + separator_for(key) + part("-ext_db_" + p, key) +
                  part("-t_db", key);
  return deliver(key, c, name, false);
}

// Tests key 0 alone, and a value of length 0 counts as not set.
int TRNLOG(std::string_view name) {
  std::string v(80, ' ');
  return ENVget(name, 0, v) != 0 ? 1 : 0;
}

int DIAGON() { return diagnostics.on != 0 ? 1 : 0; }
int DIAGUN() { return LIBUNT[6]; }

}  // namespace dorva
