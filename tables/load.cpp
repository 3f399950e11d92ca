// Loading a job: the table file's header and rows, the query file's links
// and the matched-fragment file. The whole table file is read and checked
// before anything of the loaded table is replaced, so a refused file leaves
// the previous table as it was.
#include "tables/load.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "frame/format.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "tables/query.hpp"
#include "tables/save.hpp"

namespace dorva {

namespace {

constexpr int TABUNT = 11;    // table file
constexpr int FGDUNT = 10;    // query file
constexpr int FGNUNT = 20;    // matched-fragment file
constexpr int MAXHDR = 999999;   // header lines read at most
constexpr int MAXREC = 999999;   // row records read at most

void say(std::string_view text) { list_write_unit(6, {text}); }

std::string used_root() { return std::string(used_part(store.ROOTNM)); }

// One list-directed number from one record. A record without a number (a
// blank line) is an error here: the row would otherwise slide into the next.
// The target lists are kept between calls: a load reads a few million
// values.
struct NumberReader {
  int ivalue = 0;
  float rvalue = 0;
  std::vector<FmtTarget> itarget{&ivalue};
  std::vector<FmtTarget> rtarget{&rvalue};
};

bool read_int_record(std::string_view line, int& v) {
  static NumberReader rd;
  rd.ivalue = 0;
  if (list_read_record(line, rd.itarget) != 0) return false;
  v = rd.ivalue;
  return true;
}

bool read_real_record(std::string_view line, float& v) {
  static NumberReader rd;
  rd.rvalue = 0;
  if (list_read_record(line, rd.rtarget) != 0) return false;
  // "NaN", "Inf" and values beyond the real range are no numbers of a table.
  if (!std::isfinite(rd.rvalue)) return false;
  v = rd.rvalue;
  return true;
}

std::string text8(const std::string& line) { return blank_padded(line, 8); }

void append_int(std::vector<char>& col, int v) {
  std::int32_t x = v;
  const char* b = reinterpret_cast<const char*>(&x);
  col.insert(col.end(), b, b + 4);
}
void append_real(std::vector<char>& col, float v) {
  const char* b = reinterpret_cast<const char*>(&v);
  col.insert(col.end(), b, b + 4);
}

// Per-slot accumulators of one load.
struct Accumulator {
  int F = 0;
  ShiftedSums m;
  CircularSums c;
};

// Position 1 of every test holds the fragment number (an integer column)
// and position 2 the refcode (a string column); other types there would
// put records of the wrong length into those column files.
void check_fixed_positions(const TableHeader& H, int& IERR) {
  for (int t = 1; t <= H.NTESTS; ++t) {
    const int n = H.TESTS[t][TSNPAR];
    if (!ISINTG(H.PARTYP[H.PARLST[t][1]]) || (n >= 2 && !ISSTRG(H.PARTYP[H.PARLST[t][2]]))) {
      say("ERROR: Parameter 1 of a test must be NFRAG (I) and parameter 2 REFCOD (L).");
      IERR = 1;
      return;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- header

void RDPARS(TableHeader& H, int& IERR) {
  IERR = 0;
  H = TableHeader();
  int p = 0;
  int state = 1;
  std::string line;

  auto add_test = [&](int number) -> bool {
    if (number <= 0) {
      say("Test number must be greater than zero.");
      return false;
    }
    if (H.NTESTS >= MAXTST) {
      fmt_write_unit(6, "('Too many tests. Current limit is ',I3)", {MAXTST});
      return false;
    }
    H.NTESTS += 1;
    H.TESTS[H.NTESTS][TESTNO] = number;
    H.TESTS[H.NTESTS][TSNPAR] = 0;
    return true;
  };
  auto add_parameter = [&](char type, const std::string& name) -> bool {
    if (!ISPTYP(type)) {
      say("ERROR: Illegal parameter type.");
      return false;
    }
    if (p + 1 > MAXPAR) {
      fmt_write_unit(6, "('Too many parameters. Current limit is ',I3)", {MAXPAR});
      return false;
    }
    p += 1;
    int t = H.NTESTS;
    H.TESTS[t][TSNPAR] += 1;
    H.PARLST[t][H.TESTS[t][TSNPAR]] = p;
    H.PARTYP[p] = type;
    H.PARNAM[p] = blank_padded(name, 8);
    H.NPARS = p;
    return true;
  };

  for (int nline = 1; nline <= MAXHDR; ++nline) {
    int rc = unit_read_record(TABUNT, line);
    if (rc != 0) {
      say(rc == IOEND ? "ERROR: End of file in the parameter header."
                      : "ERROR: Fatal error reading the parameter header.");
      IERR = 1;
      return;
    }
    std::string c;
    if (state == 1) {
      int number = 0;
      fmt_read("(a1)", {line}, {&c});
      if (c != "#") {
        say(c == "!" ? "ERROR: End of params marked on first line."
                     : "ERROR: Must have fragment no. on first line.");
        IERR = 1;
        return;
      }
      if (fmt_read("(a1,1x,i6)", {line}, {&c, &number}) != 0) {
        say("ERROR: Illegal test number in the parameter header.");
        IERR = 1;
        return;
      }
      if (!add_test(number)) {
        IERR = 1;
        return;
      }
      state = 2;
      continue;
    }
    std::string name;
    fmt_read("(a1,1x,a6)", {line}, {&c, &name});
    char type = c.empty() ? ' ' : c[0];
    if (state == 2) {
      if (type == '!') {
        say("ERROR: No parameters following fragment no.");
        IERR = 1;
        return;
      }
      if (!add_parameter(type, name)) {
        IERR = 1;
        return;
      }
      state = 3;
      continue;
    }
    // state 3
    if (type == '!') {
      check_fixed_positions(H, IERR);
      return;
    }
    if (type == '#') {
      int number = 0;
      if (fmt_read("(i6)", {name}, {&number}) != 0) {
        say("ERROR: Illegal test number in the parameter header.");
        IERR = 1;
        return;
      }
      if (!add_test(number)) {
        IERR = 1;
        return;
      }
      state = 2;
      continue;
    }
    if (!add_parameter(type, name)) {
      IERR = 1;
      return;
    }
  }
  check_fixed_positions(H, IERR);
}

// ---------------------------------------------------------------- body

void COMDAT(const TableHeader& H, TableBody& B, int& IERR) {
  IERR = 0;
  for (auto& col : B.records) col.clear();
  std::memset(B.PSTATS, 0, sizeof B.PSTATS);
  std::vector<Accumulator> acc(MAXPAR + 1);

  int nrow[MAXTST + 1] = {};
  int nref[MAXTST + 1] = {};
  bool overflow[MAXTST + 1] = {};
  std::string prevref[MAXTST + 1];
  for (auto& s : prevref) s = std::string(8, ' ');
  std::string lastref = "????????";
  int stored = 0;
  int nrec = 0;

  for (int t = 1; t <= H.NTESTS; ++t)
    for (int k = 1; k <= H.TESTS[t][TSNPAR]; ++k)
      B.records[H.PARLST[t][k]].reserve(1024);

  auto fatal_report = [&](std::string_view first) {
    list_write_unit(6, {first, std::string_view("fragment number: "), nrec});
    list_write_unit(6, {std::string_view("       Previous entry: "), std::string_view(lastref)});
    list_write_unit(6, {std::string_view("       The table file is probably corrupt."),
                        std::string_view(" Cannot proceed.")});
    IERR = 1;
  };

  static const FormatProgram row_header("(a1,1x,i6)");  // parsed once, read on every row
  std::string line;
  bool hit_limit = true;
  for (nrec = 1; nrec <= MAXREC; ++nrec) {
    int rc = unit_read_record(TABUNT, line);
    if (rc == IOEND) {
      hit_limit = false;
      break;
    }
    std::string c;
    int number = 0;
    if (rc != 0 || fmt_read(row_header, {line}, {&c, &number}) != 0) {
      fatal_report("ERROR: Fatal error reading test counter in ");
      return;
    }
    if (c != "#") {
      say("ERROR: Non-hash character in Test no. line.");
      fmt_write_unit(6, "(a10,a1)", {std::string_view("HASH is : "), std::string_view(c)});
      continue;
    }
    int m = 0;
    for (int t = 1; t <= MAXTST; ++t) {
      if (H.TESTS[t][TESTNO] == 0) break;
      if (H.TESTS[t][TESTNO] == number) {
        m = t;
        break;
      }
    }
    if (m == 0) {
      say("ERROR: Cannot find TESTNO  in COMDAT.");
      IERR = 1;
      return;
    }
    bool keep = nrow[m] < MAXFRG;
    if (!keep && !overflow[m]) {
      fmt_write_unit(6, "('TEST#',I1,' OVERFLOW. MAXFRG =',I6)", {m, MAXFRG});
      fmt_write_unit(6, "('ONLY THE FIRST ',I6,' ENTRIES WILL BE READ.')", {MAXFRG});
      overflow[m] = true;
    }
    if (keep) {
      nrow[m] += 1;
      stored += 1;
    }

    // Fragment number.
    rc = unit_read_record(TABUNT, line);
    if (rc == IOEND) {
      say("ERROR: Unexpected eof reading frag. no. in COMDAT.");
      IERR = 1;
      return;
    }
    int nfrag = 0;
    if (rc != 0 || !read_int_record(line, nfrag)) {
      fatal_report("ERROR: Fatal error reading fragment counter in ");
      return;
    }
    const int pfrag = H.PARLST[m][1];
    if (keep) {
      append_int(B.records[pfrag], nfrag);
      if (acc[pfrag].F == 0) {
        B.PSTATS[pfrag][PSMIN] = 1;
        acc[pfrag].F = 1;
      }
      B.PSTATS[pfrag][PSMAX] = static_cast<float>(nfrag);
    }

    // Refcode.
    if (H.TESTS[m][TSNPAR] >= 2) {
      rc = unit_read_record(TABUNT, line);
      if (rc == IOEND) {
        say("ERROR: Unexpected eof reading frag. no. in COMDAT.");
        IERR = 1;
        return;
      }
      if (rc != 0) {
        fatal_report("ERROR: Fatal error reading refcode in ");
        return;
      }
      std::string ref = text8(line);
      lastref = ref;
      if (keep) {
        const int pref = H.PARLST[m][2];
        B.records[pref].insert(B.records[pref].end(), ref.begin(), ref.end());
        if (ref != prevref[m]) {
          prevref[m] = ref;
          nref[m] += 1;
        }
      }
    }

    // Further parameters.
    for (int k = 3; k <= H.TESTS[m][TSNPAR]; ++k) {
      const int p = H.PARLST[m][k];
      const char type = H.PARTYP[p];
      if (!ISPTYP(type)) {
        say("ERROR: Unknown PARTYP in COMDAT.");
        IERR = 1;
        return;
      }
      std::string_view value;  // valid until the next read of the unit
      rc = unit_read_view(TABUNT, value);
      if (rc == IOEND) {
        say("ERROR: Unexpected eof reading parameter in COMDAT.");
        IERR = 1;
        return;
      }
      float x = 0;
      bool ok = rc == 0;
      if (ok && ISINTG(type)) {
        int v = 0;
        ok = read_int_record(value, v);
        x = static_cast<float>(v);
        if (ok && keep) append_int(B.records[p], v);
      } else if (ok && ISREAL(type)) {
        ok = read_real_record(value, x);
        if (ok && keep) append_real(B.records[p], x);
      } else if (ok) {
        std::string s = blank_padded(value, 8);
        if (keep) B.records[p].insert(B.records[p].end(), s.begin(), s.end());
      }
      if (!ok) {
        list_write_unit(6, {std::string_view("ERROR: Fatal error reading entry: "),
                            std::string_view(lastref), std::string_view(" parameter: "), p});
        list_write_unit(6, {std::string_view("       The table file is probably corrupt."),
                            std::string_view(" Cannot proceed.")});
        IERR = 1;
        return;
      }
      if (keep && !ISSTRG(type)) {
        Accumulator& a = acc[p];
        float* st = B.PSTATS[p];
        if (a.F == 0) {
          st[PSMIN] = st[PSMAX] = x;
          a.F = 1;
        } else {
          if (x < st[PSMIN]) st[PSMIN] = x;
          if (x > st[PSMAX]) st[PSMAX] = x;
        }
        if (type == 'T') CIRACC(x, a.c.S1, a.c.C1, a.c.S2, a.c.C2, a.c.PMAX, a.c.PMIN, a.c.NMAX, a.c.NMIN);
        a.m.add(x);
      }
    }
  }

  // Final statistics of every column of every test that has rows.
  for (int t = 1; t <= H.NTESTS; ++t) {
    const int n = nrow[t];
    if (n <= 0) continue;
    for (int k = 1; k <= H.TESTS[t][TSNPAR]; ++k) {
      const int p = H.PARLST[t][k];
      Accumulator& a = acc[p];
      float* st = B.PSTATS[p];
      if (H.PARTYP[p] == 'T') {
        float UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE;
        CIRSTA(n, UP, LO, RANGE, MEAN, RBAR, CSE, SD, SE, a.c.S1, a.c.C1, a.c.S2, a.c.C2,
               a.c.PMAX, a.c.PMIN, a.c.NMAX, a.c.NMIN);
        if (RANGE >= -990) {
          st[PSMEAN] = MEAN;
          st[PSSD] = SD;
          st[PSSE] = SE;
          st[PSRANG] = RANGE;
          st[PSRBAR] = RBAR;
          continue;
        }
      }
      st[PSRANG] = st[PSMAX] - st[PSMIN];
      st[PSMEAN] = static_cast<float>(a.m.mean());
      st[PSSD] = static_cast<float>(a.m.sd());
      st[PSSE] = static_cast<float>(st[PSSD] / std::sqrt(static_cast<double>(n)));
      st[PSRBAR] = -1;
    }
  }

  for (int t = 1; t <= H.NTESTS; ++t) {
    B.nrow[t] = nrow[t];
    B.nref[t] = nref[t];
  }
  if (hit_limit) return;

  say("End-of-file found in correct place in TABLES file.");
  int sum = 0;
  for (int t = 1; t <= H.NTESTS; ++t)
    if (H.TESTS[t][TESTNO] != 0) sum += nrow[t];
  if (sum != stored) {
    say("ERROR: TESTS frag. count or NOFRGS wrong.");
    IERR = 1;
    return;
  }
  fmt_write_unit(6, "(1x,a9,i6,a16)",
                 {std::string_view("Total of "), stored, std::string_view(" fragments read.")});
}

// ---------------------------------------------------------------- query links

void LDFGD() {
  const std::string name = used_root() + ".fgd";
  if (file_exists(name)) {
    OpenSpec spec;
    spec.file = name;
    spec.status = "OLD";
    spec.read_only = true;
    spec.max_record = MAXFGDREC;
    if (unit_open(FGDUNT, spec) == 0) {
      PACNSR(FGDUNT);
      unit_close(FGDUNT);
      store.ndefs_loaded = query.NQDEF;
    } else {
      // The job loads without its query links, and says why.
      say(unit_open_message(FGDUNT, name));
      say("File " + name +
          (unit_open_fault() == OpenFault::not_file ? " is not a file." : " cannot be read.") +
          " The job is loaded without its query.");
      query.NQATOM = 0;
      query.NQBOND = 0;
      store.ndefs_loaded = 0;
    }
    for (int i = 1; i <= store.NTESTS; ++i) {
      int n = 0;
      for (int j = 0; j < query.NQATOM && j < MAXQAT; ++j)
        if (query.QATOMS[j][8] == store.TESTS[i][TESTNO]) ++n;
      store.TESTS[i][TSNQAT] = n;
    }
  } else {
    for (int i = 1; i <= MAXTST; ++i) store.TESTS[i][TSNQAT] = 0;
    query.NQATOM = 0;
    query.NQBOND = 0;
    store.ndefs_loaded = 0;
  }
  MATFGN();
}

void MATFGN() {
  const int ndef = std::min(store.ndefs_loaded, 200);
  for (int t = 1; t <= store.NTESTS; ++t) {
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
      const int p = store.PARLST[t][k];
      store.PARDEF[p] = 0;
      const std::string_view name = used_part(store.PARNAM[p]);
      if (name.empty()) continue;
      for (int j = 1; j <= ndef; ++j) {
        if (query.QDEFS[j - 1][0] != store.TESTS[t][TESTNO]) continue;
        if (used_part(query.QDEFNM[j - 1]) == name) {
          store.PARDEF[p] = j;
          break;
        }
      }
    }
  }
}

void LDFGN() {
  if (unit_is_open(FGNUNT)) unit_close(FGNUNT);
  const std::string name = used_root() + ".fgn";
  store.FGNFLG = 0;
  if (!file_exists(name)) return;
  OpenSpec spec;
  spec.file = name;
  spec.status = "OLD";
  spec.form = Form::unformatted;
  spec.read_only = true;
  if (unit_open(FGNUNT, spec) == 0) store.FGNFLG = 1;
  else say(unit_open_message(FGNUNT, name));
}

// ---------------------------------------------------------------- the load

void LDTAB(UnitPool& POOL, int& IRES) {
  const std::string tabname = used_root() + ".tab";
  // A save of this root that a crash cut short between its two renames is
  // finished first, so that the table and query files loaded belong together.
  finish_interrupted_save(used_root());
  UNTINI(POOL);
  if (unit_is_open(TABUNT)) unit_close(TABUNT);
  if (!file_exists(tabname)) {
    IRES = LDNOTB;
    return;
  }
  OpenSpec spec;
  spec.file = tabname;
  spec.status = "OLD";
  spec.read_only = true;
  spec.max_record = MAXTABREC;
  if (unit_open(TABUNT, spec) != 0) {
    const OpenFault why = unit_open_fault();
    if (why == OpenFault::missing) {
      IRES = LDNOTB;
      return;
    }
    say(unit_open_message(TABUNT, tabname));
    IRES = why == OpenFault::not_file ? LDNOTF : LDNORD;
    return;
  }

  auto H = std::make_unique<TableHeader>();
  auto B = std::make_unique<TableBody>();
  int ierr = 0;
  RDPARS(*H, ierr);
  if (ierr == 0) COMDAT(*H, *B, ierr);
  unit_close(TABUNT);
  if (ierr != 0) {
    IRES = LDREFU;
    return;
  }

  // Every column needs a unit of its own. Units held by the table being
  // replaced come free when it is closed; count before closing anything.
  bool old_unit[NUNITS + 1] = {};
  for (int t = 1; t <= store.NTESTS; ++t)
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
      int u = store.PARUNT[store.PARLST[t][k]];
      if (u > 0 && u <= NUNITS) old_unit[u] = true;
    }
  int free_units = 0;
  for (int u = 1; u <= NUNITS; ++u)
    if (POOL[u] == 1 && (old_unit[u] || !unit_is_open(u))) ++free_units;
  if (H->NPARS > free_units) {
    list_write_unit(6, {std::string_view("ERROR: Table needs"), H->NPARS,
                        std::string_view(" column files; free I/O units:"), free_units});
    say("       The table is not loaded.");
    IRES = LDREFU;
    return;
  }

  // Replace the table.
  CLSSCR();
  store.PARUNT.fill(0);
  std::memcpy(store.TESTS, H->TESTS, sizeof store.TESTS);
  std::memcpy(store.PARLST, H->PARLST, sizeof store.PARLST);
  store.NTESTS = H->NTESTS;
  store.PARNAM = H->PARNAM;
  store.PARTYP = H->PARTYP;
  std::memcpy(store.PSTATS, B->PSTATS, sizeof store.PSTATS);
  store.PARDEF.fill(0);
  store.SELPAR.fill(0);
  for (int t = 1; t <= store.NTESTS; ++t) {
    store.TESTS[t][TSNROW] = B->nrow[t];
    store.TESTS[t][TSNREF] = B->nref[t];
  }

  for (int t = 1; t <= store.NTESTS; ++t) {
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
      const int p = store.PARLST[t][k];
      int u = 0;
      FREUNT(u, POOL);
      if (u == 0 || open_column_file(u, store.PARTYP[p]) != 0) {
        say("ERROR: Cannot open a column file. The table is not loaded.");
        CLSSCR();
        store.PARUNT.fill(0);
        store.NTESTS = 0;
        IRES = LDREFU;
        return;
      }
      POOL[u] = 0;
      store.PARUNT[p] = u;
      const std::vector<char>& col = B->records[p];
      const char type = store.PARTYP[p];
      const std::size_t recl = ISSTRG(type) ? 8 : 4;
      const int n = static_cast<int>(col.size() / recl);
      for (int r = 1; r <= n; ++r) {
        const char* rec = col.data() + (r - 1) * recl;
        if (ISSTRG(type)) {
          WTNCHA(u, r, std::string_view(rec, 8));
        } else if (ISINTG(type)) {
          std::int32_t v;
          std::memcpy(&v, rec, 4);
          WTNINT(u, r, v);
        } else {
          float v;
          std::memcpy(&v, rec, 4);
          WTNREA(u, r, v);
        }
      }
    }
  }

  store.loaded_root = used_root();
  LDFGD();
  LDFGN();
  IRES = LDOK;
}

void show_test(int T) {
  if (T < 1 || T > store.NTESTS) return;
  store.CURTST = T;
  store.NROWS = store.TESTS[T][TSNROW];
  store.NORDER = store.NROWS;
  store.SELENT.fill(0);
  store.SUPENT.fill(0);
  store.NSELEN = 0;
  store.NSUPEN = 0;
  for (int r = 0; r <= MAXFRG; ++r) store.ROWORD[r] = r;
  store.REFLST.fill(std::string(8, ' '));
  if (store.TESTS[T][TSNPAR] >= 2) RDREFC(store.PARUNT[store.PARLST[T][2]], store.REFLST, store.NROWS);
}

}  // namespace dorva
