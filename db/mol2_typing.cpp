// SYBYL atom types and bond codes of the MOL2 export: from the 2D diagram,
// from the 3D geometry, or from the element alone.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "db/elements.hpp"
#include "db/mol2.hpp"
#include "frame/text.hpp"

namespace dorva {

namespace {

// Gives the atoms of M2MOL their five-character types and the 3D bonds their codes. M2W2TY and
// M2W3TY call start_typing to build neighbour lists in the shared work record, then walk the atoms
// once, deciding from element, neighbour counts and either bond types or distances and angles;
// M2WDTY uses the element alone. M2WBMT carries 2D bond types to the 3D bonds, and M2WBTY fills
// codes still 0 from the atom types, so it needs typed atoms and must come after M2WBMT, which
// would overwrite its codes. Amide bonds found by the typing end up as code 8.
constexpr int MAXNB2 = 20, MAXNB3 = 30;
constexpr std::string_view kNonMetals[] = {"H ", "D ", "B ", "C ", "N ", "O ", "F ", "Si",
                                           "P ", "S ", "Cl", "As", "Se", "Br", "Te", "I ",
                                           "At", "He", "Ne", "Ar", "Kr", "Xe", "Rn"};

// SYM must be the two-character, blank-padded form of the element table: "C " is found, a bare "C"
// is not.
bool non_metal(std::string_view sym) {
  return std::find(std::begin(kNonMetals), std::end(kNonMetals), sym) != std::end(kNonMetals);
}

// NAMELM's symbol without a copy: a view of the element table.
std::string_view symbol_of(int code) {
  // A code outside the table gives two blanks, which match no element rule and end as "Du" in
  // set_element_type.
  if (code < 1 || code > NELMSY) return "  ";
  return ELMSYM[static_cast<std::size_t>(code - 1)];
}

// Whether the symbol of each element code 1..NELMSY is a non-metal (made once).
const std::array<char, NELMSY + 1>& non_metal_codes() {
  static const std::array<char, NELMSY + 1> table = [] {
    std::array<char, NELMSY + 1> t{};
    // Slot 0 keeps its zero, so an atom without an element counts as no non-metal.
    for (int c = 1; c <= NELMSY; ++c) t[static_cast<std::size_t>(c)] = non_metal(symbol_of(c));
    return t;
  }();
  return table;
}

// TYP made the type TEXT blank-padded (or cut) to 5 characters, in place.
void set_type(std::string& typ, std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 5);
  // The fixed length of 5 is what type_code relies on: a type of any other length would equal none
  // of its constants.
  if (typ.size() != 5) typ.assign(5, ' ');
  // In place (a type is always 5 characters): the text, then blanks.
  char* p = typ.data();
  for (std::size_t i = 0; i < 5; ++i) p[i] = i < n ? text[i] : ' ';
}

using Nb = Mol2Neighbour;
// Every atom's neighbours in two flat lists of the record's working lists,
// atom after atom (1-based atoms): all of them, and the non-metal ones, each
// in bond order.
struct Neighbours {
  // The spans handed out point into these lists, so they hold only until the next start_typing
  // refills the record.
  const Mol2Work& w;
  std::span<const Nb> all(int a) const { return slice(w.all_list, w.all_first, a); }
  std::span<const Nb> nm(int a) const { return slice(w.nm_list, w.nm_first, a); }
  static std::span<const Nb> slice(const std::vector<Nb>& list, const std::vector<int>& first, int a) {
    const auto k = static_cast<std::size_t>(a);
    // The end of atom a is the start of atom a + 1, which is why the start lists carry one slot
    // past the last atom. An atom without neighbours gives an empty span.
    return {list.data() + first[k], static_cast<std::size_t>(first[k + 1] - first[k])};
  }
};

// Refuses a molecule of more than M3MAXA atoms (STATUS M2_TYPE_ROOM, false).
// Else fills W with the element of each atom and the neighbour lists of the
// bonds, WORDS giving each bond's type and sign: each atom takes its first
// LIMIT neighbours in bond order, and every one beyond them is reported, in
// bond order.
template <class Atom, class Bond, class Words>
bool start_typing(const std::vector<Atom>& atoms, const std::vector<Bond>& bonds, Words words,
                  int limit, const char* who, bool skip9, int& status, Mol2Work& w) {
  const int natoms = static_cast<int>(atoms.size());
  // STATUS is written only on refusal; on success the caller's value stays as it was.
  if (natoms > M3MAXA) {
    status = M2_TYPE_ROOM;
    return false;
  }
  // Slot 0 is unused because atoms count from 1, and slot natoms + 1 holds the end of the last
  // atom's neighbours.
  const auto size = static_cast<std::size_t>(natoms + 2);
  w.elm.assign(static_cast<std::size_t>(natoms + 1), 0);
  w.non_metal.assign(size, 0);
  const std::array<char, NELMSY + 1>& non_metals = non_metal_codes();
  for (int i = 1; i <= natoms; ++i) {
    const int e = atoms[static_cast<std::size_t>(i - 1)].elm;
    w.elm[static_cast<std::size_t>(i)] = e;
    w.non_metal[static_cast<std::size_t>(i)] = e >= 1 && e <= NELMSY && non_metals[static_cast<std::size_t>(e)] != 0;
  }
  // Both passes must skip the same bonds, or the second would fill more or fewer places than the
  // first counted. A bond with an end outside 1..natoms is ignored, as is one of type 9 when SKIP9
  // is set.
  auto usable = [&](const Bond& b) {
    if (skip9 && words(b).first == 9) return false;
    return b.a1 >= 1 && b.a2 >= 1 && b.a1 <= natoms && b.a2 <= natoms;
  };
  // First pass: how many entries each atom keeps.
  w.all_count.assign(size, 0);
  w.nm_count.assign(size, 0);
  for (const Bond& b : bonds) {
    if (!usable(b)) continue;
    for (int side = 0; side < 2; ++side) {
      const int self = side == 0 ? b.a1 : b.a2, other = side == 0 ? b.a2 : b.a1;
      int& c = w.all_count[static_cast<std::size_t>(self)];
      // The limit counts metals too, so the non-metal list is a subset of the neighbours kept
      // here, not a separate selection of up to LIMIT.
      if (c >= limit) continue;
      ++c;
      if (w.non_metal[static_cast<std::size_t>(other)]) ++w.nm_count[static_cast<std::size_t>(self)];
    }
  }
  w.all_first.assign(size, 0);
  w.nm_first.assign(size, 0);
  // Running sums turn counts into start positions: counts 2 and 1 for atoms 1 and 2 give starts 0
  // and 2, and the end 3 in the extra slot, which is also the list size.
  for (std::size_t a = 1; a + 1 < size; ++a) {
    w.all_first[a + 1] = w.all_first[a] + w.all_count[a];
    w.nm_first[a + 1] = w.nm_first[a] + w.nm_count[a];
  }
  w.all_list.resize(static_cast<std::size_t>(w.all_first[size - 1]));
  w.nm_list.resize(static_cast<std::size_t>(w.nm_first[size - 1]));
  // Second pass: the entries in place (the counts become fill positions).
  std::fill(w.all_count.begin(), w.all_count.end(), 0);
  std::fill(w.nm_count.begin(), w.nm_count.end(), 0);
  for (std::size_t j = 0; j < bonds.size(); ++j) {
    const Bond& b = bonds[j];
    if (!usable(b)) continue;
    const auto [type, sign] = words(b);
    for (int side = 0; side < 2; ++side) {
      const int self = side == 0 ? b.a1 : b.a2, other = side == 0 ? b.a2 : b.a1;
      const auto s = static_cast<std::size_t>(self);
      // The same test as in the first pass keeps each atom within its own stretch; without it the
      // entry would land on the next atom's neighbours.
      if (w.all_count[s] >= limit) {
        std::printf(" %s Too many connections to atom %d\n", who, self);
        continue;
      }
      // The bond is kept as its 0-based place in BONDS, so that the amide rules can mark the bond
      // itself.
      const Nb e{other, static_cast<int>(j), type, sign};
      w.all_list[static_cast<std::size_t>(w.all_first[s] + w.all_count[s]++)] = e;
      if (w.non_metal[static_cast<std::size_t>(other)])
        w.nm_list[static_cast<std::size_t>(w.nm_first[s] + w.nm_count[s]++)] = e;
    }
  }
  return true;
}

// Rules shared by the two typings; true when the element was typed here.
bool common_rule(std::string_view sym, int nb, std::string& typ) {
  // Runs before the element rules of both typings. Ti and Cr depend on the neighbour count, .th up
  // to 4 and .oh above, while Co and Ru take .oh whatever their count.
  if (sym == "D ") set_type(typ, "H");
  else if (sym == "P ") set_type(typ, "P.3");
  else if (sym == "Ti" || sym == "Cr" || sym == "Co" || sym == "Ru") {
    const char* suffix = sym == "Co" || sym == "Ru" || nb > 4 ? ".oh" : ".th";
    // There is no terminating zero in this array, so the view below must be given its length.
    const char text[5] = {sym[0], sym[1], suffix[0], suffix[1], suffix[2]};
    set_type(typ, std::string_view(text, 5));
  } else {
    return false;
  }
  return true;
}

// An element's own symbol as its type; no symbol (code 0 or a blank slot)
// keeps "Du", so the type column is never empty.
void set_element_type(std::string& typ, std::string_view sym) {
  const std::string_view used = used_part(sym);
  set_type(typ, used.empty() ? "Du" : used);
}

}  // namespace

std::string NAMELM(int code) { return std::string(symbol_of(code)); }

// Types the 2D atoms from the diagram's bond types. Later atoms see what earlier ones set only
// through O.co2, which an oxygen also writes to its partner; the other rules read elements and
// bonds, not types. Bonds of type 9 are left out of the neighbour lists.
void M2W2TY(int& status) {
  Mol2Molecule& m = M2MOL;
  const int n = static_cast<int>(m.atoms2.size());
  const auto words = [](const Mol2Bond& b) { return std::pair{b.type, b.signed_type}; };
  if (!start_typing(m.atoms2, m.bonds2, words, MAXNB2, "M2W2TY:", true, status, m.work)) return;
  const std::vector<int>& elm = m.work.elm;
  const Neighbours nb{m.work};
  auto sym = [&](int a) { return symbol_of(elm[static_cast<std::size_t>(a)]); };
  auto typ = [&](int a) -> std::string& { return m.atoms2[static_cast<std::size_t>(a - 1)].typ; };
  auto all = [&](int a) { return nb.all(a); };
  auto nm = [&](int a) { return nb.nm(a); };
  auto all_single = [](std::span<const Nb> l) {
    return std::all_of(l.begin(), l.end(), [](const Nb& e) { return e.type == 1; });
  };
  auto count_type = [](std::span<const Nb> l, int t) {
    return static_cast<int>(std::count_if(l.begin(), l.end(), [t](const Nb& e) { return e.type == t; }));
  };
  // Terminal oxygen: oxygen with one non-metal neighbour.
  auto terminal = [&](int a, bool or_s) {
    // Only non-metal neighbours count, so an oxygen on one carbon and one metal is still terminal,
    // while one on a carbon and a hydrogen is not.
    const std::string_view s = sym(a);
    return (s == "O " || (or_s && s == "S ")) && nm(a).size() == 1;
  };
  // Ring all neighbours: for the N angles, the 3D atoms of the matches.
  auto match3 = [&](int a2) {
    // Returns a 0-based index into atoms3, or -1 when no 3D atom matches; if several match, the
    // first one is taken.
    for (std::size_t k = 0; k < m.atoms3.size(); ++k)
      if (m.atoms3[k].mat == a2) return static_cast<int>(k);
    return -1;
  };
  for (int i = 1; i <= n; ++i) {
    const std::string_view s = sym(i);
    const auto& A = all(i);
    const auto& X = nm(i);
    const int NB = static_cast<int>(A.size()), NX = static_cast<int>(X.size());
    std::string& t = typ(i);
    // This precedes the shared rules, so a single bond of type 6 leaves the atom untyped whatever
    // its element.
    if (NB == 1 && A[0].type == 6) continue;  // stays Du
    if (common_rule(s, NB, t)) continue;
    if (s == "C ") {
      // STEP chains the tests: 3 tries C.ar and falls to 4, which picks C.1 or C.2; 0 means the
      // type is already set.
      int step = 0;
      if (NB >= 4) {
        if (all_single(A)) set_type(t, "C.3");
        else step = 3;
      } else if (NB == 3) {
        // C.cat needs three nitrogen neighbours, each itself with three neighbours, at most one of
        // them an oxygen, and no bond of negative sign. One neighbour that fails sends the carbon
        // on to step 3.
        bool cat = std::all_of(A.begin(), A.end(), [&](const Nb& e) {
          if (e.sign < 0 || sym(e.atom) != "N " || all(e.atom).size() != 3) return false;
          int oxy = 0;
          for (const Nb& f : all(e.atom))
            if (f.atom != i && sym(f.atom) == "O ") ++oxy;
          return oxy <= 1;
        });
        if (cat) set_type(t, "C.cat");
        else step = 3;
      } else if (NB == 2) {
        step = 3;
      } else {
        step = 4;
      }
      if (step == 3) {
        // Two type 5 bonds are needed: a carbon with just one of them goes on to step 4 and
        // becomes C.2 unless it has at most two neighbours and a type 3 bond.
        if (count_type(A, 5) >= 2) set_type(t, "C.ar");
        else step = 4;
      }
      if (step == 4) {
        if (NB == 1 || NB == 2) set_type(t, count_type(A, 3) > 0 ? "C.1" : "C.2");
        else set_type(t, "C.2");
      }
    } else if (s == "O ") {
      // Already typed as the partner of an earlier oxygen; going on could replace that type.
      if (used_part(t) == "O.co2") continue;
      bool done = false;
      if (NX == 1) {
        int x = X[0].atom;
        const std::string_view sx = sym(x);
        // The carbon must have exactly three neighbours, the phosphorus at least two. In a
        // carboxylate O1-C2-O3, atom 1 finds terminal atom 3 and types both O.co2, and atom 3 is
        // then skipped above.
        if ((sx == "C " && all(x).size() == 3) || (sx == "P " && all(x).size() > 1)) {
          for (const Nb& e : nm(x)) {
            if (e.atom != i && terminal(e.atom, true)) {
              set_type(t, "O.co2");
              // A terminal sulfur qualifies the oxygen as well but gets its own type from the
              // sulfur rules.
              if (sym(e.atom) == "O ") set_type(typ(e.atom), "O.co2");
              done = true;
              break;
            }
          }
        }
      }
      // Here NB includes metals: an oxygen with no or one neighbour is O.2 even if its bond is
      // single, and with two or more it is O.3 only when all its bonds are single.
      if (!done) set_type(t, NB < 2 ? "O.2" : all_single(A) ? "O.3" : "O.2");
    } else if (s == "S ") {
      int term = 0;
      for (const Nb& e : X)
        if (terminal(e.atom, false)) ++term;
      // The count must match exactly: three non-metal neighbours with a terminal oxygen give S.o,
      // four with two give S.o2, and other sulfurs are judged by their bonds.
      if (NX == 3 && term >= 1) set_type(t, "S.o");
      else if (NX == 4 && term >= 2) set_type(t, "S.o2");
      else set_type(t, NB > 1 && all_single(A) ? "S.3" : "S.2");
    } else if (s == "N ") {
      if (NX == 4 && all_single(X)) {
        // The order of these tests matters: a nitrogen with three neighbours and two type 5 bonds
        // becomes N.ar before the amide and planarity rules can see it.
        set_type(t, "N.4");
      } else if (NB > 1 && count_type(A, 5) == 2) {
        set_type(t, "N.ar");
      } else if (NX == 1) {
        set_type(t, X[0].type == 3 ? "N.1" : "N.2");
      } else if (NX == 2) {
        int a = X[0].type, b = X[1].type;
        // Two double bonds, or a triple beside a single, give N.1; another pair, such as 1 and 2,
        // gives N.2.
        set_type(t, (a == 2 && b == 2) || (a == 3 && b == 1) || (a == 1 && b == 3) ? "N.1" : "N.2");
      } else if (NX == 3) {
        bool amide = false;
        for (const Nb& e : X) {
          if (sym(e.atom) != "C ") continue;
          for (const Nb& f : nm(e.atom)) {
            const std::string_view sf = sym(f.atom);
            // The carbon must carry a type 2 bond to an oxygen or sulfur.
            if (f.atom != i && (sf == "O " || sf == "S ") && f.type == 2) {
              amide = true;
              break;
            }
          }
          if (amide) {
            set_type(t, "N.am");
            // M2WBMT reads this mark and gives the matching 3D bond code 8. The search stops at
            // the first such carbon, so a nitrogen between two of them has one marked bond.
            m.bonds2[static_cast<std::size_t>(e.bond)].amide = true;
            break;
          }
        }
        if (amide) continue;
        if (!all_single(X)) {
          set_type(t, "N.pl3");
          continue;
        }
        // With all its own bonds single, the nitrogen can be planar only through a neighbour with
        // a type 2, 3, 5 or 7 bond. A hydrogen neighbour then settles it as N.pl3; otherwise the
        // crystal geometry decides.
        bool provisional = false, hydrogen = false;
        for (const Nb& e : X) {
          const std::string_view se = sym(e.atom);
          if (se == "H " || se == "D ") hydrogen = true;
          for (const Nb& f : all(e.atom))
            if (f.type == 2 || f.type == 3 || f.type == 5 || f.type == 7) provisional = true;
        }
        if (provisional && hydrogen) {
          set_type(t, "N.pl3");
        } else if (provisional) {
          int c = match3(i);
          float sum = 0;
          // All four atoms need a 3D match; if one is missing, no angle is measured and the
          // nitrogen becomes N.3.
          bool ok = c >= 0;
          std::vector<int> p;
          for (const Nb& e : X) {
            int k = match3(e.atom);
            if (k < 0) ok = false;
            p.push_back(k);
          }
          if (ok) {
            for (int a = 0; a < 3; ++a)
              for (int b = a + 1; b < 3; ++b) {
                float ang = 0;
                GEOANG(m.atoms3[static_cast<std::size_t>(p[static_cast<std::size_t>(a)])].xyz,
                       m.atoms3[static_cast<std::size_t>(c)].xyz,
                       m.atoms3[static_cast<std::size_t>(p[static_cast<std::size_t>(b)])].xyz, ang);
                sum += ang;
              }
          }
          // The three angles add up to 360 degrees at a flat centre and about 328.5 at a
          // tetrahedral one (3 x 109.5), so 350 separates them near the flat side.
          set_type(t, ok && sum >= 350.0f ? "N.pl3" : "N.3");
        } else {
          set_type(t, "N.3");
        }
      } else {
        set_type(t, "N.2");
      }
    } else if (used_part(t) == "Du") {
      // Reached only for elements without a rule of their own, and only while the type is still
      // the initial "Du".
      set_element_type(t, s);
    }
  }
}

// Types the 3D atoms from distances and angles. The bond codes go into the neighbour lists but no
// rule reads them, so this works before the bonds have codes. Coordinates must already be
// Cartesian, since the limits are in Angstrom and degrees.
void M2W3TY(int& status) {
  Mol2Molecule& m = M2MOL;
  const int n = static_cast<int>(m.atoms3.size());
  const auto words = [](const Mol3Bond& b) { return std::pair{b.code, 1}; };
  if (!start_typing(m.atoms3, m.bonds3, words, MAXNB3, "M2W3TY:", false, status, m.work)) return;
  const std::vector<int>& elm = m.work.elm;
  const Neighbours nb{m.work};
  auto sym = [&](int a) { return symbol_of(elm[static_cast<std::size_t>(a)]); };
  auto at = [&](int a) -> Mol3Atom& { return m.atoms3[static_cast<std::size_t>(a - 1)]; };
  auto all = [&](int a) { return nb.all(a); };
  auto nm = [&](int a) { return nb.nm(a); };
  auto dist = [&](int a, int b) {
    float d = 0;
    GEODST(at(a).xyz, at(b).xyz, d);
    return d;
  };
  auto angle_sum = [&](int i, std::span<const Nb> l, int& pairs) {
    float sum = 0;
    pairs = 0;
    // Each pair of neighbours is taken once: three neighbours give 3 angles, four give 6.
    for (std::size_t a = 0; a < l.size(); ++a)
      for (std::size_t b = a + 1; b < l.size(); ++b) {
        float ang = 0;
        GEOANG(at(l[a].atom).xyz, at(i).xyz, at(l[b].atom).xyz, ang);
        sum += ang;
        ++pairs;
      }
    return sum;
  };
  auto mean_angle = [&](int i, std::span<const Nb> l) {
    int pairs = 0;
    float s = angle_sum(i, l, pairs);
    // Fewer than two neighbours make no pair; the result is then 0 rather than a division by zero.
    return pairs > 0 ? s / static_cast<float>(pairs) : 0.0f;
  };
  for (int i = 1; i <= n; ++i) {
    const std::string_view s = sym(i);
    const auto& A = all(i);
    const auto& X = nm(i);
    const int NB = static_cast<int>(A.size()), NX = static_cast<int>(X.size());
    std::string& t = at(i).typ;
    if (common_rule(s, NB, t)) continue;
    if (s == "C ") {
      if (NB > 3) set_type(t, "C.3");
      else if (NB == 0) set_type(t, "C.2");
      else if (NB == 1) {
        float d = dist(i, A[0].atom);
        // With one neighbour there is no angle, so the bond length decides: 1.20 gives C.1, 1.34
        // gives C.2 and 1.50 gives C.3.
        set_type(t, d <= 1.22f ? "C.1" : d > 1.41f ? "C.3" : "C.2");
      } else {
        float a = mean_angle(i, A);
        // Mean angles near 109.5, 120 and 180 degrees fall on either side of the limits 115 and
        // 160 and give C.3, C.2 and C.1.
        set_type(t, a <= 115.0f ? "C.3" : a <= 160.0f ? "C.2" : "C.1");
      }
    } else if (s == "O ") {
      if (used_part(t) == "O.co2") continue;
      bool done = false;
      if (NX == 1) {
        int x = X[0].atom;
        const std::string_view sx = sym(x);
        if ((sx == "C " && all(x).size() == 3) || (sx == "P " && all(x).size() > 1)) {
          for (const Nb& e : nm(x)) {
            const std::string_view se = sym(e.atom);
            if (e.atom != i && (se == "O " || se == "S ") && nm(e.atom).size() == 1) {
              set_type(t, "O.co2");
              if (se == "O ") set_type(at(e.atom).typ, "O.co2");
              done = true;
              break;
            }
          }
        }
      }
      // O.2 needs exactly one neighbour, a non-metal. An isolated oxygen, or one bound only to a
      // metal, becomes O.3, unlike in M2W2TY.
      if (!done) set_type(t, NB <= 1 && NX >= 1 ? "O.2" : "O.3");
    } else if (s == "S ") {
      int oxy = 0;
      for (const Nb& e : X)
        if (sym(e.atom) == "O ") ++oxy;
      if (NX == 3 && oxy >= 1) set_type(t, "S.o");
      else if (NX == 4 && oxy >= 2) set_type(t, "S.o2");
      else set_type(t, NB < 2 ? "S.2" : "S.3");
    } else if (s == "N ") {
      if (NX > 3) set_type(t, "N.4");
      else if (NX == 0) set_type(t, "N.1");
      else if (NX == 1) set_type(t, dist(i, X[0].atom) <= 1.2f ? "N.1" : "N.3");
      else if (NX == 2) set_type(t, mean_angle(i, X) > 160.0f ? "N.1" : "N.2");
      else {
        bool amide = false;
        for (const Nb& e : X) {
          if (sym(e.atom) != "C ") continue;
          for (const Nb& f : nm(e.atom)) {
            const std::string_view sf = sym(f.atom);
            if (f.atom != i && (sf == "O " || sf == "S ")) amide = true;
          }
          if (amide) {
            // The code goes straight into the 3D bond, as there is no diagram bond to mark here.
            // M2WBMT keeps an 8, and M2WBTY changes only zeros.
            m.bonds3[static_cast<std::size_t>(e.bond)].code = 8;
            break;
          }
        }
        int pairs = 0;
        set_type(t, amide ? "N.am" : angle_sum(i, X, pairs) >= 350.0f ? "N.pl3" : "N.3");
      }
    } else if (used_part(t) == "Du") {
      set_element_type(t, s);
    }
  }
}

// Replaces whatever type an atom had and looks at no bonds, so it needs no neighbour lists and has
// no atom limit. With no neighbour count to go by, Ti and Cr always take .oh here.
void M2WDTY() {
  for (Mol3Atom& a : M2MOL.atoms3) {
    const std::string_view s = symbol_of(a.elm);
    if (s == "D ") {
      set_type(a.typ, "H");
    } else if (s == "P " || s == "C " || s == "N " || s == "O " || s == "S ") {
      const char text[3] = {s[0], '.', '3'};
      set_type(a.typ, std::string_view(text, 3));
    } else if (s == "Ti" || s == "Cr" || s == "Co" || s == "Ru") {
      const char text[5] = {s[0], s[1], '.', 'o', 'h'};
      set_type(a.typ, std::string_view(text, 5));
    } else {
      set_element_type(a.typ, s);
    }
  }
}

// Looks up each 3D bond among the diagram bonds through the matches of its two atoms, in either
// direction; the first hit counts. An unmatched end or no such diagram bond gives 0, which leaves
// the bond to M2WBTY. Amide marks must be set before this runs.
void M2WBMT() {
  Mol2Molecule& m = M2MOL;
  for (Mol3Bond& b : m.bonds3) {
    int p = m.atoms3[static_cast<std::size_t>(b.a1 - 1)].mat, q = m.atoms3[static_cast<std::size_t>(b.a2 - 1)].mat;
    int code = 0;
    if (p > 0 && q > 0)
      for (const Mol2Bond& d : m.bonds2)
        if ((d.a1 == p && d.a2 == q) || (d.a1 == q && d.a2 == p)) {
          code = d.amide ? 8 : d.type;
          break;
        }
    if (b.code != 8) b.code = code;
  }
}

namespace {

// A 5-character type as one number, to compare with the constants below
// (0 for any other length, which equals none of them).
constexpr std::uint64_t type_code(std::string_view t) {
  // Packs the characters with the first in the highest byte, so "H    " becomes 0x4820202020. The
  // byte loop below serves the compile-time constants, where memcpy cannot be used, and both ways
  // must give the same number.
  if (t.size() != 5) return 0;
  if (!std::is_constant_evaluated()) {
    // The same number from one 4-byte load: its bytes in text order.
    std::uint32_t head;
    std::memcpy(&head, t.data(), 4);
    if constexpr (std::endian::native == std::endian::little) head = __builtin_bswap32(head);
    return static_cast<std::uint64_t>(head) << 8 | static_cast<unsigned char>(t[4]);
  }
  std::uint64_t c = 0;
  for (char ch : t) c = c << 8 | static_cast<unsigned char>(ch);
  return c;
}

// The types whose bonds are single, padded as the types are.
constexpr std::uint64_t kSingle[] = {type_code("H    "), type_code("F    "), type_code("Cl   "),
                                     type_code("Br   "), type_code("I    "), type_code("C.3  "),
                                     type_code("S.3  "), type_code("O.3  "), type_code("N.3  "),
                                     type_code("N.4  ")};
constexpr std::uint64_t kO2 = type_code("O.2  "), kC2 = type_code("C.2  ");

}  // namespace

void M2WBTY() {
  Mol2Molecule& m = M2MOL;
  auto single = [](std::uint64_t t) { return std::find(std::begin(kSingle), std::end(kSingle), t) != std::end(kSingle); };
  for (Mol3Bond& b : m.bonds3) {
    if (b.code != 0) continue;
    const std::uint64_t t1 = type_code(m.atoms3[static_cast<std::size_t>(b.a1 - 1)].typ);
    const std::uint64_t t2 = type_code(m.atoms3[static_cast<std::size_t>(b.a2 - 1)].typ);
    if (single(t1) || single(t2)) b.code = 1;
    else if ((t1 == kO2 && t2 == kC2) || (t1 == kC2 && t2 == kO2)) b.code = 2;
  }
}

}  // namespace dorva
