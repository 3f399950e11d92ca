// Colouring of atoms and bonds by element, fragment, residue, symmetry
// operator and bond type, with the texts of the colour key.
#include "viewer/rendering.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "db/elements.hpp"
#include "frame/format.hpp"
#include "frame/messages.hpp"
#include "graphics/graphics.hpp"
#include "tables/table_store.hpp"
#include "viewer/model.hpp"

namespace dorva {

namespace {
// Tables here are numbered from 1, so number 1 maps to index 0. Callers must pass at least 1,
// since 0 would wrap to a huge unsigned index.
std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }
constexpr int ORDCOUNTED = 4096;  // ranges of values that ORDCOL counts instead of sorting

// Indexed by the absolute bond type capped at 9, so type -5 reads "Aromatic" and anything from 9
// up reads "Pi".
constexpr std::array<std::string_view, 10> TYPNAM{"?",         "Single", "Double", "Triple", "Quad",
                                                  "Aromatic",  "Polymeric", "Deloc", " ",    "Pi"};

// Strips the blank padding that keeps key texts at a fixed width; an all-blank text gives an empty
// string.
std::string used(const std::string& s) {
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// Adds NAME to the key text of colour COL once per mark.
void key_add(ColourKey& K, std::size_t mark, int col, std::string_view name) {
  if (K.marks[mark]) return;
  if (col >= 1 && col <= NKEYCL) {
    std::string& t = K.LEGTXT[ix(col)];
    const std::string cur = used(t);
    const std::string nm = used(std::string(name));
    // Starting from the current text means that a name which no longer fits is dropped whole,
    // leaving the names already listed intact.
    std::string next = cur;
    if (cur.empty()) next = nm;
    else if (static_cast<int>(cur.size() + 1 + nm.size()) <= KEYLEN) next = cur + "," + nm;
    next.erase(std::remove(next.begin(), next.end(), ' '), next.end());
    if (next.size() > static_cast<std::size_t>(KEYLEN)) next.resize(static_cast<std::size_t>(KEYLEN));
    // Padding back to KEYLEN keeps the fixed width that the next call and the length count in
    // SETCOL strip again.
    t = next + std::string(static_cast<std::size_t>(KEYLEN) - next.size(), ' ');
  }
  // The mark is set even if the colour has no key line or the name did not fit, so later calls
  // with this mark return at once.
  K.marks[mark] = true;
}

// A key entry of the colouring. A name number below 1 (an atom without a
// residue, an invalid operator, an unknown element) has a mark of its own,
// so that it is listed once and does not clear the key half-way.
void key_entry(ColourKey& K, int id, int col, std::string_view name) {
  if (id > MAXKEY) return;
  key_add(K, static_cast<std::size_t>(std::max(id, 0)), col, name);
}

std::string number_name(int v) { return std::to_string(v); }

std::string element_name(int e) {
  if (e < 1 || e > ELBLNK) return "??";
  std::string s(element_symbol(e == ELBLNK ? 140 : e));
  if (s.size() > 1) s[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[1])));
  return s;
}
}  // namespace

// Works on the shared key MVLEG. An id of zero or less starts a new round by clearing the marks
// only; the texts already in LEGTXT stay. Here, unlike in key_entry, such an id never adds a name.
void LEGELM(int id, int col, std::string_view name, int len) {
  if (id <= 0) {
    MVLEG.marks.fill(false);
    return;
  }
  if (id > MAXKEY) return;
  key_add(MVLEG, static_cast<std::size_t>(id), col, name.substr(0, static_cast<std::size_t>(std::clamp<int>(len, 0, static_cast<int>(name.size())))));
}

// Fills order with item numbers (from 1) sorted by value, ascending for increm 1 and descending
// for -1. Items whose value lies at or beyond ORDBND in either direction are left out.
void ORDCOL(int max, int n, std::span<const int> values, std::span<int> order, int increm) {
  if (increm != 1 && increm != -1) {
    NULMSG("ERROR - Module ORDCOL called with incorrect INCREM.");
    NULMSG("        Cannot draw the lines required.");
    return;
  }
  n = std::clamp(n, 0, std::min<int>(max, static_cast<int>(std::min(values.size(), order.size()))));
  std::vector<int> items;
  for (int i = 1; i <= n; ++i)
    if (values[ix(i)] > -ORDBND && values[ix(i)] < ORDBND) items.push_back(i);
  // Colour indices span a small range: counted into place, which gives the
  // stable sort's order (equal values by item number) without comparing.
  int lo = 0, hi = -1;
  for (int i : items) {
    const int v = values[ix(i)];
    if (hi < lo) lo = hi = v;
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  if (hi >= lo && hi - lo < ORDCOUNTED) {
    // One slot per value plus one spare, because counts are stored one place up. After the running
    // sum, at[s] is the first position for slot s. Values 3, 1, 3 ascending give counts 0, 1, 0, 2
    // and sums 0, 1, 1, 3, so the items come out as 2, 1, 3.
    std::vector<int> at(static_cast<std::size_t>(hi - lo) + 2, 0);
    auto slot = [&](int i) {
      const int v = values[ix(i)];
      return static_cast<std::size_t>(increm == 1 ? v - lo : hi - v);
    };
    for (int i : items) ++at[slot(i) + 1];
    for (std::size_t k = 1; k < at.size(); ++k) at[k] += at[k - 1];
    std::vector<int> sorted(items.size());
    for (int i : items) sorted[static_cast<std::size_t>(at[slot(i)]++)] = i;
    items.swap(sorted);
  } else {
    std::stable_sort(items.begin(), items.end(), [&](int a, int b) {
      return increm == 1 ? values[ix(a)] < values[ix(b)] : values[ix(a)] > values[ix(b)];
    });
  }
  // Left-out items shorten the list, and the rest of the first n places is filled with 0, which is
  // no valid item number.
  for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) order[k] = k < items.size() ? items[k] : 0;
  if (static_cast<int>(items.size()) != n) {
    GLBELL();
    NULMSG("ERROR - ORDCOL - Algorithm problem????? ");
    NULMSG("        NITEM and TATOM are different!");
  }
}

// Atoms are coloured before bonds because bond mode 2 reads the atom colours. ADCOL and BDCOL
// record the mode applied to each atom or bond, while ATCOL and BNDCOL hold the colour itself.
void SETCOL(const CurrentEntry& current, Model3D& model, const HighlightFlags& highlight, ColourKey& K) {
  auto& A = model.atoms;
  auto& B = model.bonds;
  for (auto& t : K.LEGTXT) t = std::string(KEYLEN, ' ');
  K.marks.fill(false);
  // At least 1, so that the clamp in limit has a valid range.
  const int maxcol = std::max(1, GLMXCL());
  auto limit = [&](int c) { return std::clamp(c, 1, maxcol); };
  switch (A.ACOLMD) {
    case 0: case 1: case 2: case 3: case 4: case 5:
      break;
    default:
      list_write_unit(6, {std::string_view("Invalid ACOLMD in module SETCOL")});
  }
  if (A.ACOLMD >= 0 && A.ACOLMD <= 5) {
    for (int i = 1; i <= A.TATOM; ++i) {
      A.ADCOL[ix(i)] = A.ACOLMD;
      switch (A.ACOLMD) {
        case 0:
          A.ATCOL[ix(i)] = 1;
          break;
        case 1: {
          const int e = A.ATELEM[ix(i)];
          A.ATCOL[ix(i)] = element_colour(e);
          key_entry(K, e, A.ATCOL[ix(i)], element_name(e));
          break;
        }
        case 2: {
          const int h = highlight.HIL3D[ix(i)];
          A.ATCOL[ix(i)] = h > 0 ? h : 1;
          break;
        }
        case 3: {
          const int r = A.ATRES[ix(i)];
          // Residues above the last colour share it, yet each keeps its own key mark: with 15
          // colours, residue 20 is drawn in 15 and named "20".
          A.ATCOL[ix(i)] = limit(r);
          key_entry(K, r, A.ATCOL[ix(i)], number_name(r));
          break;
        }
        case 4: {
          // Dropping the last six digits leaves the operator number: 5012003 gives 5.
          const int op = (A.ATCODE[ix(i)] / 1000) / 1000;
          A.ATCOL[ix(i)] = limit(op);
          key_entry(K, op, A.ATCOL[ix(i)], number_name(op));
          break;
        }
        default:
          break;
      }
    }
  }
  // The bond names have numbers of their own (type + 1, the highlight
  // colour): marks left by the atom names would hide them.
  K.marks.fill(false);
  switch (B.BCOLMD) {
    case 0:
      for (int k = 1; k <= B.NBOND; ++k) B.BDCOL[ix(k)] = 0;
      // Written directly, not through key_add, so it replaces any atom names gathered for colour
      // 1.
      K.LEGTXT[0] = "Mono" + std::string(KEYLEN - 4, ' ');
      break;
    case 1: case 3: case 4:
      for (int k = 1; k <= B.NBOND; ++k) B.BDCOL[ix(k)] = B.BCOLMD;
      break;
    case 2: {
      for (int k = 1; k <= B.NBOND; ++k) B.BDCOL[ix(k)] = 2;
      // The shown test's number names the highlighted bonds.
      const std::string tname = "T" + std::to_string(store.CURTST);
      for (int k = 1; k <= std::min(B.NBDBAS, B.NBOND); ++k) {
        B.BNDCOL[ix(k)] = 1;
        const int a1 = B.BND1[ix(k)], a2 = B.BND2[ix(k)];
        if (highlight.HIL3D[ix(a1)] > 1 && highlight.HIL3D[ix(a2)] > 1) {
          int index = 0, m1 = 0, m2 = 0, type = 0;
          // The highlight pairs are compared with the m1 and m2 that FNDBND reports, not with the
          // atom numbers of the model; an index of 0 leaves the bond at colour 1.
          FNDBND(current, model, k, index, m1, m2, type);
          if (index != 0) {
            // HILPR is a flat list of pairs with one colour per pair: p = 4 reads entries 4 and 5
            // and colour 2, counted from 0. Either order of the ends matches, and the first match
            // wins.
            for (int p = 0; p + 1 < highlight.NHILPR && p + 1 < 2 * MAXHPB; p += 2) {
              const int h1 = highlight.HILPR[static_cast<std::size_t>(p)], h2 = highlight.HILPR[static_cast<std::size_t>(p + 1)];
              if ((h1 == m1 && h2 == m2) || (h1 == m2 && h2 == m1)) {
                const int c = highlight.HILPCL[static_cast<std::size_t>(p / 2)];
                B.BNDCOL[ix(k)] = c;
                key_entry(K, c, c, tname);
                break;
              }
            }
          }
        }
        if (B.BNDCOL[ix(k)] == 1) key_entry(K, 1, 1, "-");
      }
      // A coloured atom whose bonds all stayed at colour 1 has those bonds switched from mode 2 to
      // mode 1. This needs the finished BNDCOL of every base bond, hence a separate pass.
      for (int a = 1; a <= A.NATBAS; ++a) {
        if (A.ATCOL[ix(a)] == 1 || A.ATNCON[ix(a)] <= 0) continue;
        bool plain = true, any = false;
        for (int k = 1; k <= B.NBDBAS; ++k)
          if (B.BND1[ix(k)] == a || B.BND2[ix(k)] == a) {
            any = true;
            plain = plain && B.BNDCOL[ix(k)] == 1;
          }
        if (any && plain)
          for (int k = 1; k <= B.NBDBAS; ++k)
            if (B.BND1[ix(k)] == a || B.BND2[ix(k)] == a) B.BDCOL[ix(k)] = 1;
      }
      // Bonds after the first NBDBAS copy colour and mode from the base bond joining their atoms'
      // parents: ends with parents 5 and 6 take those of bond 5-6. It must follow the pass above,
      // which may still change BDCOL.
      for (int k = B.NBDBAS + 1; k <= B.NBOND; ++k) {
        const int p1 = A.ATPAR[ix(B.BND1[ix(k)])], p2 = A.ATPAR[ix(B.BND2[ix(k)])];
        for (int o = 1; o <= B.NBDBAS; ++o)
          if (B.BND1[ix(o)] == p1 && B.BND2[ix(o)] == p2) {
            B.BNDCOL[ix(k)] = B.BNDCOL[ix(o)];
            B.BDCOL[ix(k)] = B.BDCOL[ix(o)];
            break;
          }
      }
      break;
    }
    case 5: {
      for (int k = 1; k <= B.NBOND; ++k) B.BDCOL[ix(k)] = 5;
      std::array<int, 10> colour{};
      std::array<bool, 10> occurs{};
      // Collected first so that, when colours are scarce, absent types do not use any up.
      for (int k = 1; k <= B.NBOND; ++k) occurs[static_cast<std::size_t>(std::min(std::abs(B.BNDTYP[ix(k)]), 9))] = true;
      if (maxcol > 9) {
        for (int t = 1; t <= 9; ++t) colour[static_cast<std::size_t>(t)] = t;
        colour[0] = std::min(maxcol, 15);
      } else {
        std::array<bool, 16> taken{};
        for (int t : {1, 2, 3, 5}) {
          colour[static_cast<std::size_t>(t)] = t;
          taken[static_cast<std::size_t>(t)] = true;
        }
        if (occurs[0]) {
          colour[0] = 4;
          taken[4] = true;
        }
        // Each remaining type present takes the highest free colour, or the last colour once none
        // is free. With 8 colours and types 0, 4 and 7 present, type 0 has 4, type 4 gets 8 and
        // type 7 gets 7.
        for (int t : {4, 6, 7, 8, 9}) {
          if (!occurs[static_cast<std::size_t>(t)]) continue;
          int c = maxcol;
          for (int h = maxcol; h >= 1; --h)
            if (!taken[static_cast<std::size_t>(h)]) {
              c = h;
              break;
            }
          colour[static_cast<std::size_t>(t)] = c;
          taken[static_cast<std::size_t>(std::min(c, 15))] = true;
        }
      }
      for (int k = 1; k <= B.NBOND; ++k) {
        const int t = std::min(std::abs(B.BNDTYP[ix(k)]), 9);
        B.BNDCOL[ix(k)] = colour[static_cast<std::size_t>(t)];
        // Adding 1 keeps type 0 off mark 0, which key_entry shares among all numbers below 1.
        key_entry(K, t + 1, B.BNDCOL[ix(k)], TYPNAM[static_cast<std::size_t>(t)]);
      }
      break;
    }
    default:
      list_write_unit(6, {std::string_view("Invalid BCOLMD in module SETCOL")});
  }
  // Lengths are taken without padding and only after both colourings, when the texts are final;
  // LEGMAX is the longest of them.
  K.LEGMAX = 0;
  for (int k = 1; k <= NKEYCL; ++k) {
    K.LEGLEN[ix(k)] = static_cast<int>(used(K.LEGTXT[ix(k)]).size());
    K.LEGMAX = std::max(K.LEGMAX, K.LEGLEN[ix(k)]);
  }
}

}  // namespace dorva
