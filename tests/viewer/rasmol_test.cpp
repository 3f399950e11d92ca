// The main side of the RasMol link without a display: PDB codes from the
// qualifier text (letters and digits only), chain letters, bytes of a
// word, and the messages of failed sends, each once per change.
#include <gtest/gtest.h>

#include <string>

#include "../db/entry/entry_fixture.hpp"
#include "graphics/x11/ipc.hpp"
#include "tests/support/support.hpp"
#include "viewer/model.hpp"
#include "viewer/rasmol.hpp"

namespace dorva {
namespace {

using test::EntryBuilder;
constexpr int QUALIFIER = 3;   // text section 4

void pdb_entry(const std::string& qualifier, int kind = PDBKIND) {
  EntryBuilder e;
  e.refcode("PDBENT01");
  e.text[QUALIFIER] = qualifier;
  e.word(38, kind);
  e.install();
}

TEST(RasmolCode, FromTheQualifier) {
  struct Case {
    std::string qualifier;
    int kind;
    std::string code;
  } cases[] = {
      {"Protein ID-1ABC chain A", PDBKIND, "1ABC"},
      {"ID-1ABC end", 5, "    "},               // not PDB-linked
      {"Protein without a code", PDBKIND, "    "},
      {"Protein ID-1ABC", PDBKIND, "    "},       // the code ends the text: not scanned
      {"xID-9XYZ", PDBKIND, "    "},              // 8 characters: too short to scan
      {"Ligand ID-1A/B and more", PDBKIND, "    "},  // a path character
      {"Ligand ID-1A;B and more", PDBKIND, "    "},  // a command separator
      {"Ligand ID-1a b and more", PDBKIND, "    "},
  };
  for (const Case& c : cases) {
    pdb_entry(c.qualifier, c.kind);
    std::string code;
    PDBCOD(code);
    EXPECT_EQ(code, c.code) << c.qualifier;
  }
}

TEST(RasmolCode, BytesAndChains) {
  EXPECT_EQ(GETBYT(0x01020304, 1), 4);
  EXPECT_EQ(GETBYT(0x01020304, 2), 3);
  EXPECT_EQ(GETBYT(0x01020304, 3), 2);
  EXPECT_EQ(GETBYT(0x7F020304, 4), 127);
  EXPECT_EQ(GETBYT(0x01020304, 5), 0);
  // Residue 1 with chain letters A (48) and B (49); residue 2 with A only.
  EntryBuilder e;
  e.word(57 + (141 - 1) / 31, 1 << ((141 - 1) % 31));
  e.conn[17 - 12] = {101, (49 << 24) | (48 << 16), 102, 48 << 16, 103, 0};
  e.install();
  std::string chain;
  int count = 0;
  SEQCID(1, chain, count);
  EXPECT_EQ(chain, "AB");
  EXPECT_EQ(count, 2);
  SEQCID(2, chain, count);
  EXPECT_EQ(chain, "A ");
  EXPECT_EQ(count, 1);
  SEQCID(3, chain, count);
  EXPECT_EQ(count, 0);
  std::string sel;
  int len = 0;
  SEQSEL(sel, len);
  EXPECT_EQ(sel, " ");
  EXPECT_EQ(len, 1);
}

TEST(RasmolSend, FailuresSaidOncePerChangeAndTriedAgain) {
  RASLNK.reset();
  ipc_reset_sender();
  VWRSW.PDBSW = 0;
  pdb_entry("Protein ID-1ABC chain A");
  // The link switched off: nothing at all.
  EXPECT_EQ(test_support::capture_stdout([] { RASSND(); }), "");
  EXPECT_FALSE(RASLNK.pending);
  VWRSW.PDBSW = 1;
  // The link not running: said once, then kept for another try.
  std::string said = test_support::capture_stdout([] { RASSND(); });
  EXPECT_NE(said.find("ERROR sending RASMOL PDB entry, 1abc ERRCODE=    -3"), std::string::npos)
      << said;
  EXPECT_NE(said.find("IPC not initialised"), std::string::npos);
  EXPECT_TRUE(RASLNK.pending);
  EXPECT_EQ(RASLNK.last_tried, "1abc");
  EXPECT_EQ(test_support::capture_stdout([] { RASRTY(); }), "");
  EXPECT_EQ(RASLNK.last_sent, "    ");
  // Another entry without a code sends nothing.
  pdb_entry("Protein without a code");
  EXPECT_EQ(test_support::capture_stdout([] { RASSND(); }), "");
  VWRSW.PDBSW = 0;
}

}  // namespace
}  // namespace dorva
