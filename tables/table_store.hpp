// The table store: one loaded search job (tests, typed parameters, rows).
// Metadata, statistics and the shown test's row state live in memory; the
// values of each parameter live in a direct-access scratch column file, one
// record per row, on a unit taken from the unit pool.
//
// Every array below is indexed from 1 exactly as the records are numbered
// (element 0 is unused), so TESTS[t][TSNROW] is the row count of test t and
// PARLST[t][k] the slot of its k-th parameter.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace dorva {

// Limits of the store.
constexpr int MAXTST = 5;        // tests of one table
constexpr int MAXPAR = 200;      // parameter slots for all tests together
constexpr int MAXFRG = 10000;    // rows per test
constexpr int NUNITS = 99;       // I/O units 1..99
// Longest records read from a job's files: a table line holds one value of
// at most a few dozen characters, a query line is used up to column 80; a
// longer record is a read error of that file.
constexpr std::size_t MAXTABREC = 256;
constexpr std::size_t MAXFGDREC = 1024;
// ROOTNM keeps 256 characters: a longer job name is refused with this
// text and its length, never cut (a cut name names other files).
constexpr std::size_t ROOTLEN = 256;
constexpr std::string_view ROOT_TOO_LONG = "Job name longer than 256 characters:";

// Columns of TESTS.
constexpr int TESTNO = 1;   // test number from the table file (> 0)
constexpr int TSNPAR = 2;   // parameters of the test, NFRAG and REFCOD included
constexpr int TSNROW = 3;   // rows kept
constexpr int TSNREF = 4;   // distinct refcodes (changes between consecutive rows)
constexpr int TSNQAT = 5;   // query atoms of the test in the query file

// Values of PSTATS.
constexpr int PSMIN = 1, PSMAX = 2, PSMEAN = 3, PSSD = 4, PSSE = 5, PSRANG = 6, PSRBAR = 7;

// The sample standard deviation (divisor N - 1, as the Plot Data gives it)
// of a column whose statistics STATS (one row of PSTATS) were taken over N
// rows. PSTATS keeps the linear SD with divisor N; circular statistics
// (Rbar 0 or more) keep the circular SD, which has no such divisor.
inline float sample_sd(const float* STATS, int N) {
  const float sd = STATS[PSSD];
  if (STATS[PSRBAR] >= 0 || N < 2) return sd;
  return static_cast<float>(static_cast<double>(sd) *
                            std::sqrt(static_cast<double>(N) / static_cast<double>(N - 1)));
}

// The unit pool: flag u = 1 means unit u may be taken (index 1..99).
using UnitPool = std::array<int, NUNITS + 1>;

struct TableStore {
  int TESTS[MAXTST + 1][7] = {};             // (test, column) as above
  int NTESTS = 0;                            // tests of the loaded table
  int PARLST[MAXTST + 1][MAXPAR + 1] = {};   // (test, position) -> slot
  std::array<std::string, MAXPAR + 1> PARNAM;   // 8 characters, blank-padded
  std::array<char, MAXPAR + 1> PARTYP{};        // type letter of each slot
  std::array<int, MAXPAR + 1> PARUNT{};         // column file unit, 0 = free slot
  float PSTATS[MAXPAR + 1][8] = {};             // (slot, value) as above
  std::array<int, MAXPAR + 1> PARDEF{};         // DEFINE row of each slot, 0 none
  int FGNFLG = 0;                               // 1 while the .fgn is open on unit 20
  std::array<int, MAXPAR + 1> SELPAR{};         // selected-parameter flags

  // Row state of the shown test (set by the spreadsheet).
  int CURTST = 1;
  int NROWS = 0;
  std::array<int, MAXFRG + 1> SELENT{};
  std::array<int, MAXFRG + 1> SUPENT{};
  int NSELEN = 0;
  int NSUPEN = 0;
  std::array<int, MAXFRG + 1> ROWORD{};
  int NORDER = 0;
  std::array<std::string, MAXFRG + 1> REFLST;   // 8 characters each

  std::string ROOTNM;   // root file name of the job (trailing blanks ignored)

  // Root of the table that is loaded: ROOTNM as it was at the last load
  // that succeeded. The query file is rewritten from this root, so a
  // refused load (which leaves ROOTNM as its caller set it) cannot make
  // the save read another job's query file.
  std::string loaded_root;

  // DEFINE rows that the last load's query file filled: links never reach
  // rows left over from an earlier job.
  int ndefs_loaded = 0;

  // What the last load or save finished first: the words on an
  // interrupted save of its root ("" when there was none).
  std::string recovered;

  TableStore() {
    PARNAM.fill(std::string(8, ' '));
    PARTYP.fill(' ');
    REFLST.fill(std::string(8, ' '));
  }
};

inline TableStore store;

// Forget the loaded table: close its column files (deleting them) and put
// every record back to its start value. Used by tests and by a fresh start.
void reset_store();

// ---- Unit pool and slots ----
void UNTINI(UnitPool& POOL);
void FREUNT(int& U, UnitPool& POOL);
void FRESLT(const std::array<int, MAXPAR + 1>& PARUNT, int& SLOT, int& IERR);

// ---- Type letters ----
bool ISSTRG(char TYPE);
bool ISINTG(char TYPE);
bool ISREAL(char TYPE);
bool ISPTYP(char TYPE);
void PTYNAM(std::string& NAME, char TYPE);   // 10 characters, blank-padded

// Byte length of a direct-access record of NINT integers, NREAL reals and
// NCHAR 8-character texts.
int RECLEN(int NINT, int NREAL, int NCHAR);

// ---- Single records (a failing read or write reports and stops the run) ----
void RDNINT(int UNIT, int REC, int& VALUE);
void RDNREA(int UNIT, int REC, float& VALUE);
void RDNCHA(int UNIT, int REC, std::string& VALUE);   // 8 characters
void WTNINT(int UNIT, int REC, int VALUE);
void WTNREA(int UNIT, int REC, float VALUE);
void WTNCHA(int UNIT, int REC, std::string_view VALUE);
// N records from FIRST of the column file of a parameter of type TYPE, one
// after another into OUT as they are stored (8 characters for a string,
// else a 32-bit integer or real): N single reads in one; a failure is
// reported and stops the run as the single read of that kind does.
void read_records(int UNIT, char TYPE, int FIRST, int N, void* OUT);

// ---- Whole columns into or out of a real work table ----
// X is a 10000-row table stored column by column: X(i, COL) is
// X[(i - 1) + MAXFRG * (COL - 1)].
void RDCINT(int UNIT, int COL, float* X, int N, int FIRST);
void RDCREA(int UNIT, int COL, float* X, int N, int FIRST);
void WTCINT(int UNIT, int COL, const float* X, int N, int FIRST);
void WTCREA(int UNIT, int COL, const float* X, int N, int FIRST);

// ---- Shown test and end of run ----
void RDREFC(int UNIT, std::array<std::string, MAXFRG + 1>& REFLST, int N);
int CLSSCR();   // 0

// Open UNIT as a column file for a parameter of type TYPE (scratch, direct,
// unformatted, 8-byte records for strings, 4-byte ones otherwise). 0 on success.
int open_column_file(int UNIT, char TYPE);

}  // namespace dorva
