// Query definition file reader: the tables it fills from a job's query file
// (query atoms, bonds and DEFINE rows, kept for the screens) and the per-call
// index tables it hands back, with the keyword automaton and the argument
// parsers that read each kind of line.
//
// Indexing: every table is a C++ array counted from 0, so row i (from 1) of
// QATOMS is QATOMS[i - 1] and its column k (from 1) is QATOMS[i - 1][k - 1].
// Columns and line positions passed to the routines count from 1.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dorva {

// Table limits.
constexpr int MAXQAT = 500;    // query atoms (QATOMS, QATSYM)
constexpr int MAXQBD = 2000;   // query bonds (QBONDS)
constexpr int MAXQDF = 500;    // DEFINE rows (QDEFS, QDEFNM)
constexpr int MAXQTS = 5;      // test blocks (QTSTIX)
constexpr int MAXSET = 50;     // SETUP rows (QSETUP)
constexpr int MAXSEL = 50;     // SELECT rows (QSELCT, QSELNM)
constexpr int MAXTRA = 100;    // TRANSFORM rows (QTRANS, QTRNNM)
constexpr int MAXBAT = 15;     // second atoms listed on one BO line
constexpr int QLINLN = 80;     // columns of one query file line
constexpr int QTSTDG = 8;      // digits of a test number
constexpr int QDEFLN = 24;     // length of a QDEFNM text (8 used)
constexpr int QNAMLN = 8;      // DEFINE and SELECT names
constexpr int QTRNLN = 6;      // each TRANSFORM name
constexpr int QMAXLN = 999999999;  // lines read at most

struct QueryTables {
  // --- Global query tables, kept after the load. Rows above the counts keep
  //     what an earlier load left in them.
  // Per AT line: 1 atom number, 2 mca (99 absent, negated by E), 3 nh, 4 ch,
  // 5 total coordination (T), 6 cyclicity (1 A, 2 C, 99 absent),
  // 7 diagram X (-1 absent), 8 diagram Y (-1 absent), 9 test number.
  std::array<std::array<int, 9>, MAXQAT> QATOMS{};
  std::array<std::string, MAXQAT> QATSYM{};      // 2 characters, blank-padded
  // Per bond: 1 first atom, 2 second atom, 3 bond type (1 absent),
  // 4 cyclicity (0 none, 1 A, 2 C), 5 test number.
  std::array<std::array<int, 5>, MAXQBD> QBONDS{};
  // Per DEFINE line: 1 test number, 2..5 atoms 1..4 (0 when not given).
  std::array<std::array<int, 5>, MAXQDF> QDEFS{};
  std::array<std::string, MAXQDF> QDEFNM{};      // 24 characters, blank-padded
  int NQATOM = 0;
  int NQBOND = 0;

  // --- Per-call results of PACNSR: reset at the start of every call.
  // Per test block: 1 test number, 2 NFRAG, 3 NOCR, 4 NOLN flags; then first
  // and last rows of atoms (5, 6), bonds (7, 8), DEFINE (9, 10),
  // SETUP (11, 12), SELECT (13, 14), TRANSFORM (15, 16); first 0: no rows.
  std::array<std::array<int, 16>, MAXQTS> QTSTIX{};
  // Per SETUP line: 1 test number, 2 kind (1 X, 2 V, 3 P), 3..7 the integers.
  std::array<std::array<int, 7>, MAXSET> QSETUP{};
  // Per SELECT line: 1 test number, 2 and 3 the integers; name in QSELNM.
  std::array<std::array<int, 3>, MAXSEL> QSELCT{};
  std::array<std::string, MAXSEL> QSELNM{};      // 8 characters, blank-padded
  // Per TRANSFORM line: 1 test number, 2 function or operator code.
  std::array<std::array<int, 2>, MAXTRA> QTRANS{};
  // Result name, first operand, second operand, 6 characters each.
  std::array<std::string, MAXTRA> QTRNNM{};      // 18 characters
  int NQTEST = 0;     // TEST lines accepted
  int NQDEF = 0;      // DEFINE rows filled
  int NQSET = 0;      // SETUP rows filled
  int NQSEL = 0;      // SELECT rows filled
  int NQTRAN = 0;     // TRANSFORM rows filled
  int QERROR = 0;     // 1 when any error was reported
};

inline QueryTables query;

// Reads the query file on an open formatted sequential unit from its current
// record to its end, filling `query`. Reports go to standard output (unit 6).
void PACNSR(int unit);

// Four-record error report on unit 6: header with routine, state and line
// number, the line, a caret under `column`, the message.
void PAERRM(std::string_view line, int column, int lineno, std::string_view routine,
            int state, std::string_view message);

// Argument parsers. `line` is the 80-column line with its end marker "~",
// `start` the column (from 1) at which the scan begins, `lineno` the number
// used in reports; `err` is 1 on failure, 0 otherwise.
void PAATOM(std::string_view line, int start, int lineno, int& atom, std::string& symbol,
            int& mca, int& nh, int& ch, int& coord, int& cyclic, int& x, int& y, int& err);
void PABOND(std::string_view line, int start, int lineno, int& first,
            std::array<int, MAXBAT>& second, int& nsecond, int& type, int& cyclic, int& err);
void PATRAN(std::string_view line, int start, int lineno, std::string& result,
            std::string& operand1, std::string& operand2, int& code, int& err);
void PADEFI(std::string_view line, int start, int lineno, std::string& name,
            std::array<int, 4>& atoms, int& err);
void PAENAN(std::string_view line, int start, int lineno, int& value, int& err);
void PASELE(std::string_view line, int start, int lineno, std::string& name, int& first,
            int& second, int& err);
void PASETU(std::string_view line, int start, int lineno, int& kind,
            std::array<int, 5>& values, int& err);

// Looks from `start` for "*CONN" (other characters between the letters
// skipped) followed later by a blank; `found` 1 when seen, else 0.
void PATEST(std::string_view line, int start, int& found);
// Writes "Line No: ", the number and the line as one record on unit 6.
void PALINE(int lineno, std::string_view line);

}  // namespace dorva
