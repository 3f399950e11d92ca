// The database tool's description keywords read back through the current-
// entry reader: the mask fields by their keywords, the qualifier of a
// PDB-linked entry, and the symmetry-generated atoms unpacked with their
// labels and coordinates, checked against gemmi's operators.
#include <gemmi/symmetry.hpp>

#include "db/fields.hpp"
#include "db/unpack.hpp"
#include "described_database.hpp"
#include "frame/text.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

std::string keyword_entries() { return test_support::read_file(std::string(DORVA_TEST_DATA) + "/db/keywords.txt"); }

class DescriptionKeywords : public test::DescribedDatabase {};

std::string value(int code) {
  std::string t(40, ' ');
  KWVALU(code, t);
  return std::string(used_part(t));
}

TEST_F(DescriptionKeywords, MaskFieldsAndTextByKeyword) {
  build(keyword_entries());
  if (IsSkipped()) return;
  struct Case {
    const char* refcode;
    int code;  // field code
    const char* value;
  } cases[] = {
      {"KEYWRD01", 96, "3"},      {"KEYWRD01", 75, "150"},   {"KEYWRD01", 79, "1.234"},
      {"KEYWRD01", 109, ".50"},   {"KEYWRD01", 77, "2.00"},  {"KEYWRD01", 98, "0"},
      {"KEYWRD02", 98, "5"},      {"KEYWRD02", 96, "0"},     {"KEYWRD02", 75, "0"},
      {"KEYWRD03", 98, "4"},      {"KEYWRD03", 34, "Protein (PDB ID-9DVA)"},
  };
  for (const Case& c : cases) {
    fetch(c.refcode);
    EXPECT_EQ(value(c.code), c.value) << c.refcode << " field " << c.code;
  }
  fetch("KEYWRD01");
  EXPECT_EQ(SCRBIT(154), 1);  // symmetry-generated atoms present
  fetch("KEYWRD02");
  EXPECT_EQ(SCRBIT(154), 0);
}

TEST_F(DescriptionKeywords, SymmetryGeneratedAtomsUnpack) {
  build(keyword_entries());
  if (IsSkipped()) return;
  fetch("KEYWRD01");
  std::vector<std::string> labels(10);
  std::vector<int> x(10), y(10), z(10);
  int next = 0;
  GMLABL(labels, 1, next, 10);
  GMCOOR(x, y, z, 1, next);
  ASSERT_EQ(next, 3);
  GMSYGN(labels, x, y, z, next, next, 10);
  ASSERT_EQ(next, 6);
  // The inversion is operator 3 (after the two stored ones): letter B; the
  // second stored operator is letter A.
  const struct {
    const char* label;
    int parent;
    const char* triplet;
  } generated[] = {{"C1B", 1, "-x,-y,-z"}, {"O1B", 2, "-x,-y,-z"}, {"C1A", 1, "1-x,1/2+y,1/2-z"}};
  for (int k = 0; k < 3; ++k) {
    const auto& g = generated[k];
    const std::size_t i = static_cast<std::size_t>(2 + k), p = static_cast<std::size_t>(g.parent - 1);
    EXPECT_EQ(used_part(labels[i]), g.label);
    const auto want = gemmi::parse_triplet(g.triplet).apply_to_xyz({x[p] / 1e5, y[p] / 1e5, z[p] / 1e5});
    EXPECT_NEAR(x[i], want[0] * 1e5, 1) << g.label;
    EXPECT_NEAR(y[i], want[1] * 1e5, 1) << g.label;
    EXPECT_NEAR(z[i], want[2] * 1e5, 1) << g.label;
  }
  // Crystal connectivity and match numbers cover the generated atoms too.
  int first = 0, last = 0;
  ASSERT_TRUE(data_section_range(31, first, last));
  EXPECT_EQ(last - first + 1, 5);
  ASSERT_TRUE(data_section_range(28, first, last));
  EXPECT_EQ(std::vector<int>({CDID(first), CDID(first + 1), CDID(first + 2), CDID(first + 3), CDID(first + 4)}),
            std::vector<int>({2, 0, 1, 3, 0}));
}

}  // namespace
}  // namespace dorva
