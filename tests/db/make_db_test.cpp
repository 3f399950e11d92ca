// dorva-make-db: the entry words it writes for a description (mask fields,
// screen bits, text fields, connectivity and data sections as the entry
// readers unpack them) and its refusals of bad descriptions.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/db/zel_entries.hpp"

namespace dorva {
namespace {

namespace fs = std::filesystem;

// The tool runs as a separate program out of the build tree, so it must be built before these
// tests run.
const std::string kTool = std::string(DORVA_BINARY_DIR) + "/tools/dorva-make-db";

// The library keeps its open lists in global state (zel_library), so it is reset before and after
// each test.
class MakeDb : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    test::fresh_library();
    dir = test::scratch_dir("make_db");
  }
  void TearDown() override {
    test::fresh_library();
    fs::remove_all(dir);
  }
  // Writes the description to d.txt and runs the tool on it with the output base db. The temporary
  // stream closes at the end of its statement, which puts the text on disk before the tool reads
  // it. Standard output and standard error both go to out, and each call overwrites the d.txt and
  // out of the one before. Tests take a return of 0 as success.
  int make(const std::string& description, const std::string& parts = "1") {
    std::ofstream((dir / "d.txt").string()) << description;
    return test::run_command(kTool + " " + (dir / "d.txt").string() + " " + (dir / "db").string() + " " + parts +
                             " > " + (dir / "out").string() + " 2>&1");
  }
  std::string output() {
    std::ifstream in(dir / "out");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Atoms are numbered by their order here: C1 is 1, C2 is 2, O1 is 3 and Cl12 is 4. The first three
// form a ring, Cl12 has no bond, and O1's z of 1.25 lies outside the cell; the expected words in
// the test depend on all of this.
constexpr const char* kEntry = R"(entry TESTAB01
  cell 7.123 8.45 9.5 90 101.25 90
  spacegroup 14 P21/c
  symop x,y,z
  symop -x,1/2+y,1/2-z
  centrosymmetric
  z 4
  year 1995
  date 19950101
  journal 4
  volume 117
  page 1234
  rfactor 0.045
  text COMP Ethanol
  text FORM C2 H6 O
  atom C1 C 0.1 0.2 0.3
  atom C2 C 0.25 -0.2 0.3
  atom O1 O 0.3 0.35 1.25
  atom Cl12 Cl 0.5 0.5 0.5
  bond C1 C2 1
  bond C2 O1 2
  bond C1 O1 1
end
)";

TEST_F(MakeDb, EntryWordsAreWhatTheReadersUnpack) {
  ASSERT_EQ(make(kEntry), 0) << output();
  EXPECT_EQ(output(), "dorva-make-db: 1 entries in 1 part, list " + (dir / "db").string() + ".lst\n");
  const std::string list = (dir / "db.lst").string();
  const int l = zell_open_indirect(list, ZEL_READ_ONLY);
  ASSERT_GE(l, 0);
  char code[8];
  // The section reads that follow take no entry number: they read the entry that this call made
  // current, so it has to come first.
  ASSERT_EQ(zell_get_ith_refcode(l, 1, code), 1);
  EXPECT_EQ(std::string(code, 8), "TESTAB01");
  test::ReadEntry e;
  ASSERT_EQ(zell_get_mask(l, e.mask), 1);
  ASSERT_EQ(zell_get_text(l, e.tdir, e.text), 1);
  ASSERT_EQ(zell_get_conn(l, e.conn), 1);
  ASSERT_EQ(zell_get_data(l, e.ddir, e.data), 1);
  const auto& m = e.mask;
  EXPECT_EQ(m[0], 19950101);
  EXPECT_EQ(m[7], 4);
  EXPECT_EQ(m[8], 1995);
  EXPECT_EQ(m[12], 14);
  EXPECT_EQ(m[13], 450);  // R factor x 10^4
  EXPECT_EQ(m[16], 400);  // Z x 100
  // Cell words: value x 10^d x 10 + d.
  const int32_t cell[6] = {71233, 8452, 951, 900, 101252, 900};
  // The decimals given set d: 7.123 has three, so 7123 x 10 + 3 = 71233, while 90 has none and
  // becomes 900.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(m[20 + k], cell[k]) << k;
  // The refcode is packed four characters to a word, the first in the highest byte.
  EXPECT_EQ(m[42], ('T' << 24) | ('E' << 16) | ('S' << 8) | 'T');
  EXPECT_EQ(m[43], ('A' << 24) | ('B' << 16) | ('0' << 8) | '1');
  // Screen bits 99 (centrosymmetric), 152 (crystal connectivity), 153 (3D).
  auto bit = [&](int n) { return (m[56 + (n - 1) / 31] >> ((n - 1) % 31)) & 1; };
  // Each screen word holds 31 bits, not 32: bit 99 is bit 98 % 31 = 5 of word 56 + 98 / 31 = 59.
  // Bit 154 is checked as the clear neighbour of 152 and 153, which catches a shift by one.
  EXPECT_EQ(bit(99), 1);
  EXPECT_EQ(bit(152), 1);
  EXPECT_EQ(bit(153), 1);
  EXPECT_EQ(bit(154), 0);
  // Text: five 8-character fields, then the sections from character 41.
  const std::string text(e.text.data(), m[51]);
  EXPECT_EQ(text.substr(0, 40), "TESTAB01        117     1234    P21/c   ");
  // Directory words hold section ends, so a section starts where the one before it ended. An end
  // of 40, right behind the fixed fields, makes the first section empty.
  EXPECT_EQ(e.tdir[0], 40);  // author labels: empty
  EXPECT_EQ(text.substr(e.tdir[0], e.tdir[1] - e.tdir[0]), "C2 H6 O");
  EXPECT_EQ(text.substr(e.tdir[1], e.tdir[2] - e.tdir[1]), "Ethanol");
  // The eleventh directory word ends the last text section, so it must equal the text length in
  // m[51].
  EXPECT_EQ(e.tdir[10], m[51]);
  // Connectivity: bond (15), atom (16), diagram (22), sum formula (24).
  auto section = [&](int s) {
    // Connectivity sections are numbered from 12, and section s ends at tdir[s - 1]. Section 12
    // starts at 0 because the word before its end, tdir[10], counts text characters and not
    // connectivity words.
    const int first = s == 12 ? 0 : e.tdir[s - 2];
    return std::vector<int32_t>(e.conn.begin() + first, e.conn.begin() + e.tdir[s - 1]);
  };
  // A bond word is (50 + bond order) x 1000000 + first atom x 1000 + second atom: the double bond
  // C2 O1 gives 52002003.
  EXPECT_EQ(section(15), (std::vector<int32_t>{51001002, 52002003, 51001003}));
  // element code x 100000 + connections x 1000 + hydrogens x 100 + charge + 50
  EXPECT_EQ(section(16), (std::vector<int32_t>{1 * 100000 + 2000 + 50, 100000 + 2000 + 50, 64 * 100000 + 2000 + 50,
                                               21 * 100000 + 50}));
  EXPECT_EQ(section(22).size(), 4u);
  // Each word is the atom count x 1000000 + the element code, in ascending order of code. The
  // counts come from the atom lines: the FORM text names hydrogens and no chlorine, yet the words
  // have chlorine and no hydrogen.
  EXPECT_EQ(section(24), (std::vector<int32_t>{1 + 2000000, 21 + 1000000, 64 + 1000000}));
  // Data: operators (26), crystal connectivity (28), coordinates (29), match
  // numbers (31), labels (32).
  auto data = [&](int s) {
    // Same scheme as for connectivity, but with a directory of its own: section s ends at ddir[s -
    // 25], and section 25 starts at 0.
    const int first = s == 25 ? 0 : e.ddir[s - 26];
    return std::vector<int32_t>(e.data.begin() + first, e.data.begin() + e.ddir[s - 25]);
  };
  EXPECT_TRUE(data(25).empty());
  // Each operator takes three rows of four words: the x, y and z factors plus 1, then the
  // translation in twelfths. So -x is 0 1 1 0 and 1/2+y is 1 2 1 6. The centre of symmetry adds no
  // operator here; screen bit 99 records it.
  EXPECT_EQ(data(26), (std::vector<int32_t>{2, 1, 1, 0, 1, 2, 1, 0, 1, 1, 2, 0,  //
                                            0, 1, 1, 0, 1, 2, 1, 6, 1, 1, 0, 6}));
  // The final 0 belongs to Cl12, which has no partner.
  EXPECT_EQ(data(28), (std::vector<int32_t>{2, 3, 1, 0}));  // one partner per atom: 1-2, 2-3, 3-1
  // Three words per atom: 0.1 becomes 10000000 + 5. The sign covers the whole word, so -0.2 is
  // -20000005 and not -19999995, and 1.25 is kept as given instead of being moved into the cell.
  EXPECT_EQ(data(29), (std::vector<int32_t>{10000005, 20000005, 30000005, 25000005, -20000005, 30000005,
                                            30000005, 35000005, 125000005, 50000005, 50000005, 50000005}));
  // One word per atom, diagram atom number x 1000 + 1.
  EXPECT_EQ(data(31), (std::vector<int32_t>{1001, 2001, 3001, 4001}));
  // Two words per atom: the element code, then the rest of the label packed into one word and
  // padded with blanks. That word has room for four characters, which is why a label such as
  // C12345 is refused.
  EXPECT_EQ(data(32), (std::vector<int32_t>{1, ('1' << 24) | 0x202020, 1, ('2' << 24) | 0x202020, 64,
                                            ('1' << 24) | 0x202020, 21, ('1' << 24) | ('2' << 16) | 0x2020}));
  zell_close(l, 0);
}

// The entries are given out of order, so the sorted result cannot come from the order of input.
TEST_F(MakeDb, PartsAreSortedRangesOfTheEntries) {
  std::string d;
  for (const char* code : {"DDDD", "AAAA", "CCCC", "BBBB", "EEEE"})
    d += std::string("entry ") + code + "\n cell 5 5 5 90 90 90\n atom C1 C 0 0 0\nend\n";
  ASSERT_EQ(make(d, "2"), 0) << output();
  std::ifstream lst(dir / "db.lst");
  std::string all(std::istreambuf_iterator<char>(lst), {});
  EXPECT_EQ(all, "db1.ind db1.msk db1.tcd\ndb2.ind db2.msk db2.tcd\n");
  const int l = zell_open_indirect((dir / "db.lst").string(), ZEL_READ_ONLY);
  ASSERT_EQ(zell_count(l), 5);
  const char* expected[] = {"AAAA    ", "BBBB    ", "CCCC    ", "DDDD    ", "EEEE    "};
  // List positions start at 1 and run on across parts, so position 3 is the first entry of the
  // second part. Refcodes come back blank-padded to 8 characters without a terminator, hence the
  // explicit length.
  for (int i = 1; i <= 5; ++i) {
    char code[8];
    ASSERT_EQ(zell_get_ith_refcode(l, i, code), 1);
    EXPECT_EQ(std::string(code, 8), expected[i - 1]);
  }
  // Five entries do not divide evenly: the first part gets two, which leaves three for the second.
  EXPECT_EQ(zel_count(zel_library.lists[l].handles->at(0)), 2);
  zell_close(l, 0);
}

// A bad line is reported under its own number, but a missing cell or an overlong label only at the
// entry's end line. Descriptions without an end line rely on the tool stopping at the bad line.
TEST_F(MakeDb, BadDescriptionsAreRefused) {
  struct Case {
    std::string description;
    std::string message;
  } cases[] = {
      {"entry A\n cell 5 5 5 90 90 90\n colour red\nend\n", "d.txt:3: unknown keyword colour"},
      {"entry A\n atom C1 C 0 0 0\nend\n", "d.txt:3: entry has no cell"},
      {"entry A\n cell 5 5 5 90 90 90\n atom C1 Qq 0 0 0\nend\n", "d.txt:3: unknown element Qq"},
      {"entry A\n cell 5 5 5 90 90 90\n atom C12345 C 0 0 0\nend\n",
       "d.txt:4: label C12345 has more than 4 characters after its element"},
      {"entry A\n cell 5 5 5 90 90 90\n atom C1 C 0 0 0\n bond C1 C9 1\nend\n",
       "d.txt:4: bond between two known atoms expected"},
      {"entry TOOLONGREF\nend\n", "d.txt:1: refcode of 1 to 8 characters expected"},
      {"entry A\n cell 5 5 5 90 90 90\nend\nentry A\n cell 5 5 5 90 90 90\nend\n", "refcode twice: A       "},
      {"entry A\n cell 5 5 5 90 90 90\n", "last entry has no end"},
      {"entry A\n cell 5 5 5 90 90 90\n symop x,y\nend\n", "operator needs three rows: x,y"},
      {"entry A\n cell 5(123) 5 5 90 90 90\nend\n",
       "d.txt:3: standard deviation of 0 to 99 in brackets expected: 5(123)"},
      {"entry A\n match 12\n", "d.txt:2: match expects a whole number from 0 to 9"},
      {"entry A\n category 2.5\n", "d.txt:2: category expects a whole number from 0 to 9"},
      {"entry A\n density 0\n", "d.txt:2: density expects a number from 0.001 to 30"},
      {"entry A\n temperature 150 K\n", "d.txt:2: temperature expects a whole number from 1 to 9999"},
      {"entry A\n pdb 9DV\n", "d.txt:2: pdb expects a code of 4 letters or digits"},
      {"entry A\n cell 5 5 5 90 90 90\n atom C1 C 0 0 0\n satom C1i C9 -x,-y,-z\nend\n",
       "d.txt:4: satom LABEL PARENT OPERATOR with the parent from an atom line expected"},
      {"entry A\n cell 5 5 5 90 90 90\n atom C1 C 0 0 0\n satom C1 C1 -x,-y,-z\nend\n",
       "d.txt:4: atom label C1 twice"},
      {"entry A\n cell 5 5 5 90 90 90\n atom C1 C 0 0 0\n satom C1i C1 -x,-y,-z\n atom C2 C 0 0 0\nend\n",
       "d.txt:5: atom lines come before the satom lines"},
      // Without a centre of symmetry the inversion is no operator of the
      // entry; nor is a translation beyond 4 cells.
      {"entry A\n cell 5 5 5 90 90 90\n atom C1 C 0.1 0.1 0.1\n satom C1i C1 -x,-y,-z\nend\n",
       "d.txt:4: operator -x,-y,-z is not one of the entry's operators with a lattice translation"},
      {"entry A\n cell 5 5 5 90 90 90\n centrosymmetric\n atom C1 C 0.1 0.1 0.1\n satom C1i C1 5-x,-y,-z\nend\n",
       "d.txt:5: operator 5-x,-y,-z is not one of the entry's operators with a lattice translation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_NE(make(c.description), 0);
    EXPECT_NE(output().find(c.message), std::string::npos) << output();
  }
}

// A hydrogen bonded to one other atom goes into that atom's label and
// leaves the diagram, unless a place line draws it; its coordinates match
// the hydrogen that the label adds after the diagram atoms, so each one is
// in the diagram once.
TEST_F(MakeDb, BondedHydrogensAreInTheDiagramOnce) {
  // Each case appends its own place line for N1 and the closing end. In atom order the hydrogens
  // are 3 to 7, and only H6 has a place line.
  const std::string atoms = R"(entry MEAM
  cell 5 6 7 90 90 90
  atom C1 C 0.1 0.1 0.1
  atom N1 N 0.3 0.1 0.1
  atom H1 H 0.0 0.2 0.1
  atom H2 H 0.0 0.0 0.1
  atom H4 H 0.4 0.2 0.1
  atom H5 H 0.4 0.0 0.1
  atom H6 H 0.35 0.1 0.25
  bond C1 N1 1
  bond C1 H1 1
  bond C1 H2 1
  bond N1 H4 1
  bond N1 H5 1
  bond N1 H6 1
  place C1 300 500
  place H6 450 650
)";
  struct Case {
    const char* nitrogen;  // the nitrogen's place line
    // Expected sections 16 and 31. A drawn hydrogen counts as a connection but not as a label
    // hydrogen: N1 has four connections, and without H6 two label hydrogens. With the count forced
    // to 1, H5 finds no diagram atom and its match word is 0 x 1000 + 1.
    std::vector<int32_t> atoms2d, matches;
  } cases[] = {
      // Diagram atoms C1, N1 and the drawn H6; C1's label hydrogens are 2D
      // atoms 4 and 5, N1's 6 and 7.
      {"  place N1 450 500 charge 1\n",
       {100000 + 3000 + 200 + 50, 56 * 100000 + 4000 + 200 + 51, 2 * 100000 + 1000 + 50},
       {1001, 2001, 4001, 5001, 6001, 7001, 3001}},
      // A label count of its own: the hydrogen beyond it matches nothing.
      {"  place N1 450 500 charge 1 hydrogens 1\n",
       {100000 + 3000 + 200 + 50, 56 * 100000 + 4000 + 100 + 51, 2 * 100000 + 1000 + 50},
       {1001, 2001, 4001, 5001, 6001, 1, 3001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nitrogen);
    ASSERT_EQ(make(atoms + c.nitrogen + "end\n"), 0) << output();
    const int l = zell_open_indirect((dir / "db.lst").string(), ZEL_READ_ONLY);
    ASSERT_GE(l, 0);
    char code[8];
    ASSERT_EQ(zell_get_ith_refcode(l, 1, code), 1);
    test::ReadEntry e;
    ASSERT_EQ(zell_get_mask(l, e.mask), 1);
    ASSERT_EQ(zell_get_text(l, e.tdir, e.text), 1);
    ASSERT_EQ(zell_get_conn(l, e.conn), 1);
    ASSERT_EQ(zell_get_data(l, e.ddir, e.data), 1);
    auto section = [&](int s) {
      const int first = s == 12 ? 0 : e.tdir[s - 2];
      return std::vector<int32_t>(e.conn.begin() + first, e.conn.begin() + e.tdir[s - 1]);
    };
    // Only C1-N1 and N1-H6 remain; bonds to label hydrogens leave the diagram with their atoms.
    EXPECT_EQ(section(15), (std::vector<int32_t>{51001002, 51002003}));
    EXPECT_EQ(section(16), c.atoms2d);
    EXPECT_EQ(section(22).size(), 3u);
    EXPECT_EQ(section(24), (std::vector<int32_t>{1 + 1000000, 2 + 5000000, 56 + 1000000}));  // all hydrogens
    // Section 31, the match numbers, lies between ddir[5] and ddir[6].
    EXPECT_EQ(std::vector<int32_t>(e.data.begin() + e.ddir[5], e.data.begin() + e.ddir[6]), c.matches);
    zell_close(l, 0);
    // The next case writes the same db files again, so this list is closed and the library reset
    // first.
    test::fresh_library();
  }
}

}  // namespace
}  // namespace dorva
