// Picking in the 3D pane: the shown atom nearest a plane point, label
// toggling, and the labels of picked items.
#include <algorithm>
#include <string>

#include "frame/messages.hpp"
#include "viewer/display_objects.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/model.hpp"
#include "viewer/model_cache.hpp"
#include "viewer/view_transform.hpp"
#include "viewer/viewer_screen.hpp"

namespace dorva {

namespace {
constexpr float PICK_REACH2 = 6.25f;   // squared reach of a pick: 2.5 plane units
constexpr int MAX_ADCOL = 5;
}  // namespace

int MVPICK(float U, float V) {
  const auto& A = MDLATM;
  int best = 0;
  float bestd = 0.0f;
  for (int n = 1; n <= A.TATOM; ++n) {
    // An atom that is not drawn (hidden hydrogen, outside the packing box)
    // cannot be picked.
    if (!ATMDSP(n)) continue;
    const std::size_t i = std::size_t(n - 1);
    float s[3];
    MVPROJ(A.ATX[i], A.ATY[i], A.ATZ[i], s[0], s[1], s[2]);
    const float d = (s[0] - U) * (s[0] - U) + (s[1] - V) * (s[1] - V);
    if (best == 0 || d < bestd) {
      best = n;
      bestd = d;
    }
  }
  // The display-object store holds no items to compete with the atoms.
  if (best == 0 || bestd > PICK_REACH2) return 0;
  return best;
}

void MVTAG(float U, float V) {
  auto& A = MDLATM;
  A.LABSW = 1;
  const int p = MVPICK(U, V);
  if (p == 0) return;
  if (p < 0) {
    NULMSG("ERROR - Couldn't find label for this point");
    return;
  }
  const std::size_t i = std::size_t(p - 1);
  int colour = 0;
  if (A.ATLFLG[i] != 0) {
    A.ATLFLG[i] = 0;
  } else {
    if (A.ADCOL[i] > MAX_ADCOL) {
      NULMSG("ERROR - Invalid ADCOL in MVTAG!");
      return;
    }
    colour = A.ATCOL[i];
    A.ATLFLG[i] = 1;
  }
  float s[3];
  MVPROJ(A.ATX[i], A.ATY[i], A.ATZ[i], s[0], s[1], s[2]);
  DWCHSZ(45, 30, 9);
  DWCOLR(colour);
  DWTPOS(s[0], s[1]);
  DWTEXT(MDLLAB.LABEL[i], LABLEN);
}

// The first text item of display object OBJECT, or null.
const ObjectText* first_text(int object) {
  if (object < 1 || object > int(OBJLST.objects.size())) return nullptr;
  for (const auto& item : OBJLST.objects[std::size_t(object - 1)].items)
    if (item[0] == ITEM_TEXT && item[1] >= 1 && item[1] <= int(OBJLST.texts.size()))
      return &OBJLST.texts[std::size_t(item[1] - 1)];
  return nullptr;
}

void ATLABL(std::string& LABEL, int N) {
  LABEL = std::string(LABLEN, ' ');
  if (N > 0 && N <= MAXATM) {
    LABEL = MDLLAB.LABEL[std::size_t(N - 1)];
  } else if (N < 0) {
    if (const ObjectText* t = first_text(-N)) LABEL.replace(0, std::min<std::size_t>(LABLEN, t->text.size()), t->text.substr(0, LABLEN));
  }
}

}  // namespace dorva
