// Writing the table back out: the table file, the query file with
// regenerated DEFINE lines, the delimited export and the parameter texts
// for the screens. Files are written to a temporary beside their final
// name and put in its place only when complete, so a failed write leaves
// an existing file whole.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/replace.hpp"
#include "tables/table_store.hpp"

namespace dorva {

// Write status of SAVTAB, SAVFGD and EXPTAB.
constexpr int SVOK = 0;     // written (or, for SAVFGD, nothing to write)
constexpr int SVNOUN = 1;   // no free unit in the pool (EXPTAB: the caller rings the bell)
constexpr int SVFAIL = 2;   // the file could not be written (message on standard output)

// NAME(1:used length) + ".tab" from the store; rows suppressed in the shown
// test are left out, the other tests are saved whole.
void SAVTAB(std::string_view NAME, int& IERR);
// ROOTNM + ".fgd" rewritten as NAME + ".fgd" with DEFINE lines for the
// parameters that exist now, under their current names.
void SAVFGD(std::string_view NAME, UnitPool& POOL, int& IERR);
// The selected parameters of the shown test's unsuppressed rows as a
// delimited text file. HEADINGS, LINENUMBERS: 1 = on.
void EXPTAB(std::string_view FILE, std::string_view SEPWORD, UnitPool& POOL, int HEADINGS,
            int LINENUMBERS, int& IERR);
// Appends FIELD (left-justified, trimmed) and SEP to LINE at POS (from 1).
void EXPFLD(std::string& LINE, int& POS, std::string_view FIELD, char SEP);
// TEXTS(k) = name "=" value of row ROW for every parameter k of the shown
// test (20 characters); FLAGS(k) = its SELPAR. Both indexed from 1.
void ENTPAR(int ROW, std::vector<std::string>& TEXTS, std::vector<int>& FLAGS);
// LIST(1..) = names of positions FIRST..LAST of test TEST, the rest of the
// 200 entries blank.
void BLDPLS(std::array<std::string, MAXPAR + 1>& LIST, int FIRST, int LAST, int TEST);

// Texts of one value as saved and exported: a real with 3 decimals, an
// integer in 5 columns or, when it needs more, all its digits.
std::string real_text(float x);
std::string int_text(int n);

// SAVTAB and SAVFGD together: both files are written and synced first and
// replaced only when both are complete, so a failure leaves the old pair;
// a journal beside NAME keeps the pair whole across a crash between the
// two renames. FAILED names the file that could not be written.
void save_job(std::string_view NAME, UnitPool& POOL, int& IERR, std::string& FAILED);
// Finishes a save of ROOT's .tab and .fgd that a run now gone left half
// done, writes what it did on standard output and keeps the words in
// store.recovered ("" when there was nothing to finish).
void finish_interrupted_save(std::string_view ROOT);

// Opens a temporary beside NAME on UNIT (SVOK), or writes "ERROR: Cannot
// write file " and NAME and gives SVFAIL. end_file completes it (closed and
// synced; removed when OK is false or that fails); commit_files puts every
// completed file in its place, all or none. Both write the same message for
// the file that failed and give SVOK or SVFAIL.
int begin_file(int UNIT, const std::string& NAME, Replacement& R);
int end_file(Replacement& R, bool OK);
int commit_files(const std::vector<Replacement*>& FILES, const std::string& JOURNAL = {});

}  // namespace dorva
