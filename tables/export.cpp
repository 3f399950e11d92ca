// Delimited export of the shown test and the parameter texts of the screens.
#include <cstdio>

#include "frame/format.hpp"
#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "tables/save.hpp"

namespace dorva {

namespace {

// Text of record ROW of slot P: real with 3 decimals, integer, or string,
// trimmed on both sides.
std::string value_text(int p, int row) {
  const int u = store.PARUNT[p];
  const char type = store.PARTYP[p];
  std::string t;
  if (ISSTRG(type)) {
    RDNCHA(u, row, t);
  } else if (ISREAL(type)) {
    float x;
    RDNREA(u, row, x);
    t = real_text(x);
  } else {
    int v;
    RDNINT(u, row, v);
    t = int_text(v);
  }
  std::size_t b = t.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : std::string(used_part(t.substr(b)));
}

}  // namespace

void EXPFLD(std::string& LINE, int& POS, std::string_view FIELD, char SEP) {
  std::string_view f = used_part(FIELD);
  std::size_t b = f.find_first_not_of(' ');
  f = b == std::string_view::npos ? std::string_view() : f.substr(b);
  LINE.resize(POS - 1 > 0 ? POS - 1 : 0, ' ');
  LINE += f;
  LINE += SEP;
  POS = static_cast<int>(LINE.size()) + 1;
}

void EXPTAB(std::string_view FILE, std::string_view SEPWORD, UnitPool& POOL, int HEADINGS,
            int LINENUMBERS, int& IERR) {
  int u = 0;
  FREUNT(u, POOL);
  if (u == 0) {
    IERR = SVNOUN;
    return;
  }
  const std::string_view word = used_part(SEPWORD);
  const char sep = (word == "TAB" || word == "tab") ? '\t' : (SEPWORD.empty() ? ' ' : SEPWORD[0]);
  const std::string file(used_part(FILE));
  const int t = store.CURTST;

  std::string line;
  int pos = 1;
  if (LINENUMBERS == 1) EXPFLD(line, pos, "LINE#", sep);
  int nsel = 0;
  for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
    const int p = store.PARLST[t][k];
    if (store.SELPAR[p] == 1) {
      EXPFLD(line, pos, used_part(store.PARNAM[p]), sep);
      ++nsel;
    }
  }
  if (nsel == 0) {  // nothing to export: no file is written
    IERR = SVOK;
    return;
  }
  Replacement rp;
  if (begin_file(u, file, rp) != SVOK) {
    IERR = SVFAIL;
    return;
  }
  POOL[u] = 0;
  bool ok = true;
  auto put = [&](const std::string& l, int p) {
    if (ok && unit_write_record(u, std::string_view(l).substr(0, p > 1 ? p - 2 : 0)) != 0) ok = false;
  };
  if (HEADINGS == 1) put(line, pos);
  int count = 0;
  for (int r = 1; r <= store.NROWS && ok; ++r) {
    if (store.SUPENT[r] != 0) continue;
    line.clear();
    pos = 1;
    ++count;
    if (LINENUMBERS == 1) EXPFLD(line, pos, fmt_write("(I8)", {count}).front(), sep);
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
      const int p = store.PARLST[t][k];
      if (store.SELPAR[p] == 1) EXPFLD(line, pos, value_text(p, r), sep);
    }
    put(line, pos);
  }
  IERR = end_file(rp, ok);
  if (IERR == SVOK) IERR = commit_files({&rp});
  POOL[u] = 1;
}

void ENTPAR(int ROW, std::vector<std::string>& TEXTS, std::vector<int>& FLAGS) {
  const int t = store.CURTST;
  const int n = store.TESTS[t][TSNPAR];
  TEXTS.assign(n + 1, std::string(20, ' '));
  FLAGS.assign(n + 1, 0);
  for (int k = 1; k <= n; ++k) {
    const int p = store.PARLST[t][k];
    std::string text(used_part(store.PARNAM[p]));
    text += '=';
    text += value_text(p, ROW);
    TEXTS[k] = blank_padded(text, 20);
    FLAGS[k] = store.SELPAR[p];
  }
}

void BLDPLS(std::array<std::string, MAXPAR + 1>& LIST, int FIRST, int LAST, int TEST) {
  int n = 0;
  for (int k = FIRST; k <= LAST && n < MAXPAR; ++k) {
    const int p = store.PARLST[TEST][k];
    if (!ISPTYP(store.PARTYP[p])) {
      list_write_unit(6, {std::string_view("Unknown parameter type in BLDPLS.")});
      return;
    }
    LIST[++n] = blank_padded(store.PARNAM[p], 8);
  }
  for (int m = n + 1; m <= MAXPAR; ++m) LIST[m] = std::string(8, ' ');
}

}  // namespace dorva
