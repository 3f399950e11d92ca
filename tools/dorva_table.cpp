// dorva-table: loads a job into the table store and runs table commands on
// it without a screen, printing what each does.
//
//   dorva-table ROOT [command ...]
//
// Commands (run in order):
//   show                      tests, parameters, units, query links
//   stats                     the statistics of every parameter
//   rows                      the rows of the shown test
//   test T                    show test T (clears the row flags)
//   select R                  select row R of the shown test
//   suppress R                suppress row R of the shown test
//   pick NAME                 select the parameter NAME of the shown test
//   rename OLD NEW            rename a parameter of the shown test
//   search NAME OP VALUE TOL EXACT
//                             select rows by one column (TOL a real, EXACT 0/1)
//   delete                    remove the selected and suppressed rows
//   save NEWROOT              write NEWROOT.tab and NEWROOT.fgd
//   export FILE SEP HEAD NUM  export the picked parameters (HEAD, NUM 0/1)
//   entry R                   the name=value texts of row R
//   load ROOT                 load another job
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/format.hpp"
#include "frame/system.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "tables/tables.hpp"

using namespace dorva;

namespace {

UnitPool pool;

int slot_of(const std::string& name) {
  const int t = store.CURTST;
  for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
    const int p = store.PARLST[t][k];
    if (used_part(store.PARNAM[p]) == used_part(name)) return p;
  }
  return 0;
}

bool load(const std::string& root) {
  if (root.size() > ROOTLEN) {
    // A cut name would name other files.
    std::printf("%s %zu\n", std::string(ROOT_TOO_LONG).c_str(), root.size());
    return false;
  }
  store.ROOTNM = root;
  int ires = 0;
  LDTAB(pool, ires);
  if (ires == LDNOTB) {
    std::printf("File %s.tab cannot be found.\n", root.c_str());
    return false;
  }
  if (ires == LDNORD || ires == LDNOTF) {
    std::printf("File %s.tab %s\n", root.c_str(), ires == LDNORD ? "cannot be read." : "is not a file.");
    return false;
  }
  if (ires != LDOK) {
    std::printf("load refused\n");
    return false;
  }
  show_test(1);
  return true;
}

void show() {
  std::printf("job %s: %d test(s), .fgn %s\n", std::string(used_part(store.ROOTNM)).c_str(),
              store.NTESTS, store.FGNFLG ? "open" : "absent");
  for (int t = 1; t <= store.NTESTS; ++t) {
    const int* T = store.TESTS[t];
    std::printf("test %d: number %d, %d parameters, %d rows, %d refcodes, %d query atoms\n", t,
                T[TESTNO], T[TSNPAR], T[TSNROW], T[TSNREF], T[TSNQAT]);
    for (int k = 1; k <= T[TSNPAR]; ++k) {
      const int p = store.PARLST[t][k];
      std::string tname;
      PTYNAM(tname, store.PARTYP[p]);
      std::printf("  %3d slot %3d %-8s %c %-10s unit %2d define %d\n", k, p,
                  store.PARNAM[p].c_str(), store.PARTYP[p], tname.c_str(), store.PARUNT[p],
                  store.PARDEF[p]);
    }
  }
}

void stats() {
  for (int t = 1; t <= store.NTESTS; ++t)
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
      const int p = store.PARLST[t][k];
      const float* s = store.PSTATS[p];
      std::printf("test %d %-8s min %g max %g mean %g sd %g se %g range %g rbar %g\n", t,
                  store.PARNAM[p].c_str(), s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    }
}

void rows() {
  const int t = store.CURTST;
  std::vector<std::string> texts;
  std::vector<int> flags;
  for (int r = 1; r <= store.NROWS; ++r) {
    ENTPAR(r, texts, flags);
    std::printf("%5d%c%c", r, store.SELENT[r] ? '*' : ' ', store.SUPENT[r] ? 's' : ' ');
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k)
      std::printf(" %s", std::string(used_part(texts[k])).c_str());
    std::printf("\n");
  }
}

[[noreturn]] void usage() {
  std::fprintf(stderr, "usage: dorva-table ROOT [command ...] (see the source for commands)\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  runtime_signals();
  if (argc < 2) usage();
  CHRINI();
  std::vector<std::string> a(argv + 1, argv + argc);
  if (!load(a[0])) {
    std::fflush(stdout);
    unit_close_all();
    return 1;
  }
  auto need = [&](std::size_t i, std::size_t n) {
    if (i + n >= a.size()) usage();
  };
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::string& c = a[i];
    if (c == "show") {
      show();
    } else if (c == "stats") {
      stats();
    } else if (c == "rows") {
      rows();
    } else if (c == "test") {
      need(i, 1);
      const int t = std::atoi(a[++i].c_str());
      if (t < 1 || t > store.NTESTS) {
        std::printf("no test %s (the table has %d)\n", a[i].c_str(), store.NTESTS);
        continue;
      }
      show_test(t);
      std::printf("shown test %d, %d rows\n", store.CURTST, store.NROWS);
    } else if (c == "select" || c == "suppress") {
      need(i, 1);
      int r = std::atoi(a[++i].c_str());
      if (r < 1 || r > store.NROWS) continue;
      if (c == "select" && !store.SELENT[r]) store.SELENT[r] = 1, ++store.NSELEN;
      if (c == "suppress" && !store.SUPENT[r]) store.SUPENT[r] = 1, ++store.NSUPEN;
    } else if (c == "pick") {
      need(i, 1);
      if (int p = slot_of(a[++i])) store.SELPAR[p] = 1;
    } else if (c == "rename") {
      need(i, 2);
      int p = slot_of(a[i + 1]);
      if (p) store.PARNAM[p] = blank_padded(a[i + 2], 8);
      i += 2;
    } else if (c == "search") {
      need(i, 5);
      int p = slot_of(a[i + 1]);
      int before = store.NSELEN;
      // The search dialog's check: a numeric column needs a number.
      if (p && !ISSTRG(store.PARTYP[p])) {
        double v = 0;
        if (list_read({a[i + 3]}, {&v}) != 0 || used_part(a[i + 3]).empty()) {
          std::printf("search %s: Value : Not a number\n", a[i + 1].c_str());
          i += 5;
          continue;
        }
      }
      if (!p) std::printf("no parameter %s in the shown test\n", a[i + 1].c_str());
      if (p)
        SRCPAR(p, a[i + 3], std::strtof(a[i + 4].c_str(), nullptr), a[i + 2],
               std::atoi(a[i + 5].c_str()), store.NSELEN);
      std::printf("search %s %s %s: %d newly selected, %d selected\n", a[i + 1].c_str(),
                  a[i + 2].c_str(), a[i + 3].c_str(), store.NSELEN - before, store.NSELEN);
      i += 5;
    } else if (c == "delete") {
      int before = store.NROWS;
      DELENT();
      std::printf("Removing Selected and Suppressed entries.\n%d rows removed, %d left\n",
                  before - store.NROWS, store.NROWS);
      store.SELENT.fill(0);
      store.SUPENT.fill(0);
      store.NSELEN = store.NSUPEN = 0;
    } else if (c == "save") {
      need(i, 1);
      int e = 0;
      std::string failed;
      save_job(a[++i], pool, e, failed);
      if (e == SVOK) std::printf("save %s: table written, query done\n", a[i].c_str());
      else std::printf("save %s: %s failed, nothing replaced\n", a[i].c_str(), failed.c_str());
    } else if (c == "export") {
      need(i, 4);
      int e = 0;
      EXPTAB(a[i + 1], a[i + 2], pool, std::atoi(a[i + 3].c_str()), std::atoi(a[i + 4].c_str()), e);
      std::printf("export %s: %s\n", a[i + 1].c_str(),
                  e == SVOK ? "done" : e == SVNOUN ? "no free unit" : "failed");
      i += 4;
    } else if (c == "entry") {
      need(i, 1);
      std::vector<std::string> texts;
      std::vector<int> flags;
      const int r = std::atoi(a[++i].c_str());
      if (r < 1 || r > store.NROWS) {
        std::printf("no row %s (the shown test has %d)\n", a[i].c_str(), store.NROWS);
        continue;
      }
      ENTPAR(r, texts, flags);
      for (std::size_t k = 1; k < texts.size(); ++k)
        std::printf("%s%s\n", std::string(used_part(texts[k])).c_str(), flags[k] ? " (selected)" : "");
    } else if (c == "load") {
      need(i, 1);
      load(a[++i]);
    } else {
      usage();
    }
  }
  std::fflush(stdout);
  CLSSCR();
  unit_close_all();
  return 0;
}
