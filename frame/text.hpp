// Fixed-length, blank-padded texts: used length, justification, blank
// handling, case folding, character classes, copying and small integer
// helpers. A text's declared length is the size of its std::string; the
// routines never change that size unless they say so. Positions count from 1.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

// Character tables built at start-up.
struct CharTables {
  std::array<char, 128> printable{};   // code c -> c for 32..126, blank otherwise
  std::array<int, 257> inverse{};      // code -> its position in `printable` (0: none)
  std::array<int, 256> CHRMAP{};       // translation of CHTRAN (0: keep the character)
};
inline CharTables chartab;

// The viewer's special display elements (element number, colour index),
// filled by the viewer's start-up and searched by LKPVAL.
constexpr int MAXSPC = 20;
struct SpecialElements {
  int n = 0;
  std::array<int, MAXSPC> element{};
  std::array<int, MAXSPC> colour{};
};
inline SpecialElements spcelm;

int CHRINI();
int CHRTAB();

// Lengths and justification.
int LENSTR(std::string_view t);
int LENTRM(std::string_view t, int n);
int ISALLB(std::string_view t);
int ISBLNK(std::string_view t);
void LFTJST(std::string& t);
void LJSTLN(std::string& t, int& n);
void LJUSTL(std::string& t, int& len);
void SKPBLK(std::string_view t, int& pos);
void SETTXT(std::string& target, int& len, std::string_view source);
void SETNA(std::string& t, int& len);
void DASHES(std::string& t, int n);

// Blank handling.
void DELBLK(std::string& t, int& len);
void SQZBLK(std::string& t, int& len);
void RMVBLK(std::string& t);
void CMMBLK(std::string& t);
void CHPWRD(std::string& t);
void INSBLK(std::string& t, int& len);
void DELCH1(std::string& t, int& len);
void NULSPC(std::string& line);

// Case conversion (positions i..j, from 1).
void UPSUBS(std::string& t, int i, int j);
void LOCASE(std::string& t, int i, int j);
void CHTRAN(std::string& t, int i, int j);
void UPCASE(std::string& t);
void CASEUP(std::string& t);  // lower-cases the text (its callers rely on that)
char UPCHR(char c);
void UPSTR(std::string& target, std::string_view source);

// Character classes: 1 or 0.
int ISDIGT(char c);
int ISNUMC(char c);
int ISLETR(char c);  // 'A'..'z' in code order, the six characters between included
int ISLOWR(char c);
int ISUPPR(char c);
int ISOPBR(char c);
int ISCLBR(char c);
int ISPUNC(char c);

void TOKBEG(std::string_view t, int lo, int& pos, int up, int& flag);

// Copying and arrays. Integer arrays are addressed from 1 as the callers
// count: element k of `a` is a[k - 1].
void CPYSTA(const std::vector<std::string>& source, std::vector<std::string>& target, int n);
void ICPYS2(const int* source, int* target, int s, int n, int a, int b);
void ICPYLP(const int* source, int* target, int s, int n, int m);
void ICPYST(int* target, int s, int n, int b, const int* source);
void FNDKEY(std::string& key, int keylen, const std::vector<std::string>& list, int n, int& index);
void CATSTR(std::string_view text, int n, std::string& target, int& p);
void CATINT(int i, std::string& target, int& p);
void BLANK1(std::string& t);
void BLANK2(std::string& t);
void BLANKA(std::vector<std::string>& t, int n);
void LJUST1(std::string& t);
void LJUSTA(std::vector<std::string>& t, int n);
void LCHOP1(std::string& t);
void LCHOPA(std::vector<std::string>& t, int n);

// Small numeric routines.
void SWAPR(float& a, float& b);
void SWAPI(int& a, int& b);
void IDIVUP(int a, int b, int& quotient, int& rest);
void RNGCHR(float x, float lo, float hi, int& flag);
void RNGCHI(int i, int lo, int hi, int& flag);
void CMPGE(float a, float b, int& flag);
void RNDGRD(int& i, int& j, int step);
void INTERP(int& i, int j, float f);
void ZERIAR(int* a, int n, int m);
int LKPVAL(int key);
int RETONE(std::string_view t);
int PRSRET(std::string_view message);

// Helpers of this layer.
std::string blank_padded(std::string_view s, std::size_t n);  // cut or padded to n
// Without trailing blanks; inline, as the typing and the label loops of the
// exports ask it for every atom.
inline std::string_view used_part(std::string_view t) {
  const std::size_t k = t.find_last_not_of(' ');
  return t.substr(0, k == std::string_view::npos ? 0 : k + 1);
}
// N as INTSTR writes it (I5, leading blanks dropped; "*****" when it does
// not fit), without trailing blanks: the counts of labels and messages.
std::string int_string(int n);

}  // namespace dorva
