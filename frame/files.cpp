// Keyword-driven unit opening, file names for messages, positioning.
#include "frame/files.hpp"

#include "frame/format.hpp"
#include "frame/links.hpp"
#include "frame/messages.hpp"
#include "frame/numbers.hpp"
#include "frame/options.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

// Turns keyword lists into an opened unit, and reports names and moves the position of units
// already in use. FLOPEN gathers the properties, settles the file name from UNTFNM or by asking
// the user, and only then calls unit_open. Questions go through optional callbacks in links, with
// a plain read from the terminal unit in LIBUNT as the last resort. The remaining routines work
// directly on the unit number.
bool begins(std::string_view key, std::string_view word) {
  return key.size() >= word.size() && key.substr(0, word.size()) == word;
}

std::string upper(std::string_view s) {
  std::string r(s);
  UPCASE(r);
  return r;
}

}  // namespace

void FLOPEN(int u, const std::vector<std::string>& keys, const std::vector<std::string>& values, int n,
            int& err) {
  err = 0;
  std::string name(256, ' ');
  std::string prompt(80, ' ');
  std::string status = "UNKNOWN", carcon = "LIST", form = "FORMATTED", access = "SEQUENTIAL";
  int recl = 132;
  bool readonly = false;
  for (int k = 0; k < n && k < static_cast<int>(keys.size()); ++k) {
    // Keys are matched in any case and with leading blanks, but values are compared as given, so
    // "formatted" would not count as FORMATTED. A key without a value gets an empty one.
    std::string key = upper(keys[static_cast<std::size_t>(k)]);
    LFTJST(key);
    if (ISALLB(key)) continue;
    std::string val = k < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(k)] : std::string();
    std::string v20 = blank_padded(val, 20);
    if (begins(key, "NAME")) name = blank_padded(val, 256);
    else if (begins(key, "PROMPT")) prompt = blank_padded(val, 80);
    else if (begins(key, "STATUS")) status = begins(val, "VMSNEW") ? "UNKNOWN" : std::string(used_part(v20));
    else if (begins(key, "CARRIAGECONTROL")) carcon = std::string(used_part(v20));
    else if (begins(key, "FORM")) form = std::string(used_part(v20));
    else if (begins(key, "ACCESS")) access = std::string(used_part(v20));
    else if (begins(key, "RECL")) {
      int e = 0;
      TXTINT(val, recl, e, 0);
    } else if (begins(key, "READONLY")) readonly = true;
  }
  bool formatted = form == "FORMATTED";
  // The default is LIST, so an unformatted open must pass CARRIAGECONTROL as NONE or it is
  // refused.
  bool cc_ok = formatted ? (carcon == "FORTRAN" || carcon == "LIST" || carcon == "NONE") : carcon == "NONE";
  if (!cc_ok) {
    std::string cc = blank_padded(carcon, 20);
    list_write_unit(6, {std::string_view(" invalid value CARCON in module FLOPEN"), std::string_view(cc)});
    err = -1;
    return;
  }
  int P = LENSTR(prompt);
  bool ask = false;
  bool noname = false;
  std::string fname;
  // The padding to 256 makes a bare "NONE" match here, while a name like "NONESUCH" does not.
  // Without a prompt, NONE means the unit is opened unnamed.
  if (name.substr(0, 5) == "NONE ") {
    if (P > 0) ask = true; else noname = true;
  } else {
    std::string composed;  // a path: as long as the composition gives
    int len = UNTFNM(u, composed);
    if (len < 0) {  // the composed name does not fit: nothing is opened
      err = -1;
      return;
    }
    // A composed name of "*" asks even when there is no prompt text; an empty one asks only if
    // there is.
    if (len == 1 && composed[0] == '*') ask = true;
    else if (len == 0) {
      if (P > 0) ask = true; else noname = true;
    } else fname = composed.substr(0, static_cast<std::size_t>(len));
  }
  if (ask) {
    if (P > 0) NULMSG(std::string_view(prompt).substr(0, static_cast<std::size_t>(P)));
    std::string answer(80, ' ');
    if (links.GLQINI && links.GLQINI()) {
      int alen = 0, nlen = 0;
      std::string got(256, ' ');
      RQFNAM(answer, alen, got, nlen);
      if (alen > 0) answer = blank_padded(got, 80);
      NULHKB();
    } else if (links.GETSTR) {
      links.GETSTR(LIBUNT[13], answer, 80, 0);
    } else {
      std::string line;
      // A zero in the terminal word falls back to unit 5. A failed read leaves the answer blank,
      // which leads to an unnamed open.
      if (unit_read_record(LIBUNT[13] ? LIBUNT[13] : 5, line) == 0) answer = blank_padded(line, 80);
    }
    int len = LENTRM(answer, 80);
    if (len == 0) noname = true;
    else fname = answer.substr(0, static_cast<std::size_t>(len));
  }
  OpenSpec os;
  os.file = noname ? std::string() : fname;
  os.status = status;
  os.access = access == "DIRECT" ? Access::direct : Access::sequential;
  os.form = formatted ? Form::formatted : Form::unformatted;
  if (os.access == Access::direct) os.recl = recl;
  // A file opened only to be read is opened for reading: a FIFO or device
  // of that name is refused instead of being waited on.
  os.read_only = readonly && !os.file.empty();
  // Needed because the mapping above turns any word other than DIRECT into sequential; a word such
  // as "APPEND" must fail before the open.
  if (access != "DIRECT" && access != "SEQUENTIAL") {
    err = -1;
    return;
  }
  if (unit_open(u, os) != 0) err = -1;
}

// Empty strings are first given their working widths of 80 and 256. Without a GETSTR callback the
// answer stays blank. nlen is held to the size of name, so it can be used to cut it.
void RQFNAM(std::string& answer, int& alen, std::string& name, int& nlen) {
  if (answer.empty()) answer.assign(80, ' ');
  BLANK1(answer);
  if (links.GETSTR) links.GETSTR(LIBUNT[13], answer, 80, 0);
  alen = LENSTR(answer);
  if (name.empty()) name.assign(256, ' ');
  SETTXT(name, nlen, answer);
  nlen = std::min(nlen, static_cast<int>(name.size()));
}

// A negative unit only prints a message and leaves name and len untouched; a failed composition
// gives len 0.
void FILNAM(int u, std::string& name, int& len) {
  if (u < 0) {
    list_write_unit(6, {std::string_view("FILNAM: Implausible value of LUNIT: "), u});
    return;
  }
  if (name.empty()) name.assign(256, ' ');
  BLANK1(name);
  int n = UNTFNM(u, name);
  len = n < 0 ? 0 : n;
}

void FILPOS(int u, int mode, int n, int L, std::string_view text) {
  std::string rec;
  switch (mode) {
    case 1:
      // Mode 1 reads on until any non-zero status, so a read error ends it just as the end of the
      // file does.
      unit_backspace(u);
      while (unit_read_record(u, rec) == 0) {
      }
      return;
    // Mode 2 searches forward from the current position, without rewinding, for the n-th record
    // that starts with text over L characters. With n = 2 the first match is passed over. An n
    // below 1 can never be reached, so the search runs to the end and reports it.
    case 2: {
      int count = 0;
      std::string want = blank_padded(text, static_cast<std::size_t>(std::max(L, 0)));
      for (;;) {
        int rc = unit_read_record(u, rec);
        if (rc != 0) {
          if (links.GLBELL) links.GLBELL();
          NULMSG("ERROR - FILPOS - End of file.");
          return;
        }
        std::string first = blank_padded(blank_padded(rec, 80), static_cast<std::size_t>(std::max(L, 0)));
        if (first == want && ++count == n) {
          // Steps back over the match, so that the next read returns the matching record itself.
          unit_backspace(u);
          return;
        }
      }
    }
    case 3:
      return;
    case 4:
      unit_endfile(u);
      return;
    case 5:
      unit_backspace(u);
      return;
    default:
      run_stop("-E- FILPOS - Invalid MODE.  Stopping ...");
  }
}

void FLSALL() { unit_flush_all(); }

void BCKSPC(int u) { unit_backspace(u); }

}  // namespace dorva
