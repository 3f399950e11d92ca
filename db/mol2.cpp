// MOL2 export: unpacking the current entry into M2MOL and writing its records.
#include "db/mol2.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "db/db.hpp"
#include "db/elements.hpp"
#include "db/entry.hpp"
#include "db/export_file.hpp"
#include "db/reading.hpp"
#include "db/space_groups.hpp"
#include "db/unpack.hpp"
#include "frame/files.hpp"
#include "frame/format.hpp"
#include "frame/messages.hpp"
#include "frame/text.hpp"
#include "frame/units.hpp"

namespace dorva {

namespace {

// Two characters per bond code, so code k starts at column 2k: 1 gives "1 ", 5 gives "ar", 8 gives
// "am". Codes 0, 4, 6, 7 and 9 hold "un". The length must stay 20 to match the 0..9 check in
// bond_name.
constexpr std::string_view M2BTNM = "un1 2 3 unarununamun";

// A code outside 0..9 is written as "un", so the substr below cannot start beyond the table. The
// result is a view into the constant and needs no owner.
std::string_view bond_name(int code) {
  if (code < 0 || code > 9) code = 0;
  return M2BTNM.substr(static_cast<std::size_t>(2 * code), 2);
}

std::string fi(long v, int w) {
  std::string s;
  append_int_field(s, v, w);
  return s;
}

void message_line(const std::string& text) { unit_write_record(LIBUNT[6], text); }

// Section positions count from 1. A position outside the array reads as 0, so the unpacking loops
// need no bounds check of their own.
int conn_word(int i) { return i >= 1 && i <= ZEL_CONN_SIZE ? entry.ENTCON[static_cast<std::size_t>(i - 1)] : 0; }

bool conn_range(int k, int& first, int& last) { return text_section_range(k, entry.ENTTXD, first, last); }

// Drops the last characters (those before the first blank) of LABEL while
// they are the next of MARKS in turn: "?", then "#", then "*" for "C1#?".
void drop_last(std::string& label, std::string_view marks) {
  std::size_t end = 0;
  while (end < label.size() && label[end] != ' ') ++end;
  // Each mark is tried once and in the order given. "C1#?" loses both marks, but "C1?#" loses only
  // the "#", because the "?" was tried while "#" was still last.
  for (char c : marks)
    if (end > 0 && label[end - 1] == c) label[--end] = ' ';
}

// TEXT in a field of WIDTH columns at P, blank-padded; the end of the
// field. A text of the width or more (labels, types and residue names
// nearly always are) is copied as one fixed-size block.
template <std::size_t width>
char* text_at(char* p, const std::string& text) {
  // Longer text is cut to the width, so exactly width characters are written in either case.
  // M2WRIT depends on that, because it sizes its records beforehand.
  if (text.size() >= width) {
    std::memcpy(p, text.data(), width);
    return p + width;
  }
  p = std::copy_n(text.data(), text.size(), p);
  return std::fill_n(p, width - text.size(), ' ');
}

// Takes the cell, the space group number and the space group symbol from the entry into M. A cell
// word carries its own scale in its last digit: 123453 has digit 3, so k is 4 and 123450 / 10^4
// gives 12.345. A word of 0 gives 0, which M2PREP refuses.
void M2UCEL(Mol2Molecule& m) {
  for (int i = 0; i < 6; ++i) {
    int w = CDMSK(21 + i);
    // 10^k from the table for k >= 0 (the same doubles pow gives).
    const int k = w % 10 + 1;
    // A negative word has a remainder of 0 or less, so k can drop below 0. The table lookup is
    // kept for k >= 0 and pow takes the rest.
    const double p = k >= 0 ? static_cast<double>(power_of_ten(k)) : std::pow(10.0, k);
    m.cell[static_cast<std::size_t>(i)] = static_cast<float>((w - w % 10) / p);
  }
  m.MSGNUM = CDMSK(13);
  m.spac = std::string(entry.ENTTXT.begin() + 32, entry.ENTTXT.begin() + 40);
}

// Unpacks the diagram: section 16 holds one word per atom and section 15 one word per bond. The
// hydrogens, stored only as a count on their atom, are then added as atoms of their own. Returns
// false with STATUS set when they do not fit.
bool M2U2DA(Mol2Molecule& m, int& status) {
  int first = 1, last = 0;
  if (conn_range(16, first, last)) {
    // Room for the diagram's atoms and their hydrogens at once.
    int hydrogens = 0;
    for (int i = first; i <= last; ++i) hydrogens += (conn_word(i) % 1000) / 100;
    m.atoms2.reserve(static_cast<std::size_t>(std::min(last - first + 1 + hydrogens, M2MAXA)));
  }
  if (conn_range(16, first, last))
    for (int i = first; i <= last; ++i) {
      // Decimal fields from the left: element, connections (2 digits), hydrogens (1), charge + 50
      // (2). 612150 is element 6 with 12 connections, 1 hydrogen and charge 0.
      int b = conn_word(i);
      Mol2Atom a;
      a.elm = b / 100000;
      a.ncn = (b % 100000) / 1000;
      a.nh = (b % 1000) / 100;
      a.chg = b % 100 - 50;
      m.atoms2.push_back(a);
    }
  if (conn_range(15, first, last))
    for (int i = first; i <= last; ++i) {
      // Decimal fields from the left: type + 50, first atom (3 digits), second atom (3). 51003007
      // is a bond of type 1 between atoms 3 and 7.
      int b = conn_word(i);
      Mol2Bond d;
      d.a2 = b % 1000;
      d.a1 = (b / 1000) % 1000;
      d.signed_type = b / 1000000 - 50;
      d.type = std::abs(d.signed_type);
      m.bonds2.push_back(d);
    }
  // M2UADH: the implicit hydrogens as atoms and single bonds.
  int excess_atoms = 0, excess_bonds = 0;
  // The count is taken before any hydrogen is appended, so the loop visits the diagram's own atoms
  // and not the new ones. Hydrogens therefore follow all diagram atoms, and the existing atom
  // numbers stay valid.
  const int diagram = static_cast<int>(m.atoms2.size());
  for (int i = 1; i <= diagram; ++i) {
    int n = m.atoms2[static_cast<std::size_t>(i - 1)].nh;
    for (int k = 0; k < n; ++k) {
      if (static_cast<int>(m.atoms2.size()) < M2MAXA) {
        Mol2Atom h;
        h.elm = 2;
        h.ncn = 1;
        m.atoms2.push_back(h);
      } else {
        ++excess_atoms;
      }
      if (static_cast<int>(m.bonds2.size()) < M2MAXB)
        m.bonds2.push_back({i, static_cast<int>(m.atoms2.size()), 1, 1, false});
      else
        ++excess_bonds;
    }
  }
  // Counting goes on after the lists are full, so the message gives the whole excess. It is
  // printed here because M2ERR has no text for this status.
  if (excess_atoms + excess_bonds > 0) {
    std::printf("\n M2UADH: Insufficient storage for this MOL2 entry\n Excess atoms: %d\n Excess bonds: %d\n",
                excess_atoms, excess_bonds);
    status = M2_NO_ROOM_2D;
    return false;
  }
  return true;
}

// Fills atoms3 and bonds3: stored atoms first, then the symmetry-generated ones, then labels,
// Cartesian coordinates, residues with their matches, and bonds. It needs the cell from M2UCEL and
// the finished atoms2 from M2U2DA, against whose size the match numbers are checked. MODE is
// lowered as evidence of a poor match turns up.
bool M2U3DA(Mol2Molecule& m, int& mode, int& status) {
  if (CDMSK(12) == 0 || !SCRBIT(153)) {
    status = M2_NO3D;
    return false;
  }
  const int matf = CDMSK(36);
  // The order of these three tests is their priority: a later one overwrites an earlier one, so
  // missing bonds win over geometry, and geometry over an imperfect match. If none applies, the
  // caller's mode stays.
  if (matf == 2 || SCRBIT(84)) mode = MODE_IMPERFECT;
  if (matf == 0 || matf == 1 || matf == 4 || SCRBIT(82) || SCRBIT(83) || SCRBIT(86)) mode = MODE_GEOMETRY;
  if (!SCRBIT(152)) mode = MODE_NO_BONDS;
  const int ncoord = coordinate_atoms();
  int sf = 1, sl = 0;
  const bool generated = SCRBIT(154) && data_section_range(SEC_SATOM, sf, sl);
  int nsat = 0;
  if (generated)
    for (int i = sf; i <= sl; ++i) nsat += CDID(i) != 0;
  // Refused before unpacking: M2ERR reports the status.
  if (ncoord + nsat > M3MAXA) {
    status = M2_TYPE_ROOM;
    return false;
  }
  m.atoms3.reserve(static_cast<std::size_t>(ncoord + nsat));
  std::vector<std::string>& labels = m.work.labels;
  const std::size_t room = static_cast<std::size_t>(ncoord + nsat + 1);
  labels.resize(room);
  for (std::string& l : labels) l.assign(5, ' ');
  std::vector<int>&ix = m.work.ix, &iy = m.work.iy, &iz = m.work.iz;
  ix.assign(room, 0);
  iy.assign(room, 0);
  iz.assign(room, 0);
  int next = 1;
  GMLABL(labels, 1, next, 5);
  int cf = 1, cl = 0, lf = 1, ll = 0;
  // The integer coordinates serve only the labels of the generated atoms;
  // a coordinate section out of order still gets GMCOOR's own message.
  const bool coords_in_order = data_section_range(SEC_COORDS, cf, cl);
  if ((generated && nsat > 0) || !coords_in_order) GMCOOR(ix, iy, iz, 1, next);
  // Without a label section the end is put before the start, so the test on WE below fails for
  // every atom and the elements become 0.
  if (!data_section_range(SEC_LABELS, lf, ll)) ll = lf - 1;
  for (int i = 1; i <= ncoord; ++i) {
    Mol3Atom& a = m.atoms3.emplace_back();
    for (int k = 0; k < 3; ++k) {
      // The last digit is a scale and the last three digits are not part of the value. 12345005
      // becomes 12345000 / 10^8 = 0.12345. The division truncates toward zero and the scale uses
      // abs, so negative words work the same way.
      int v = CDID(cf + 3 * (i - 1) + k);
      a.xyz[static_cast<std::size_t>(k)] =
          static_cast<float>((v / 1000) * 1000.0 /
                             static_cast<double>(power_of_ten(std::abs(v) % 10 + 3)));
    }
    // Each atom has two words in this section, and the first is its element code.
    int we = lf + 2 * (i - 1);
    a.elm = we <= ll ? CDID(we) : 0;
    a.label = labels[static_cast<std::size_t>(i - 1)];  // GMSYGN still copies it
  }
  if (generated && nsat > 0) {
    next = ncoord + 1;
    GMSYGN(labels, ix, iy, iz, ncoord + 1, next, 5);
    const int nops = stored_operators();
    int df = 1, dl = 0;
    data_section_range(SEC_SYMOPS, df, dl);
    int g = ncoord;
    for (int w = sf; w <= sl; ++w) {
      int word = CDID(w);
      if (word == 0) continue;
      int parent = word % 1000;
      // Decimal fields from the left: operator, three translation digits each stored + 5, parent
      // atom (3 digits). 2565003 is operator 2 on atom 3, moved one cell along the second axis.
      int t3 = (word / 1000) % 10 - 5, t2 = (word / 10000) % 10 - 5, t1 = (word / 100000) % 10 - 5;
      int op = word / 1000000;
      float s = 1;
      // Numbers above the stored count mean the same operator followed by inversion: with 4
      // operators, 6 is operator 2 inverted. The sign applies to the operator's own translation
      // too, but not to the cell shifts T, which are added afterwards.
      if (op > nops) {
        op -= nops;
        s = -1;
      }
      if (parent < 1 || parent > ncoord || op < 1 || op > nops) continue;
      // Room for every atom was reserved: P stays where it is.
      Mol3Atom& a = m.atoms3.emplace_back();
      const Mol3Atom& p = m.atoms3[static_cast<std::size_t>(parent - 1)];
      a.elm = p.elm;
      const int t[3] = {t1, t2, t3};
      for (int r = 0; r < 3; ++r) {
        // An operator is three rows of four words: rotation elements stored + 1 (0, 1, 2 for -1,
        // 0, 1), then the translation in twelfths, so 6 is half a cell. P.xyz must still be
        // fractional here, which is why the Cartesian step comes after this loop.
        int base = df + (op - 1) * SYMWRD + r * 4;
        float v = 0;
        for (int j = 0; j < 3; ++j) v += static_cast<float>(CDID(base + j) - 1) * p.xyz[static_cast<std::size_t>(j)];
        v += static_cast<float>(CDID(base + 3)) / 12.0f;
        a.xyz[static_cast<std::size_t>(r)] = s * v + static_cast<float>(t[r]);
      }
      a.label.swap(labels[static_cast<std::size_t>(g)]);
      ++g;
    }
  }
  // Labels: a trailing "?", then "#", then "*" removed; a blank label gets
  // the element and the atom's number, so the columns stay in step.
  for (std::size_t i = 0; i < m.atoms3.size(); ++i) {
    std::string& l = m.atoms3[i].label;
    l.resize(5, ' ');
    drop_last(l, "?#*");
    if (used_part(l).empty()) {
      // The number is the atom's place in the whole list, generated atoms included. An element
      // without a symbol gets "X", so the label is never left blank.
      std::string sym(used_part(NAMELM(m.atoms3[i].elm)));
      if (sym.empty()) sym = "X";
      l = blank_padded(sym + std::to_string(i + 1), 5);
    }
  }
  // Cartesian coordinates: a along X, b in the X-Y plane.
  const float rad = 3.14159f / 180.0f;
  const float a = m.cell[0], b = m.cell[1], c = m.cell[2];
  const float ca = std::cos(m.cell[3] * rad), cb = std::cos(m.cell[4] * rad), cg = std::cos(m.cell[5] * rad);
  const float sg = std::sin(m.cell[5] * rad);
  // Volume of a cell with unit edges and these angles. The max keeps rounding in a nearly flat
  // cell from giving sqrt a negative argument and spreading NaN. These axes differ from FRTOCA's,
  // which puts c along Z, so coordinates from the two must not be mixed.
  const float v = std::sqrt(std::max(0.0f, 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg));
  for (Mol3Atom& at : m.atoms3) {
    const float x = at.xyz[0], y = at.xyz[1], z = at.xyz[2];
    at.xyz = {a * x + b * cg * y + c * cb * z, b * sg * y + c * (ca - cb * cg) / sg * z, c * v / sg * z};
  }
  // Residues and matches.
  int rf = 1, rl = 0;
  // Without section 31 all atoms go into residue 1 and none is matched, which the count below
  // turns into MODE_GEOMETRY.
  const bool res = data_section_range(31, rf, rl) && rl >= rf;
  m.nsub_found = res ? 0 : 1;
  int u = 0, vcount = 0;
  for (std::size_t i = 0; i < m.atoms3.size(); ++i) {
    Mol3Atom& at = m.atoms3[i];
    if (!res) {
      at.sub = 1;
      at.mat = 0;
    } else {
      // The word is match * 1000 + residue: 12002 is residue 2, matched to diagram atom 12. -1
      // gives residue -1 and no match. Atoms beyond the end of the section get residue 0, which
      // M2SUBS refuses.
      int w = static_cast<int>(i) + rf <= rl ? CDID(static_cast<int>(i) + rf) : 0;
      at.sub = w % 1000;
      at.mat = w / 1000;
      if (at.mat < 0 || at.mat > static_cast<int>(m.atoms2.size())) at.mat = 0;
      m.nsub_found = std::max(m.nsub_found, at.sub);
    }
    if (at.mat == 0) ++u;
    if (at.sub == -1) ++vcount;
  }
  // U counts unmatched atoms and VCOUNT those in residue -1, which are always unmatched too.
  // VCOUNT < U therefore means that some atom outside that group has no match, so the match is no
  // longer complete.
  if (u == static_cast<int>(m.atoms3.size())) mode = MODE_GEOMETRY;
  else if (vcount < u && mode == MODE_MATCH) mode = MODE_IMPERFECT;
  // Repeated because the lines above may have replaced MODE_NO_BONDS with MODE_GEOMETRY.
  if (!SCRBIT(152)) mode = MODE_NO_BONDS;
  // Crystal bonds.
  const int n = static_cast<int>(m.atoms3.size());
  int first = CDDIR2(3) + 1, last = CDDIR2(4);
  int wlen = std::max(0, last - first + 1);
  // The first n words give one partner per atom: word i holds the atom bonded to atom i, and 0 or
  // a number beyond n means no bond.
  for (int i = 1; i <= std::min(n, wlen); ++i) {
    int w = CDID(first + i - 1);
    if (w > 0 && w <= n) m.bonds3.push_back({i, w, 0});
  }
  // What follows the first n words is read in pairs, and an odd word at the end is dropped. With n
  // = 10 and 15 words, the pairs start at offsets 10 and 12 and the 15th word is ignored.
  if ((wlen - n) % 2 != 0) --wlen;
  for (int j = n; j + 1 < wlen; j += 2) {
    int p = CDID(first + j), q = CDID(first + j + 1);
    if (p > 0 && q > 0 && p <= n && q <= n) m.bonds3.push_back({p, q, 0});
  }
  if (static_cast<int>(m.bonds3.size()) > M3MAXB) {
    status = M2_TYPE_ROOM;
    return false;
  }
  if (m.bonds3.empty()) mode = MODE_NO_BONDS;
  return true;
}

// M2MOL as a fresh record, made in place: the lists emptied (keeping the
// room the last entry made), the rest set as a new record has it.
void fresh_molecule(Mol2Molecule& m) {
  // The vectors in m.work are not cleared here. Their users size them and overwrite their contents
  // before reading, so old values do no harm.
  m.atoms3.clear();
  m.bonds3.clear();
  m.atoms2.clear();
  m.bonds2.clear();
  m.sub_name.clear();
  m.sub_root.clear();
  m.sorted.clear();
  m.nsub_found = m.nsub = 0;
  m.cell = {};
  m.MSGNUM = m.MSSET = 0;
  m.spac.assign(8, ' ');
  m.name.assign(8, ' ');
  m.mode = m.status = 0;
}

}  // namespace

// Unpacks the current entry into M2MOL, in the order the steps depend on each other: cell,
// diagram, then 3D atoms. STATUS is set only on failure, so the caller must pass it in as 0, and
// MODE must hold its starting value. After a failure M2MOL is only partly filled.
void M2PREP(int& mode, int& status) {
  fresh_molecule(M2MOL);
  Mol2Molecule& m = M2MOL;
  // Set before anything can fail, because UL53 passes this name to M2ERR for the warning.
  m.name = std::string(entry.ENTTXT.begin(), entry.ENTTXT.begin() + 8);
  M2UCEL(m);
  for (float v : m.cell)
    if (std::fabs(v) < 0.00001f) {
      status = M2_NO3D;
      return;
    }
  if (!M2U2DA(m, status)) return;
  if (!M2U3DA(m, mode, status)) return;
  m.mode = mode;
}

// Gives each residue number a name and a root, the first atom that carries it. Atoms of residue -1
// are gathered in one extra residue "SUP" numbered after the highest. On success every a.sub lies
// in 1..nsub, and M2WRIT relies on this when it indexes sub_name.
void M2SUBS(int& status) {
  Mol2Molecule& m = M2MOL;
  int top = 0;
  for (const Mol3Atom& a : m.atoms3) top = std::max(top, a.sub);
  if (top > MSMAXS) {
    status = M2_TOO_MANY_RES;
    return;
  }
  m.nsub = top;
  // Slot 0 is unused because residues count from 1, and the last slot is kept for SUP: with a
  // highest residue of 3, SUP becomes 4. A root of 0 marks a residue not met so far.
  m.sub_name.assign(static_cast<std::size_t>(top + 2), "");
  m.sub_root.assign(static_cast<std::size_t>(top + 2), 0);
  int sup = 0;
  for (std::size_t i = 0; i < m.atoms3.size(); ++i) {
    Mol3Atom& a = m.atoms3[i];
    const int atom = static_cast<int>(i) + 1;
    if (a.sub == -1) {
      if (sup == 0) {
        sup = top + 1;
        if (sup > MSMAXS) {
          status = M2_TOO_MANY_RES;
          return;
        }
        m.nsub = sup;
        m.sub_name[static_cast<std::size_t>(sup)] = "SUP   ";
        m.sub_root[static_cast<std::size_t>(sup)] = atom;
      }
      a.sub = sup;
    } else if (a.sub <= 0) {
      status = M2_RESIDUES;
      return;
    } else if (m.sub_root[static_cast<std::size_t>(a.sub)] == 0) {
      m.sub_root[static_cast<std::size_t>(a.sub)] = atom;
      m.sub_name[static_cast<std::size_t>(a.sub)] = blank_padded("RES" + std::to_string(a.sub), 6);
    }
  }
  // A residue number no atom carries still gets its name.
  for (int s = 1; s <= m.nsub; ++s)
    if (m.sub_name[static_cast<std::size_t>(s)].empty())
      m.sub_name[static_cast<std::size_t>(s)] = blank_padded("RES" + std::to_string(s), 6);
}

// A counting sort into m.sorted, leaving bonds3 as it is. The codes are copied along, so bond
// types must be set before this runs.
void M2BSRT() {
  // Each bond is taken by the first atom in order that it names, the bonds
  // of one atom in list order: a stable sort by the smaller end in range
  // (a bond naming no atom is not taken).
  Mol2Molecule& m = M2MOL;
  m.sorted.clear();
  const int n = static_cast<int>(m.atoms3.size());
  auto first_end = [n](const Mol3Bond& b) {
    const bool a1 = b.a1 >= 1 && b.a1 <= n, a2 = b.a2 >= 1 && b.a2 <= n;
    if (a1 && a2) return std::min(b.a1, b.a2);
    return a1 ? b.a1 : a2 ? b.a2 : 0;
  };
  std::vector<int>& start = m.work.bond_start;
  start.assign(static_cast<std::size_t>(n) + 2, 0);
  for (const Mol3Bond& b : m.bonds3) ++start[static_cast<std::size_t>(first_end(b))];
  int at = 0;
  // Turns the counts per key into the first position of each key: counts 0, 2, 1 become 0, 0, 2.
  for (int& s : start) {
    const int c = s;
    s = at;
    at += c;
  }
  std::vector<Mol3Bond>& by_atom = m.work.by_atom;
  by_atom.resize(m.bonds3.size());
  for (const Mol3Bond& b : m.bonds3) {
    const int i = first_end(b);
    // Each bond advances its key's position, so bonds of one atom keep their list order. The ends
    // are swapped where needed to put the sorting atom first: 7-3 is stored as 3-7.
    by_atom[static_cast<std::size_t>(start[static_cast<std::size_t>(i)]++)] = {i, b.a1 == i ? b.a2 : b.a1, b.code};
  }
  // Those of no atom (key 0) came first: they are not written.
  const std::size_t untaken = static_cast<std::size_t>(start[0]);
  // start[0] began at 0 and moved on once per bond of key 0, so it now equals their number and
  // marks where the real bonds begin.
  m.sorted.assign(by_atom.begin() + static_cast<std::ptrdiff_t>(untaken), by_atom.end());
}

// Finds the setting number of the entry's symbol. MSSET stays 0 when the group number is 0 or the
// symbol is not found, and M2WRIT then leaves out the CRYSIN record.
void M2SPGN() {
  Mol2Molecule& m = M2MOL;
  m.MSSET = 0;
  if (m.MSGNUM == 0) return;
  std::string s(used_part(m.spac));
  constexpr std::string_view kNames[] = {"P21/n", "R3", "R-3", "R32", "R3m", "R3c", "R-3m", "R-3c"};
  for (int k = 0; k < 8; ++k) {
    // A trailing "r" is dropped and this name is passed over, so "R-3r" goes on as "R-3" to the
    // settings table below, while a plain "R-3" is matched here and becomes 233, setting 1.
    if (s.size() > 1 && s.back() == 'r' && s.substr(0, s.size() - 1) == kNames[k]) {
      s.pop_back();
      continue;
    }
    if (s == kNames[k]) {
      m.MSGNUM = 231 + k;
      m.MSSET = 1;
      return;
    }
  }
  if (m.MSGNUM < 1 || m.MSGNUM > NSPGRP) return;
  const SpaceGroupSettings& g = SGSETT[static_cast<std::size_t>(m.MSGNUM - 1)];
  for (int k = 0; k < g.count; ++k)
    if (g.symbols[static_cast<std::size_t>(k)] == s) {
      m.MSSET = k + 1;
      return;
    }
}

// Types atoms and bonds, numbers the residues and writes the entry as one block. Everything that
// can set STATUS comes before the first line is gathered, so a refused entry leaves no partial
// records. M2PREP must have succeeded, and STATUS must come in as 0.
void M2WRIT(int unit, int mode, int& status) {
  Mol2Molecule& m = M2MOL;
  std::string charges = "NO_CHARGES  ";
  for (Mol3Atom& a : m.atoms3) {
    a.chg = a.mat > 0 ? static_cast<float>(m.atoms2[static_cast<std::size_t>(a.mat - 1)].chg) : 0.0f;
    if (a.mat > 0 && a.chg != 0) charges = "USER_CHARGES";
  }
  std::string_view comment;
  if (mode == MODE_IMPERFECT || mode == MODE_GEOMETRY) comment = "- Atom/bond types maybe wrong (imperfect match)";
  if (mode == MODE_NO_BONDS) comment = " - Crystal connectivity not present";
  // A full match takes its types from M2W2TY alone and geometry from M2W3TY alone. An imperfect
  // match runs both, the second only if the first succeeded.
  if (mode == MODE_MATCH || mode == MODE_IMPERFECT) M2W2TY(status);
  if (status == 0 && (mode == MODE_IMPERFECT || mode == MODE_GEOMETRY)) M2W3TY(status);
  if (mode == MODE_NO_BONDS) M2WDTY();
  if (status != 0) return;
  M2SUBS(status);
  if (status != 0) return;
  for (Mol3Atom& a : m.atoms3) {
    // SUP atoms become dummies in every mode. Matched atoms take their diagram atom's type, and
    // the others keep the type they already have.
    if (m.sub_name[static_cast<std::size_t>(a.sub)].starts_with("SUP")) a.typ = "Du   ";
    else if (a.mat > 0 && (mode == MODE_MATCH || mode == MODE_IMPERFECT)) a.typ = m.atoms2[static_cast<std::size_t>(a.mat - 1)].typ;
  }
  if (mode != MODE_NO_BONDS) {
    // An imperfect match runs both routines, M2WBTY after M2WBMT. Both come before M2BSRT, which
    // copies the bond codes into the list that is written.
    if (mode == MODE_MATCH || mode == MODE_IMPERFECT) M2WBMT();
    if (mode == MODE_IMPERFECT || mode == MODE_GEOMETRY) M2WBTY();
    M2BSRT();
  } else {
    m.sorted.clear();
  }
  M2SPGN();
  // The counts are those of the records that follow. The entry's records
  // are gathered and written at once.
  ExportLines& out = export_units.gathered;
  out.lines.reserve(96 * (m.atoms3.size() + m.sorted.size()) + 512);
  std::string& line = out.lines;
  out.add("@<TRIPOS>MOLECULE");
  out.add(std::string_view(m.name).substr(0, m.name.find(' ')));
  append_int_field(line, static_cast<long>(m.atoms3.size()), 6);
  append_int_field(line, static_cast<long>(m.sorted.size()), 6);
  append_int_field(line, m.nsub, 6);
  out.end_record();
  out.add("SMALL       ");
  out.add(charges);
  out.add("****        ");
  line += "Generated from the ZEL ";
  line += comment;
  // The comment is padded to 52 columns. A comment longer than that would wrap the unsigned
  // subtraction to a huge count; the longest one now has 47 characters.
  line.append(52 - comment.size(), ' ');
  out.end_record();
  out.add("@<TRIPOS>ATOM");
  auto put_text = [&](const std::string& text, std::size_t width) {
    line.append(text, 0, std::min(text.size(), width));
    if (text.size() < width) line.append(width - text.size(), ' ');
  };
  // Atom and bond records have fixed widths (74 columns; a bond's 22 and
  // its type's name): they are made in place, one after another.
  constexpr std::size_t kAtomRecord = 74, kBondRecord = 24;
  // The room is reserved once and filled through P, so the fields must add up to 74 columns:
  // 6+1+5+30+4+5+6+1+6+10, plus the newline. A changed field needs kAtomRecord changed with it.
  // Nothing may be appended to LINE while P is in use, since that could move the buffer.
  char* p = out.extend((kAtomRecord + 1) * m.atoms3.size(), static_cast<int>(m.atoms3.size()));
  for (std::size_t i = 0; i < m.atoms3.size(); ++i) {
    const Mol3Atom& a = m.atoms3[i];
    p = put_int_field(p, static_cast<long>(i + 1), 6);
    *p++ = ' ';
    p = text_at<5>(p, a.label);
    for (int k = 0; k < 3; ++k) p = put_printf_fixed(p, a.xyz[static_cast<std::size_t>(k)], 10, 4);
    p = std::fill_n(p, 4, ' ');
    p = text_at<5>(p, a.typ);
    p = put_int_field(p, a.sub, 6);
    *p++ = ' ';
    p = text_at<6>(p, m.sub_name[static_cast<std::size_t>(a.sub)]);
    // A charge is a whole number (the diagram's): its %10.4f is the
    // number in five columns and ".0000".
    const int whole = static_cast<int>(a.chg);
    // The bounds keep the number within five columns, sign included: -9999 just fits. Negative
    // zero goes the other way because printf would show its sign.
    if (static_cast<float>(whole) == a.chg && whole > -10000 && whole < 10000 && !(whole == 0 && std::signbit(a.chg))) {
      p = put_int_field(p, whole, 5);
      p = std::copy_n(".0000", 5, p);
    } else {
      p = put_printf_fixed(p, a.chg, 10, 4);
    }
    *p++ = '\n';
  }
  out.add("@<TRIPOS>BOND");
  // P is fetched again because the heading just added may have moved the buffer. A bond record is
  // three numbers of 6 columns, 4 blanks and the two-character type, 24 in all.
  p = out.extend((kBondRecord + 1) * m.sorted.size(), static_cast<int>(m.sorted.size()));
  for (std::size_t j = 0; j < m.sorted.size(); ++j) {
    const Mol3Bond& b = m.sorted[j];
    p = put_int_field(p, static_cast<long>(j + 1), 6);
    p = put_int_field(p, b.a1, 6);
    p = put_int_field(p, b.a2, 6);
    p = std::fill_n(p, 4, ' ');
    const std::string_view name = bond_name(b.code);
    p = std::copy(name.begin(), name.end(), p);
    *p++ = '\n';
  }
  out.add("@<TRIPOS>SUBSTRUCTURE");
  for (int s = 1; s <= m.nsub; ++s) {
    append_int_field(line, s, 6);
    line += ' ';
    put_text(m.sub_name[static_cast<std::size_t>(s)], 6);
    append_int_field(line, m.sub_root[static_cast<std::size_t>(s)], 6);
    out.end_record();
  }
  if (m.MSSET != 0) {
    out.add("@<TRIPOS>CRYSIN");
    for (float v : m.cell) append_printf_fixed(line, v, 10, 4);
    append_int_field(line, m.MSGNUM, 6);
    append_int_field(line, m.MSSET, 6);
    out.end_record();
  }
  out.add("  ");
  export_write(unit, out);
}

// Reports only the three statuses tested here; any other, success included, returns without a
// message.
void M2ERR(int status, const std::string& refcode) {
  std::string r = blank_padded(refcode, 8);
  std::string what;
  if (status == M2_RESIDUES) what = " Residues not resolved. ERROR: ";
  else if (status == M2_TOO_MANY_RES) what = " Too many residues: array bounds exceeded. ERROR: ";
  else if (status == M2_TYPE_ROOM) what = " Atom-type array bounds exceeded. ERROR: ";
  else return;
  message_line("WARNING: " + r + what + fi(status, 4));
  message_line("WARNING: " + r + " No MOL2 file written");
}

// The export's single entry point: open once, write once per entry, then close. A unit of 0 in
// export_units.mol2 means that no file is open, so a close or rewind without an open does nothing.
void UL53(int op) {
  int& u = export_units.mol2;
  if (op == UL53_OPEN) {
    u = MOL2_UNIT;
    if (entry.ENTSTA.highest < MAXLEV) MSGOUT(553);
    int err = 0;
    FLOPEN(u, {"STATUS", "CARRIAGECONTROL", "FORM", "ACCESS"},
           {"VMSNEW", "LIST", "FORMATTED", "SEQUENTIAL"}, 4, err);
  } else if (op == UL53_CLOSE) {
    if (u != 0) {
      EXPCLS(u, "MOL2 file....");
      unit_close(u);
      u = 0;
    }
  } else if (op == UL53_WRITE) {
    int read_data = U200_DATA;
    // The entry's data must be read before M2PREP unpacks it; the read is skipped when the entry
    // is already at that level.
    if (entry.ENTSTA.level < U200_DATA) U200(read_data);
    int mode = 0, status = 0;
    M2PREP(mode, status);
    if (status == 0) M2WRIT(u, mode, status);
    M2ERR(status, M2MOL.name);
  } else if (op == UL53_REWIND) {
    if (u != 0) unit_rewind(u);
  } else {
    message_line("Unexpected argument to Ul53:" + fi(op, 5));
  }
}

}  // namespace dorva
