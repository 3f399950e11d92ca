// The diagram tables of the current entry: unpacking of the bond, atom,
// diagram and residue sections, the folding of bracket groups and repeat
// units, residue labels from "Res=" entries of the chemical comment, and the colour tables.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "db/db.hpp"
#include "db/elements.hpp"
#include "db/entry.hpp"
#include "db/fields.hpp"
#include "db/reading.hpp"
#include "db/shown_entry.hpp"
#include "diagram/diagram.hpp"

namespace dorva {

namespace {

// Unpacks one entry's connectivity words into the shared DIA2D tables, ready for drawing. G210 is
// the main path: it first fills the residue texts through G210RS, then decodes the sections,
// numbers the residues, builds the bond table and folds overlapping atoms together. The order
// matters, since the bond step finds atoms by shared position and the folding steps then wipe
// positions. G210BT then sets colours from HILFLG and G210MG collapses labelled residues. Markers
// in ENTCCH let a repeated call for the same entry redo the colours alone. Atom, bond and residue
// indices count from 1.
constexpr int SEC_RESIDUE = 13, SEC_BOND = 15, SEC_ATOM = 16, SEC_DIAGRAM = 22;
constexpr int DIAGRAM_BIT = 146;      // screen bit: the entry has a diagram
constexpr int CCOM = 37;              // field code of the chemical comment
constexpr int CCOM_ROOM = 600;

// Unpacked bonds stay in this form throughout G210, because step 8 must still find bonds that step
// 6 keeps out of the table.
struct BondWord {
  int a1, a2, t;
};

bool same_point(int a, int b) {
  return DIA2D.IATX[a] == DIA2D.IATX[b] && DIA2D.IATY[a] == DIA2D.IATY[b];
}
// Position (0,0) is reserved for "not drawn". Coordinates here are never negative, so the sum is
// zero only when both are.
bool placed(int a) { return DIA2D.IATX[a] + DIA2D.IATY[a] != 0; }
void hide(int a) { DIA2D.IATX[a] = DIA2D.IATY[a] = 0; }

void store_markers() {
  ENTCCH.MARK[0] = entry.ENTSTA.counter;
  ENTCCH.MARK[1] = entry.ENTMSK[MASK_REFC1 - 1];
  ENTCCH.MARK[2] = entry.ENTMSK[MASK_REFC2 - 1];
}

// Length of connectivity section K as the directory gives it.
int section_words(int k) { return entry.ENTTXD[k - 1] - entry.ENTTXD[k - 2]; }

bool is_number_start(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string trimmed(const std::string& s) {
  auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

}  // namespace

// Clears labels and positions too, whereas G210 zeroes the atom and bond counts and lets old
// values stand beyond them.
void Diagram2D::reset() {
  NAT2D = 0;
  IATX = {}; IATY = {}; LIG = {}; ISPEC = {}; ICHG = {}; IHYD = {}; IREP = {}; ATSTAT = {};
  LAB.fill("  ");
  LABEXT = {};
  NBND2D = 0;
  IBO = {}; JBO = {}; IBT = {}; KCOLB = {};
  LIGCNT = {}; NLIG = 0; LIGBOX = {};
  REPCNT = {}; NREP = 0;
  NRESTB = 0; RESTAB = {};
  RESTXT.fill(std::string(RESLEN, ' '));
  RESX = {}; RESY = {};
}

void G210HK() { G210(); }

void G210() {
  auto& d = DIA2D;
  // 1. The same entry as last time: only the colours change.
  if (ENTCCH.MARK[0] == entry.ENTSTA.counter && ENTCCH.MARK[1] == entry.ENTMSK[MASK_REFC1 - 1] &&
      ENTCCH.MARK[2] == entry.ENTMSK[MASK_REFC2 - 1]) {
    G210BT();
    return;
  }
  // 2. No diagram, switched off, or too large: empty tables.
  d.NBND2D = 0;
  d.NAT2D = 0;
  // The lengths are checked before unpacking because the loops of step 4 store by index without
  // testing against the table size.
  if (entry.ENTSTA.sections[SEC_DIAGRAM - 1] == 0 || SCRBIT(DIAGRAM_BIT) == 0 ||
      section_words(SEC_ATOM) > MAXA2D || section_words(SEC_BOND) > MAXB2D ||
      section_words(SEC_DIAGRAM) > MAXA2D) {
    // Marking the entry here as well sends the next call straight to G210BT, which finds zero
    // bonds and atoms to colour.
    store_markers();
    return;
  }
  // 3. Residue labels, then the connectivity.
  G210RS();
  int op = U200_CONN;
  U200(op);
  std::vector<BondWord> bonds;
  d.RESTAB = {};
  int nres = 0;
  if (entry.ENTTXD[NCNSEC - 1] != 0) {
    // 4. The sections in order.
    for (int k = 12; k <= NCNSEC; ++k) {
      int first = 1, last = 0;
      if (!text_section_range(k, entry.ENTTXD, first, last) || last < first) continue;
      const int n = last - first + 1;
      const int32_t* w = &entry.ENTCON[first - 1];
      if (k == SEC_RESIDUE) {
        // Residue records beyond the ninth have no slot and are not read.
        nres = std::min(n / 4, MAXRTB);
        for (int r = 1; r <= nres; ++r)
          for (int c = 1; c <= 4; ++c) d.RESTAB[r][c] = w[4 * (r - 1) + c - 1];
      } else if (k == SEC_BOND) {
        // A bond word holds, from the right, three digits for each atom and then the type offset
        // by 50. So 51012007 gives atoms 7 and 12 with type 1; 49 in front would also give 1, as
        // the sign is dropped.
        for (int i = 0; i < n; ++i) {
          const long long a = std::llabs(static_cast<long long>(w[i]));
          bonds.push_back({static_cast<int>(a % 1000), static_cast<int>((a % 1000000) / 1000),
                           static_cast<int>(std::llabs(a / 1000000 - 50))});
        }
      } else if (k == SEC_ATOM) {
        d.NAT2D = n;
        // For example 600251 gives ICHG 51 - 50 = 1, IHYD 2 and element number 6, whose symbol is
        // ELMSYM[5].
        for (int i = 1; i <= n; ++i) {
          const int v = w[i - 1];
          d.ICHG[i] = v % 100 - 50;
          d.IHYD[i] = (v / 100) % 10;
          const int el = v / 100000;
          // An element number outside the symbol table keeps the earlier symbol.
          if (el > 0 && el <= NELMSY) d.LAB[i] = std::string(ELMSYM[el - 1]);
        }
      } else if (k == SEC_DIAGRAM) {
        // This section follows the atom section in the loop, so its count is the one that stays in
        // NAT2D.
        d.NAT2D = n;
        // For example 312005340 gives group 3, x 120, ISPEC 5 and y 340. The sign of the word
        // chooses the meaning of the group number: positive for a bracket group, otherwise a
        // repeat unit.
        for (int i = 1; i <= n; ++i) {
          const long long v = w[i - 1];
          const long long a = std::llabs(v);
          d.IATX[i] = static_cast<int>((a / 100000) % 1000);
          d.ISPEC[i] = static_cast<int>((a % 100000) / 1000);
          d.IATY[i] = static_cast<int>(a % 1000);
          const int x = static_cast<int>(a / 100000000);
          // Bracket groups have nine slots, repeat units forty: larger
          // numbers are refused (the atom belongs to no group).
          if (v > 0) {
            d.LIG[i] = x <= MAXLIG ? x : 0;
            d.IREP[i] = 0;
          } else {
            d.IREP[i] = x <= MAXREP ? x : 0;
            d.LIG[i] = 0;
          }
        }
      }
    }
  }
  if (nres > 0) d.NRESTB = std::max(d.NRESTB, nres);
  const int nat = d.NAT2D;
  if (nat > 0) {
    // 5. Residue numbers. The counter restarts at 1 with the atom that opens
    // the next residue; an entry without residue records is one residue.
    int counter = 0, res = 1;
    // Column 4 of RESTAB is the residue's atom count. With counts 3 and 2, atoms 1 to 3 get
    // residue 1 and atoms 4 and 5 get residue 2.
    for (int i = 1; i <= nat; ++i) {
      if (nres == 0) {
        d.ATSTAT[i] = 1;
        continue;
      }
      ++counter;
      if (res <= MAXRTB && counter > d.RESTAB[res][4]) {
        ++res;
        counter = 1;
      }
      d.ATSTAT[i] = res <= MAXRTB ? res : 0;
    }
    // The negative marks are set only after the numbering, so these atoms still count towards
    // their residue's length. The -1 pass comes second and overrides -2.
    for (int i = 1; i <= nat; ++i)
      if (d.IREP[i] > 0) d.ATSTAT[i] = -2;
    for (int i = 1; i <= nat; ++i)
      if (d.LIG[i] > 0 || !placed(i)) d.ATSTAT[i] = -1;

    // 6. Bonds; a bond naming an atom outside the diagram is dropped.
    for (const BondWord& b : bonds) {
      if (d.NBND2D >= MAXB2D) break;
      if (b.a1 < 1 || b.a1 > nat || b.a2 < 1 || b.a2 > nat) continue;
      const int s1 = d.ATSTAT[b.a1], s2 = d.ATSTAT[b.a2];
      if (s1 == -1 || s2 == -1 || (s1 == -2 && s2 == -2)) continue;
      int ibo = b.a2, jbo = b.a1;
      if (s1 == -2 || s2 == -2) {
        const int unit = s1 == -2 ? b.a1 : b.a2;
        const int other = s1 == -2 ? b.a2 : b.a1;
        if (d.IREP[other] > 0) continue;
        int k = 0;
        // The repeat unit's end of the bond moves to the first other atom at the same point that
        // belongs to no unit. This must run before step 9, which clears both the positions and the
        // unit numbers it relies on.
        for (int c = 1; c <= nat && k == 0; ++c)
          if (d.IREP[c] <= 0 && c != other && same_point(c, unit)) k = c;
        if (k == 0) continue;
        ibo = std::min(other, k);
        jbo = std::max(other, k);
      }
      ++d.NBND2D;
      d.IBO[d.NBND2D] = ibo;
      d.JBO[d.NBND2D] = jbo;
      d.IBT[d.NBND2D] = b.t;
    }

    // 7. Bracket groups folded onto their first plain atom.
    d.LIGCNT = {};
    // If plain atom 4 shares its point with atoms 5 to 7 of group 2, atom 4 takes LIG 2, the
    // others are hidden and LIGCNT[2] becomes 4. Hidden atoms fail placed() afterwards, so the
    // group is not folded again from its other members.
    for (int j = 1; j <= nat; ++j) {
      const int l = d.LIG[j];
      if (l <= 0 || !placed(j)) continue;
      int k = 0;
      for (int c = 1; c <= nat && k == 0; ++c)
        if (c != j && d.LIG[c] == 0 && same_point(c, j)) k = c;
      if (k == 0) continue;
      d.LIG[k] = l;
      d.LIGCNT[l] = 1;
      const int x = d.IATX[k], y = d.IATY[k];
      for (int b = 1; b <= nat; ++b)
        if (b != k && d.IATX[b] == x && d.IATY[b] == y) {
          hide(b);
          ++d.LIGCNT[l];
        }
    }
    // NLIG is the highest group number in use, not a count: groups 1 and 3 give 3. NREP below does
    // count, and would give 2.
    d.NLIG = 0;
    for (int l = 1; l <= MAXLIG; ++l)
      if (d.LIGCNT[l] > 0) d.NLIG = l;

    // 8. Groups that carry their charge, and the carboxylate's oxygen.
    for (int i = 1; i <= nat; ++i) {
      const int s = d.ISPEC[i];
      if (s == 10 || s == 17 || s == 18 || s == 19) d.ICHG[i] = 0;
      if (s != 9) continue;
      d.IHYD[i] = 0;
      // Searches the raw bond list, since the oxygen may be an atom whose bonds step 6 dropped. If
      // several oxygens match, the last one decides.
      for (const BondWord& b : bonds) {
        if (b.t != 1 || b.a1 < 1 || b.a1 > nat || b.a2 < 1 || b.a2 > nat) continue;
        const int o = b.a1 == i ? b.a2 : (b.a2 == i ? b.a1 : 0);
        if (o != 0 && d.LAB[o] == "O ") {
          d.IHYD[i] = d.IHYD[o];
          d.ICHG[i] = d.ICHG[o];
        }
      }
    }

    // 9. Repeat units folded onto the atoms standing at their position.
    d.REPCNT = {};
    // Units 8 and 9 with number 3 on top of atom 2 end as IREP[2] = 3 and REPCNT[3] = 3, with 8
    // and 9 hidden. The surviving atom carries -3 during the loop, so that it is not taken for a
    // unit itself when q reaches it.
    for (int q = 1; q <= nat; ++q) {
      const int r = d.IREP[q];
      if (r <= 0 || !placed(q)) continue;
      const int x = d.IATX[q], y = d.IATY[q];
      d.IREP[q] = 0;
      // Hidden before the inner scan, so that q does not match its own old position and count
      // twice.
      hide(q);
      ++d.REPCNT[r];
      for (int p = 1; p <= nat; ++p) {
        if (d.IATX[p] != x || d.IATY[p] != y) continue;
        if (d.IREP[p] == r) {
          d.IREP[p] = 0;
          hide(p);
        } else {
          d.IREP[p] = -r;
        }
        ++d.REPCNT[r];
      }
    }
    for (int i = 1; i <= nat; ++i) d.IREP[i] = -d.IREP[i];
    d.NREP = 0;
    for (int r = 1; r <= MAXREP; ++r)
      if (d.REPCNT[r] > 0) ++d.NREP;
  }
  // 10 .. 12.
  G210BT();
  G210MG();
  store_markers();
}

// Pairs lie flat in HILPR, so pair 2 is elements 2 and 3, and an odd last element is ignored. A
// bond takes its pair's colour only if both atoms have a colour above 1 and no earlier pair has
// coloured it. Colours of zero or less become 1, in HILFLG as well as in the bond table.
void G210BT() {
  auto& d = DIA2D;
  auto& h = HILFLG;
  for (int b = 1; b <= d.NBND2D; ++b) d.KCOLB[b] = 1;
  const int npairs = std::clamp(h.NHILPR / 2, 0, MAXHPB);
  for (int p = 1; p <= npairs; ++p) {
    const int a = h.HILPR[2 * p - 2], b = h.HILPR[2 * p - 1];
    if (a < 1 || a > MAXKCA || b < 1 || b > MAXKCA) continue;
    for (int k = 1; k <= d.NBND2D; ++k) {
      if (!((d.IBO[k] == a && d.JBO[k] == b) || (d.IBO[k] == b && d.JBO[k] == a))) continue;
      if (d.KCOLB[k] == 1 && h.KCOLA[a - 1] > 1 && h.KCOLA[b - 1] > 1) d.KCOLB[k] = h.HILPCL[p - 1];
      break;
    }
  }
  for (int i = 1; i <= std::min(d.NAT2D, MAXKCA); ++i)
    if (h.KCOLA[i - 1] <= 0) h.KCOLA[i - 1] = 1;
  for (int b = 1; b <= d.NBND2D; ++b)
    if (d.KCOLB[b] <= 0) d.KCOLB[b] = 1;
  for (int p = 1; p <= npairs; ++p)
    if (h.HILPCL[p - 1] <= 0) h.HILPCL[p - 1] = 1;
}

// G210RS passes MAXRTB as the count, so G210MG visits every slot and relies on blank texts to skip
// the unused ones.
void G210RC(int n, const std::array<int, MAXRTB + 1>& x, const std::array<int, MAXRTB + 1>& y) {
  DIA2D.NRESTB = n;
  DIA2D.RESX = x;
  DIA2D.RESY = y;
}

void G210RT(const std::array<std::string, MAXRTB + 1>& texts) {
  for (int i = 1; i <= MAXRTB; ++i) {
    std::string t = texts[i].substr(0, RESLEN);
    t.resize(RESLEN, ' ');
    DIA2D.RESTXT[i] = t;
  }
}

// Reads entries such as "Res=2,120,340,Ala:", which gives residue 2 the label "Ala" at x 120, y
// 340. A missing colon or a non-number after "Res=" ends the search, while a number outside
// 1..MAXRTB skips just that entry.
void G210RS() {
  std::array<std::string, MAXRTB + 1> texts;
  texts.fill(std::string(RESLEN, ' '));
  std::array<int, MAXRTB + 1> rx{}, ry{};
  std::string text(CCOM_ROOM, ' ');
  KWVALU(CCOM, text);
  int len = KWWIDT(CCOM);
  len = len > 0 ? std::min(len, CCOM_ROOM) : static_cast<int>(trimmed(text).size());
  len = std::min(len, static_cast<int>(text.size()));
  if (len > 0) {
    std::size_t p = 0;
    while (static_cast<int>(p) < len) {
      const std::size_t c = text.find("Res=", p);
      if (c == std::string::npos) break;
      const std::size_t e = text.find(':', c);
      if (e == std::string::npos || c + 4 >= text.size() || !is_number_start(text[c + 4])) break;
      const char ch = text[c + 4];
      const int n = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : 0;
      if (n >= 1 && n <= MAXRTB) {
        std::string rt;
        // G210RN takes 1-based positions: c + 6 is the character after the residue digit and e + 1
        // is the colon, which closes the last field.
        G210RN(text, rt, static_cast<int>(c) + 6, static_cast<int>(e) + 1, rx[n], ry[n]);
        auto f = rt.find_first_not_of(' ');
        rt = f == std::string::npos ? std::string() : rt.substr(f);
        rt.resize(RESLEN, ' ');
        texts[n] = rt;
      }
      p = e;
    }
  }
  G210RC(MAXRTB, rx, ry);
  G210RT(texts);
}

// Splits the range at commas, semicolons and colons, and ignores whatever precedes the first one.
// The first two numeric fields set X and Y; if there are none, both keep the caller's values. From
// the first letter on, each non-empty field belongs to the text, digits included, with its commas
// put back.
void G210RN(const std::string& TEXT, std::string& RTEXT, int FIRST, int LAST, int& X, int& Y) {
  bool numeric = false, text = false, seen_delim = false;
  int numbers = 0;
  int start = FIRST;
  RTEXT = trimmed(RTEXT);
  LAST = std::min(LAST, static_cast<int>(TEXT.size()));
  for (int p = FIRST; p <= LAST; ++p) {
    const char ch = TEXT[p - 1];
    if (ch == ',' || ch == ';' || ch == ':') {
      const std::string field = TEXT.substr(start - 1, p - start);
      if (seen_delim && !field.empty()) {
        if (!text && numeric) {
          char* end = nullptr;
          const long v = std::strtol(field.c_str(), &end, 10);
          bool ok = end != field.c_str();
          while (ok && *end == ' ') ++end;
          ok = ok && *end == '\0';
          // A number that is not whole or lies outside 1..999 becomes 500; "12.5" does, because
          // strtol stops at the point.
          const int value = ok && v >= 1 && v <= 999 ? static_cast<int>(v) : 500;
          ++numbers;
          if (numbers == 1) X = value;
          if (numbers == 2) Y = value;
        } else if (text) {
          RTEXT = trimmed(RTEXT) + field;
          if (ch == ',') RTEXT += ',';
        }
      }
      seen_delim = true;
      start = p + 1;
    } else if (!text && std::isalpha(static_cast<unsigned char>(ch))) {
      text = true;
      numeric = false;
    } else if (!text && is_number_start(ch)) {
      numeric = true;
    }
  }
}

// The first atom of each residue with a text becomes its label, and the rest are hidden with their
// charges added to it. Charges 0, 1 and 1 in residue 2 leave one atom with ICHG 2 and ISPEC 52.
// Atoms marked -1 or -2 match no residue, and the bond table is left as it was.
void G210MG() {
  auto& d = DIA2D;
  for (int i = 1; i <= std::min(d.NRESTB, MAXRTB); ++i) {
    if (trimmed(d.RESTXT[i]).empty()) continue;
    int label = 0;
    for (int a = 1; a <= d.NAT2D; ++a) {
      if (d.ATSTAT[a] != i) continue;
      if (label == 0) {
        label = a;
        d.IATX[a] = d.RESX[i];
        d.IATY[a] = d.RESY[i];
        d.ISPEC[a] = 50 + i;
      } else {
        hide(a);
        d.ICHG[label] += d.ICHG[a];
        d.ICHG[a] = 0;
      }
    }
  }
}

}  // namespace dorva
