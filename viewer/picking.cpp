// Picking in the 3D pane: the shown atom nearest a plane point, label
// toggling, and the labels of picked items.
#include <algorithm>
#include <string>

#include "frame/messages.hpp"
#include "viewer/display_objects.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/model.hpp"
#include "viewer/model_cache.hpp"
#include "viewer/viewer_state.hpp"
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
  if (best != 0 && bestd < PICK_REACH2) return best;
  if (VWRSW.OBJSW != 0) {
    // The labelled points and then the line items of the display objects
    // compete; a winner is given as minus its object.
    auto consider = [&](float d, int object) {
      if (best == 0 || d < bestd) {
        best = -object;
        bestd = d;
      }
    };
    // A labelled point competes with its label hidden too, so that a
    // second tag shows it again.
    for (const ObjectText& t : OBJLST.texts) {
      float s[3];
      MVPROJ(t.p[0], t.p[1], t.p[2], s[0], s[1], s[2]);
      consider((s[0] - U) * (s[0] - U) + (s[1] - V) * (s[1] - V), t.owner);
    }
    for (const ObjectLine& l : OBJLST.lines) {
      if (l.shown == 0) continue;
      float a[3], b[3];
      MVPROJ(l.p1[0], l.p1[1], l.p1[2], a[0], a[1], a[2]);
      MVPROJ(l.p2[0], l.p2[1], l.p2[2], b[0], b[1], b[2]);
      const float dx = b[0] - a[0], dy = b[1] - a[1], len2 = dx * dx + dy * dy;
      float t = 0.0f;
      if (len2 >= 1e-6f) t = std::clamp(((U - a[0]) * dx + (V - a[1]) * dy) / len2, 0.0f, 1.0f);
      const float fx = a[0] + t * dx - U, fy = a[1] + t * dy - V;
      consider(fx * fx + fy * fy, l.owner);
    }
  }
  if (best == 0 || bestd > PICK_REACH2) return 0;
  return best;
}

void MVTAG(float U, float V) {
  auto& A = MDLATM;
  A.LABSW = 1;
  const int p = MVPICK(U, V);
  if (p == 0) return;
  if (p < 0) {
    // A labelled point: its first text shown or hidden.
    auto& objs = OBJLST.objects;
    ObjectText* text = nullptr;
    if (-p <= int(objs.size()))
      for (const auto& item : objs[std::size_t(-p - 1)].items)
        if (item[0] == ITEM_TEXT && item[1] >= 1 && item[1] <= int(OBJLST.texts.size())) {
          text = &OBJLST.texts[std::size_t(item[1] - 1)];
          break;
        }
    if (text == nullptr) {
      NULMSG("ERROR - Couldn't find label for this point");
      return;
    }
    text->shown = text->shown != 0 ? 0 : 1;
    float s[3];
    MVPROJ(text->p[0], text->p[1], text->p[2], s[0], s[1], s[2]);
    DWCOLR(text->shown != 0 ? objs[std::size_t(-p - 1)].colour : 0);
    DWTPOS(s[0], s[1]);
    DWTEXT(text->text, int(text->text.size()));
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
