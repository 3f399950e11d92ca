// Data-section unpacking: coordinates, labels, symmetry-generated atoms and
// stored operators, the operators checked against gemmi's triplets.
#include "db/unpack.hpp"

#include <gemmi/symmetry.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "db/elements.hpp"
#include "entry_fixture.hpp"
#include "frame/text.hpp"

namespace dorva {
namespace {

using test::EntryBuilder;
using test::pack4;

// The 12 stored words of an operator: rotation elements plus 1,
// translations in twelfths.
std::vector<int> stored(const gemmi::Op& op) {
  // Each row of the operator gives three rotation words and then its translation, so the twelve
  // words run row by row. gemmi keeps both parts over 24: "-x,y+1/2,-z+1/2" becomes 0 1 1 0, 1 2 1
  // 6, 1 1 0 6, and a third becomes 4.
  std::vector<int> w;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) w.push_back(op.rot[i][j] / gemmi::Op::DEN + 1);
    w.push_back(op.tran[i] * 12 / gemmi::Op::DEN);
  }
  return w;
}

// A coordinate word: value digits, two standard-deviation digits, decimals.
int coord_word(int digits, int sd, int decimals) {
  // The sign goes on last, over the whole word, so the low three digits read the same for negative
  // values: (123, 45, 4) gives 123454 and (-5, 0, 1) gives -5001. The deviation must stay below
  // 100 and the decimals below 10, or they spill into the next field.
  int v = (std::abs(digits) * 100 + sd) * 10 + decimals;
  return digits < 0 ? -v : v;
}

// Operator numbers start at 1, so kOps[2] is operator 3. With four stored, numbers 5 to 8 mean
// operators 1 to 4 followed by inversion.
const char* kOps[] = {"x,y,z", "-x,y+1/2,-z+1/2", "-y,x-y,z+1/3", "y+1/4,x+3/4,-z"};

EntryBuilder structure() {
  EntryBuilder e;
  for (const char* t : kOps)
    for (int w : stored(gemmi::parse_triplet(t))) e.data[1].push_back(w);
  // Three atoms: C12A (0.0123, 0.25, -0.5), Cl1 (0.1, 0.2, 0.3), 12A with no element.
  e.data[4] = {coord_word(123, 45, 4), coord_word(25, 1, 2), coord_word(-5, 0, 1),
               coord_word(1, 0, 1),    coord_word(2, 0, 1),  coord_word(3, 0, 1),
               coord_word(0, 0, 0),    coord_word(99999, 0, 5), coord_word(-12345, 12, 4)};
  // Two words per atom: an element code, then the packed label. Code 1 yields C, 21 yields Cl and
  // 0 no symbol.
  e.data[7] = {1, pack4("12A "), 21, pack4("1   "), 0, pack4("12A ")};
  return e;
}

TEST(GMCOOR, CoordinatesTimes100000) {
  structure().install();
  std::vector<int> x(5), y(5), z(5);
  int next = 0;
  GMCOOR(x, y, z, 1, next);
  // The result is the 1-based number of the first free atom, start 1 plus three atoms. GMLABL and
  // GMSYGN report theirs the same way, which lets the calls be chained.
  EXPECT_EQ(next, 4);
  // Word 123454 is 123 with 4 decimals, 0.0123, hence 1230. Places past the third atom keep their
  // zeros.
  EXPECT_EQ(x, (std::vector<int>{1230, 10000, 0, 0, 0}));
  EXPECT_EQ(y, (std::vector<int>{25000, 20000, 99999, 0, 0}));
  EXPECT_EQ(z, (std::vector<int>{-50000, 30000, -123450, 0, 0}));
  // The edge case of the sign: -123454 is -0.0123.
  EntryBuilder e;
  // The low three digits must be cut off towards zero. Rounding down would turn -123454 into -124
  // and give -1240.
  e.data[4] = {-123454, 123454, 0};
  e.install();
  GMCOOR(x, y, z, 1, next);
  EXPECT_EQ(x[0], -1230);
  EXPECT_EQ(y[0], 1230);
  EXPECT_EQ(next, 2);
}

// The coordinates scale their digits by a table of powers of ten: each
// power the same number as pow gives, so every coordinate is the one the
// extended-precision division by pow made, for every decimal count (the
// digit 9 included) and sign, on both sides of 2^24 (where the float stops
// holding every integer).
TEST(GMCOOR, PowersOfTenAreThoseOfPow) {
  for (int k = 0; k <= MAXP10; ++k) {
    EXPECT_EQ(power_of_ten(k), std::pow(10.0L, k)) << k;
    EXPECT_EQ(static_cast<double>(power_of_ten(k)), std::pow(10.0, k)) << k;
  }
  EXPECT_EQ(power_of_ten(-2), std::pow(10.0L, -2));
  EntryBuilder e;
  std::vector<int> words;
  // Builds 210 words, 70 atoms. The 370 puts 37 in the deviation digits, which must not affect the
  // result, and both it and d take the sign of the digits so that the fields stay intact. The
  // digits straddle 2^24 = 16777216 after scaling: with 4 decimals, 1677721 gives 16777210 and
  // 1677722 gives 16777220.
  for (int d = 0; d <= 9; ++d)
    for (int digits : {1, -1, 7, 123, -98765, 1234567, -2147483, 54321, 0, 167, -168, 1677, 1678,
                       16777, -16778, 167772, 167773, -167772, 1677720, 1677721, -1677722})
      words.push_back(digits * 1000 + (digits < 0 ? -d : d) + (digits < 0 ? -370 : 370));
  e.data[4] = words;
  e.install();
  const std::size_t n = words.size() / 3;
  std::vector<int> x(n), y(n), z(n);
  int next = 0;
  GMCOOR(x, y, z, 1, next);
  ASSERT_EQ(next, static_cast<int>(n) + 1);
  for (std::size_t i = 0; i < 3 * n; ++i) {
    const long long v = words[i];
    const long long m = v / 1000;
    // m * 1000 still holds the three cleared low places, so the divisor is ten to the decimals
    // plus 3.
    const long double c = static_cast<long double>(m * 1000) / std::pow(10.0L, std::llabs(v) % 10 + 3) * 100000;
    // The narrowing to float before lround is part of the expected result. For 1677721 with 2
    // decimals the exact 1677721000 becomes 1677720960, because floats of that size are 128 apart.
    const int want = static_cast<int>(std::lround(static_cast<float>(c)));
    EXPECT_EQ((i % 3 == 0 ? x : i % 3 == 1 ? y : z)[i / 3], want) << "word " << v;
  }
}

TEST(GMCOOR, RefusesAnEntryThatDoesNotFit) {
  structure().install();
  // Only x is too short, yet y and z must keep their -7 as well: the room is that of the shortest
  // array, and it is checked before anything is stored.
  std::vector<int> x(2, -7), y(5, -7), z(5, -7);
  int next = 0;
  testing::internal::CaptureStdout();
  GMCOOR(x, y, z, 1, next);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(next, 1);
  EXPECT_EQ(x, (std::vector<int>(2, -7)));
  EXPECT_EQ(y, (std::vector<int>(5, -7)));
  EXPECT_EQ(out, " GMCOOR: atoms do not fit the coordinates: 3 room 2\n");
  entry.ENTDIR[4] = entry.ENTDIR[3] - 1;  // out of order
  testing::internal::CaptureStdout();
  // Nine places are ample for three atoms, so this refusal can come only from the directory.
  std::vector<int> a(9), b(9), c(9);
  GMCOOR(a, b, c, 1, next);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("out of order"), std::string::npos);
  EXPECT_EQ(next, 1);
}

TEST(GMLABL, ElementSymbolAndPackedLabel) {
  structure().install();
  std::vector<std::string> labels(4, "?");
  int next = 0;
  GMLABL(labels, 1, next, 10);
  EXPECT_EQ(next, 4);
  EXPECT_EQ(labels[0], "C12A      ");
  EXPECT_EQ(labels[1], "Cl1       ");
  EXPECT_EQ(labels[2], "12A       ");
  EXPECT_EQ(labels[3], "?");
  // The width argument sets the length of each label, so the strings of 10 left by the first call
  // come back as 5.
  GMLABL(labels, 1, next, 5);
  EXPECT_EQ(labels[0], "C12A ");
  EXPECT_EQ(labels[1], "Cl1  ");
}

TEST(GMLABL, BadElementCodesAndMissingLabelWords) {
  EntryBuilder e = structure();
  // The coordinates still hold three atoms while there are label words for two. The atom count
  // follows the coordinates, so the third label is blank and next is still 4.
  e.data[7] = {200, pack4("X1  "), 1, pack4("C2  ")};  // third atom without words
  e.install();
  std::vector<std::string> labels(3);
  int next = 0;
  testing::internal::CaptureStdout();
  GMLABL(labels, 1, next, 10);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(next, 4);
  EXPECT_EQ(labels[0], "X1        ");
  // The symbol is put in front of the label text even when that text already begins with it.
  EXPECT_EQ(labels[1], "CC2       ");
  EXPECT_EQ(labels[2], std::string(10, ' '));
  EXPECT_EQ(out, " GMLABL: element code out of range: 200 atom 1\n GMLABL: no atom label words from atom 3\n");
  std::vector<std::string> small(2, "?");
  testing::internal::CaptureStdout();
  GMLABL(small, 1, next, 10);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " GMLABL: atoms do not fit the labels: 3 room 2\n");
  EXPECT_EQ(small, (std::vector<std::string>(2, "?")));
  EXPECT_EQ(next, 1);
}

// Expected coordinates of operator TRIPLET and lattice translation T
// applied to (x, y, z) / 100000, from gemmi.
std::array<double, 3> reference(const std::string& triplet, std::array<int, 3> t, std::array<int, 3> p) {
  // The lattice translation is added after the operator, in whole cells, and the sum is scaled
  // back to units of 1/100000.
  gemmi::Op op = gemmi::parse_triplet(triplet);
  auto r = op.apply_to_xyz({p[0] / 1e5, p[1] / 1e5, p[2] / 1e5});
  return {(r[0] + t[0]) * 1e5, (r[1] + t[1]) * 1e5, (r[2] + t[2]) * 1e5};
}

TEST(GMSYOP, StoredOperatorsAgreeWithGemmi) {
  structure().install();
  ASSERT_EQ(stored_operators(), 4);
  struct Case {
    int op, tcode;
    const char* triplet;
    std::array<int, 3> t;
  };
  // Each digit of the translation code is a cell shift plus 5: 456 means (-1, 0, 1) and 964 means
  // (4, 1, -1). Operator 6 is operator 2 with every sign turned, its translations included.
  const Case cases[] = {
      {1, 555, "x,y,z", {0, 0, 0}},
      {1, 456, "x,y,z", {-1, 0, 1}},
      {2, 555, "-x,y+1/2,-z+1/2", {0, 0, 0}},
      {2, 964, "-x,y+1/2,-z+1/2", {4, 1, -1}},
      {3, 555, "-y,x-y,z+1/3", {0, 0, 0}},
      {4, 515, "y+1/4,x+3/4,-z", {0, -4, 0}},
      {5, 555, "-x,-y,-z", {0, 0, 0}},                 // operator 1 followed by inversion
      {6, 555, "x,-y-1/2,z-1/2", {0, 0, 0}},
      {8, 666, "-y-1/4,-x-3/4,z", {1, 1, 1}},
  };
  const std::array<int, 3> points[] = {{1230, 25000, -50000}, {12345, 67890, 33333}, {-99999, 5, 100000}};
  for (const Case& k : cases)
    for (const auto& p : points) {
      // GMSYOP overwrites the operator number and the coordinates, so every point starts from
      // fresh copies. An inverted operator comes back as its stored number, 6 as 2.
      int op = k.op, x = p[0], y = p[1], z = p[2];
      GMSYOP(op, k.tcode, x, y, z);
      auto r = reference(k.triplet, k.t, p);
      EXPECT_NEAR(x, r[0], 1.0) << k.op << " " << k.triplet;
      EXPECT_NEAR(y, r[1], 1.0) << k.op << " " << k.triplet;
      EXPECT_NEAR(z, r[2], 1.0) << k.op << " " << k.triplet;
      EXPECT_EQ(op, k.op > 4 ? k.op - 4 : k.op);
    }
}

TEST(GMSYOP, MessagesForBadOperatorsTranslationsAndNullMoves) {
  EntryBuilder e = structure();
  // Stored elements are one too high, so only 0, 1 and 2 stand for the rotation elements -1, 0 and
  // 1.
  e.data[1][0] = 3;  // rotation element 2 in operator 1
  e.install();
  struct Case {
    int op, tcode;
    const char* message;
  };
  // In 505 the middle digit 0 would be a shift of -5, which is refused, whereas 515 with its shift
  // of -4 is accepted above. Operator 9 is taken as 9 - 4 = 5, one beyond the four stored.
  const Case cases[] = {
      {1, 555, "920 - Illegal symmetry operator"},
      {2, 505, "921 - Illegal translation operator"},
      {9, 555, ""},  // no operator 9: reported on standard output, triple kept
  };
  for (const Case& k : cases) {
    int op = k.op, x = 1000, y = 2000, z = 3000;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    GMSYOP(op, k.tcode, x, y, z);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    if (*k.message) {
      EXPECT_NE(err.find(k.message), std::string::npos) << err;
    }
    if (k.op == 9) {
      EXPECT_EQ(out, " GMSYOP: no stored symmetry operator 5 stored 4\n");
      EXPECT_EQ(x, 1000);
    }
  }
  // Operator 1 was spoilt above, so the intact entry is installed again. The identity with code
  // 555 moves nothing, which brings the message.
  structure().install();
  int op = 1, x = 10, y = 20, z = 30;
  testing::internal::CaptureStderr();
  GMSYOP(op, 555, x, y, z);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("922 - Null displacement"), std::string::npos);
}

int satom(int op, int t1, int t2, int t3, int parent) {
  // The word reads operator, three shift digits, then a parent of three digits: (1, 1, 0, 0, 2)
  // gives 1655002. Shifts must lie between -5 and 4 to remain single digits.
  return op * 1000000 + (100 * (t1 + 5) + 10 * (t2 + 5) + (t3 + 5)) * 1000 + parent;
}

TEST(GMSYGN, GeneratedAtomsWithTheirLabels) {
  EntryBuilder e = structure();
  // The zero word adds no atom and leaves no gap, so four words make three atoms.
  e.data[5] = {satom(3, 0, 0, 0, 1), 0, satom(1, 1, 0, 0, 2), satom(5, -1, 0, 1, 3)};
  e.install();
  std::vector<std::string> labels(10);
  std::vector<int> x(10), y(10), z(10);
  int next = 0;
  GMLABL(labels, 1, next, 10);
  GMCOOR(x, y, z, 1, next);
  ASSERT_EQ(next, 4);
  // Labels and coordinates of the parents must be unpacked first, since generated atoms are
  // derived from them and appended at the start number passed in.
  GMSYGN(labels, x, y, z, next, next, 10);
  EXPECT_EQ(next, 7);
  EXPECT_EQ(labels[3], "C12AB     ");
  EXPECT_EQ(labels[4], "Cl1*      ");
  EXPECT_EQ(labels[5], "12AD      ");  // operator 5 (operator 1 inverted) has the letter of its own number
  auto r = reference(kOps[2], {0, 0, 0}, {1230, 25000, -50000});
  EXPECT_NEAR(x[3], r[0], 1.0);
  EXPECT_NEAR(y[3], r[1], 1.0);
  EXPECT_NEAR(z[3], r[2], 1.0);
  EXPECT_EQ(x[4], 110000);
  EXPECT_EQ(y[4], 20000);
  // Parent 3 is (0, 99999, -123450). Inversion gives (0, -99999, 123450), and the shift (-1, 0, 1)
  // then gives (-100000, -99999, 223450).
  EXPECT_EQ(x[5], -100000);
  EXPECT_EQ(y[5], -99999);
  EXPECT_EQ(z[5], 223450);
}

TEST(GMSYGN, OperatorSuffixLetters) {
  struct Case {
    int op;
    const char* label;
  };
  const Case cases[] = {{1, "C1*"}, {2, "C1A"}, {27, "C1Z"}, {28, "C1AA"}, {53, "C1ZA"}, {54, "C1AB"}, {192, "C1IG"}};
  for (const Case& k : cases) {
    EntryBuilder e;
    // A hundred stored operators make numbers up to 200 valid, which the case of 192 needs.
    for (int i = 0; i < 100; ++i)
      for (int w : stored(gemmi::parse_triplet("x,y,z"))) e.data[1].push_back(w);
    e.data[4] = {coord_word(1, 0, 1), coord_word(2, 0, 1), coord_word(3, 0, 1)};
    // The shift of one cell keeps the identity operator from being a null displacement.
    e.data[5] = {satom(k.op, 1, 0, 0, 1)};
    e.data[7] = {1, pack4("1   ")};
    e.install();
    std::vector<std::string> labels(2);
    std::vector<int> x(2), y(2), z(2);
    int next = 0;
    GMLABL(labels, 1, next, 10);
    GMCOOR(x, y, z, 1, next);
    GMSYGN(labels, x, y, z, next, next, 10);
    EXPECT_EQ(next, 3) << k.op;
    EXPECT_EQ(used_part(labels[1]), k.label) << k.op;
  }
}

// Parent atoms and operator numbers out of range are reported and skipped;
// an entry whose generated atoms do not fit is refused whole.
TEST(GMSYGN, BadWordsSkippedAndOverflowRefused) {
  // Only the last word is good, and its atom takes the first free place, 4. The negative word is
  // reported for its parent, -1, so the parent is tested before the operator.
  EntryBuilder e = structure();
  e.data[5] = {satom(2, 0, 0, 0, 4), satom(9, 0, 0, 0, 1), satom(0, 0, 0, 0, 1), -satom(2, 0, 0, 0, 1),
               satom(2, 0, 0, 0, 2)};
  e.install();
  std::vector<std::string> labels(10);
  std::vector<int> x(10), y(10), z(10);
  int next = 0;
  GMLABL(labels, 1, next, 10);
  GMCOOR(x, y, z, 1, next);
  testing::internal::CaptureStdout();
  GMSYGN(labels, x, y, z, 4, next, 10);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(next, 5);
  EXPECT_EQ(labels[3], "Cl1A      ");
  EXPECT_EQ(out,
            " GMSYGN: parent atom out of range: 4 word 2555004\n"
            " GMSYGN: symmetry operator out of range: 9 word 9555001\n"
            " GMSYGN: symmetry operator out of range: 0 word 555001\n"
            " GMSYGN: parent atom out of range: -1 word -2555001\n");

  // Three atoms and two generated ones need 5 places of 4. The first would fit, but the room is
  // checked for all of them together, so place 4 stays untouched.
  e.data[5] = {satom(2, 0, 0, 0, 1), satom(2, 0, 0, 0, 2)};
  e.install();
  std::vector<std::string> five(4, "?");
  std::vector<int> a(4, 7), b(4, 7), c(4, 7);
  GMLABL(five, 1, next, 10);
  GMCOOR(a, b, c, 1, next);
  testing::internal::CaptureStdout();
  GMSYGN(five, a, b, c, 4, next, 10);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " GMSYGN: generated atoms do not fit: 5 room 4\n");
  EXPECT_EQ(next, 4);
  EXPECT_EQ(five[3], "?");
  EXPECT_EQ(a[3], 7);
}

// Labels are ordinary texts: a width of 20 or more is served like any other.
TEST(GMSYGN, WideLabels) {
  EntryBuilder e = structure();
  e.data[5] = {satom(2, 0, 0, 0, 2)};
  e.install();
  std::vector<std::string> labels(4);
  std::vector<int> x(4), y(4), z(4);
  int next = 0;
  GMLABL(labels, 1, next, 24);
  GMCOOR(x, y, z, 1, next);
  GMSYGN(labels, x, y, z, next, next, 24);
  EXPECT_EQ(next, 5);
  EXPECT_EQ(labels[3], "Cl1A" + std::string(20, ' '));
}

TEST(GMSYGN, EmptySectionAddsNothing) {
  structure().install();
  std::vector<std::string> labels(4);
  std::vector<int> x(4), y(4), z(4);
  // Starting from 0 shows that GMSYGN sets next to the start number even when it has nothing to
  // add.
  int next = 0;
  GMSYGN(labels, x, y, z, 4, next, 10);
  EXPECT_EQ(next, 4);
}

}  // namespace
}  // namespace dorva
