// dorva-make-db DESCRIPTION BASE [PARTS]: builds a database from a readable
// description of its entries with the library's writer. The entries, sorted
// by refcode, go into PARTS parts (1 by default): BASE.ind/.msk/.tcd for one
// part, BASE1, BASE2, ... for more; BASE.lst is the indirect file of the
// list, naming the parts relative to its own directory (open with -db).
//
// Description, one keyword per line, "#" starts a comment:
//   entry REFCODE                  starts an entry (up to 8 characters)
//   cell a b c alpha beta gamma    Angstrom and degrees, decimals as written
//   spacegroup NUMBER SYMBOL
//   symop x,y,z                    one stored operator (x,y,z first)
//   centrosymmetric                the operators above are followed by their
//                                  inverses (they are not stored)
//   z 4 | year 1995 | journal 4 | volume 117 | page 1234 | rfactor 0.045
//   date 19950101                  entry and modification date
//   text KEYW rest of line         a text field: FORM COMP QUAL SYNO AUTH
//                                  CCOM REMA DISO ERRO PROP
//   atom LABEL ELEMENT x y z       fractional coordinates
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
//   residue N                      a residue record of N atoms (in atom order)
//   end                            ends the entry
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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
  double z = 0, rfactor = 0;
  int year = 0, journal = 0, date = 0;
  std::string volume, page;
  std::array<std::string, 11> text;  // text sections 1 .. 11
  std::vector<Atom> atoms;
  std::vector<Bond> bonds;
  bool diagram = false;
  std::vector<int> residues;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "dorva-make-db: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

// A cell value as written: v * 10^d * 10 + d, with d its decimals (at most 5).
int32_t cell_word(const std::string& text, const std::string& where) {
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

EntryWords build(const Description& d, const std::string& where) {
  EntryWords e;
  e.refcode = field8(d.refcode);
  auto& m = e.mask;
  m[0] = m[1] = d.date;
  m[7] = d.journal;
  m[8] = d.year;
  m[12] = d.spacegroup;
  m[13] = static_cast<int32_t>(std::lround(d.rfactor * 10000));
  m[16] = static_cast<int32_t>(std::lround(d.z * 100));
  std::array<double, 6> cell{};
  for (int i = 0; i < 6; ++i) {
    if (d.cell[i].empty()) fail(where, "entry has no cell");
    m[20 + i] = cell_word(d.cell[i], where);
    cell[i] = std::strtod(d.cell[i].c_str(), nullptr);
  }
  m[42] = pack4(e.refcode.substr(0, 4));
  m[43] = pack4(e.refcode.substr(4, 4));
  const int natoms = static_cast<int>(d.atoms.size());
  if (natoms > 999) fail(where, "more than 999 atoms");
  if (natoms > 0) set_screen_bit(m, 153);
  if (natoms > 0) m[11] = 1;  // COOR: the entry has coordinates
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

  // Text: the five 8-character fields, then sections 1 .. 11.
  e.text = e.refcode + field8("") + field8(d.volume) + field8(d.page) + field8(d.symbol);
  for (int s = 0; s < 11; ++s) {
    e.text += d.text[s];
    e.tdir[s] = static_cast<int32_t>(e.text.size());
  }
  if (static_cast<int>(e.text.size()) > ZEL_MAX_TEXT) fail(where, "text longer than 4999 characters");

  // Connectivity: bond (15), atom (16), diagram (22) and sum formula (24).
  std::vector<std::vector<int32_t>> sections(13);
  for (int n : d.residues) sections[13 - 12].insert(sections[13 - 12].end(), {0, 0, 0, n});
  std::vector<int> ncon(natoms, 0), nh(natoms, 0);
  for (const Bond& b : d.bonds) {
    ++ncon[b.a1 - 1];
    ++ncon[b.a2 - 1];
    if (d.atoms[b.a2 - 1].element == "H") ++nh[b.a1 - 1];
    if (d.atoms[b.a1 - 1].element == "H") ++nh[b.a2 - 1];
    sections[15 - 12].push_back((b.type + 50) * 1000000 + 1000 * std::min(b.a1, b.a2) + std::max(b.a1, b.a2));
  }
  std::map<int, int> formula;
  std::vector<std::array<double, 3>> xyz;
  for (int i = 0; i < natoms; ++i) {
    const int code = element_code(d.atoms[i].element);
    const Atom& a = d.atoms[i];
    const int h = a.hydrogens >= 0 ? a.hydrogens : std::min(nh[i], 9);
    sections[16 - 12].push_back(code * 100000 + std::min(ncon[i], 99) * 1000 + h * 100 + 50 + a.charge);
    ++formula[code];
    xyz.push_back(Cell(cell).cartesian(d.atoms[i].f));
  }
  // Diagram positions: the two widest Cartesian axes scaled into 100 .. 900.
  if (natoms > 0) {
    std::array<double, 3> lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    for (const auto& p : xyz)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    std::array<int, 3> axes{0, 1, 2};
    std::sort(axes.begin(), axes.end(), [&](int a, int b) { return hi[a] - lo[a] > hi[b] - lo[b]; });
    const double span = std::max(hi[axes[0]] - lo[axes[0]], 1e-6);
    for (const auto& p : xyz) {
      const Atom& a = d.atoms[&p - xyz.data()];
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

  // Data: symmetry operators (26), crystal connectivity (28), coordinates
  // (29), match numbers (31) and atom labels (32).
  std::vector<std::vector<int32_t>> data(8);
  std::vector<std::string> ops = d.symops;
  if (ops.empty()) ops.push_back("x,y,z");
  for (const std::string& op : ops) {
    const auto w = parse_symop(op, where);
    data[26 - 25].insert(data[26 - 25].end(), w.begin(), w.end());
  }
  // One partner per atom first, the remaining bonds as pairs.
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
    for (double f : d.atoms[i].f) {
      const long long digits = std::llround(std::fabs(f) * 100000);
      if (digits > 2000000) fail(where, "coordinate out of range");
      const int32_t v = static_cast<int32_t>(digits * 1000 + 5);
      data[29 - 25].push_back(f < 0 ? -v : v);
    }
    data[31 - 25].push_back((i + 1) * 1000 + 1);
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
