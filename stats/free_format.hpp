// Reading one record of free-format numbers from a unit: signed integers
// (STRDIN) or reals with an optional point and exponent (STRDRL), separated
// by blanks. buf receives the first nchar characters of the record (blank
// padded); only those are looked at.
//
// Fault codes: 1 nchar < 1 or nchar > 200; 2 nmax < (nchar + 1)/2 (then
// the result array is zeroed); 3 u <= 0; 4 a character the syntax does not
// allow, or a sign, point or exponent letter with nothing after it; 5 the
// record could not be read (end of input or a read error: buf unchanged);
// 6 a number too large to hold (an integer beyond 32 bits, a real or an
// exponent out of range). With faults 4 and 6 the numbers completed before
// stay in the array and in nfound.
#pragma once

namespace dorva {

constexpr int STRD_MAXCHR = 200;  // longest record looked at

void STRDIN(int u, int nchar, int& nfound, int ival[], int nmax, char buf[], int& ifault);
void STRDRL(int u, int nchar, int& nfound, float val[], int nmax, char buf[], int& ifault);

// The scanners on a record already in buf (nchar characters); results and
// faults as above from fault 4 on. val/ival must hold (nchar + 1)/2 values,
// zeroed by the caller.
int scan_free_integers(const char buf[], int nchar, int& nfound, int ival[]);
int scan_free_reals(const char buf[], int nchar, int& nfound, float val[]);

}  // namespace dorva
