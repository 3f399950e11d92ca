// FDAT export of the current entry.
#include "db/fdat.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.hpp"
#include "db/elements.hpp"
#include "db/entry.hpp"
#include "db/export_file.hpp"
#include "db/reading.hpp"
#include "db/unpack.hpp"
#include "frame/files.hpp"
#include "frame/format.hpp"
#include "frame/messages.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

// Turns the current entry into fixed-column FDAT lines. WRFDAT opens, closes, rewinds or writes,
// keeping its unit word in export_units; for a write it reads the entry's data if needed and calls
// fdat_entry. That method checks the screens against the directory counts, refuses the entry or
// reduces it to a dummy, works out the line count the header needs, and only then lays out the
// lines in a shared buffer. With screen 36 set, SUPATM has to run before SUPBND and SUPP03,
// because both use the renumbering map it leaves in suppress.
constexpr std::string_view kGroupCodes[] = {"1A", "2A", "3B", "4B", "5B", "6B", "7B", "8X",
                                            "8Y", "8Z", "1B", "2B", "3A", "4A", "5A", "6A",
                                            "7A", "8A", "LN", "AN", "TR", "1R", "2R", "3R",
                                            "1M", "2M", "3M", "4M", "8B"};

// Two-character capitals for codes 1 to NELMUP. Codes up to NELEM come from ELMSYM, codes 109 to
// 137 index kGroupCodes (109 is "1A", 137 is "8B"), and a code no branch takes stays blank. The
// views point into chars of the same object, so a copied struct would still look at the original's
// characters.
struct UpperSymbols {
  std::array<std::array<char, 2>, NELMUP> chars{};
  std::array<std::string_view, NELMUP> views{};
  UpperSymbols() {
    for (int k = 1; k <= NELMUP; ++k) {
      std::string_view s = "  ";
      if (k <= NELEM) s = ELMSYM[static_cast<std::size_t>(k - 1)];
      else if (k >= 109 && k <= 137) s = kGroupCodes[k - 109];
      else if (k == 138) s = "HD";
      else if (k == 139) s = "AA";
      auto& c = chars[static_cast<std::size_t>(k - 1)];
      for (int j = 0; j < 2; ++j)
        c[static_cast<std::size_t>(j)] =
            static_cast<char>(std::toupper(static_cast<unsigned char>(s[static_cast<std::size_t>(j)])));
      views[static_cast<std::size_t>(k - 1)] = std::string_view(c.data(), 2);
    }
  }
};
// Has to live as long as the program, because ELMUPC holds views into its characters.
const UpperSymbols kUpper;

void message_line(const std::string& text) { unit_write_record(LIBUNT[6], text); }

int dir(int k) { return CDDIR2(k); }
int word(int i) { return CDID(i); }

// Ends the record begun at FROM in OUT's lines: blank-padded or cut to 80
// columns.
void end_line(ExportLines& out, std::size_t from) {
  std::string& l = out.lines;
  // With 85 characters since FROM the last 5 are dropped; with 70, 10 blanks are added. Only the
  // part after FROM is measured, as earlier records stay in the same string.
  if (l.size() - from >= FDLINE) l.resize(from + FDLINE);
  else l.append(from + FDLINE - l.size(), ' ');
  out.end_record();
}

// A record of LINE, blank-padded or cut to 80 columns.
void put(ExportLines& out, std::string_view line) {
  const std::size_t from = out.lines.size();
  out.lines.append(line);
  end_line(out, from);
}

std::string refcode() {
  std::string r(entry.ENTTXT.begin(), entry.ENTTXT.begin() + 8);
  return r;
}

// "R=", |RFAC| / 10000 as "%6.4f" writes it, and a blank. The quotient has
// four decimals exactly: they are the magnitude's last four digits.
void append_r_factor(std::string& text, int rfac) {
  // Widened before the sign is dropped, so that even the smallest int has a magnitude.
  const long long r = std::llabs(static_cast<long long>(rfac));
  char digits[24];
  char* e = std::to_chars(digits, digits + sizeof digits, r / 10000).ptr;
  *e++ = '.';
  // Fills the decimals from right to left, which keeps leading zeros: 523 gives 3, 2, 5, 0 and so
  // the text "R=0.0523 ".
  for (long long f = r % 10000, k = 3; k >= 0; --k, f /= 10) e[k] = static_cast<char>('0' + f % 10);
  e += 4;
  const auto len = static_cast<std::size_t>(e - digits);
  text += "R=";
  if (len < 6) text.append(6 - len, ' ');
  text.append(digits, len);
  text += ' ';
}

// The first set screen in table order decides, so 104 wins over 102 when both are set. With none
// set the result is -1, which fdat_entry treats as an error.
int crystal_system() {
  constexpr int kBits[][2] = {{104, 2}, {105, 3}, {103, 1}, {106, 4},
                              {107, 5}, {109, 7}, {108, 6}, {102, 0}};
  for (const auto& b : kBits)
    if (SCRBIT(b[0])) return b[1];
  return -1;
}

using Atoms = ExportAtoms;

// The atoms of sections 29 and 30 with labels and integer coordinates, in
// the writers' lists (whose room is kept from entry to entry).
const Atoms& unpack_atoms(bool generated) {
  // The result refers to the shared lists, so it holds only until the next call.
  Atoms& a = export_units.atoms;
  int ncoord = coordinate_atoms();
  int first = 1, last = 0;
  int nsat = 0;
  if (generated && data_section_range(SEC_SATOM, first, last)) nsat = last - first + 1;
  std::size_t room = static_cast<std::size_t>(ncoord + nsat + 1);
  a.labels.resize(room);
  // The lists still hold the previous entry's atoms; labels go back to five blanks and coordinates
  // to zero before anything is unpacked.
  for (std::string& l : a.labels) l.assign(5, ' ');
  a.x.assign(room, 0);
  a.y.assign(room, 0);
  a.z.assign(room, 0);
  int next = 1;
  GMLABL(a.labels, 1, next, 5);
  GMCOOR(a.x, a.y, a.z, 1, next);
  // Set back to the place after the coordinate atoms, so generated atoms follow them directly
  // whatever the two calls above left in it.
  next = ncoord + 1;
  if (generated && nsat > 0) GMSYGN(a.labels, a.x, a.y, a.z, ncoord + 1, next, 5);
  // NEXT is one past the last atom; without generated atoms this gives exactly ncoord.
  a.n = next - 1;
  for (int i = 0; i < a.n; ++i) {
    std::string& l = a.labels[static_cast<std::size_t>(i)];
    // The program runs in the "C" locale, where only a-z have capitals.
    for (int j = 0; j < 2; ++j) {
      char& c = l[static_cast<std::size_t>(j)];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return a;
}

// Three atoms a line in 27 columns each, cut at 80 columns: each line made
// in place over 80 blanks.
void write_atoms(ExportLines& out, const Atoms& a, const std::vector<int>& keep) {
  // An empty KEEP keeps every atom. The count sizes the space taken below, so its test must agree
  // with the one in the loop: 7 kept atoms take (7 + 2) / 3 = 3 lines.
  int kept = 0;
  for (int i = 0; i < a.n; ++i) kept += keep.empty() || keep[static_cast<std::size_t>(i)] != 0;
  const int lines = (kept + 2) / 3;
  char* p = out.extend(static_cast<std::size_t>(lines) * (FDLINE + 1), lines);
  int on_line = 0;
  for (int i = 0; i < a.n; ++i) {
    if (!keep.empty() && keep[static_cast<std::size_t>(i)] == 0) continue;
    // A line is blanked when its first atom arrives, so a last line of one or two atoms is already
    // padded.
    if (on_line == 0) {
      std::memset(p, ' ', FDLINE);
      p[FDLINE] = '\n';
    }
    const std::string& label = a.labels[static_cast<std::size_t>(i)];
    std::copy_n(label.data(), std::min<std::size_t>(label.size(), 5), p + 27 * on_line);
    // Five label columns and three fields of 7 make 26, with one blank before the next atom. The
    // third atom starts at offset 54 and ends at 80, just short of the newline.
    char* f = p + 27 * on_line + 5;
    f = put_int_field(f, a.x[static_cast<std::size_t>(i)], 7);
    f = put_int_field(f, a.y[static_cast<std::size_t>(i)], 7);
    put_int_field(f, a.z[static_cast<std::size_t>(i)], 7);
    if (++on_line == 3) {
      p += FDLINE + 1;
      on_line = 0;
    }
  }
}

// PER words a line in fields of W columns, each line made in place over
// 80 blanks.
void write_connectivity(ExportLines& out, const std::vector<int>& words, bool wide) {
  // 26 words of 3 columns fill 78 columns, 40 words of 2 fill 80. fdat_entry counts lines with the
  // same division, so both must change together: 41 narrow words give (41 + 39) / 40 = 2 lines.
  const int per = wide ? 26 : 40, w = wide ? 3 : 2;
  const int n = static_cast<int>(words.size()), lines = (n + per - 1) / per;
  char* p = out.extend(static_cast<std::size_t>(lines) * (FDLINE + 1), lines);
  for (int k = 0; k < n; k += per) {
    std::memset(p, ' ', FDLINE);
    p[FDLINE] = '\n';
    char* f = p;
    for (int j = k; j < std::min(n, k + per); ++j) f = put_int_field(f, words[static_cast<std::size_t>(j)], w);
    p += FDLINE + 1;
  }
}

}  // namespace

// Copies the views, not the characters. It must stay below kUpper, since objects in one source
// file are built in the order they are defined.
const std::array<std::string_view, NELMUP> ELMUPC = kUpper.views;

// Gives each kept atom a new number in SUPMAP, indexed by its old one, with 0 for an atom left
// out. If atom 2 of three coordinate atoms has a "?", they map to 1, 0, 2; an atom generated from
// atom 3 then becomes 3, and one generated from atom 2 is left out.
void SUPATM(int& natom, int& nsat) {
  SuppressState& s = suppress;
  s.SUPMAP.fill(0);
  s.too_many = false;
  natom = nsat = 0;
  int lf = 1, ll = 0;
  // Without labels the end falls before the start, so no label is read below and every coordinate
  // atom is kept.
  if (!data_section_range(SEC_LABELS, lf, ll)) ll = lf - 1;
  int ncoord = coordinate_atoms();
  int k = 0;
  for (int a = 1; a <= ncoord; ++a) {
    ++k;
    if (k > MAXSUP) {
      s.too_many = true;
      return;
    }
    std::string chars(4, ' ');
    // Each atom has two label words and only the second is examined: atom 1 uses lf + 1, atom 2
    // uses lf + 3. A word past the section leaves the label blank, which keeps the atom.
    int w = lf + 2 * a - 1;
    if (w <= ll) {
      int32_t packed = CDID(w);
      if (UNPLAB(&packed, 1, chars) != 4) std::printf(" error unpacking label\n");
    }
    if (chars.find('?') == std::string::npos) s.SUPMAP[static_cast<std::size_t>(k)] = ++natom;
  }
  int sf = 1, sl = 0;
  if (data_section_range(SEC_SATOM, sf, sl)) {
    for (int i = sf; i <= sl; ++i) {
      int v = CDID(i);
      // A zero word is no atom and takes no old number, so K does not advance.
      if (v == 0) continue;
      ++k;
      if (k > MAXSUP) {
        s.too_many = true;
        return;
      }
      // The last three decimal digits name the atom this one depends on: 2005 gives 5. Zero and
      // negative results fail the range test and leave the atom out.
      int parent = v % 1000;
      if (parent >= 1 && parent <= MAXSUP && s.SUPMAP[static_cast<std::size_t>(parent)] != 0) {
        ++nsat;
        // NATOM is final by now, so generated atoms are numbered on from the last kept coordinate
        // atom.
        s.SUPMAP[static_cast<std::size_t>(k)] = natom + nsat;
      }
    }
  }
  // Counts the atoms left out as well; SUPP03 compares it with the number really unpacked.
  s.NTOT = k;
  s.kept = natom + nsat;
}

// Rebuilds the connectivity in the new numbers. The stored form has one partner word for each
// atom, then explicit pairs. With atom 2 of three left out, the words 2, 3, 0 and the pair 3 1
// become the partners 0, 0 and the pair 2 1. It reads SUPMAP, NTOT and kept, so SUPATM comes
// first.
void SUPBND(int& ncon) {
  SuppressState& s = suppress;
  s.SUPLST.fill(0);
  ncon = 0;
  int first = dir(3) + 1, last = dir(4);
  int len = std::max(0, last - first + 1);
  std::vector<std::pair<int, int>> pairs;
  // A section shorter than the atom count holds partner words only, and the pair loop then finds
  // nothing.
  int n1 = std::min(s.NTOT, len);
  for (int i = 1; i <= n1; ++i) pairs.emplace_back(i, word(first + i - 1));
  for (int j = first + n1; j + 1 <= last; j += 2) pairs.emplace_back(word(j), word(j + 1));
  // Numbers outside the map, and 0 for no partner, come out as 0 just like an atom left out.
  auto map = [&](int a) {
    return a >= 1 && a <= MAXSUP ? s.SUPMAP[static_cast<std::size_t>(a)] : 0;
  };
  for (auto& p : pairs) p = {map(p.first), map(p.second)};
  std::vector<int> list;
  // Every kept atom needs its partner word, even a 0, because the position in the list is the
  // atom's number. The per-atom pairs were stored first, so they are found before explicit ones.
  for (int i = 1; i <= s.kept; ++i) {
    int partner = 0;
    for (auto& p : pairs) {
      if (p.first == i) {
        partner = p.second;
        // Cleared so that the loop below does not write the same bond again as an explicit pair.
        p = {0, 0};
        break;
      }
    }
    list.push_back(partner);
  }
  // A bond with either end left out has a 0 in it and is dropped.
  for (const auto& p : pairs)
    if (p.first != 0 && p.second != 0) {
      list.push_back(p.first);
      list.push_back(p.second);
    }
  if (static_cast<int>(list.size()) > MAXSUL) {
    s.too_many = true;
    return;
  }
  // Trailing zero pairs, as in the plain connectivity, are not written.
  while (static_cast<int>(list.size()) > s.kept + 1 && list.back() == 0 &&
         list[list.size() - 2] == 0)
    list.resize(list.size() - 2);
  // SUPLST counts from 1 and its place 0 stays unused, hence the + 1 here and in the code that
  // reads it.
  for (std::size_t i = 0; i < list.size(); ++i) s.SUPLST[i + 1] = list[i];
  ncon = static_cast<int>(list.size());
  s.NCON = ncon;
}

void SUPP03(int unit, int limit, int natoms, int width) {
  (void)limit;
  (void)width;
  // Generated atoms are always included, because SUPMAP numbers them after the coordinate atoms.
  const Atoms& a = unpack_atoms(true);
  // SUPMAP is looked up by unpacked position, so with a different atom count it would keep and
  // drop the wrong atoms.
  if (a.n != suppress.NTOT || a.n != natoms) run_stop("*SUPP03* Mismatch in NGFM & NTOT");
  // KEEP counts from 0 and SUPMAP from 1; only zero or non-zero matters to write_atoms.
  std::vector<int> keep(static_cast<std::size_t>(a.n), 0);
  for (int i = 1; i <= a.n && i <= MAXSUP; ++i)
    keep[static_cast<std::size_t>(i - 1)] = suppress.SUPMAP[static_cast<std::size_t>(i)];
  ExportLines out;
  write_atoms(out, a, keep);
  export_write(unit, out);
}

// Writes the list SUPBND left in suppress, so that must have run for the same entry.
void SUPWRT(int unit, bool wide) {
  std::vector<int> w(suppress.SUPLST.begin() + 1, suppress.SUPLST.begin() + 1 + suppress.NCON);
  ExportLines out;
  write_connectivity(out, w, wide);
  export_write(unit, out);
}

// Problems come in three grades: too many atoms to renumber returns at once, an error lets the
// other checks report before the entry is refused, and a dummy is still written with its counts at
// zero. No record reaches the unit before these tests are over.
void fdat_entry() {
  const int unit = export_units.fdat;
  const std::string ref = refcode();
  bool error = false;
  const bool bit36 = SCRBIT(36) != 0;
  int sup_natom = 0, sup_nsat = 0, sup_ncon = 0;
  if (bit36) {
    if (SCRBIT(153)) SUPATM(sup_natom, sup_nsat);
    if (SCRBIT(152)) SUPBND(sup_ncon);
    if (suppress.too_many) {
      message_line(" Entry " + ref + " has more atoms or bonds than the FDAT export can renumber");
      message_line(" It has not been possible to construct an FDAT entry");
      message_line(" for " + ref);
      return;
    }
  }
  const int spgn = CDMSK(13);
  int csys = crystal_system();
  if (csys < 0) {
    MSGOUT(150);
    error = true;
    // Given a value so that the remaining checks can go on and report their own messages; the
    // entry is refused further down.
    csys = 0;
  }
  const int rlen = SCRBIT(92) ? 0 : 9;
  // Text sections 8, 9 and 10 (empty when absent), located once.
  std::array<std::string_view, 3> tsec{};
  for (std::size_t k = 0; k < tsec.size(); ++k) {
    int first = 1, last = 0;
    if (text_section_range(8 + static_cast<int>(k), entry.ENTTXD, first, last) && last >= first)
      tsec[k] = std::string_view(entry.ENTTXT.data() + (first - 1), static_cast<std::size_t>(last - first + 1));
  }
  const int t8 = static_cast<int>(tsec[0].size()), t9 = static_cast<int>(tsec[1].size()),
            t10 = static_cast<int>(tsec[2].size());
  int nsymm = 0, nrad = 0, natom = 0, nsat = 0, ncon = 0;
  if (SCRBIT(150)) {
    // Directory entries mark where sections end, so a difference is a length in words; divided by
    // the words of one item it gives a count. Operators also need a space group number above 0.
    nsymm = spgn > 0 ? (dir(2) - dir(1)) / SYMWRD : 0;
    if (nsymm <= 0) {
      MSGOUT(151);
      error = true;
    }
  }
  if (SCRBIT(151)) {
    // Two words an element, its code and a number, as the element lines read them.
    nrad = (dir(3) - dir(2)) / 2;
    if (nrad <= 0) {
      MSGOUT(152);
      error = true;
    }
  }
  if (SCRBIT(153)) {
    natom = (dir(5) - dir(4)) / 3;
    if (natom <= 0) {
      MSGOUT(153);
      error = true;
    }
  }
  if (SCRBIT(154)) {
    nsat = dir(6) - dir(5);
    if (nsat <= 0) {
      MSGOUT(154);
      error = true;
    }
  }
  if (natom == 0 && nsat == 0 && !SCRBIT(154)) nsymm = 0;
  if (natom == 0) nrad = 0;
  // The connectivity words up to the last non-zero pair.
  std::vector<int> conn;
  if (SCRBIT(152)) {
    int last = dir(4);
    // The last of the one-per-atom words; explicit pairs lie after it, and trimming must not go
    // past it.
    const int e = dir(3) + natom + nsat;
    if (e < dir(4)) {
      // Drops zero pairs from the end and stops at the first pair holding a number. If dir(4) is
      // 109, E is 103 and only words 108 and 109 are zero, LAST becomes 107.
      for (int k = dir(4); k >= e + 2; k -= 2) {
        if (word(k) == 0 && word(k - 1) == 0 && last == k) last -= 2;
        else break;
      }
    }
    // An odd atom count can leave a single zero after the partner words. With dir(3) = 100, three
    // atoms and words to 104, the pair loop does not run, LAST drops from 104 to 103 and ncon is
    // 3.
    if (last > e && word(last) == 0 && (natom + nsat) % 2 == 1) last -= 1;
    ncon = last - dir(3);
    // A section with no words is an error; one that only became empty by trimming is not.
    if ((ncon <= 0 && last == dir(4)) || ncon < 0) {
      MSGOUT(155);
      error = true;
    }
    if (ncon < 0) ncon = 0;
    conn.reserve(static_cast<std::size_t>(ncon));
    for (int i = dir(3) + 1; i <= dir(3) + ncon; ++i) conn.push_back(word(i));
  }
  // The renumbered counts replace the stored ones only after the stored ones were checked, and
  // header, line count and connectivity then all use them.
  if (bit36) {
    natom = sup_natom;
    nsat = sup_nsat;
    if (SCRBIT(152)) {
      ncon = sup_ncon;
      conn.assign(suppress.SUPLST.begin() + 1, suppress.SUPLST.begin() + 1 + sup_ncon);
    }
  }
  // The header has three columns for this count, so a longer list is left out whole and the entry
  // written without it.
  if (ncon > MAXCON) {
    ncon = 0;
    conn.clear();
  }
  // Cell line.
  std::array<int, 6> cval{}, cdec{};
  // A cell word carries its number of decimals as last digit: 123452 is 12345 with 2 decimals, or
  // 123.45.
  for (int i = 0; i < 6; ++i) {
    int w = CDMSK(21 + i);
    cval[static_cast<std::size_t>(i)] = w / 10;
    cdec[static_cast<std::size_t>(i)] = w % 10;
  }
  const int denx = CDMSK(19), denc = CDMSK(20), zval = CDMSK(17);
  const bool cell = CDMSK(21) > 0 || denx != 0 || denc != 0 || spgn != 0 || zval != 0;
  // Places not set below remain 0 but are still written, because each flag owns a fixed column.
  std::array<int, 22> flag{};
  flag[0] = cell ? 1 : 0;
  // The order decides when several screens are set: 81 goes before 78, 79 and 80. With none of
  // them the entry is refused.
  if (SCRBIT(81)) flag[1] = 3;
  else if (SCRBIT(78)) flag[1] = 0;
  else if (SCRBIT(79)) flag[1] = 1;
  else if (SCRBIT(80)) flag[1] = 2;
  else {
    MSGOUT(156);
    error = true;
  }
  flag[2] = SCRBIT(153) ? 2 : 0;
  // Marks an entry whose header, cell and text can still be written but not its atoms. An error
  // found as well takes precedence.
  bool dummy = false;
  if (SCRBIT(96) || !SCRBIT(153)) {
    flag[3] = 0;
  } else if (SCRBIT(97)) {
    if (SCRBIT(99)) flag[3] = 1;
    else if (SCRBIT(100)) flag[3] = 2;
    else {
      MSGOUT(157);
      dummy = true;
    }
  } else if (SCRBIT(98)) {
    flag[3] = 2;
  } else {
    MSGOUT(158);
    dummy = true;
  }
  flag[4] = SCRBIT(34) ? 1 : 0;
  if (SCRBIT(34) && !SCRBIT(33) && SCRBIT(32))
    message_line("WARNING- entry" + ref + "has screens 33 and 32 FT inconsistent");
  flag[5] = SCRBIT(43) ? 1 : 0;
  if (SCRBIT(35)) flag[6] = flag[7] = 0;
  else if (!SCRBIT(153)) flag[6] = 1, flag[7] = 0;
  else flag[6] = 0, flag[7] = 1;
  flag[9] = SCRBIT(46) ? 1 : 0;
  for (int b = 73; b <= 77; ++b)
    if (SCRBIT(b)) {
      flag[10] = b - 73;
      break;
    }
  flag[11] = SCRBIT(53) || SCRBIT(54) ? 1 : 0;
  flag[13] = SCRBIT(42) ? 2 : SCRBIT(41) ? 1 : 0;
  flag[14] = SCRBIT(37) ? 1 : 0;
  flag[15] = SCRBIT(38) ? 9 : 0;
  flag[16] = SCRBIT(39) ? 9 : 0;
  flag[17] = SCRBIT(40) ? 9 : 0;
  flag[18] = SCRBIT(44) ? 1 : 0;
  // One generated-atom word of zero or less is enough to make the whole entry a dummy.
  int sf = 1, sl = 0;
  if (data_section_range(SEC_SATOM, sf, sl))
    for (int i = sf; i <= sl; ++i)
      if (CDID(i) <= 0) dummy = true;
  if (error) {
    message_line(" Entry " + ref + " has incomplete OR incorrect information");
    message_line(" It has not been possible to construct an FDAT entry");
    message_line(" for " + ref);
    return;
  }
  if (dummy) {
    // The counts are cleared together because each steers both a header field and the lines
    // written later; one left over would make the header disagree with the body.
    nsymm = nrad = natom = nsat = ncon = 0;
    conn.clear();
    flag[2] = flag[3] = 0;
    message_line(" Entry " + ref + " had incomplete OR incorrect information");
    message_line(" A dummy FDAT entry has been substituted for " + ref);
  }
  // Text: the R factor and sections 8, 9, 10. The line count follows what
  // is written, so the header never counts a line that is not there.
  const int rfac = CDMSK(14);
  const bool text_lines = !SCRBIT(92) || SCRBIT(132) || SCRBIT(133) || SCRBIT(134);
  std::string text;
  if (text_lines) {
    // The extra 16 cover the longest R factor text: a word of 2147483647 gives "R=214748.3647 ",
    // 14 characters.
    text.reserve(static_cast<std::size_t>(t8 + t9 + t10 + 16));
    if (rfac != 0) append_r_factor(text, rfac);
    for (std::string_view t : tsec) text += t;
  }
  const int ntot = natom + nsat;
  // Atom numbers above 99 need three columns in the connectivity.
  const bool wide = ntot > 99;
  // The header goes out first, so its line count is worked out ahead and must follow the writing
  // steps below exactly. Text of 161 characters takes (161 + 79) / 80 = 3 lines.
  int nrec = 1 + (cell ? 1 : 0) + (static_cast<int>(text.size()) + 79) / 80;
  // Operator lines are counted whenever they are written (an entry of
  // generated atoms alone has them too).
  if (nsymm != 0) nrec += (nsymm + 4) / 5;
  // An element line holds 16 pairs, or 32 words: 34 words give (34 + 31) / 32 = 2 lines. NTOT
  // counts only kept atoms in the "?" variant, which is what SUPP03 writes.
  if (natom != 0) nrec += (dir(3) - dir(2) + 31) / 32 + (ntot + 2) / 3;
  if (ncon != 0) nrec += wide ? (ncon + 25) / 26 : (ncon + 39) / 40;
  // The entry's records are gathered and written at once.
  ExportLines& out = export_units.gathered;
  out.lines.reserve(static_cast<std::size_t>(nrec) * (FDLINE + 1));
  // 1. Header and 2. cell: each line's fields made in a buffer and put whole.
  char record[FDLINE + 16];
  // The fields fill the record exactly: 1 + 8 + 1 + 1 + 6 + 6 columns, eleven counts of 3, 22
  // flags and a two-digit year make 80. A field added or widened would push the end off the line.
  char* p = record;
  *p++ = '#';
  p = std::copy(ref.begin(), ref.end(), p);
  p = put_int_field(p, csys, 1);
  p = put_int_field(p, CDMSK(38), 1);
  char date[8];
  // Made eight wide in a side buffer so that the first two characters can be dropped: 19850312
  // leaves 850312.
  put_int_field(date, CDMSK(1), 8);
  p = std::copy(date + 2, date + 8, p);  // characters 3-8 of the date
  p = std::fill_n(p, 6, ' ');
  for (int v : {nrec, rlen, t8, t9, t10, nsymm, nrad, natom, nsat, 0, ncon}) p = put_int_field(p, v, 3);
  for (int f : flag) p = put_int_field(p, f, 1);
  // Written digit by digit to keep a leading zero: 2004 gives "04".
  const int yy = CDMSK(9) % 100;
  *p++ = static_cast<char>('0' + yy / 10);
  *p++ = static_cast<char>('0' + yy % 10);
  put(out, std::string_view(record, static_cast<std::size_t>(p - record)));
  if (cell) {
    std::array<int, 6> sd{};
    // Each word loses its last digit and then holds three values spaced a thousand apart, of which
    // two digits are used: 120340560 becomes 12034056 and yields 12, 34 and 56.
    int w27 = CDMSK(27) / 10, w28 = CDMSK(28) / 10;
    sd = {(w27 / 1000000) % 100, (w27 / 1000) % 100, w27 % 100,
          (w28 / 1000000) % 100, (w28 / 1000) % 100, w28 % 100};
    for (int i = 0; i < 6; ++i) {
      std::size_t k = static_cast<std::size_t>(i);
      // Rounds lengths to at most 4 decimals, and angles to at most 3 while their value has over
      // two digits. The deviation is scaled along, so both refer to the same last place: 1234567
      // with 5 decimals and deviation 12 becomes 123457 with 4 and deviation 1.
      while ((i < 3 && cdec[k] > 4) || (i >= 3 && cdec[k] > 3 && cval[k] > 99)) {
        cval[k] = (cval[k] + 5) / 10;
        sd[k] = (sd[k] + 5) / 10;
        --cdec[k];
      }
    }
    p = record;
    for (int v : cval) p = put_int_field(p, v, 6);
    // Packs the six decimal counts as one digit each: 4, 4, 4, 3, 3, 3 gives 444333.
    p = put_int_field(p, cdec[0] * 100000 + cdec[1] * 10000 + cdec[2] * 1000 + cdec[3] * 100 + cdec[4] * 10 + cdec[5], 6);
    for (int v : sd) p = put_int_field(p, v, 2);
    p = put_int_field(p, 0, 3);
    p = put_int_field(p, denx / 10, 3);
    p = put_int_field(p, spgn, 3);
    p = std::copy(entry.ENTTXT.begin() + 32, entry.ENTTXT.begin() + 40, p);
    // The word is in hundredths, as KWDECS gives for code 77, so 400 is written as 4.
    p = put_int_field(p, zval / 100, 3);
    p = put_int_field(p, CDMSK(11), 2);
    put(out, std::string_view(record, static_cast<std::size_t>(p - record)));
  }
  // 3. Text.
  for (std::size_t p = 0; p < text.size(); p += 80) put(out, std::string_view(text).substr(p, 80));
  // 4. Operators, 5 a line.
  if (nsymm != 0) {
    // 15 columns an operator, 5 a line.
    p = record;
    int on = 0;
    for (int op = 0; op < nsymm; ++op) {
      for (int r = 0; r < 3; ++r) {
        // A directory entry is the position just before its section, so words are read from base +
        // 1. Each row has four words, three of one column and one of two; three rows make the 15
        // columns.
        int base = dir(1) + op * SYMWRD + r * 4;
        for (int j = 1; j <= 3; ++j) p = put_int_field(p, word(base + j), 1);
        p = put_int_field(p, word(base + 4), 2);
      }
      if (++on == 5) {
        put(out, std::string_view(record, static_cast<std::size_t>(p - record)));
        p = record;
        on = 0;
      }
    }
    // Only a started line is put; an empty one here would exceed the line count in the header.
    if (on > 0) put(out, std::string_view(record, static_cast<std::size_t>(p - record)));
  }
  if (natom != 0) {
    // 5. Element pairs, 16 a line (80 columns).
    p = record;
    int on = 0;
    for (int i = dir(2) + 1; i + 1 <= dir(3); i += 2) {
      int code = word(i);
      // A code outside the table is written as two blanks instead of indexing past its end.
      std::string_view sym = code >= 1 && code <= NELMUP ? ELMUPC[static_cast<std::size_t>(code - 1)] : "  ";
      p = std::copy(sym.begin(), sym.end(), p);
      p = put_int_field(p, word(i + 1), 3);
      if (++on == 16) {
        put(out, std::string_view(record, static_cast<std::size_t>(p - record)));
        p = record;
        on = 0;
      }
    }
    if (on > 0) put(out, std::string_view(record, static_cast<std::size_t>(p - record)));
    // 6. Atoms.
    if (bit36) {
      // Written by SUPP03 after what is gathered so far.
      export_write(unit, out);
      SUPP03(unit, MAXSUP, suppress.NTOT, 5);
    } else {
      const Atoms& a = unpack_atoms(nsat > 0);
      write_atoms(out, a, {});
    }
  }
  // 7. Connectivity.
  if (ncon != 0) write_connectivity(out, conn, wide);
  // In the "?" variant the buffer was emptied before the atoms, so only the connectivity is left
  // to go out here; with nothing gathered no write is made.
  export_write(unit, out);
}

void WRFDAT(int op) {
  int& u = export_units.fdat;
  if (op == FDAT_OPEN) {
    // Opening while already open only goes back to the start of the same file.
    if (u != 0) {
      unit_rewind(u);
      return;
    }
    u = FDAT_UNIT;
    if (entry.ENTSTA.highest < MAXLEV) MSGOUT(553);
    int err = 0;
    FLOPEN(u, {"STATUS", "CARRIAGECONTROL", "FORM", "ACCESS"},
           {"VMSNEW", "LIST", "FORMATTED", "SEQUENTIAL"}, 4, err);
    return;
  }
  if (op == FDAT_CLOSE) {
    if (u != 0) {
      // Comes before the close, because the closing line asks for the name the unit is open on.
      EXPCLS(u, "FDAT file....");
      unit_rewind(u);
      unit_close(u);
      u = 0;
    }
    return;
  }
  if (op == FDAT_WRITE) {
    int read_data = U200_DATA;
    // fdat_entry reads sections that must already be in memory, so a lower read level is raised
    // first.
    if (entry.ENTSTA.level < U200_DATA) U200(read_data);
    fdat_entry();
    // A file written under its own name is flushed after each entry, so a
    // reader sees whole entries. A temporary takes the file's name only when
    // whole, so flushing it per entry shows nobody anything: the export
    // flushes once before the replacement.
    if (!export_units.replacing) FLSALL();
    return;
  }
  if (u != 0) unit_rewind(u);
}

}  // namespace dorva
