// Applying a formula to a column of the shown test: the variables are the
// test's parameters named in the line, the program is compiled once and
// evaluated row by row, the values go to a fresh column file that replaces
// the old one only when it is complete, then the column's statistics.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/text.hpp"
#include "frame/units.hpp"
#include "sheet/formula.hpp"
#include "sheet/sheet.hpp"
#include "sheet/transformer.hpp"
#include "tables/column_stats.hpp"
#include "tables/tables.hpp"

namespace dorva {

namespace {

std::string trimmed(std::string_view s) {
  std::size_t n = s.find_last_not_of(' ');
  return n == std::string_view::npos ? std::string() : std::string(s.substr(0, n + 1));
}

std::string upper(std::string_view s) {
  std::string t(s);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return t;
}

// One record of a column as a real, by the column's type.
float read_value(int unit, char type, int row) {
  if (ISREAL(type)) {
    float v = 0;
    RDNREA(unit, row, v);
    return v;
  }
  if (ISINTG(type)) {
    int v = 0;
    RDNINT(unit, row, v);
    return float(v);
  }
  return 0.0F;
}

// A variable of the formula and the column it reads.
struct Source {
  int variable, unit;
  char type;
};

}  // namespace

int free_unit_count(const UnitPool& UNTPOL) {
  int n = 0;
  for (int u = 1; u <= NUNITS; ++u)
    if (UNTPOL[std::size_t(u)] == 1 && !unit_is_open(u)) ++n;
  return n;
}

std::string new_column_name(int K) {
  const int t = store.CURTST;
  auto in_use = [&](const std::string& name) {
    for (int k = 1; k <= store.TESTS[t][TSNPAR]; ++k)
      if (upper(trimmed(store.PARNAM[std::size_t(store.PARLST[t][k])])) == name) return true;
    return false;
  };
  std::string name = formula_column_name(K);
  if (!in_use(name)) return name;
  // Positions shift when columns are deleted: take the next free number.
  for (int step = 1; step < 100; ++step) {
    int n = (std::max(K, 1) - 1 + step) % 99 + 1;
    std::string other = formula_column_name(n);
    if (!in_use(other)) return other;
  }
  return name;
}

std::string create_refusal(int NPSEL, const UnitPool& UNTPOL) {
  if (NPSEL != 0) return "De-select all parameters before creating a new one.";
  if (NPARTT() + 1 > MAXPAR) return std::string(kNoFreeSlot);
  if (free_unit_count(UNTPOL) == 0) return std::string(kNoFreeUnit);
  return "";
}

std::string transform_refusal(int NPSEL, int FIRST, const UnitPool& UNTPOL) {
  const int t = store.CURTST;
  if (NPSEL != 1) return "Select ONE numerical parameter for transformation.";
  if (FIRST == 1) return "Sorry, NFRAG can not be transformed.";
  if (ISSTRG(store.PARTYP[std::size_t(store.PARLST[t][FIRST])])) return "NUMERICAL parameters only.";
  // The new values are written to a fresh column file first.
  if (free_unit_count(UNTPOL) == 0) return std::string(kNoFreeUnit);
  return "";
}

void TRNAPL(std::string_view LINE, int POSITION, UnitPool& UNTPOL, std::string& MESSAGE,
            int& STATUS) {
  STATUS = 0;
  const int t = store.CURTST;
  const int npar = store.TESTS[t][TSNPAR];
  const int nrows = store.TESTS[t][TSNROW];
  FormulaWorkspace ws(200, 200, 200, 200);
  ws.clear();

  // The parameters named in the line are the variables, in test order.
  const std::string line = upper(LINE);
  std::vector<Source> sources;
  for (int k = 1; k <= npar; ++k) {
    const int p = store.PARLST[t][k];
    const std::string name = upper(trimmed(store.PARNAM[std::size_t(p)]));
    if (name.empty() || line.find(name) == std::string::npos) continue;
    const int v = ws.add_variable(name);
    if (v == 0) break;
    sources.push_back({v, store.PARUNT[std::size_t(p)], store.PARTYP[std::size_t(p)]});
  }
  ws.VARFST = 1;
  ws.VARLST = ws.NVAR;

  int status = 0;
  FRMDRV(line, 1, ws, status, MESSAGE);
  if (status != 0) {
    STATUS = 1;
    return;
  }
  if (ws.NFRM < 1) {
    // A blank expression computes nothing: no column of zeros.
    MESSAGE = "The expression is blank: nothing to compute.";
    STATUS = 1;
    return;
  }

  const bool create = POSITION > npar;
  int slot = 0;
  if (create) {
    int err = 0;
    FRESLT(store.PARUNT, slot, err);
    if (err != 0) {
      MESSAGE = std::string(kNoFreeSlot);
      STATUS = 1;
      return;
    }
  } else {
    slot = store.PARLST[t][POSITION];
  }
  const int old_unit = create ? 0 : store.PARUNT[std::size_t(slot)];
  const char old_type = create ? 'X' : store.PARTYP[std::size_t(slot)];

  int unit = 0;
  FREUNT(unit, UNTPOL);
  if (unit == 0) {
    MESSAGE = std::string(kNoFreeUnit);
    STATUS = 1;
    return;
  }
  if (open_column_file(unit, 'X') != 0) {
    MESSAGE = "Cannot open a new column file: the column is unchanged.";
    STATUS = 1;
    return;
  }

  // Row by row into the fresh file; the old column stays as it is until
  // every record is written.
  ShiftedSums moments;
  float vmin = 0, vmax = 0;
  std::string evalmsg;
  for (int r = 1; r <= nrows; ++r) {
    float value = 0;
    if (store.SUPENT[std::size_t(r)] == 0) {
      for (const Source& s : sources)
        ws.VARVAL[std::size_t(s.variable)] = read_value(s.unit, s.type, r);
      int st = 0;
      FRMEVL(1, value, ws, st, evalmsg);
      if (st != 0) value = 0;
    } else if (!create) {
      value = read_value(old_unit, old_type, r);
    }
    if (unit_write_direct(unit, r, &value, 4) != 0) {
      unit_close(unit, true);
      MESSAGE = "Cannot write the new column file: the column is unchanged.";
      STATUS = 1;
      return;
    }
    moments.add(value);
    if (r == 1 || value < vmin) vmin = value;
    if (r == 1 || value > vmax) vmax = value;
  }

  // The column takes the new file.
  UNTPOL[std::size_t(unit)] = 0;
  if (create) {
    store.TESTS[t][TSNPAR] = npar + 1;
    store.PARLST[t][npar + 1] = slot;
    // A reused slot starts clean: no DEFINE link, not selected.
    store.PARDEF[std::size_t(slot)] = 0;
    store.SELPAR[std::size_t(slot)] = 0;
    store.PARNAM[std::size_t(slot)] = std::string(8, ' ');
  } else {
    unit_close(old_unit, true);
    UNTPOL[std::size_t(old_unit)] = 1;
  }
  store.PARUNT[std::size_t(slot)] = unit;
  store.PARTYP[std::size_t(slot)] = 'X';

  float* s = store.PSTATS[slot];
  const double sd = moments.sd();
  s[PSMIN] = vmin;
  s[PSMAX] = vmax;
  s[PSMEAN] = float(moments.mean());
  s[PSSD] = float(sd);
  s[PSSE] = nrows > 0 ? float(sd / std::sqrt(double(nrows))) : 0.0F;
  s[PSRANG] = vmax - vmin;
  s[PSRBAR] = -1.0F;
}

}  // namespace dorva
