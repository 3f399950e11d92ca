// dorva-make-db DESCRIPTION BASE [PARTS]: builds a database from a readable
// description of its entries with the library's writer. The entries, sorted
// by refcode, go into PARTS parts (1 by default): BASE.ind/.msk/.tcd for one
// part, BASE1, BASE2, ... for more; BASE.lst is the indirect file of the
// list, naming the parts relative to its own directory (open with -db).
//
// Description, one keyword per line, "#" starts a comment:
//   entry REFCODE                  starts an entry (up to 8 characters)
//   cell a b c alpha beta gamma    Angstrom and degrees, decimals as written;
//                                  a standard deviation in the last digit may
//                                  follow a value in brackets: 7.123(2)
//   spacegroup NUMBER SYMBOL
//   symop x,y,z                    one stored operator (x,y,z first)
//   centrosymmetric                the operators above are followed by their
//                                  inverses (they are not stored)
//   z 4 | year 1995 | journal 4 | volume 117 | page 1234 | rfactor 0.045
//   zprime 0.5 | temperature 150 (K) | density 1.234 (g/cm3, from the cell)
//   date 19950101                  entry and modification date
//   match N                        the match flag of the diagram against the
//                                  coordinates: 3 atom for atom (the MOL2
//                                  export types from the diagram), 2 an
//                                  imperfect match, 0 (default), 1 or 4 none
//                                  usable (types from the geometry)
//   category N                     the entry kind (4 PDB-linked, 5 short text)
//   pdb CODE                       PDB-linked: category 4, and "ID-CODE" in
//                                  the qualifier, where the link finds the code
//   text KEYW rest of line         a text field: FORM COMP QUAL SYNO AUTH
//                                  CCOM REMA DISO ERRO PROP
//   atom LABEL ELEMENT x y z       fractional coordinates
//   satom LABEL PARENT OPERATOR    an atom generated from the atom PARENT by
//                                  one of the entry's operators (or, when
//                                  centrosymmetric, its inverse) and a lattice
//                                  translation of -4..4 cells, such as
//                                  "satom C1' C1 1-x,-y,1-z"; after the atom
//                                  lines. LABEL names it in bond and place
//                                  lines; the entry labels it as the parent
//                                  with the operator's letter (C1A, C1B, ...)
//   bond LABEL1 LABEL2 TYPE        1 single, 2 double, 3 triple, 5 aromatic, ...
//   diagram                        the entry has a 2D diagram (screen bit 146);
//                                  atoms not placed below stand at their
//                                  projected positions
//   place LABEL X Y [code N] [charge N] [hydrogens N] [bracket N] [repeat N]
//                                  the atom's 2D diagram position (1..999) and
//                                  label code, formal charge, hydrogens in its
//                                  label, bracket group or repeat unit;
//                                  0 0: in the diagram tables but not drawn;
//                                  implies "diagram"
//   residue N                      a residue record of N diagram atoms (in
//                                  atom order)
//   end                            ends the entry
//
// Hydrogens: a hydrogen atom bonded to one atom other than hydrogen is
// written into that atom's label (its count of label hydrogens) and is not
// a diagram atom of its own, unless a place line draws it at a position;
// its coordinates match the hydrogen that the label adds to the diagram.
// So every bonded hydrogen is in the diagram once. "hydrogens N" sets the
// label count; hydrogens beyond it match no diagram atom.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "db/zel.hpp"
#include "frame/system.hpp"

using namespace dorva;

namespace {

// Element codes of the database: 1 C, 2 H, then the others alphabetically.
constexpr const char* kElements[] = {
    "C",  "H",  "Ac", "Ag", "Al", "Am", "Ar", "As", "At", "Au", "B",  "Ba", "Be", "Bi", "Bk", "Br", "Ca", "Cd",
    "Ce", "Cf", "Cl", "Cm", "Co", "Cr", "Cs", "Cu", "D",  "Dy", "Er", "Es", "Eu", "F",  "Fe", "Fm", "Fr", "Ga",
    "Gd", "Ge", "He", "Hf", "Hg", "Ho", "I",  "In", "Ir", "K",  "Kr", "La", "Li", "Lu", "Lr", "Md", "Mg", "Mn",
    "Mo", "N",  "Na", "Nb", "Nd", "Ne", "Ni", "No", "Np", "O",  "Os", "P",  "Pa", "Pb", "Pd", "Pm", "Po", "Pr",
    "Pt", "Pu", "Ra", "Rb", "Re", "Rh", "Rn", "Ru", "S",  "Sb", "Sc", "Se", "Si", "Sm", "Sn", "Sr", "Ta", "Tb",
    "Tc", "Te", "Th", "Ti", "Tl", "Tm", "U",  "V",  "W",  "X",  "Xe", "Y",  "Yb", "Z",  "Zn", "Zr", "Zz"};
static_assert(std::size(kElements) == 107);

constexpr const char* kTextKeywords[] = {"FORM", "COMP", "QUAL", "SYNO", "AUTH",
                                         "CCOM", "REMA", "DISO", "ERRO", "PROP"};

int element_code(const std::string& symbol) {
  for (int i = 0; i < 107; ++i)
    if (symbol == kElements[i]) return i + 1;
  return 0;
}

struct Atom {
  std::string label, element;
  double f[3];
  // A symmetry-generated atom: its parent (1-based, an atom line) and the
  // operator as written, read against the entry's operators at its end.
  int parent = 0;
  std::string op_text, op_where;
  // The 2D diagram: position, label code, charge, hydrogens (-1: counted
  // from the bonds), bracket group, repeat unit.
  bool placed = false;
  int dx = 0, dy = 0, code = 0, charge = 0, hydrogens = -1, bracket = 0, repeat = 0;
};

struct Bond {
  int a1, a2, type;
};

struct Description {
  std::string refcode;
  std::array<std::string, 6> cell;
  int spacegroup = 0;
  std::string symbol;
  std::vector<std::string> symops;
  bool centrosymmetric = false;
  double z = 0, rfactor = 0, zprime = 0, density = 0;
  int year = 0, journal = 0, date = 0, temperature = 0, match = 0, category = 0;
  std::string volume, page, pdb;
  std::array<std::string, 11> text;  // text sections 1 .. 11
  std::vector<Atom> atoms;           // the atom lines, then the satom lines
  std::vector<Bond> bonds;
  bool diagram = false;
  std::vector<int> residues;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "dorva-make-db: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

// A cell value as written: v * 10^d * 10 + d, with d its decimals (at most
// 5); a standard deviation in brackets after it goes to SD.
int32_t cell_word(const std::string& written, int& sd, const std::string& where) {
  std::string text = written;
  sd = 0;
  if (const size_t open = text.find('('); open != std::string::npos) {
    const std::string digits = text.substr(open + 1);
    char* end = nullptr;
    const long v = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || end == digits.c_str() || std::string(end) != ")" || v < 0 || v > 99)
      fail(where, "standard deviation of 0 to 99 in brackets expected: " + written);
    sd = static_cast<int>(v);
    text.erase(open);
  }
  const size_t dot = text.find('.');
  const int d = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
  if (d > 5) fail(where, "cell value with more than 5 decimals: " + text);
  const double v = std::strtod(text.c_str(), nullptr);
  if (!(v > 0) || v > 1000) fail(where, "cell value out of range: " + text);
  return static_cast<int32_t>(std::llround(v * std::pow(10.0, d))) * 10 + d;
}

// One operator such as "-x,1/2+y,1/2-z": rotation words (element + 1) and
// translations in twelfths, row by row.
std::array<int32_t, 12> parse_symop(const std::string& text, const std::string& where) {
  std::array<int32_t, 12> words{};
  std::stringstream ss(text);
  std::string row;
  for (int i = 0; i < 3; ++i) {
    if (!std::getline(ss, row, ',')) fail(where, "operator needs three rows: " + text);
    int r[3] = {0, 0, 0};
    double t = 0;
    int sign = 1;
    for (size_t k = 0; k < row.size();) {
      const char c = static_cast<char>(std::tolower(row[k]));
      if (c == '+' || c == ' ') {
        sign = c == '+' ? 1 : sign;
        ++k;
      } else if (c == '-') {
        sign = -1;
        ++k;
      } else if (c == 'x' || c == 'y' || c == 'z') {
        r[c - 'x'] = sign;
        sign = 1;
        ++k;
      } else if (std::isdigit(static_cast<unsigned char>(c))) {
        size_t used = 0;
        double num = std::stod(row.substr(k), &used);
        k += used;
        if (k < row.size() && row[k] == '/') {
          ++k;
          size_t used2 = 0;
          num /= std::stod(row.substr(k), &used2);
          k += used2;
        }
        t += sign * num;
        sign = 1;
      } else {
        fail(where, "cannot read operator " + text);
      }
    }
    for (int j = 0; j < 3; ++j) words[4 * i + j] = r[j] + 1;
    words[4 * i + 3] = static_cast<int32_t>(std::lround(t * 12));
  }
  return words;
}

// The entry's operators as the readers number them: the stored ones, then,
// for a centrosymmetric entry, each of them with rotation and translation
// negated. Rotation elements -1..1, translations in twelfths.
struct Operator {
  std::array<int, 9> r;
  std::array<int, 3> t;
};

Operator operator_of(const std::array<int32_t, 12>& w, int sign) {
  Operator op{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) op.r[3 * i + j] = sign * (w[4 * i + j] - 1);
    op.t[i] = sign * w[4 * i + 3];
  }
  return op;
}

// Operator number and lattice translation (-4..4 cells) of the entry that
// equal the operator WRITTEN; 0 when none does.
int find_operator(const std::vector<Operator>& ops, const std::string& written, std::array<int, 3>& cells,
                  const std::string& where) {
  const Operator want = operator_of(parse_symop(written, where), 1);
  for (size_t k = 0; k < ops.size(); ++k) {
    if (ops[k].r != want.r) continue;
    bool whole = true;
    for (int i = 0; i < 3; ++i) {
      const int shift = want.t[i] - ops[k].t[i];
      whole = whole && shift % 12 == 0 && std::abs(shift / 12) <= 4;
      cells[i] = shift / 12;
    }
    if (whole) return static_cast<int>(k) + 1;
  }
  return 0;
}

// Four character codes in one word, most significant first.
int32_t pack4(const std::string& s) {
  uint32_t w = 0;
  for (int i = 0; i < 4; ++i) w = w * 256 + static_cast<unsigned char>(i < static_cast<int>(s.size()) ? s[i] : ' ');
  return static_cast<int32_t>(w);
}

std::string field8(const std::string& s) {
  std::string f = s.substr(0, 8);
  f.resize(8, ' ');
  return f;
}

// Fractional to Cartesian with c along z and b in the y-z plane.
struct Cell {
  double a11, a21, a22, a31, a32, a33;
  explicit Cell(const std::array<double, 6>& c) {
    const double rad = M_PI / 180;
    const double ca = std::cos(c[3] * rad), cb = std::cos(c[4] * rad), cg = std::cos(c[5] * rad);
    const double sa = std::sin(c[3] * rad), sb = std::sin(c[4] * rad);
    const double cs = (ca * cb - cg) / (sa * sb), sn = std::sqrt(1 - cs * cs);
    a11 = c[0] * sb * sn;
    a21 = -c[0] * sb * cs;
    a22 = c[1] * sa;
    a31 = c[0] * cb;
    a32 = c[1] * ca;
    a33 = c[2];
  }
  std::array<double, 3> cartesian(const double* f) const {
    return {a11 * f[0], a21 * f[0] + a22 * f[1], a31 * f[0] + a32 * f[1] + a33 * f[2]};
  }
};

struct EntryWords {
  std::string refcode;
  std::array<int32_t, ZEL_MASK_WORDS> mask{};
  std::array<int32_t, ZEL_TEXT_DIR_WORDS> tdir{};
  std::string text;
  std::vector<int32_t> conn;
  std::array<int32_t, ZEL_DATA_DIR_WORDS> ddir{};
  std::vector<int32_t> data;
};

void set_screen_bit(std::array<int32_t, ZEL_MASK_WORDS>& mask, int n) {
  mask[57 - 1 + (n - 1) / 31] |= 1 << ((n - 1) % 31);
}

// Where each atom goes in the 2D diagram: its diagram number (1 .. diagram
// atoms), or for a hydrogen folded into its neighbour's label the number of
// the hydrogen that the label adds after the diagram atoms (0 for none).
struct DiagramNumbers {
  std::vector<int> number;   // per atom
  std::vector<int> label_h;  // hydrogens in the label of each diagram atom
  std::vector<bool> folded;  // written into its neighbour's label
  int atoms = 0;             // diagram atoms
};

DiagramNumbers diagram_numbers(const Description& d, const std::vector<int>& ncon) {
  const int n = static_cast<int>(d.atoms.size());
  DiagramNumbers g;
  g.number.assign(n, 0);
  g.label_h.assign(n, 0);
  g.folded.assign(n, false);
  std::vector<int> neighbour(n, -1);
  for (const Bond& b : d.bonds) neighbour[b.a1 - 1] = b.a2 - 1, neighbour[b.a2 - 1] = b.a1 - 1;
  std::vector<std::vector<int>> hydrogens(n);
  for (int i = 0; i < n; ++i) {
    const Atom& a = d.atoms[i];
    const bool drawn = a.placed && (a.dx != 0 || a.dy != 0);
    if (a.element == "H" && ncon[i] == 1 && d.atoms[neighbour[i]].element != "H" && !drawn) {
      g.folded[i] = true;
      hydrogens[neighbour[i]].push_back(i);
    }
  }
  for (int i = 0; i < n; ++i)
    if (!g.folded[i]) g.number[i] = ++g.atoms;
  // The label hydrogens are added after the diagram atoms, atom by atom.
  int added = g.atoms;
  for (int i = 0; i < n; ++i) {
    if (g.folded[i]) continue;
    const int count = static_cast<int>(hydrogens[i].size());
    g.label_h[i] = d.atoms[i].hydrogens >= 0 ? d.atoms[i].hydrogens : std::min(count, 9);
    for (int k = 0; k < std::min(count, g.label_h[i]); ++k) g.number[hydrogens[i][k]] = added + k + 1;
    added += g.label_h[i];
  }
  return g;
}

EntryWords build(Description d, const std::string& where) {
  EntryWords e;
  e.refcode = field8(d.refcode);
  auto& m = e.mask;
  m[0] = m[1] = d.date;
  m[7] = d.journal;
  m[8] = d.year;
  m[12] = d.spacegroup;
  m[13] = static_cast<int32_t>(std::lround(d.rfactor * 10000));
  m[14] = d.temperature;
  m[16] = static_cast<int32_t>(std::lround(d.z * 100));
  m[18] = static_cast<int32_t>(std::lround(d.density * 1000));
  std::array<double, 6> cell{};
  std::array<int, 6> sd{};
  for (int i = 0; i < 6; ++i) {
    if (d.cell[i].empty()) fail(where, "entry has no cell");
    m[20 + i] = cell_word(d.cell[i], sd[i], where);
    cell[i] = std::strtod(d.cell[i].c_str(), nullptr);
  }
  // Standard deviations of a, b, c and of the angles, two digits each.
  m[26] = (sd[0] * 1000000 + sd[1] * 1000 + sd[2]) * 10;
  m[27] = (sd[3] * 1000000 + sd[4] * 1000 + sd[5]) * 10;
  m[35] = d.match;
  m[37] = d.category;
  m[42] = pack4(e.refcode.substr(0, 4));
  m[43] = pack4(e.refcode.substr(4, 4));
  m[48] = static_cast<int32_t>(std::lround(d.zprime * 100));
  const int natoms = static_cast<int>(d.atoms.size());
  const int nown =
      static_cast<int>(std::count_if(d.atoms.begin(), d.atoms.end(), [](const Atom& a) { return a.parent == 0; }));
  if (natoms > 999) fail(where, "more than 999 atoms");
  if (nown > 0) set_screen_bit(m, 153);
  if (nown > 0) m[11] = 1;  // COOR: the entry has coordinates
  if (natoms > nown) set_screen_bit(m, 154);
  if (!d.bonds.empty()) set_screen_bit(m, 152);
  if (d.centrosymmetric) set_screen_bit(m, 99);
  // What the coordinate export reads: the crystal system from the space
  // group (bits 103..109 for triclinic .. cubic), the centrosymmetry flag
  // (97 set, or 98 for a non-centrosymmetric group), stored operators
  // (150) and the intensity method (78).
  if (d.spacegroup > 0) {
    constexpr int kLast[] = {2, 15, 74, 142, 167, 194, 230};
    int system = 0;
    while (system < 6 && d.spacegroup > kLast[system]) ++system;
    set_screen_bit(m, 103 + system);
    set_screen_bit(m, 150);
  }
  set_screen_bit(m, d.centrosymmetric ? 97 : 98);
  set_screen_bit(m, 78);
  if (d.diagram) set_screen_bit(m, 146);

  // A PDB-linked entry names its code in the qualifier, followed by a
  // bracket: the code's search ends before the text's last character.
  if (!d.pdb.empty()) d.text[3] += (d.text[3].empty() ? "" : " ") + std::string("(PDB ID-") + d.pdb + ")";
  // Text: the five 8-character fields, then sections 1 .. 11.
  e.text = e.refcode + field8("") + field8(d.volume) + field8(d.page) + field8(d.symbol);
  for (int s = 0; s < 11; ++s) {
    e.text += d.text[s];
    e.tdir[s] = static_cast<int32_t>(e.text.size());
  }
  if (static_cast<int>(e.text.size()) > ZEL_MAX_TEXT) fail(where, "text longer than 4999 characters");

  // Operators: the stored ones (26), and the symmetry-generated atoms (30)
  // as operator, lattice translation and parent.
  std::vector<std::vector<int32_t>> data(8);
  std::vector<std::string> ops = d.symops;
  if (ops.empty()) ops.push_back("x,y,z");
  std::vector<Operator> numbered;
  for (const std::string& op : ops) {
    const auto w = parse_symop(op, where);
    data[26 - 25].insert(data[26 - 25].end(), w.begin(), w.end());
    numbered.push_back(operator_of(w, 1));
  }
  if (d.centrosymmetric)
    for (size_t k = 0, n = numbered.size(); k < n; ++k)
      numbered.push_back(operator_of(parse_symop(ops[k], where), -1));
  for (Atom& a : d.atoms) {
    if (a.parent == 0) continue;
    std::array<int, 3> t{};
    const int k = find_operator(numbered, a.op_text, t, a.op_where);
    if (k == 0)
      fail(a.op_where,
           "operator " + a.op_text + " is not one of the entry's operators with a lattice translation of -4 to 4");
    const Operator& op = numbered[k - 1];
    const Atom& p = d.atoms[a.parent - 1];
    for (int i = 0; i < 3; ++i)
      a.f[i] = op.r[3 * i] * p.f[0] + op.r[3 * i + 1] * p.f[1] + op.r[3 * i + 2] * p.f[2] + op.t[i] / 12.0 + t[i];
    data[30 - 25].push_back(k * 1000000 + (100 * (t[0] + 5) + 10 * (t[1] + 5) + (t[2] + 5)) * 1000 + a.parent);
  }

  // Connectivity: bond (15), atom (16), diagram (22) and sum formula (24),
  // over the diagram atoms; the hydrogens in the labels are not among them.
  std::vector<std::vector<int32_t>> sections(13);
  for (int n : d.residues) sections[13 - 12].insert(sections[13 - 12].end(), {0, 0, 0, n});
  std::vector<int> ncon(natoms, 0);
  for (const Bond& b : d.bonds) ++ncon[b.a1 - 1], ++ncon[b.a2 - 1];
  const DiagramNumbers g = diagram_numbers(d, ncon);
  for (const Bond& b : d.bonds) {
    if (g.folded[b.a1 - 1] || g.folded[b.a2 - 1]) continue;
    const int n1 = g.number[b.a1 - 1], n2 = g.number[b.a2 - 1];
    sections[15 - 12].push_back((b.type + 50) * 1000000 + 1000 * std::min(n1, n2) + std::max(n1, n2));
  }
  std::map<int, int> formula;
  std::vector<std::array<double, 3>> xyz;
  std::vector<int> shown;  // the diagram atoms, in order
  for (int i = 0; i < natoms; ++i) {
    const int code = element_code(d.atoms[i].element);
    ++formula[code];
    if (g.folded[i]) continue;
    const Atom& a = d.atoms[i];
    sections[16 - 12].push_back(code * 100000 + std::min(ncon[i], 99) * 1000 + g.label_h[i] * 100 + 50 + a.charge);
    xyz.push_back(Cell(cell).cartesian(a.f));
    shown.push_back(i);
  }
  // Diagram positions: the two widest Cartesian axes scaled into 100 .. 900.
  if (!xyz.empty()) {
    std::array<double, 3> lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    for (const auto& p : xyz)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    std::array<int, 3> axes{0, 1, 2};
    std::sort(axes.begin(), axes.end(), [&](int a, int b) { return hi[a] - lo[a] > hi[b] - lo[b]; });
    const double span = std::max(hi[axes[0]] - lo[axes[0]], 1e-6);
    for (size_t k = 0; k < xyz.size(); ++k) {
      const Atom& a = d.atoms[shown[k]];
      const auto& p = xyz[k];
      const int x = a.placed ? a.dx : 100 + static_cast<int>(800 * (p[axes[0]] - lo[axes[0]]) / span);
      const int y = a.placed ? a.dy : 100 + static_cast<int>(800 * (p[axes[1]] - lo[axes[1]]) / span);
      const int32_t w = (a.bracket + a.repeat) * 100000000 + x * 100000 + a.code * 1000 + y;
      sections[22 - 12].push_back(a.repeat > 0 ? -w : w);
    }
  }
  for (const auto& [code, count] : formula) sections[24 - 12].push_back(code + 1000 * 1000 * count);
  for (int s = 0; s < 13; ++s) {
    e.conn.insert(e.conn.end(), sections[s].begin(), sections[s].end());
    e.tdir[11 + s] = static_cast<int32_t>(e.conn.size());
  }
  if (static_cast<int>(e.conn.size()) > ZEL_MAX_CONN) fail(where, "more than 1999 connectivity words");

  // Data: crystal connectivity (28) over the stored and the generated atoms,
  // coordinates (29), match numbers (31: diagram number, residue 1) and atom
  // labels (32).
  std::vector<int32_t> partner(natoms, 0);
  std::vector<int32_t> pairs;
  for (const Bond& b : d.bonds) {
    if (partner[b.a1 - 1] == 0) partner[b.a1 - 1] = b.a2;
    else if (partner[b.a2 - 1] == 0) partner[b.a2 - 1] = b.a1;
    else pairs.insert(pairs.end(), {b.a1, b.a2});
  }
  if (!d.bonds.empty()) {
    data[28 - 25] = partner;
    data[28 - 25].insert(data[28 - 25].end(), pairs.begin(), pairs.end());
  }
  for (int i = 0; i < natoms; ++i) {
    data[31 - 25].push_back(g.number[i] * 1000 + 1);
    if (d.atoms[i].parent != 0) continue;
    for (double f : d.atoms[i].f) {
      const long long digits = std::llround(std::fabs(f) * 100000);
      if (digits > 2000000) fail(where, "coordinate out of range");
      const int32_t v = static_cast<int32_t>(digits * 1000 + 5);
      data[29 - 25].push_back(f < 0 ? -v : v);
    }
    const std::string& label = d.atoms[i].label;
    const std::string& el = d.atoms[i].element;
    const bool prefixed = label.size() >= el.size() && label.compare(0, el.size(), el) == 0;
    const std::string rest = prefixed ? label.substr(el.size()) : label;
    if (rest.size() > 4) fail(where, "label " + label + " has more than 4 characters after its element");
    data[32 - 25].push_back(prefixed ? element_code(el) : 0);
    data[32 - 25].push_back(pack4(rest));
  }
  for (int s = 0; s < 8; ++s) {
    e.data.insert(e.data.end(), data[s].begin(), data[s].end());
    e.ddir[s] = static_cast<int32_t>(e.data.size());
  }
  if (static_cast<int>(e.data.size()) > ZEL_MAX_DATA) fail(where, "more than 9999 data words");
  if (e.data.empty()) e.ddir.fill(0);
  m[ZEL_MASK_T - 1] = static_cast<int32_t>(e.text.size());
  m[ZEL_MASK_C - 1] = static_cast<int32_t>(e.conn.size());
  m[ZEL_MASK_D - 1] = static_cast<int32_t>(e.data.size());
  return e;
}

// The one number of a keyword line, LO..HI; whole numbers for WHOLE.
double number_in(std::istringstream& ss, double lo, double hi, bool whole, const std::string& key,
                 const std::string& where) {
  double v = 0;
  std::string rest;
  if (!(ss >> v) || (ss >> rest) || v < lo || v > hi || (whole && v != std::floor(v))) {
    std::ostringstream what;
    what << key << " expects " << (whole ? "a whole number" : "a number") << " from " << lo << " to " << hi;
    fail(where, what.str());
  }
  return v;
}

std::vector<EntryWords> read_description(const std::string& name) {
  std::ifstream in(name);
  if (!in) fail(name, "cannot read");
  std::vector<EntryWords> entries;
  std::optional<Description> d;
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    const std::string where = name + ":" + std::to_string(lineno);
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ss(line);
    std::string key;
    if (!(ss >> key)) continue;
    if (key == "entry") {
      if (d) fail(where, "entry inside an entry");
      d.emplace();
      ss >> d->refcode;
      if (d->refcode.empty() || d->refcode.size() > 8) fail(where, "refcode of 1 to 8 characters expected");
      continue;
    }
    if (!d) fail(where, "line outside an entry");
    if (key == "end") {
      entries.push_back(build(*d, where));
      d.reset();
    } else if (key == "cell") {
      for (auto& c : d->cell) ss >> c;
    } else if (key == "spacegroup") {
      ss >> d->spacegroup >> d->symbol;
    } else if (key == "symop") {
      std::string op, rest;
      while (ss >> rest) op += rest;
      d->symops.push_back(op);
    } else if (key == "centrosymmetric") {
      d->centrosymmetric = true;
    } else if (key == "z") {
      ss >> d->z;
    } else if (key == "year") {
      ss >> d->year;
    } else if (key == "journal") {
      ss >> d->journal;
    } else if (key == "date") {
      ss >> d->date;
    } else if (key == "volume") {
      ss >> d->volume;
    } else if (key == "page") {
      ss >> d->page;
    } else if (key == "rfactor") {
      ss >> d->rfactor;
    } else if (key == "zprime") {
      d->zprime = number_in(ss, 0.01, 99, false, key, where);
    } else if (key == "temperature") {
      d->temperature = static_cast<int>(number_in(ss, 1, 9999, true, key, where));
    } else if (key == "density") {
      d->density = number_in(ss, 0.001, 30, false, key, where);
    } else if (key == "match") {
      d->match = static_cast<int>(number_in(ss, 0, 9, true, key, where));
    } else if (key == "category") {
      d->category = static_cast<int>(number_in(ss, 0, 9, true, key, where));
    } else if (key == "pdb") {
      std::string rest;
      ss >> d->pdb;
      const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
      if (d->pdb.size() != 4 || (ss >> rest) || !std::all_of(d->pdb.begin(), d->pdb.end(), alnum))
        fail(where, "pdb expects a code of 4 letters or digits");
      d->category = 4;
    } else if (key == "text") {
      std::string kw, rest;
      ss >> kw;
      std::getline(ss >> std::ws, rest);
      const auto* it = std::find_if(std::begin(kTextKeywords), std::end(kTextKeywords),
                                    [&](const char* k) { return kw == k; });
      if (it == std::end(kTextKeywords)) fail(where, "unknown text field " + kw);
      d->text[1 + (it - std::begin(kTextKeywords))] += rest;
    } else if (key == "atom") {
      Atom a;
      ss >> a.label >> a.element >> a.f[0] >> a.f[1] >> a.f[2];
      if (!ss) fail(where, "atom LABEL ELEMENT x y z expected");
      if (element_code(a.element) == 0) fail(where, "unknown element " + a.element);
      if (!d->atoms.empty() && d->atoms.back().parent != 0) fail(where, "atom lines come before the satom lines");
      d->atoms.push_back(a);
    } else if (key == "satom") {
      Atom a;
      std::string parent, rest;
      ss >> a.label >> parent;
      while (ss >> rest) a.op_text += rest;
      const auto p = std::find_if(d->atoms.begin(), d->atoms.end(),
                                  [&](const Atom& o) { return o.parent == 0 && o.label == parent; });
      if (a.label.empty() || p == d->atoms.end() || a.op_text.empty())
        fail(where, "satom LABEL PARENT OPERATOR with the parent from an atom line expected");
      if (std::any_of(d->atoms.begin(), d->atoms.end(), [&](const Atom& o) { return o.label == a.label; }))
        fail(where, "atom label " + a.label + " twice");
      a.element = p->element;
      a.parent = static_cast<int>(p - d->atoms.begin()) + 1;
      a.op_where = where;
      d->atoms.push_back(a);
    } else if (key == "bond") {
      std::string l1, l2;
      Bond b{0, 0, 1};
      ss >> l1 >> l2 >> b.type;
      for (int i = 0; i < static_cast<int>(d->atoms.size()); ++i) {
        if (d->atoms[i].label == l1) b.a1 = i + 1;
        if (d->atoms[i].label == l2) b.a2 = i + 1;
      }
      if (b.a1 == 0 || b.a2 == 0 || b.a1 == b.a2) fail(where, "bond between two known atoms expected");
      d->bonds.push_back(b);
    } else if (key == "diagram") {
      d->diagram = true;
    } else if (key == "place") {
      std::string label, opt;
      int x = 0, y = 0;
      ss >> label >> x >> y;
      auto it = std::find_if(d->atoms.begin(), d->atoms.end(), [&](const Atom& a) { return a.label == label; });
      if (!ss || it == d->atoms.end()) fail(where, "place LABEL X Y of a known atom expected");
      if (!(x == 0 && y == 0) && (x < 1 || x > 999 || y < 1 || y > 999))
        fail(where, "diagram position 1..999 (or 0 0, not drawn) expected");
      it->placed = true;
      it->dx = x;
      it->dy = y;
      int v = 0;
      while (ss >> opt >> v) {
        if (opt == "code" && v >= 0 && v <= 99) it->code = v;
        else if (opt == "charge" && v >= -50 && v <= 49) it->charge = v;
        else if (opt == "hydrogens" && v >= 0 && v <= 9) it->hydrogens = v;
        else if (opt == "bracket" && v >= 1 && v <= 9) it->bracket = v;
        else if (opt == "repeat" && v >= 1 && v <= 21) it->repeat = v;
        else fail(where, "unknown or out-of-range place option " + opt);
      }
      if (it->bracket > 0 && it->repeat > 0) fail(where, "an atom is in a bracket group or a repeat unit, not both");
      d->diagram = true;
    } else if (key == "residue") {
      int n = 0;
      ss >> n;
      if (!ss || n < 1) fail(where, "residue N (atoms) expected");
      d->residues.push_back(n);
    } else {
      fail(where, "unknown keyword " + key);
    }
  }
  if (d) fail(name, "last entry has no end");
  return entries;
}

}  // namespace

int main(int argc, char** argv) {
  runtime_signals();
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: dorva-make-db DESCRIPTION BASE [PARTS]\n");
    return 2;
  }
  std::vector<EntryWords> entries = read_description(argv[1]);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.refcode < b.refcode; });
  for (size_t i = 1; i < entries.size(); ++i)
    if (entries[i].refcode == entries[i - 1].refcode) fail(argv[1], "refcode twice: " + entries[i].refcode);
  const int parts = argc == 4 ? std::atoi(argv[3]) : 1;
  if (parts < 1 || parts > ZEL_MAX_PARTS || static_cast<size_t>(parts) > std::max<size_t>(entries.size(), 1))
    fail(argv[0], "1 to 100 parts, no more than there are entries");
  const std::string base = argv[2];
  std::string list;
  size_t next = 0;
  for (int p = 1; p <= parts; ++p) {
    const std::string part = parts == 1 ? base : base + std::to_string(p);
    zel_remove(part);
    const int h = zel_open_name(part, ZEL_READ_WRITE);
    if (h < 0) fail(part, "cannot create the part");
    const size_t last = entries.size() * p / parts;
    for (; next < last; ++next) {
      EntryWords& e = entries[next];
      std::string code = e.refcode;
      if (zel_write_aser(h, code.data(), e.mask, e.tdir, e.text, e.conn, e.ddir, e.data) != 1)
        fail(part, "cannot write entry " + e.refcode);
    }
    if (zel_close(h, 0) != 1) fail(part, "cannot close the part");
    const std::string leaf = std::filesystem::path(part).filename().string();
    list += leaf + ".ind " + leaf + ".msk " + leaf + ".tcd\n";
  }
  std::ofstream(base + ".lst") << list;
  std::printf("dorva-make-db: %zu entries in %d part%s, list %s.lst\n", entries.size(), parts,
              parts == 1 ? "" : "s", base.c_str());
  return 0;
}
