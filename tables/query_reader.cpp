// Query definition file reader: reads the file line by line, puts the end
// marker after each line's last character, runs the keyword automaton over
// the columns and carries out the action of each keyword line.
#include "tables/query.hpp"


#include "frame/format.hpp"
#include "frame/units.hpp"
#include "tables/query_scan.hpp"

namespace dorva {

namespace {

using qscan::at;
using qscan::EOL;

// What an edge of the keyword automaton matches.
enum class On : char { none, ch, blank, eol, letter, digit, any };
// What it does after its action: take the next column in the new state,
// examine the same column again in the new state, keep the state, or end
// the line.
enum class Do : char { go, again, stay, end };
// Actions carried out by an edge.
enum class Act : char {
  none, atom, bond, define, end, enan, geom, nocr, noln, nfrag, select, setup, trans,
  digit, test
};

struct Edge {
  On on = On::none;
  char c = 0;
  Act act = Act::none;
  Do what = Do::go;
  int next = 0;
};

constexpr int MAXEDG = 12;

struct KeyState {
  int state;
  const char* message;  // report for any character no edge accepts
  Edge edges[MAXEDG];
};

// Edge builders.
constexpr Edge C(char c, int next) { return {On::ch, c, Act::none, Do::go, next}; }
constexpr Edge Cend(char c) { return {On::ch, c, Act::none, Do::end, 0}; }
constexpr Edge Cact(char c, Act a) { return {On::ch, c, a, Do::end, 0}; }
constexpr Edge Bstay() { return {On::blank, 0, Act::none, Do::stay, 0}; }
constexpr Edge B(int next) { return {On::blank, 0, Act::none, Do::go, next}; }
constexpr Edge Bagain(int next) { return {On::blank, 0, Act::none, Do::again, next}; }
constexpr Edge Bact(Act a) { return {On::blank, 0, a, Do::end, 0}; }
constexpr Edge Eend() { return {On::eol, 0, Act::none, Do::end, 0}; }
constexpr Edge Eact(Act a) { return {On::eol, 0, a, Do::end, 0}; }
constexpr Edge Eagain(int next) { return {On::eol, 0, Act::none, Do::again, next}; }

constexpr const char* kDEF = "Expecting DEFINE.";
constexpr const char* kENA = "Expecting ENANTIOMER.";
constexpr const char* kGEO = "Expecting GEOM.";
constexpr const char* kNFR = "Expecting NFRAG.";
constexpr const char* kSEL = "Expecting SELECT.";
constexpr const char* kSTU = "Expecting SETUP.";
constexpr const char* kSPH = "Expecting SPHINCLUDE or SPHXCLUDE.";
constexpr const char* kSPI = "Expecting SPHINCLUDE.";
constexpr const char* kSPX = "Expecting SPHXCLUDE.";
constexpr const char* kSTE = "Expecting STEREO.";
constexpr const char* kTES = "Expecting TEST.";
constexpr const char* kTRA = "Expecting TRANSFORM.";

// The keyword automaton: one row per state, edges tried in order.
constexpr KeyState kStates[] = {
    {1, "Illegal start of line. Line ignored.",
     {Bstay(), C('>', 2), {On::letter, 0, Act::none, Do::again, 3}}},
    {2, "Missing >. Line ignored.", {C('>', 3)}},
    {3, "Illegal keyword. Line ignored.",
     {Bstay(), C('A', 4), C('B', 5), C('D', 6), C('E', 7), C('G', 8), C('N', 9), C('S', 10),
      C('T', 11), C('*', 12), Cend('C'), Cend('c')}},
    {12, nullptr, {{On::any, 0, Act::none, Do::stay, 0}}},
    {4, "Expecting AT.", {Cact('T', Act::atom)}},
    {5, "Expecting BO.", {Cact('O', Act::bond)}},
    // DEFINE, shortest form DEFI.
    {6, kDEF, {C('E', 61)}},
    {61, kDEF, {C('F', 611)}},
    {611, kDEF, {C('I', 6111)}},
    {6111, kDEF, {C('N', 61111), Bact(Act::define)}},
    {61111, kDEF, {C('E', 611111), Bact(Act::define)}},
    {611111, "Extra characters after DEFINE.", {Bact(Act::define)}},
    // END and ENANTIOMER, shortest form ENAN.
    {7, "Expecting ENANTIOMER or END.", {C('N', 71)}},
    {71, "Expecting END.", {C('D', 711), C('A', 712)}},
    {711, "Extra characters after END.", {Bstay(), Eact(Act::end)}},
    {712, kENA, {C('N', 7121)}},
    {7121, kENA, {C('T', 71211), Bagain(71212)}},
    {71211, "PACNSR Error: expecting ENANTIOMER.", {C('I', 712111), Bagain(71212)}},
    {712111, kENA, {C('O', 7121111), Bagain(71212)}},
    {7121111, kENA, {C('M', 71211111), Bagain(71212)}},
    {71211111, kENA, {C('E', 712111111), Bagain(71212)}},
    {712111111, kENA, {C('R', 701), Bagain(71212)}},
    {701, kENA, {Bagain(71212)}},
    {71212, nullptr, {Bact(Act::enan)}},
    // GEOM.
    {8, kGEO, {C('E', 81)}},
    {81, kGEO, {C('O', 811)}},
    {811, kGEO, {C('M', 8111)}},
    {8111, "Extra characters following GEOM.", {Bstay(), Eact(Act::geom)}},
    // NOCR, NOLN, NFRAG (shortest form NFRA).
    {9, "Expecting NOLN, NOCR or NFRAG.", {C('O', 91), C('F', 92)}},
    {91, "Expecting NOLN or NOCR.", {C('C', 911), C('L', 912)}},
    {911, "Expecting NOCR.", {C('R', 9111)}},
    {9111, "Extra characters after NOCR.", {Bstay(), Eact(Act::nocr)}},
    {912, "Expecting NOLN.", {C('N', 9121)}},
    {9121, "Extra characters after NOLN.", {Bstay(), Eact(Act::noln)}},
    {92, kNFR, {C('R', 921)}},
    {921, kNFR, {C('A', 9211)}},
    {9211, kNFR, {C('G', 92111), Bagain(921111), Eagain(921111)}},
    {92111, "Extra characters after NFRAG.", {Bagain(921111), Eagain(921111)}},
    {921111, nullptr, {{On::any, 0, Act::nfrag, Do::end, 0}}},
    // SELECT (SELE), SETUP (SET), SPHINCLUDE (SPHI), SPHXCLUDE (SPHX), STEREO (STER).
    {10, "Expecting SELECT, SETUP, SPHI, SPHX, STEREO.", {C('E', 101), C('P', 102), C('T', 103)}},
    {101, "Expecting SELECT or SETUP.", {C('L', 1011), C('T', 1012)}},
    {1011, kSEL, {C('E', 101111)}},
    {101111, kSEL, {C('C', 1011111), B(1011112)}},
    {1011111, kSEL, {C('T', 10111111), B(1011112)}},
    {10111111, kSEL, {B(1011112)}},
    {1011112, "Extra characters after SELECT.", {Bact(Act::select)}},
    {1012, kSTU, {C('U', 10121), B(10122), Eend()}},
    {10121, kSTU, {C('P', 101211), B(10122), Eend()}},
    {101211, "Extra characters after SETUP.", {Bact(Act::setup)}},
    {10122, "Extra characters after SETUP.", {Bstay(), Eend()}},
    {102, kSPH, {C('H', 1021)}},
    {1021, kSPH, {C('I', 10211), C('X', 10212)}},
    {10211, kSPI, {C('N', 102111), B(102112), Eend()}},
    {102111, kSPI, {C('C', 1021111)}},
    {1021111, kSPI, {C('L', 10211111)}},
    {10211111, kSPI, {C('U', 1021111111)}},
    {1021111111, kSPI, {C('D', 10201)}},
    {10201, kSPI, {C('E', 102011)}},
    {102011, kSPI, {B(102112), Eend()}},
    {102112, "Extra characters following SPHINCLUDE.", {Bstay(), Eend()}},
    {10212, kSPX, {C('C', 102121), B(102122), Eend()}},
    {102121, kSPX, {C('L', 1021211)}},
    {1021211, kSPX, {C('U', 10212111)}},
    {10212111, kSPX, {C('D', 102121111)}},
    {102121111, kSPX, {C('E', 1021211111)}},
    {1021211111, kSPX, {B(102122), Eend()}},
    {102122, "Extra characters following SPHXCLUDE.", {Bstay(), Eend()}},
    {103, kSTE, {C('E', 1031)}},
    {1031, kSTE, {C('R', 10311)}},
    {10311, kSTE, {C('E', 103111), B(103112), Eend()}},
    {103111, kSTE, {C('O', 1031111), B(103112), Eend()}},
    {1031111, "Extra characters after STEREO.", {B(103112), Eend()}},
    {103112, "Extra characters after STEREO.", {Bstay(), Eend()}},
    // TEST (or T) with its number, TRANSFORM (TRAN).
    {11, "Expecting TRANSFORM or TEST.",
     {C('R', 111), C('E', 112), {On::digit, 0, Act::digit, Do::go, 113}}},
    {112, kTES, {C('S', 1121)}},
    {1121, kTES, {C('T', 11211)}},
    {11211, "Expecting  number following TEST.", {{On::digit, 0, Act::digit, Do::go, 113}}},
    {113, " unexpected character in number.",
     {{On::digit, 0, Act::digit, Do::stay, 0}, {On::blank, 0, Act::test, Do::go, 1131},
      Eact(Act::test)}},
    {1131, "Extra characters following T[EST]<n>.", {Bstay(), Cend('*'), Eend()}},
    {111, kTRA, {C('A', 1111)}},
    {1111, kTRA, {C('N', 11111)}},
    {11111, kTRA, {C('S', 111111), B(111112), Eend()}},
    {111111, kTRA, {C('F', 1111111), B(111112), Eend()}},
    {1111111, kTRA, {C('O', 11111111), B(111112), Eend()}},
    {11111111, kTRA, {C('R', 111111111), B(111112), Eend()}},
    {111111111, kTRA, {C('M', 1111111111), B(111112), Eend()}},
    {1111111111, "Extra characters following TRANSFORM.", {Bact(Act::trans)}},
    {111112, "Extra characters following TRANSFORM.", {Bstay(), Eend()}},
};
static_assert(std::size(kStates) == 88, "keyword automaton states");

constexpr const KeyState* find_state(int state) {
  for (const KeyState& s : kStates)
    if (s.state == state) return &s;
  return nullptr;
}

constexpr bool matches(const Edge& e, char c) {
  switch (e.on) {
    case On::none: return false;
    case On::ch: return c == e.c;
    case On::blank: return c == ' ';
    case On::eol: return c == EOL;
    case On::letter: return qscan::letter(c);
    case On::digit: return qscan::digit(c);
    case On::any: return true;
  }
  return false;
}

// Every edge leads to a state of the table.
constexpr bool automaton_closed() {
  for (const KeyState& s : kStates)
    for (const Edge& e : s.edges)
      if (e.on != On::none && (e.what == Do::go || e.what == Do::again) &&
          find_state(e.next) == nullptr)
        return false;
  return true;
}
static_assert(automaton_closed(), "keyword automaton leads to an unknown state");

enum class Section { outside, test, geometry };

// Reader state for one call.
struct Reader {
  explicit Reader(QueryTables& tables) : q(tables) {}
  QueryTables& q;
  std::string line;
  int lineno = 0;
  Section section = Section::outside;
  int testno = 0;
  int block = 1;                       // row of QTSTIX, from 1
  std::string digits;                  // digits of a test number
  bool stop = false;                   // return from the reader at once

  void report(int col, int state, std::string_view message) {
    PAERRM(line, col, lineno, "PACNSR", state, message);
    q.QERROR = 1;
  }
  bool block_ok() const { return block >= 1 && block <= MAXQTS; }
  int& ix(int k) { return q.QTSTIX[block - 1][k - 1]; }

  // Carries out an action; false when the line must end with a report.
  bool act(Act a, int col, int state);
  void run_line();
};

bool Reader::act(Act a, int col, int state) {
  switch (a) {
    case Act::none:
      return true;
    case Act::digit:
      // The test number text holds 8 digits; a ninth is reported here.
      if (static_cast<int>(digits.size()) >= QTSTDG) {
        report(col, state, "Too many digits in test number. Line ignored.");
        return false;
      }
      digits += at(line, col);
      return true;
    case Act::test: {
      testno = qscan::number(digits);
      digits.clear();
      section = Section::test;
      q.NQTEST += 1;
      // Only 5 test blocks are indexed; a later test keeps its rows in the
      // global tables under its number but gets no index row.
      if (!block_ok()) {
        report(col, state, "Too many tests (more than 5). Test not indexed.");
        return false;
      }
      ix(1) = testno;
      const int next[6] = {q.NQATOM + 1, q.NQBOND + 1, q.NQDEF + 1,
                           q.NQSET + 1,  q.NQSEL + 1,  q.NQTRAN + 1};
      for (int t = 0; t < 6; ++t) {
        ix(5 + 2 * t) = next[t];
        ix(6 + 2 * t) = 0;
      }
      return true;
    }
    case Act::end: {
      if (block_ok()) {
        const int next[6] = {q.NQATOM + 1, q.NQBOND + 1, q.NQDEF + 1,
                             q.NQSET + 1,  q.NQSEL + 1,  q.NQTRAN + 1};
        for (int t = 0; t < 6; ++t) {
          if (ix(5 + 2 * t) < next[t])
            ix(6 + 2 * t) = next[t] - 1;
          else
            ix(5 + 2 * t) = 0;
        }
      }
      if (block <= MAXQTS) block += 1;
      section = Section::outside;
      return true;
    }
    case Act::geom:
      // Reported at the end marker, in the state that saw it.
      if (section == Section::test) {
        section = Section::geometry;
        return true;
      }
      report(col, state, "GEOM line out of sequence.");
      return false;
    case Act::nocr:
    case Act::noln: {
      // Reported at the end marker, in the state that saw it.
      const bool cr = a == Act::nocr;
      if (section == Section::outside) {
        report(col, state, cr ? "NOCR line out of place." : "NOLN line out of place.");
        return false;
      }
      if (!block_ok()) return true;
      int& flag = ix(cr ? 3 : 4);
      if (flag != 0) {
        // A warning: the error flag stays as it is.
        PAERRM(line, col, lineno, "PACNSR", state,
               cr ? "NOCR already set. Ignoring line." : "NOLN already set. Ignoring line.");
        return false;
      }
      flag = 1;
      return true;
    }
    case Act::nfrag: {
      // Reported at the blank or end marker after the keyword, in state 921111.
      if (section == Section::outside) {
        report(col, state, "NFRAG line out of place.");
        return false;
      }
      if (!block_ok()) return true;
      if (ix(2) != 0) {
        report(col, state, "NFRAG set more than once.");
        return false;
      }
      ix(2) = 1;
      return true;
    }
    case Act::atom: {
      int atom, mca, nh, ch, coord, cyc, x, y, err;
      std::string sym;
      PAATOM(line, col + 1, lineno, atom, sym, mca, nh, ch, coord, cyc, x, y, err);
      if (err != 0) {
        q.QERROR = 1;
        return false;
      }
      // Reports of an accepted AT line stand under its "T", in state 4.
      if (section == Section::outside) {
        report(col, state, "ATOM line out of place.");
        return false;
      }
      if (q.NQATOM >= MAXQAT) {
        report(col, state, "Too many ATom lines (more than 500). Line ignored.");
        return false;
      }
      q.QATOMS[q.NQATOM] = {atom, mca, nh, ch, coord, cyc, x, y, testno};
      q.QATSYM[q.NQATOM] = blank_padded(sym, 2);
      q.NQATOM += 1;
      return true;
    }
    case Act::bond: {
      int first, n, type, cyc, err;
      std::array<int, MAXBAT> second{};
      PABOND(line, col + 1, lineno, first, second, n, type, cyc, err);
      if (err != 0) {
        q.QERROR = 1;
        return false;
      }
      // Reports of an accepted BO line stand under its "O", in state 5; a
      // line whose bonds do not all fit is dropped whole.
      if (section == Section::outside) {
        report(col, state, "BOND line out of place.");
        return false;
      }
      if (q.NQBOND + n > MAXQBD) {
        report(col, state, "Too many BOnds (more than 2000). Line ignored.");
        return false;
      }
      for (int i = 0; i < n; ++i) {
        q.QBONDS[q.NQBOND] = {first, second[i], type, cyc, testno};
        q.NQBOND += 1;
      }
      return true;
    }
    case Act::define: {
      std::string name;
      std::array<int, 4> atoms{};
      int err;
      PADEFI(line, col, lineno, name, atoms, err);
      if (err != 0) {
        q.QERROR = 1;
        return false;
      }
      // Reported at the blank after the keyword, in the state that saw it.
      if (q.NQDEF >= MAXQDF) {
        report(col, state, "Too many DEFINE lines (more than 500). Line ignored.");
        return false;
      }
      q.QDEFS[q.NQDEF] = {testno, atoms[0], atoms[1], atoms[2], atoms[3]};
      q.QDEFNM[q.NQDEF] = blank_padded(name, QDEFLN);
      q.NQDEF += 1;
      return true;
    }
    case Act::enan: {
      int value, err;
      PAENAN(line, col, lineno, value, err);
      return true;
    }
    case Act::select: {
      std::string name;
      int i1, i2, err;
      PASELE(line, col, lineno, name, i1, i2, err);
      // Reported at the second blank after the keyword, in state 1011112.
      if (q.NQSEL >= MAXSEL) {
        report(col, state, "Too many SELECT lines (more than 50). Line ignored.");
        return false;
      }
      q.QSELCT[q.NQSEL] = {testno, i1, i2};
      q.QSELNM[q.NQSEL] = blank_padded(name, QNAMLN);
      q.NQSEL += 1;
      return true;
    }
    case Act::setup: {
      int kind, err;
      std::array<int, 5> v{};
      PASETU(line, col, lineno, kind, v, err);
      // Reported at the blank after the keyword, in state 101211.
      if (q.NQSET >= MAXSET) {
        report(col, state, "Too many SETUP lines (more than 50). Line ignored.");
        return false;
      }
      q.QSETUP[q.NQSET] = {testno, kind, v[0], v[1], v[2], v[3], v[4]};
      q.NQSET += 1;
      return true;
    }
    case Act::trans: {
      std::string res, op1, op2;
      int code, err;
      PATRAN(line, col, lineno, res, op1, op2, code, err);
      // The 101st TRANSFORM line stops the reader, reported at the blank
      // after the keyword.
      if (q.NQTRAN >= MAXTRA) {
        report(col, state, "TRAPNT exceeds MAXTRA. Increase MAXTRA and recompile.");
        stop = true;
        return false;
      }
      q.QTRANS[q.NQTRAN] = {testno, code};
      q.QTRNNM[q.NQTRAN] = blank_padded(res, QTRNLN) + blank_padded(op1, QTRNLN) +
                           blank_padded(op2, QTRNLN);
      q.NQTRAN += 1;
      return true;
    }
  }
  return true;
}

void Reader::run_line() {
  int state = 1;
  digits.clear();
  int col = 1;
  while (col <= QLINLN && !stop) {
    const char c = at(line, col);
    const KeyState* s = find_state(state);
    const Edge* hit = nullptr;
    for (const Edge& e : s->edges)
      if (matches(e, c)) {
        hit = &e;
        break;
      }
    if (hit == nullptr) {
      if (s->message != nullptr) report(col, state, s->message);
      return;
    }
    if (!act(hit->act, col, state)) return;
    switch (hit->what) {
      case Do::go: state = hit->next; ++col; break;
      case Do::again: state = hit->next; break;
      case Do::stay: ++col; break;
      case Do::end: return;
    }
  }
}

}  // namespace

void PACNSR(int unit) {
  QueryTables& q = query;
  q.NQATOM = q.NQBOND = 0;
  q.NQTEST = q.NQDEF = q.NQSET = q.NQSEL = q.NQTRAN = 0;
  q.QERROR = 0;
  for (auto& row : q.QTSTIX) row.fill(0);

  Reader r{q};
  std::string record;
  while (!r.stop) {
    const int ios = unit_read_record(unit, record);
    if (ios == IOEND) return;
    // A read failure ends the reader like the end of the file, as an error.
    if (ios != 0) {
      q.QERROR = 1;
      return;
    }
    // The line number is printed in six columns; stop before it could overflow.
    if (r.lineno >= QMAXLN) {
      q.QERROR = 1;
      return;
    }
    r.lineno += 1;
    r.line = blank_padded(record, QLINLN);
    const auto last = r.line.find_last_not_of(' ');
    if (last == std::string::npos) continue;
    if (last + 1 >= static_cast<std::size_t>(QLINLN)) {
      unit_write_record(6, " ERROR: unable to add end-of-line marker.");
      q.QERROR = 1;
      return;
    }
    r.line[last + 1] = EOL;
    r.run_line();
  }
}

void PAERRM(std::string_view line, int column, int lineno, std::string_view routine, int state,
            std::string_view message) {
  // Texts are padded to the full line first, so that each "a79" field takes
  // them left-justified.
  const std::string name = blank_padded(routine, 6);
  const std::string text = blank_padded(line, QLINLN);
  std::string caret(QLINLN, ' ');
  if (column >= 1 && column <= QLINLN) caret[column - 1] = '^';
  const std::string msg = blank_padded(message, QLINLN);
  fmt_write_unit(6, "(1x,a11,a6,a10,i12,a13,i6)",
                 {std::string_view("ERROR from "), std::string_view(name),
                  std::string_view(" in State "), state, std::string_view(" at line no. "), lineno});
  fmt_write_unit(6, "(1x,a79)", {std::string_view(text)});
  fmt_write_unit(6, "(1x,a79)", {std::string_view(caret)});
  fmt_write_unit(6, "(1x,a79)", {std::string_view(msg)});
}

void PATEST(std::string_view line, int start, int& found) {
  static constexpr char kWord[] = "*CONN";
  found = 0;
  int k = 0;
  for (int col = start; col <= QLINLN; ++col) {
    const char c = at(line, col);
    if (k < 5) {
      if (c == kWord[k]) ++k;
    } else if (c == ' ') {
      found = 1;
      return;
    }
  }
}

void PALINE(int lineno, std::string_view line) {
  const std::string text = blank_padded(line, QLINLN);
  fmt_write_unit(6, "(a9,i6,a80)", {std::string_view("Line No: "), lineno, std::string_view(text)});
}

}  // namespace dorva
