// Saving the table file and the query file.
#include "tables/save.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/format.hpp"
#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "tables/query.hpp"

namespace dorva {

namespace {

constexpr int TABUNT = 11;
constexpr int FGDUNT = 10;
// Rows of a test whose lines the table file gets at once.
constexpr int SAVBLK = 256;

void say_cannot_write(const std::string& name) {
  list_write_unit(6, {std::string_view("ERROR: Cannot write file "), std::string_view(name)});
}

bool starts_with(std::string_view line, std::string_view key) {
  return line.substr(0, key.size()) == key;
}

}  // namespace

// ---- Texts of values

namespace {

// Appends the saved text of a real: REATXT's with 3 decimals, in 8 columns.
void append_real_text(std::string& out, float x) {
  char cell[MAXCEL];
  const int n = cell_text(x, 3, cell);
  out.append(cell, static_cast<std::size_t>(n));
  out.append(static_cast<std::size_t>(MAXCEL - n), ' ');
}

// Appends the saved text of an integer: its digits (with a leading "-"),
// left-justified in 8 columns or more. INTSTR's "(I5)" text, left-justified,
// when it fits; INTTXT's, which has all the digits, when it does not.
void append_int_text(std::string& out, int n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  const std::size_t len = static_cast<std::size_t>(end - digits);
  out.append(digits, len);
  if (len < 8) out.append(8 - len, ' ');
}

}  // namespace

std::string real_text(float x) {
  std::string t;
  append_real_text(t, x);
  return t;
}

std::string int_text(int n) {
  std::string t;
  append_int_text(t, n);
  return t;
}

// ---- Writing a file beside its final name

int begin_file(int UNIT, const std::string& NAME, Replacement& R) {
  if (replace_begin(UNIT, NAME, R) != RPOK) {
    say_cannot_write(NAME);
    return SVFAIL;
  }
  return SVOK;
}

int end_file(Replacement& R, bool OK) {
  if (replace_complete(R, OK)) return SVOK;
  say_cannot_write(R.target);
  return SVFAIL;
}

int commit_files(const std::vector<Replacement*>& FILES, const std::string& JOURNAL) {
  if (replace_commit(FILES, JOURNAL)) return SVOK;
  for (const Replacement* r : FILES) say_cannot_write(r->target);
  return SVFAIL;
}

namespace {

// The table file in the table file format, into a completed temporary.
int write_tab(const std::string& file, Replacement& rp) {
  if (begin_file(TABUNT, file, rp) != SVOK) return SVFAIL;
  bool ok = true;
  auto put = [&](std::string_view rec) {
    if (ok && unit_write_record(TABUNT, rec) != 0) ok = false;
  };
  auto test_line = [](int number) {
    return fmt_write("('#',1X,I6)", {number}).front();
  };

  for (int t = 1; t <= store.NTESTS; ++t) {
    put(test_line(store.TESTS[t][TESTNO]));
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
      const int p = store.PARLST[t][k];
      std::string line(1, store.PARTYP[p]);
      line += ' ';
      line += blank_padded(store.PARNAM[p], 8);
      put(line);
    }
  }
  put("! end");

  // The rows a block at a time: each column's records of the block read at
  // once, the block's lines written at once.
  std::array<std::vector<unsigned char>, MAXPAR + 1> records;
  std::array<char, MAXPAR + 1> kind{};  // L string, R real, I integer
  std::string lines;
  for (int t = 1; t <= store.NTESTS && ok; ++t) {
    const std::string header = test_line(store.TESTS[t][TESTNO]);
    const int npar = store.TESTS[t][TSNPAR], nrow = store.TESTS[t][TSNROW];
    for (int r0 = 1; r0 <= nrow && ok; r0 += SAVBLK) {
      const int count = std::min(SAVBLK, nrow - r0 + 1);
      for (int k = 1; k <= npar; ++k) {
        const int p = store.PARLST[t][k];
        const char type = store.PARTYP[p];
        kind[k] = ISSTRG(type) ? 'L' : ISREAL(type) ? 'R' : 'I';
        records[k].resize(std::size_t(count) * (kind[k] == 'L' ? 8 : 4));
        read_records(store.PARUNT[p], type, r0, count, records[k].data());
      }
      lines.clear();
      int nlines = 0;
      for (int i = 0; i < count; ++i) {
        // Suppression flags belong to the shown test only.
        if (t == store.CURTST && store.SUPENT[r0 + i] != 0) continue;
        lines += header;
        lines += '\n';
        for (int k = 1; k <= npar; ++k) {
          const unsigned char* rec = records[k].data();
          if (kind[k] == 'L') {
            lines.append(reinterpret_cast<const char*>(rec) + 8 * std::size_t(i), 8);
          } else if (kind[k] == 'R') {
            float x;
            std::memcpy(&x, rec + 4 * std::size_t(i), 4);
            append_real_text(lines, x);
          } else {
            std::int32_t v;
            std::memcpy(&v, rec + 4 * std::size_t(i), 4);
            append_int_text(lines, v);
          }
          lines += '\n';
        }
        nlines += 1 + npar;
      }
      if (nlines > 0 && unit_write_lines(TABUNT, lines, nlines) != 0) ok = false;
    }
  }
  return end_file(rp, ok);
}

}  // namespace

// ---- SAVTAB

void SAVTAB(std::string_view NAME, int& IERR) {
  Replacement tab;
  IERR = write_tab(std::string(used_part(NAME)) + ".tab", tab);
  if (IERR == SVOK) IERR = commit_files({&tab});
}

// ---- SAVFGD

namespace {

// One DEFINE line: the name and the atom numbers that are given. Atom
// numbers up to 99 take three columns; larger ones get a blank before
// their digits so that they never run into the previous number.
std::string define_line(std::string_view name, const std::array<int, 5>& def) {
  std::string line = "DEFINE ";
  line += used_part(name);
  line += ' ';
  for (int a = 1; a <= 4; ++a) {
    const int atom = def[a];
    if (atom <= 0) continue;
    if (atom <= 99) line += fmt_write("(I3)", {atom}).front();
    else line += " " + std::to_string(atom);
  }
  return line;
}

// A ">>" line opens a test block when, as the reader takes it, its
// keyword is the "T" (or "TEST") of a test with its number directly after
// it; the block's test index is the test with that number (0 when the
// table has none). -1: the line opens no block (a remark such as
// ">> *TITLE", a comment, another keyword).
int block_test(const std::string& line) {
  const std::size_t gt = line.find(">>");
  if (gt == std::string::npos) return -1;
  std::size_t t = line.find_first_not_of(' ', gt + 2);
  if (t == std::string::npos || line[t] != 'T') return -1;
  if (line.compare(t, 4, "TEST") == 0 && t + 4 < line.size() && line[t + 4] >= '0' &&
      line[t + 4] <= '9')
    t += 3;
  std::size_t e = line.find(' ', t + 1);
  std::string digits = line.substr(t + 1, e == std::string::npos ? std::string::npos : e - t - 1);
  int number = 0;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
      list_read({digits}, {&number}) != 0)
    return -1;
  for (int i = 1; i <= store.NTESTS; ++i)
    if (store.TESTS[i][TESTNO] == number) return i;
  return number >= 1 && number <= store.NTESTS ? number : 0;
}

}  // namespace

namespace {

// The loaded query file with regenerated DEFINE lines, into a completed
// temporary. SVOK with R.temp empty: the job has no query file.
int write_fgd(const std::string& file, Replacement& R) {
  R = Replacement{};
  const std::string source = store.loaded_root + ".fgd";
  if (!file_exists(source)) return SVOK;

  // The whole query file is read first, so NAME may be the loaded root.
  std::vector<std::string> lines;
  {
    OpenSpec spec;
    spec.file = source;
    spec.status = "OLD";
    spec.read_only = true;
    spec.max_record = MAXFGDREC;
    if (unit_open(FGDUNT, spec) != 0) {
      list_write_unit(6, {std::string_view(unit_open_message(FGDUNT, source))});
      list_write_unit(6, {std::string_view("ERROR: Cannot read file "), std::string_view(source)});
      return SVFAIL;
    }
    std::string line;
    int rc;
    while ((rc = unit_read_record(FGDUNT, line)) == 0) lines.emplace_back(used_part(line));
    unit_close(FGDUNT);
    if (rc != IOEND) {
      list_write_unit(6, {std::string_view("ERROR: Cannot read file "), std::string_view(source)});
      return SVFAIL;
    }
  }

  if (begin_file(FGDUNT, file, R) != SVOK) return SVFAIL;
  bool ok = true;
  auto put = [&](std::string_view rec) {
    if (ok && unit_write_record(FGDUNT, used_part(rec)) != 0) ok = false;
  };
  int state = 1;
  int test = 0;
  for (const std::string& line : lines) {
    if (state == 1) {
      put(line);
      if ((test = block_test(line)) >= 0) state = 2;
    } else if (state == 2) {
      put(line);
      if (starts_with(line, "GEOM")) {
        if (test >= 1)
          for (int k = 1; k <= store.TESTS[test][TSNPAR]; ++k) {
            const int p = store.PARLST[test][k];
            const int m = store.PARDEF[p];
            if (m > 0 && m <= MAXQDF) put(define_line(store.PARNAM[p], query.QDEFS[m - 1]));
          }
        state = 3;
      }
    } else {
      if (starts_with(line, "END")) {
        put(line);
        state = 1;
      } else if (!starts_with(line, "DEFINE")) {
        put(line);
      }
    }
  }
  return end_file(R, ok);
}

}  // namespace

void SAVFGD(std::string_view NAME, UnitPool& /*POOL*/, int& IERR) {
  Replacement fgd;
  IERR = write_fgd(std::string(used_part(NAME)) + ".fgd", fgd);
  if (IERR == SVOK && !fgd.temp.empty()) IERR = commit_files({&fgd});
}

void finish_interrupted_save(std::string_view ROOT) {
  const std::string root(used_part(ROOT));
  store.recovered.clear();
  const int rc = replace_recover(root);
  if (rc == RCNONE) return;
  store.recovered = "The interrupted save of " + root + ".tab/fgd " +
                    (rc == RCDONE ? "was completed." : "could not be completed.");
  list_write_unit(6, {std::string_view(store.recovered)});
}

void save_job(std::string_view NAME, UnitPool& /*POOL*/, int& IERR, std::string& FAILED) {
  const std::string root(used_part(NAME));
  // A pair that a crash left half replaced is made whole first, so that a
  // failure of this save leaves a matching pair.
  finish_interrupted_save(root);
  Replacement tab, fgd;
  FAILED = root + ".tab";
  IERR = write_tab(FAILED, tab);
  if (IERR != SVOK) return;
  FAILED = root + ".fgd";
  IERR = write_fgd(FAILED, fgd);
  if (IERR != SVOK) {
    replace_abandon(tab);
    return;
  }
  std::vector<Replacement*> files{&tab};
  if (!fgd.temp.empty()) files.push_back(&fgd);
  FAILED = root + ".tab";
  IERR = commit_files(files, files.size() > 1 ? root : std::string());
}

}  // namespace dorva
