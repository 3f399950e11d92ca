// Loading a job's result files (.tab, .fgd, .fgn) into the table store.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tables/column_stats.hpp"
#include "tables/table_store.hpp"

namespace dorva {

// LDTAB results.
constexpr int LDOK = 0;        // the job is loaded
constexpr int LDNOTB = 1;      // the table file does not exist; the store is unchanged
constexpr int LDREFU = 2;      // the table file was refused (message written); the store is unchanged
constexpr int LDNORD = 3;      // the table file cannot be read; the store is unchanged
constexpr int LDNOTF = 4;      // the table file is not a file (a directory, FIFO, device)

// The header of a table file as it is read, before it replaces the store.
struct TableHeader {
  int TESTS[MAXTST + 1][7] = {};
  int NTESTS = 0;
  int PARLST[MAXTST + 1][MAXPAR + 1] = {};
  std::array<std::string, MAXPAR + 1> PARNAM;
  std::array<char, MAXPAR + 1> PARTYP{};
  int NPARS = 0;   // slots used, 1..NPARS
  TableHeader() {
    PARNAM.fill(std::string(8, ' '));
    PARTYP.fill(' ');
  }
};

// The body as it is read: each slot's records (4 or 8 bytes each) and its
// statistics, written to the column files only once the whole file is good.
struct TableBody {
  std::array<std::vector<char>, MAXPAR + 1> records;
  float PSTATS[MAXPAR + 1][8] = {};
  std::array<int, MAXTST + 1> nrow{};   // rows kept per test
  std::array<int, MAXTST + 1> nref{};   // distinct refcodes per test
};

void LDTAB(UnitPool& POOL, int& IRES);
// Both read unit 11 and return 0, or 1 after writing the message of a fault.
void RDPARS(TableHeader& H, int& IERR);
void COMDAT(const TableHeader& H, TableBody& B, int& IERR);
void LDFGD();
void MATFGN();
void LDFGN();

// Make test T the shown test: CURTST, NROWS and NORDER, no row selected or
// suppressed, ROWORD the identity, REFLST from its refcode column.
void show_test(int T);

}  // namespace dorva
