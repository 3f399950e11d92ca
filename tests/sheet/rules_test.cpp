// The rules the spreadsheet applies to typed texts: parameter names, the
// grid text size, defaults too long for an 80-character field.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "sheet/sheet.hpp"
#include "tables/load.hpp"

using namespace dorva;

// The accepted names start with a letter, go on with letters or digits and have at most six
// characters once trailing blanks are dropped, so "D1" padded with four blanks passes while an
// all-blank name counts as empty.
TEST(SpreadsheetRules, ParameterNamesTheQueryFileCanStore) {
  struct Case {
    const char* name;
    bool ok;
  };
  const Case cases[] = {
      {"A", true},        {"TOR1", true},     {"ABCDEF", true},  {"abc12", true},
      {"D1    ", true},   // trailing blanks are not part of the name
      {"ABCDEFG", false},  // 7 characters
      {"1ABC", false},     {"_X", false},      {"A-B", false},    {"A B", false},
      {"", false},         {"      ", false},  {"A.1", false},    {"Ä", false},
  };
  for (const Case& c : cases) EXPECT_EQ(valid_parameter_name(c.name), c.ok) << "'" << c.name << "'";
}

TEST(SpreadsheetRules, TextSizeIsAnIntegerFromTenTo150) {
  struct Case {
    const char* typed;
    int verdict;  // 0 unreadable, 1 out of range, 2 accepted
    int size;     // the size when accepted
  };
  const Case cases[] = {
      {"10", 2, 10}, {"150", 2, 150}, {"45", 2, 45}, {" 60", 2, 60},
      {"9", 1, 0},   {"151", 1, 0},   {"0", 1, 0},   {"-20", 1, 0},
      {"1.5", 0, 0}, {"abc", 0, 0},   {"", 0, 0},    {"   ", 0, 0},
  };
  for (const Case& c : cases) {
    // -7 lies outside 10 to 150, so the check below shows that a refused text leaves the caller's
    // size untouched.
    int size = -7;
    EXPECT_EQ(text_size_value(c.typed, size), c.verdict) << "'" << c.typed << "'";
    EXPECT_EQ(size, c.verdict == 2 ? c.size : -7) << "'" << c.typed << "'";
  }
}

TEST(SpreadsheetRules, LongDefaultsAreShownCutAndMarked) {
  std::string shown;
  EXPECT_TRUE(field_default("examples/demo/demo", shown));
  EXPECT_EQ(shown, "examples/demo/demo");

  // Exactly 80 characters is the longest default shown whole; the result is still true.
  const std::string exact(80, 'a');
  EXPECT_TRUE(field_default(exact, shown));
  EXPECT_EQ(shown, exact);

  // 5 + 120 + 4 = 129 characters: the first 77 are kept and three dots fill the field to 80, with
  // false telling the caller that the shown text is not the real value.
  const std::string root = "/tmp/" + std::string(120, 'd') + "/job";
  EXPECT_FALSE(field_default(root, shown));
  EXPECT_EQ(shown.size(), 80u);
  EXPECT_EQ(shown.substr(0, 77), root.substr(0, 77));
  EXPECT_EQ(shown.substr(77), "...");
}

TEST(SpreadsheetRules, NewFormulaColumnsAreNamedByTheirPosition) {
  // The number has two digits, zero-padded; from 100 on it becomes stars, so columns 100 and 150
  // get the same name.
  const std::pair<int, const char*> cases[] = {
      {1, "TRN01"}, {5, "TRN05"}, {10, "TRN10"}, {99, "TRN99"}, {100, "TRN**"}, {150, "TRN**"},
  };
  for (auto [k, name] : cases) EXPECT_EQ(formula_column_name(k), name) << k;
}

TEST(SpreadsheetRules, CharactersAreReplacedWithinTheUsedLengthOnly) {
  // The used length ends at the last non-blank: in "TRN 5" the inner blank changes but the three
  // trailing ones stay, leading blanks count as used, and an all-blank text has nothing to
  // replace.
  const std::tuple<const char*, char, char, const char*> cases[] = {
      {"TRN 5   ", ' ', '0', "TRN05   "},
      {" A B", ' ', '0', "0A0B"},
      {"AAA", 'A', 'B', "BBB"},
      {"        ", ' ', '0', "        "},
  };
  for (auto [text, from, to, want] : cases) {
    // REPCHR works in place, so it needs a modifiable copy.
    std::string t = text;
    REPCHR(t, from, to);
    EXPECT_EQ(t, want) << "'" << text << "'";
  }
}

// A refused load says what is wrong with the table file.
TEST(SpreadsheetRules, LoadRefusalsSayWhatIsWrong) {
  EXPECT_EQ(load_refusal(LDNOTB, "job"), "File job.tab cannot be found.");
  EXPECT_EQ(load_refusal(LDNORD, "job"), "File job.tab cannot be read.");
  EXPECT_EQ(load_refusal(LDNOTF, "dir/job"), "File dir/job.tab is not a file.");
  EXPECT_EQ(load_refusal(LDREFU, "job"), "File job.tab could not be loaded.");
}
