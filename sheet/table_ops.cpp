// Small routines of the spreadsheet on the table store: the viewer's
// refcode list, string-column checks, parameter swap, delete and rename.
#include <algorithm>
#include <cctype>
#include <string>

#include "frame/numbers.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"
#include "sheet/sheet.hpp"
#include "tables/load.hpp"

namespace dorva {

// Works directly on the global table store, whose rows, tests and list positions count from 1. Row
// state is kept as flags, SELENT and SUPENT, beside the running counts NSELEN and NSUPEN, and
// whatever changes a flag must keep its count in step. Columns are reached in two steps: a
// position in a test's PARLST gives a parameter number, which then indexes name, type, unit and
// selection. Row loops stop at MAXFRG even when more rows are reported. Outcomes go back through
// FLAG, other reference arguments or a message text.
void SELREF(int NROWS, RefList& VWRREF, RowList& VWRROW, int& NVWREF, int& FLAG) {
  NVWREF = 0;
  for (int i = 1; i <= NROWS && i <= MAXFRG; ++i) {
    if (store.SELENT[i] == 0) continue;
    ++NVWREF;
    VWRREF[NVWREF] = store.REFLST[i];
    VWRROW[NVWREF] = store.ROWORD[i];
  }
  FLAG = NVWREF == 0 ? 1 : 0;
}

// PARSEL holds positions in the test's list, not parameter numbers, hence the extra lookup through
// PARLST. FLAG becomes 1 at the first selected column of type 'L' and stays 0 when nothing is
// selected.
void HASSTR(int CURTST, const ParSel& PARSEL, const NpSel& NPSEL, int& FLAG) {
  FLAG = 0;
  for (int i = 1; i <= NPSEL[CURTST]; ++i) {
    int p = store.PARLST[CURTST][PARSEL[CURTST][i]];
    if (store.PARTYP[p] == 'L') {
      FLAG = 1;
      return;
    }
  }
}

// FLAGS points at the first element to set, so callers with 1-based arrays pass the address of
// element 1.
void SETALL(int* FLAGS, int N) {
  for (int i = 0; i < N; ++i) FLAGS[i] = 1;
}

int NPARTT() {
  int total = 0;
  for (int t = 1; t <= store.NTESTS; ++t) total += store.TESTS[t][TSNPAR];
  return total;
}

void REPCHR(std::string& TEXT, char OLD, char NEW) {
  int n = LENSTR(TEXT);
  for (int i = 0; i < n; ++i)
    if (TEXT[std::size_t(i)] == OLD) TEXT[std::size_t(i)] = NEW;
}

// Only the order in the list changes; name, type and unit stay with their parameter number, so
// each column moves as a whole.
void PARSWP(int K1, int K2) {
  int t = store.CURTST;
  std::swap(store.PARLST[t][K1], store.PARLST[t][K2]);
}

// Compacts the list in place: kept never passes k, so no entry is overwritten before it is read.
// With 4, 7, 9 and 7 selected, the list becomes 4, 9, 0 and the count 2.
void PARDEL(UnitPool& UNTPOL) {
  int t = store.CURTST;
  int kept = 0;
  for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
    int p = store.PARLST[t][k];
    if (store.SELPAR[p] != 0) {
      int unit = store.PARUNT[p];
      if (unit > 0) {
        unit_close(unit, true);  // a scratch column file: deleted
        UNTPOL[unit] = 1;
      }
      store.PARUNT[p] = 0;
      store.SELPAR[p] = 0;
    } else {
      store.PARLST[t][++kept] = p;
    }
  }
  // Clears the vacated tail using the old count, so this must run before the count is replaced.
  for (int k = kept + 1; k <= store.TESTS[t][TSNPAR]; ++k) store.PARLST[t][k] = 0;
  store.TESTS[t][TSNPAR] = kept;
}

// Counts runs of equal neighbours: A, A, B gives 2, but A, B, A gives 3, so equal refcodes must be
// adjacent. The test for i == 1 comes first so that element 0 is never compared.
int refcode_count(int NROWS) {
  int n = 0;
  for (int i = 1; i <= NROWS && i <= MAXFRG; ++i)
    if (i == 1 || store.REFLST[i] != store.REFLST[i - 1]) ++n;
  return n;
}

bool valid_parameter_name(std::string_view name) {
  name = used_part(name);
  if (name.empty()) return false;
  if (name.size() > 6 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// K is a position in the current test's list. NEWNAM is upcased in the caller's string even when
// the name is refused; MSG is written only on refusal.
void PARREN(std::string& NEWNAM, int K, std::string& MSG, int& FLAG) {
  UPCASE(NEWNAM);
  int t = store.CURTST;
  // Keeping the own name is always accepted, even one the rule below would
  // not let the user type (a longer name read from a file).
  const std::string& own = store.PARNAM[store.PARLST[t][K]];
  if (LENSTR(NEWNAM) > 0 && LENSTR(NEWNAM) == LENSTR(own) &&
      NEWNAM.compare(0, std::size_t(LENSTR(own)), own, 0, std::size_t(LENSTR(own))) == 0) {
    FLAG = 0;
    return;
  }
  // The name must be one the query file's DEFINE lines can carry.
  if (!valid_parameter_name(NEWNAM)) {
    MSG = "Names: a letter, then letters or digits, 6 chars. max.";
    FLAG = 1;
    return;
  }
  int n = LENSTR(NEWNAM);
  std::string want = NEWNAM.substr(0, std::size_t(n));
  for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
    if (k == K) continue;
    const std::string& other = store.PARNAM[store.PARLST[t][k]];
    std::string have = other.substr(0, std::min<std::size_t>(other.size(), std::size_t(n)));
    // Stored names may be blank-padded, so a match needs nothing but blanks after the first n
    // characters: "AB" equals "AB      " but not "ABC".
    bool rest_blank = other.size() <= std::size_t(n) ||
                      other.find_first_not_of(' ', std::size_t(n)) == std::string::npos;
    if (have == want && rest_blank) {
      MSG = "Duplication of parameter names!";
      FLAG = 1;
      return;
    }
  }
  store.PARNAM[store.PARLST[t][K]] = blank_padded(want, 8);
  FLAG = 0;
}

namespace {

std::string counted(int n, std::string_view what) { return int_string(n) + std::string(what); }

}  // namespace

std::string load_refusal(int RESULT, std::string_view ROOT) {
  std::string text = "File ";
  text.append(ROOT);
  switch (RESULT) {
    case LDNOTB: return text + ".tab cannot be found.";
    case LDNORD: return text + ".tab cannot be read.";
    case LDNOTF: return text + ".tab is not a file.";
    default: return text + ".tab could not be loaded.";
  }
}

// ID is the hit id of the pressed button. An empty result means there is nothing to report, which
// is also the answer to an unknown ID.
std::string row_command(int ID) {
  const int nrows = std::min(store.NROWS, MAXFRG);
  auto sel = store.SELENT.begin() + 1, sup = store.SUPENT.begin() + 1;
  switch (ID) {
    case 63:  // Select Refs.: suppressed rows too
      if (nrows > 0) SETALL(&store.SELENT[1], nrows);
      store.NSELEN = std::max(nrows, 0);
      return {};
    case 58:  // Clear Refs.
      if (nrows > 0) std::fill(sel, sel + nrows, 0);
      store.NSELEN = 0;
      return {};
    case 74: {  // Invert: suppressed rows keep their flag
      int n = 0;
      for (int i = 1; i <= nrows; ++i) {
        if (store.SUPENT[i] == 0) store.SELENT[i] = store.SELENT[i] != 0 ? 0 : 1;
        // Suppressed rows that are still selected count too, so NSELEN is rebuilt over all rows.
        if (store.SELENT[i] != 0) ++n;
      }
      store.NSELEN = n;
      return {};
    }
    case 59:    // Suppress Unselected
    case 62: {  // Suppress Selected: the selected rows lose their selection
      // Only newly suppressed rows are reported: if three rows qualify and one was already
      // suppressed, the message says 2.
      int before = store.NSUPEN;
      for (int i = 1; i <= nrows; ++i) {
        bool selected = store.SELENT[i] != 0;
        if (ID == 59 ? selected : !selected) continue;
        if (ID == 62) {
          store.SELENT[i] = 0;
          --store.NSELEN;
        }
        if (store.SUPENT[i] == 0) {
          store.SUPENT[i] = 1;
          ++store.NSUPEN;
        }
      }
      return counted(store.NSUPEN - before, " entries suppressed in last operation.");
    }
    case 60: {  // Restore
      // The text is made before NSUPEN is zeroed, as it reports that count. Selection flags are
      // left alone.
      std::string said = counted(store.NSUPEN, " entries restored in last operation.");
      if (nrows > 0) std::fill(sup, sup + nrows, 0);
      store.NSUPEN = 0;
      return said;
    }
    default: return {};
  }
}

}  // namespace dorva
