// The viewer's start-up values: colouring modes, display-object defaults,
// label defaults, element colours and the switches.
#include <algorithm>

#include "db/elements.hpp"
#include "frame/options.hpp"
#include "graphics/graphics.hpp"
#include "viewer/drawing_layer.hpp"
#include "viewer/model.hpp"
#include "viewer/rendering.hpp"
#include "viewer/view_transform.hpp"
#include "viewer/viewer.hpp"

namespace dorva {

namespace {
constexpr std::array<int, NOBJKD> KINDCOLOURS{3, 3, 3, 6, 5, 7, 4, 2, 2, 2};
}  // namespace

void MVDFLT() {
  VWRSW.OBJSW = 1;
  OBJDEF.KINDSW.fill(1);
  OBJDEF.KINDCL = KINDCOLOURS;
}

void MVRSET() {
  MDLATM.LABSW = 0;
  MDLATM.LABSTA = 2;
  VWRSW.NLABEL = 0;
  VWRSW.EIFLAG = 0;
}

int MVINIT() {
  MDLATM.ACOLMD = 1;
  MDLBND.BCOLMD = 1;
  MVDFLT();
  MVRSET();
  MVSPEL();
  VWRSW.PCKSW = 0;
  VWRSW.CELLSW = 0;
  VWRSW.OBJSW = 1;
  MDLATM.HYDSW = 1;
  // The key needs colours: on a two-colour device it is off.
  MDLATM.LEGSW = (GLQINI() == 0 || GLMXCL() > 2) ? 1 : 0;
  MDLATM.QATSW = 1;
  MVSETF(TRNLOG("ZELPDB"));
  return 0;
}

void reset_viewer_records() {
  MDLATM.reset();
  MDLBND.reset();
  MDLLAB.reset();
  MDLMAT.reset();
  PCKATM.reset();
  MDLCEL.reset();
  ENTCCH.reset();
  HILFLG.reset();
  VWRSW.reset();
  VWXFRM.reset();
  DWSTAT.reset();
  MVLEG.reset();
  SPELEM.reset();
  OBJDEF.reset();
}

}  // namespace dorva
