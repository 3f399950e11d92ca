// Column search and row deletion on the shown test.
#include "tables/search.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/format.hpp"
#include "frame/text.hpp"

namespace dorva {

namespace {

// The search value read as a real; a text that is no number gives 0
// (the search dialog checks the text before it searches).
float value_of(std::string_view VALUE) {
  float v = 0;
  std::string t(used_part(VALUE));
  if (list_read({t}, {&v}) != 0) v = 0;
  return v;
}

// The same in double precision, for integer columns.
double value_of_wide(std::string_view VALUE) {
  double v = 0;
  std::string t(used_part(VALUE));
  if (list_read({t}, {&v}) != 0) v = 0;
  return v;
}

void select_row(RowFlags& SELENT, const RowFlags& SUPENT, int r, int& COUNT) {
  if (SUPENT[r] != 0) return;
  if (SELENT[r] == 0) ++COUNT;
  SELENT[r] = 1;
}

}  // namespace

void SRCREA(int UNIT, RowFlags& SELENT, const RowFlags& SUPENT, std::string_view VALUE, float TOL,
            int N, std::string_view OP, int& COUNT) {
  const float V = value_of(VALUE);
  const float T = TOL;
  for (int r = 1; r <= N; ++r) {
    float x;
    RDNREA(UNIT, r, x);
    bool hit = false;
    if (OP == "LT") hit = x < V;
    else if (OP == "LE") hit = x < V + T;
    else if (OP == "GT") hit = x > V;
    else if (OP == "GE") hit = x > V - T;
    else if (OP == "EQ") hit = V - T < x && x < V + T;
    else if (OP == "NE") hit = x < V - T || x > V + T;
    if (hit) select_row(SELENT, SUPENT, r, COUNT);
  }
}

void SRCINT(int UNIT, RowFlags& SELENT, const RowFlags& SUPENT, std::string_view VALUE, int N,
            std::string_view OP, int& COUNT) {
  // The value truncated toward zero. It is read in double precision and
  // compared as such: a single-precision real would turn 16777217 into
  // 16777216, and a value beyond the integer range has no integer form.
  const double c = std::trunc(value_of_wide(VALUE));
  for (int r = 1; r <= N; ++r) {
    int xi;
    RDNINT(UNIT, r, xi);
    const double x = xi;
    bool hit = false;
    if (OP == "LT") hit = x < c;
    else if (OP == "LE") hit = x <= c;
    else if (OP == "GT") hit = x > c;
    else if (OP == "GE") hit = x >= c;
    else if (OP == "EQ") hit = x == c;
    else if (OP == "NE") hit = x != c;
    if (hit) select_row(SELENT, SUPENT, r, COUNT);
  }
}

void SRCCHA(int UNIT, RowFlags& SELENT, const RowFlags& SUPENT, std::string_view VALUE, int N,
            std::string_view OP, int EXACT, int& COUNT) {
  const std::string_view v = used_part(VALUE);
  const std::size_t L = v.size();
  for (int r = 1; r <= N; ++r) {
    std::string R;
    RDNCHA(UNIT, r, R);
    // Prefix: the record's first L characters against the value.
    const int prefix = blank_padded(R, L).compare(v);
    // Whole: used parts compared with the shorter one blank-padded.
    const std::string_view ru = used_part(R);
    const std::size_t w = std::max(ru.size(), L);
    const bool whole_eq = blank_padded(ru, w) == blank_padded(v, w);
    bool hit = false;
    if (OP == "LT") hit = prefix < 0;
    else if (OP == "LE") hit = EXACT == 1 ? (prefix < 0 || whole_eq) : prefix <= 0;
    else if (OP == "GT") hit = prefix > 0;
    else if (OP == "GE") hit = EXACT == 1 ? (prefix > 0 || whole_eq) : prefix >= 0;
    else if (OP == "EQ") hit = EXACT == 1 ? whole_eq : prefix == 0;
    else if (OP == "NE") hit = EXACT == 1 ? !whole_eq : prefix != 0;
    if (hit) select_row(SELENT, SUPENT, r, COUNT);
  }
}

void SRCPAR(int P, std::string_view VALUE, float TOL, std::string_view OP, int EXACT, int& COUNT) {
  const int N = store.TESTS[store.CURTST][TSNROW];
  const char type = store.PARTYP[P];
  const int u = store.PARUNT[P];
  if (ISREAL(type)) SRCREA(u, store.SELENT, store.SUPENT, VALUE, TOL, N, OP, COUNT);
  else if (ISINTG(type)) SRCINT(u, store.SELENT, store.SUPENT, VALUE, N, OP, COUNT);
  else if (ISSTRG(type)) SRCCHA(u, store.SELENT, store.SUPENT, VALUE, N, OP, EXACT, COUNT);
}

void DELENT() {
  const int t = store.CURTST;
  const int nrows = store.NROWS;
  auto survives = [&](int r) { return store.SELENT[r] == 0 && store.SUPENT[r] == 0; };
  int n = 0;
  for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k) {
    const int p = store.PARLST[t][k];
    const int u = store.PARUNT[p];
    const char type = store.PARTYP[p];
    n = 0;
    for (int r = 1; r <= nrows; ++r) {
      if (!survives(r)) continue;
      ++n;
      if (n == r) continue;  // already in place
      if (ISSTRG(type)) {
        std::string s;
        RDNCHA(u, r, s);
        WTNCHA(u, n, s);
      } else if (ISINTG(type)) {
        int v;
        RDNINT(u, r, v);
        WTNINT(u, n, v);
      } else {
        float v;
        RDNREA(u, r, v);
        WTNREA(u, n, v);
      }
    }
  }
  n = 0;
  for (int r = 1; r <= nrows; ++r)
    if (survives(r)) store.REFLST[++n] = store.REFLST[r];
  store.TESTS[t][TSNROW] = n;
  store.NROWS = n;
}

}  // namespace dorva
