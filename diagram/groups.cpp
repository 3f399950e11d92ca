// Group abbreviations: the text of every group code facing right and left
// with its charged and protonated variants and label widths, residue labels,
// and the label widths the layout reserves per code.
#include <array>
#include <cstdlib>
#include <string_view>

#include "diagram/diagram.hpp"

namespace dorva {

namespace {

// Which atoms a row serves.
enum Variant { ANY, NEUTRAL, NEUTRAL_H, CHARGED, CHARGED_H, N_H1, N_HOTHER, C_H0, C_H1, C_H2, C_H3 };

// One row of the label table. Widths are in character cells, where a marked character counts half:
// `"` raises the character after it and `<` lowers it, so "CF<3" is 1 + 1 + 0.5 = 2.5 cells.
struct GroupForm {
  int code;
  Variant variant;
  std::string_view right;
  // Typed in by hand rather than computed from the text, so a change to the text needs a matching
  // change here.
  float wr;
  std::string_view left;   // empty: symmetric (always the right-facing text)
  float wl;
};

// A code has either one ANY row or a set of rows for its charge and hydrogen states. Code 20 has
// no row because label_atom turns it into an oxygen label before this table is consulted.
constexpr GroupForm kGroups[] = {
    {1, ANY, "Ph", 2, "", 0},
    {2, NEUTRAL, "Py", 2, "Py", 2},
    {2, CHARGED, "\"+Py", 2.5, "Py\"+", 2.5},
    {2, CHARGED_H, "\"+PyH", 3.5, "HPy\"+", 3.5},
    {3, ANY, "Cp", 2, "", 0},
    {4, ANY, "Et", 2, "", 0},
    {5, ANY, "Bu\"t", 2, "", 0},
    {6, ANY, "CF<3", 2.5, "F<3C", 2.5},
    {7, NEUTRAL, "PPh<3", 3.5, "Ph<3P", 3.5},
    {7, CHARGED, "\"+PPh<3", 4, "Ph<3P\"+", 4},
    {7, CHARGED_H, "\"+HPPh<3", 5, "Ph<3PH\"+", 5},
    {8, ANY, "CHO", 3, "OHC", 3},
    {9, NEUTRAL, "COO", 3, "OOC", 3},
    {9, NEUTRAL_H, "COOH", 4, "HOOC", 4},
    {9, CHARGED, "COO\"-", 3.5, "\"-OOC", 3.5},
    {10, ANY, "\"+NMe<4", 4, "Me<4N\"+", 4},
    {11, ANY, "COMe", 4, "MeCO", 4},
    {12, ANY, "CO", 2, "OC", 2},
    {13, NEUTRAL, "CN", 2, "NC", 2},
    {13, CHARGED, "\"-CN", 2.5, "NC\"-", 2.5},
    {14, NEUTRAL, "SCN", 3, "NCS", 3},
    {14, CHARGED, "\"-SCN", 3.5, "NCS\"-", 3.5},
    {15, NEUTRAL, "NCS", 3, "SCN", 3},
    {15, CHARGED, "\"-NCS", 3.5, "SCN\"-", 3.5},
    {16, ANY, "NO<2", 2.5, "O<2N", 2.5},
    {17, ANY, "SO<3\"-", 2.5, "\"-O<3S", 3},
    {18, ANY, "ClO<4\"-", 4, "", 0},
    {19, ANY, "BF<4\"-", 3, "", 0},
    {21, ANY, "Cp\"*", 2.5, "", 0},
    {22, ANY, "Pr\"i", 2.5, "Pr\"i", 3},
    {23, N_H1, "HNMe<2", 4.5, "Me<2NH", 4.5},
    {23, N_HOTHER, "NMe<2", 3.5, "Me<2N", 3.5},
    {23, C_H0, "\"+NMe<2", 4, "Me<2N\"+", 4},
    {23, C_H1, "\"+HNMe<2", 5, "Me<2NH\"+", 5},
    {23, C_H2, "\"+H<2NMe<2", 5.5, "Me<2NH<2\"+", 5.5},
    {23, C_H3, "NMe<2", 3.5, "Me<2N", 3.5},
    {24, ANY, "SiMe<3", 4.5, "Me<3Si", 4.5},
    {25, ANY, "pTol", 4, "", 0},
    {26, ANY, "pTos", 4, "", 0},
    {27, ANY, "mTol", 4, "", 0},
    {28, ANY, "oTol", 4, "", 0},
    {29, ANY, "Cy", 2, "", 0},
    {30, ANY, "COOMe", 5, "MeOOC", 5},
    {31, ANY, "COOEt", 5, "EtOOC", 5},
    {32, ANY, "COOBu\"t", 5.5, "Bu\"tOOC", 5.5},
    {33, NEUTRAL, "N<3", 1.5, "", 0},
    {33, CHARGED, "N<3\"-", 2, "", 0},
    {34, ANY, "NO", 2, "ON", 2},
    {35, NEUTRAL, "OMe", 3, "MeO", 3},
    {35, NEUTRAL_H, "HOMe", 4, "MeOH", 4},
    {35, CHARGED, "\"-OMe", 3.5, "MeO\"-", 3.5},
    {36, NEUTRAL, "OEt", 3, "EtO", 3},
    {36, NEUTRAL_H, "HOEt", 4, "EtOH", 4},
    {36, CHARGED, "\"-OEt", 3.5, "EtO\"-", 3.5},
    {37, ANY, "Mes", 3, "", 0},
    {38, ANY, "C<6F<5", 3, "F<5C<6", 3},
    {39, NEUTRAL, "O[CO]Me", 7, "Me[CO]O", 7},
    {39, NEUTRAL_H, "HO[CO]Me", 8, "Me[CO]OH", 8},
    {39, CHARGED, "\"-O[CO]Me", 7.5, "Me[CO]O\"-", 7.5},
    {40, NEUTRAL, "CPh<3", 3.5, "Ph<3C", 3.5},
    {40, NEUTRAL_H, "HCPh<3", 4.5, "Ph<3CH", 4.5},
    {40, CHARGED, "\"+CPh<3", 4, "Ph<3C\"+", 4},
    {41, NEUTRAL, "PCy<3", 3.5, "Cy<3P", 3.5},
    {41, CHARGED, "\"+PCy<3", 4, "Cy<3P\"+", 4},
    {41, CHARGED_H, "\"+HPCy<3", 5, "Cy<3PH\"+", 5},
    {42, NEUTRAL, "PMe<3", 3.5, "Me<3P", 3.5},
    {42, CHARGED, "\"+PMe<3", 4, "Me<3P\"+", 4},
    {42, CHARGED_H, "\"+HPMe<3", 5, "Me<3PH\"+", 5},
    {43, NEUTRAL, "PEt<3", 3.5, "Et<3P", 3.5},
    {43, CHARGED, "\"+PEt<3", 4, "Et<3P\"+", 4},
    {43, CHARGED_H, "\"+HPEt<3", 5, "Et<3PH\"+", 5},
    {44, NEUTRAL, "P[OMe]<3", 6.5, "[MeO]<3P", 6.5},
    {44, CHARGED, "\"+P[OMe]<3", 7, "[MeO]<3P\"+", 7},
    {45, NEUTRAL, "P[OEt]<3", 6.5, "[EtO]<3P", 6.5},
    {45, CHARGED, "\"+P[OEt]<3", 7, "[EtO]<3P\"+", 7},
    {46, ANY, "CONH<2", 4.5, "H<2NOC", 4.5},
    {47, ANY, "COPh", 4, "", 0},
    {48, ANY, "CH<2Ph", 4.5, "", 0},
};
// Adding or removing a row must be matched here, which catches one dropped by accident.
static_assert(std::size(kGroups) == 78);

// Label widths the layout reserves, codes 1..48.
constexpr std::array<float, 49> kLayoutWidth = {
    0,                                    // unused
    2,   2,   2,   2,   2,   2.5, 3.5, 3,   4,   6.5,   // 1..10
    2,   2,   2,   3,   3,   2.5, 2.5, 4,   3,   2,     // 11..20
    3,   2.5, 3.5, 4.5, 4,   4,   4,   4,   2,   4.5,   // 21..30
    4.5, 5,   1.5, 2,   3,   3,   3,   3,   3,   3.5,   // 31..40
    3.5, 3.5, 3.5, 5,   5,   4.5, 4,   4.5};           // 41..48

// Linear search for an exact pair of code and variant. Null means that the table has no such row,
// which select relies on to try its next choice.
const GroupForm* find(int code, Variant v) {
  for (const auto& g : kGroups)
    if (g.code == code && g.variant == v) return &g;
  return nullptr;
}

// Picks the row for an atom's charge and hydrogen count, going from the most specific variant to
// ANY. Code 2 with no charge and one hydrogen has no NEUTRAL_H row and so falls to NEUTRAL, "Py".
// Null is returned when the code has no row at all.
const GroupForm* select(int code, int chg, int hyd) {
  // This code uses its own variants: uncharged atoms differ by whether there is exactly one
  // hydrogen, charged ones by hydrogen counts 0, 1, 2 and 3 or more.
  if (code == 23) {
    if (chg == 0) return find(23, hyd == 1 ? N_H1 : N_HOTHER);
    return find(23, hyd <= 0 ? C_H0 : hyd == 1 ? C_H1 : hyd == 2 ? C_H2 : C_H3);
  }
  // Codes 13 to 15 take their charged form for -1 alone; elsewhere a charge of either sign will
  // do.
  const bool charged = (code >= 13 && code <= 15) ? chg == -1 : chg != 0;
  const GroupForm* g = nullptr;
  if (charged) {
    if (hyd != 0) g = find(code, CHARGED_H);
    if (g == nullptr) g = find(code, CHARGED);
  }
  // Also reached by a charged atom whose code has no charged row. Code 17 with charge -1 ends at
  // its ANY row, whose text already contains the sign.
  if (g == nullptr && hyd != 0) g = find(code, NEUTRAL_H);
  if (g == nullptr) g = find(code, NEUTRAL);
  if (g == nullptr) g = find(code, ANY);
  return g;
}

}  // namespace

// Width by code alone, before charge and hydrogens are considered: code 7 reserves 3.5 cells
// although its charged label takes 4. Codes outside 1 to 48 give 0.
float group_layout_width(int code) { return code >= 1 && code <= 48 ? kLayoutWidth[code] : 0; }

// Gives the label text and its width in cells for atom j. On false, text is empty and width is 0,
// so the caller can treat the atom as having no label.
bool group_form(int code, int j, bool left_facing, std::string& text, float& width) {
  const auto& d = DIA2D;
  text.clear();
  width = 0;
  // Residue labels come from RESTXT, entries 1 to 9 for codes 51 to 59, with trailing blanks cut.
  // An all-blank entry leaves the text empty, though a charge may still be added to it.
  if (code >= 51 && code <= 59) {
    const std::string& t = d.RESTXT[code - 50];
    const auto e = t.find_last_not_of(' ');
    if (e != std::string::npos) text = t.substr(0, e + 1);
    // +1 for every character, -1.5 more for each mark.
    for (char c : text) width += c == '"' || c == '<' ? -0.5f : 1.0f;
    // The charge is appended with a mark before each character, at half a cell apiece: +2 adds
    // `"2"+` and 1.0 to the width, -1 adds `"-` and 0.5.
    const int q = d.ICHG[j];
    if (q != 0) {
      const std::string digits = std::to_string(std::abs(q));
      if (std::abs(q) > 1)
        for (char c : digits) text += '"', text += c, width += 0.5f;
      text += '"';
      text += q > 0 ? '+' : '-';
      width += 0.5f;
    }
    return true;
  }
  const GroupForm* g = select(code, d.ICHG[j], d.IHYD[j]);
  if (g == nullptr) return false;
  // An empty left text means that the right-facing one serves both directions, so text and width
  // must come from the same side.
  if (left_facing && !g->left.empty()) {
    text = std::string(g->left);
    width = g->wl;
  } else {
    text = std::string(g->right);
    width = g->wr;
  }
  return true;
}

}  // namespace dorva
