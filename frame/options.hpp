// The option database: names with one value per integer key (a unit
// number; key 0 stands for all units), filled from the command line, and
// the composition of a unit's file name from it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dorva {

constexpr int MAXNAM = 60;     // names
constexpr int MAXREC = 128;    // value records
constexpr int MAXPOOL = 2048;  // characters of names, values and the option source text

struct OptionDatabase {
  int nnames = 0;
  std::array<std::array<int, 3>, MAXNAM> names{};   // pool start, length, first record (-1 none)
  std::array<int, 2> source{};                      // start (0) and length of the option source text
  std::array<std::array<int, 4>, MAXREC + 1> records{};  // from 1: key, next (0 end), pool start, length
  int nrecords = 0;                                 // records used (record 0 is never handed out)
  std::array<char, MAXPOOL> pool{};
  int pool_used = 0;
  char separator = ' ';
  int debug = 0;
};
inline OptionDatabase envdb;

// The command-line words the program was started with (without the program name).
inline std::vector<std::string> command_line;
struct CommandLineState { std::size_t next = 0; bool counted = false; };
inline CommandLineState command_pass;

// The 46 known option names, blank separated.
std::string_view known_option_names();

int OPTINI(std::string_view source);
int EXTDEF();
int ENVbeg(std::string_view source);
int ENVclr();
int ENVset(std::string_view name, int n, int key, std::string_view value, int m);
// Fills `value` blank-padded to its size (an empty `value` receives the
// whole stored text); returns the stored length, 0 when absent.
int ENVget(std::string_view name, int key, std::string& value);
int ENVinp(std::string_view list, int len);
int ENVdta(std::string& word, int unit, char separator);
int ENVkey(std::string_view word, int n, int& stemlen);
int ENVlok(std::string_view word, int n, std::string_view list, int listlen);
int ENVunt(int& unit);
int ENVdmp();

// Longest composed file name: what the system takes as a path.
constexpr std::size_t MAXFNM = 4096;

// Composes the file name of unit u into `name` (its size is the room the
// caller has; an empty `name` receives the whole name, for callers that use
// it only as a path). Returns the number of characters, 0 for a unit that
// is not positive, or -1 when the composed name does not fit (the name is
// refused with a message and `name` is left as it was).
int UNTFNM(int u, std::string& name);
int DBFNAM(std::string_view part, int key, std::string& name);
int TRNLOG(std::string_view name);
// The diagnostics switch: off in a run (nothing in the program sets it);
// tests turn it on to see the diagnostic lines.
struct DiagnosticsSwitch { int on = 0; };
inline DiagnosticsSwitch diagnostics;

int DIAGON();
int DIAGUN();

}  // namespace dorva
