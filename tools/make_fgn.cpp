// dorva-make-fgn SOURCE TARGET: writes the matched-fragment file TARGET from
// its readable source. Each non-blank source line that does not start with
// "#" is one hit:
//   test fragment refcode n1 n2 atom1 ... atom(n1*n2)
// giving a header record (test, fragment, refcode of 8 characters, n1, n2)
// and an atom record (n1*n2 integers), unformatted sequential.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/replace.hpp"
#include "frame/system.hpp"
#include "frame/units.hpp"

using namespace dorva;

int main(int argc, char** argv) {
  runtime_signals();
  if (argc != 3) {
    std::fprintf(stderr, "usage: dorva-make-fgn SOURCE TARGET\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "dorva-make-fgn: cannot read %s\n", argv[1]);
    return 1;
  }
  // The file is replaced whole: a bad line or a failed write leaves any
  // older file as it was.
  Replacement out;
  if (replace_begin(30, argv[2], out, Form::unformatted) != RPOK) {
    std::fprintf(stderr, "dorva-make-fgn: cannot write %s\n", argv[2]);
    return 1;
  }
  bool ok = true;
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    std::istringstream ls(line);
    std::int32_t test, frag, n1, n2;
    std::string ref;
    if (!(ls >> test >> frag >> ref >> n1 >> n2) || n1 < 0 || n2 < 0) {
      std::fprintf(stderr, "dorva-make-fgn: bad hit on line %d\n", lineno);
      replace_abandon(out);
      return 1;
    }
    ref.resize(8, ' ');
    unsigned char head[24];
    std::memcpy(head, &test, 4);
    std::memcpy(head + 4, &frag, 4);
    std::memcpy(head + 8, ref.data(), 8);
    std::memcpy(head + 16, &n1, 4);
    std::memcpy(head + 20, &n2, 4);
    std::vector<std::int32_t> atoms(static_cast<std::size_t>(n1) * n2);
    for (auto& a : atoms)
      if (!(ls >> a)) {
        std::fprintf(stderr, "dorva-make-fgn: too few atoms on line %d\n", lineno);
        replace_abandon(out);
        return 1;
      }
    ok = ok && unit_write_unformatted(30, head, sizeof head) == 0 &&
         unit_write_unformatted(30, atoms.data(), atoms.size() * 4) == 0;
  }
  if (replace_complete(out, ok) && replace_commit({&out})) return 0;
  std::fprintf(stderr, "dorva-make-fgn: cannot write %s\n", argv[2]);
  return 1;
}
