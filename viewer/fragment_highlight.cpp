// The fragment highlight of the shown row: its hit read from the job's
// matched-fragment file (.fgn, unit 20), the matched atoms and the diagram
// bonds of the query bonds marked.
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/format.hpp"
#include "frame/units.hpp"
#include "tables/query.hpp"
#include "tables/table_store.hpp"
#include "viewer/model.hpp"
#include "viewer/viewer_screen.hpp"
#include "viewer/viewer_state.hpp"

namespace dorva {

namespace {

constexpr int FGN_UNIT = 20;
constexpr std::size_t FGN_HEADER = 24;   // test, fragment, refcode (8), two counts
constexpr int FGN_MAXLIST = MAXATM;      // matched atoms a hit may list

struct Header {
  std::int32_t test = 0, fragment = 0;
  char refcode[8] = {};
  std::int32_t n1 = 0, n2 = 0;
};

bool read_header(Header& h) {
  unsigned char buf[FGN_HEADER];
  std::size_t got = 0;
  if (unit_read_unformatted(FGN_UNIT, buf, FGN_HEADER, &got) != 0 || got != FGN_HEADER) return false;
  std::memcpy(&h.test, buf, 4);
  std::memcpy(&h.fragment, buf + 4, 4);
  std::memcpy(h.refcode, buf + 8, 8);
  std::memcpy(&h.n1, buf + 16, 4);
  std::memcpy(&h.n2, buf + 20, 4);
  return true;
}

}  // namespace

void highlight_hit(const CurrentEntry& current, const Model3D& model, HighlightFlags& H, int testno,
                   int fragment, int& STATUS) {
  STATUS = 1;
  if (fragment == 0) return;
  if (unit_rewind(FGN_UNIT) != 0) return;
  std::vector<std::int32_t> list;
  while (true) {
    Header h;
    if (!read_header(h)) return;
    if (h.test != testno || h.fragment != fragment) {
      // Skip the atom record of the other hit.
      char skip = 0;
      std::size_t got = 0;
      const int rc = unit_read_unformatted(FGN_UNIT, &skip, 0, &got);
      if (rc != 0) return;
      continue;
    }
    // The atom list must be as long as the header says and fit the room
    // for it; anything else is a damaged file and highlights nothing.
    const long long n = static_cast<long long>(h.n1) * h.n2;
    if (h.n1 < 0 || h.n2 < 0 || n > FGN_MAXLIST) {
      unit_write_record(6, " Matched-fragment record too long: nothing highlighted");
      return;
    }
    list.assign(std::size_t(n), 0);
    std::size_t got = 0;
    if (unit_read_unformatted(FGN_UNIT, list.data(), std::size_t(n) * 4, &got) != 0 ||
        got != std::size_t(n) * 4)
      return;
    break;
  }
  STATUS = 0;
  const int natom = int(list.size());
  for (int a : list)
    if (a >= 1 && a <= MAXATM) H.HIL3D[std::size_t(a - 1)] = 2;
  const auto atom_of = [&](int q) { return q >= 1 && q <= natom ? list[std::size_t(q - 1)] : 0; };
  const auto& B = model.bonds;
  for (int k = 1; k <= B.NBOND; ++k) {
    const int b1 = B.BND1[std::size_t(k - 1)], b2 = B.BND2[std::size_t(k - 1)];
    if (b1 == 0 || b2 == 0) continue;
    for (int q = 0; q < query.NQBOND && q < MAXQBD; ++q) {
      const auto& qb = query.QBONDS[std::size_t(q)];
      if (qb[4] != testno) continue;
      const int a1 = atom_of(qb[0]), a2 = atom_of(qb[1]);
      if (!((a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1))) continue;
      int index = 0, m1 = 0, m2 = 0, type = 0;
      FNDBND(current, model, k, index, m1, m2, type);
      if (index != 0 && m1 >= 1 && m2 >= 1 && m1 <= MAXKCA && m2 <= MAXKCA) {
        // The highlight holds MAXHPB bonds; further ones stay plain.
        if (H.NHILPR / 2 < MAXHPB) {
          H.HILPR[std::size_t(H.NHILPR)] = m1;
          H.HILPR[std::size_t(H.NHILPR + 1)] = m2;
          H.HILPCL[std::size_t(H.NHILPR / 2)] = 2;
          H.NHILPR += 2;
          H.KCOLA[std::size_t(m1 - 1)] = 2;
          H.KCOLA[std::size_t(m2 - 1)] = 2;
        }
        break;
      }
      unit_write_record(6, " 3D/2D bond mismatch");
    }
  }
}

void HILFRG(const CurrentEntry& current, const Model3D& model, HighlightFlags& highlight, int CURTST,
            int ROW, int& STATUS) {
  STATUS = 1;
  const int slot = store.PARLST[CURTST][1];
  if (slot < 1 || store.PARUNT[std::size_t(slot)] <= 0) return;
  int fragment = 0;
  RDNINT(store.PARUNT[std::size_t(slot)], ROW, fragment);
  highlight_hit(current, model, highlight, store.TESTS[CURTST][TESTNO], fragment, STATUS);
}

}  // namespace dorva
