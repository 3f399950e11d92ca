// Sending the shown entry to a running RasMol: the link switch, the PDB
// code of a PDB-linked entry, the residue selection and the send with its
// status messages. The text pane offers every entry it draws (RASUPD).
#pragma once

#include <string>

namespace dorva {

constexpr int PDBKIND = 4;          // mask word 38 of a PDB-linked entry
constexpr int SEQSELLEN = 256;      // characters of the selection
constexpr int SEQRANGELEN = 30;     // characters of one range text

// The link's memory for the run.
struct RasmolLink {
  int suppress = 0;                  // sending happens unless negative
  std::string last_sent = "    ";
  std::string last_tried = "    ";
  int last_status = 0;
  bool pending = false;              // the last attempt failed: tried again
  void reset() { *this = RasmolLink{}; }
};
inline RasmolLink RASLNK;

int PDBAVL();
int PDBLNK();
void RASUPD();
void RASSND();
// The PDB code of the current entry, 4 characters (4 blanks when none).
void PDBCOD(std::string& code);
void SEQSEL(std::string& selection, int& length);
void SEQCID(int residue, std::string& chain, int& count);
int GETBYT(int word, int k);
// The send again after a failed attempt (the viewer's loop calls it).
void RASRTY();

}  // namespace dorva
