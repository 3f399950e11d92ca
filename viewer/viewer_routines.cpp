// The viewer screen's small routines: the fragment highlight reset, the
// atom set, the colouring modes, coordinates and plane units, and the
// measurement picks with their texts.
#include <cmath>
#include <string>

#include "db/geometry.hpp"
#include "frame/format.hpp"
#include "frame/messages.hpp"
#include "frame/text.hpp"
#include "viewer/display_objects.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/model.hpp"
#include "viewer/packing.hpp"
#include "viewer/rendering.hpp"
#include "viewer/view_transform.hpp"
#include "viewer/viewer_screen.hpp"
#include "viewer/viewer_state.hpp"

namespace dorva {

namespace {
constexpr int PICK_MARKER = 5;   // marker of a measuring pick
constexpr int PICK_COLOUR = 2;
}  // namespace

// The resting value of the three flag arrays is 1, not 0. show_entry clears them before HILFRG
// marks the next entry, so that no mark is carried over.
void HILCLR(HighlightFlags& h) {
  h.KCOLA.fill(1);
  h.HILPCL.fill(1);
  h.HIL3D.fill(1);
  h.NHILPR = 0;
}

// MVPACK comes before the packed counts are read, and SETCOL after the three counts are set, so
// that the colours are given for the set now in use.
void VWRSET(const CurrentEntry& current, Model3D& model, HighlightFlags& highlight, ColourKey& key) {
  auto& A = model.atoms;
  auto& B = model.bonds;
  auto& R = model.residues;
  if (model.switches.PCKSW != 0) {
    MVPACK(model, highlight);
    A.TATOM = A.NATPCK;
    B.NBOND = B.NBDPCK;
    R.NRSCUR = R.NRSPCK;
  } else {
    A.TATOM = A.NATOWN;
    B.NBOND = B.NBDOWN;
    R.NRSCUR = R.NRSOWN;
  }
  SETCOL(current, model, highlight, key);
}

void SETCMD(int ACOL, int BCOL) {
  // -1 leaves that mode as it is. It is compared as it stands, so with modes 0 and 5 a call of
  // (-1, 5) still recolours, while (0, 5) does nothing.
  if (ACOL == MDLATM.ACOLMD && BCOL == MDLBND.BCOLMD) return;
  if (ACOL != -1) MDLATM.ACOLMD = ACOL;
  if (BCOL != -1) MDLBND.BCOLMD = BCOL;
  SETCOL(entry, model3d, HILFLG, MVLEG);
}

// N is an atom number from 1, or negative for a labelled point. The answer 0.0 also stands for N =
// 0, a missing label and an atom past TATOM.
float COOR3D(int N, int IAXIS) {
  if (IAXIS < 1 || IAXIS > 3) {
    PRSRET("ERROR - Module COOR3D - Invalid IAXIS");
    return 0.0f;
  }
  if (N == 0) return 0.0f;
  if (N < 0) {
    // A labelled point of the display objects: its first text's point.
    if (const ObjectText* t = first_text(-N)) return t->p[std::size_t(IAXIS - 1)];
    NULMSG("Couldn't find label for point in COOR3D");
    return 0.0f;
  }
  if (N > MDLATM.TATOM) return 0.0f;
  const std::size_t i = std::size_t(N - 1);
  return IAXIS == 1 ? MDLATM.ATX[i] : IAXIS == 2 ? MDLATM.ATY[i] : MDLATM.ATZ[i];
}

// Undoes screen = world * DWSCAL + offset: with a scale of 10 and an offset of 2000, 2500 becomes
// 50. DWSCAL must not be zero.
void SCRWLD(float& X, float& Y) {
  X = (X - DWSTAT.DWOFFX) / DWSTAT.DWSCAL;
  Y = (Y - DWSTAT.DWOFFY) / DWSTAT.DWSCAL;
}

void GEOLAB(const std::array<int, 4>& LIST, int N, std::string& TEXT) {
  TEXT.clear();
  if (N < 2 || N > 4) return;
  std::vector<FmtValue> values;
  std::array<std::string, 4> labels;
  std::array<Vec3, 4> p{};
  for (int k = 0; k < N; ++k) {
    ATLABL(labels[std::size_t(k)], LIST[std::size_t(k)]);
    labels[std::size_t(k)] = std::string(used_part(labels[std::size_t(k)]));
    for (int a = 1; a <= 3; ++a) p[std::size_t(k)][std::size_t(a - 1)] = COOR3D(LIST[std::size_t(k)], a);
  }
  for (int k = 0; k < N; ++k) values.emplace_back(std::string_view(labels[std::size_t(k)]));
  float value = 0.0f;
  std::string_view format;
  if (N == 2) {
    GEODST(p[0], p[1], value);
    format = "(A,'-',A,'=',F8.3)";
  } else if (N == 3) {
    GEOANG(p[0], p[1], p[2], value);
    format = "(2(A,'-'),A,'=',F8.3)";
  } else {
    GEOTOR(p[0], p[1], p[2], p[3], value);
    format = "(3(A,'-'),A,'=',F8.3)";
  }
  values.emplace_back(value);
  std::vector<std::string> rec = fmt_write(format, values);
  TEXT = rec.empty() ? std::string() : rec[0];
  // The blanks are dealt with before the unit is added, so the one that opens " Ang." or " deg."
  // stays.
  int len = int(TEXT.size());
  DELBLK(TEXT, len);
  TEXT = TEXT.substr(0, std::size_t(std::max(len, 0)));
  TEXT += N == 2 ? " Ang." : " deg.";
}

bool VWRPIK(float X, float Y, std::array<int, 4>& LIST, int& N, int PICKMD, std::string& TEXT,
            bool& BELL) {
  BELL = false;
  const int atom = MVPICK(X, Y);
  if (atom == 0) {
    BELL = true;
    return false;
  }
  // LIST has four places, so a fifth pick starts again at the first.
  if (N >= 4) N = 0;
  LIST[std::size_t(N)] = atom;
  ++N;
  if (atom > 0) {
    float s[3];
    const std::size_t i = std::size_t(atom - 1);
    MVPROJ(MDLATM.ATX[i], MDLATM.ATY[i], MDLATM.ATZ[i], s[0], s[1], s[2]);
    DWCOLR(PICK_COLOUR);
    DRWDOT(s[0], s[1], PICK_MARKER);
  }
  // A distance wants 2 picks: the first leaves N at 1 and returns false, the second fills TEXT,
  // sets N back to 0 and returns true. Modes that measure nothing want 0 and give no text.
  const int want = PICKMD == VW_DIST ? 2 : PICKMD == VW_ANGLE ? 3 : PICKMD == VW_TORS ? 4 : 0;
  if (want == 0 || N < want) return false;
  GEOLAB(LIST, N, TEXT);
  N = 0;
  return true;
}

}  // namespace dorva
