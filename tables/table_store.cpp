// Records of the table store, the unit pool, type letters and the services
// that read the shown test's refcodes and close every column file.
#include "tables/table_store.hpp"

#include "frame/text.hpp"
#include "frame/units.hpp"

#include <iterator>
#include <new>

namespace dorva {

namespace {

// Units never handed out by the pool: standard streams, the result files,
// the terminal, the PostScript page, configuration and help files, the
// database part units.
constexpr int RESERVED_UNITS[] = {1, 2, 5, 6, 8, 9, 10, 11, 12, 13, 15,
                                  16, 17, 18, 19, 20, 27, 32, 35, 53, 77};
static_assert(std::size(RESERVED_UNITS) == 21);

struct TypeName {
  char letter;
  const char* name;
};
constexpr TypeName TYPE_NAMES[] = {
    {'A', "Angle"},   {'B', "Screen"},    {'C', "Crem-Popl"}, {'D', "Distance"},
    {'I', "Integer"}, {'L', "String"},    {'R', "Real"},      {'S', "Alto-Sund"},
    {'T', "Torsion"}, {'X', "Transform"},
};
static_assert(std::size(TYPE_NAMES) == 10);

}  // namespace

void reset_store() {
  CLSSCR();
  for (int p = 1; p <= MAXPAR; ++p)
    if (store.PARUNT[p] > 0) unit_close(store.PARUNT[p], true);
  store.~TableStore();
  new (&store) TableStore();
}

void UNTINI(UnitPool& POOL) {
  POOL.fill(1);
  POOL[0] = 0;
  for (int u : RESERVED_UNITS) POOL[u] = 0;
}

void FREUNT(int& U, UnitPool& POOL) {
  U = 0;
  for (int u = 1; u <= NUNITS; ++u) {
    if (POOL[u] == 0) continue;
    if (unit_is_open(u)) {
      POOL[u] = 0;  // taken by someone else: not offered again this load
      continue;
    }
    U = u;
    return;
  }
}

void FRESLT(const std::array<int, MAXPAR + 1>& PARUNT, int& SLOT, int& IERR) {
  IERR = 1;
  for (int p = 1; p <= MAXPAR; ++p) {
    if (PARUNT[p] == 0) {
      SLOT = p;
      IERR = 0;
      return;
    }
  }
}

bool ISSTRG(char TYPE) { return TYPE == 'L'; }
bool ISINTG(char TYPE) { return TYPE == 'B' || TYPE == 'I'; }
bool ISREAL(char TYPE) {
  switch (TYPE) {
    case 'A': case 'C': case 'D': case 'R': case 'S': case 'T': case 'X':
      return true;
    default:
      return false;
  }
}
bool ISPTYP(char TYPE) { return ISSTRG(TYPE) || ISINTG(TYPE) || ISREAL(TYPE); }

void PTYNAM(std::string& NAME, char TYPE) {
  std::string_view name = "Undefined";
  for (const TypeName& t : TYPE_NAMES)
    if (t.letter == TYPE) name = t.name;
  NAME = blank_padded(name, 10);
}

int RECLEN(int NINT, int NREAL, int NCHAR) { return 4 * (NINT + NREAL) + 8 * NCHAR; }

int open_column_file(int UNIT, char TYPE) {
  OpenSpec spec;
  spec.status = "SCRATCH";
  spec.access = Access::direct;
  spec.form = Form::unformatted;
  spec.recl = ISSTRG(TYPE) ? RECLEN(0, 0, 1) : RECLEN(1, 0, 0);
  return unit_open(UNIT, spec);
}

void RDREFC(int UNIT, std::array<std::string, MAXFRG + 1>& REFLST, int N) {
  for (int r = 1; r <= N && r <= MAXFRG; ++r) RDNCHA(UNIT, r, REFLST[r]);
}

int CLSSCR() {
  for (int t = 1; t <= store.NTESTS && t <= MAXTST; ++t) {
    for (int k = 1; k <= store.TESTS[t][TSNPAR] && k <= MAXPAR; ++k) {
      int p = store.PARLST[t][k];
      if (p < 1 || p > MAXPAR) continue;
      int u = store.PARUNT[p];
      if (u > 0) unit_close(u, true);  // errors ignored: a closed unit does no harm
    }
  }
  return 0;
}

}  // namespace dorva
