// The diagram pane's entry point and its layout: device set-up and
// closing, the box fitted into the pane, the scale from the diagram's
// extent and mean bond length, centring, and the connection tables.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "diagram/diagram.hpp"
#include "frame/files.hpp"
#include "frame/messages.hpp"
#include "graphics/graphics.hpp"

namespace dorva {

namespace {

constexpr float MAXBLD = 450.0f;   // longest mean bond drawn, device units
constexpr float FILL = 0.8f;       // share of the box the diagram fills
constexpr float MAXLW = 40.0f;     // widest label counted in the extent

// Device calls: recorded by name while the recorder is on.
bool recorded(const char* name, int value = 0) {
  // Returns true once the call has been stored, so callers make the real call only on false. This
  // keeps the device untouched while recording.
  if (!G2REC.on) return false;
  G2REC.ops.push_back({'G', 0, 0, 0, value, name});
  return true;
}

// Must agree with the test of the same name in the label code, so that atoms left out of the
// layout are also left unlabelled.
bool placed(int a) { return DIA2D.IATX[a] + DIA2D.IATY[a] != 0; }

}  // namespace

// Corners are stored as x1, y1, x2, y2, whereas BOX2D holds x1, x2, y1, y2. The pane must be set
// before G200(1), which fits the box into it.
void set_diagram_pane(int X1, int Y1, int X2, int Y2) { G2LAY.pane = {X1, Y1, X2, Y2}; }

// Runs one diagram operation: 1 sets up, lays out and draws; 2 to 6 are device steps, with 3
// closing; a negative value passes its magnitude to GLDALN. Zero and values above 6 print an error
// and do nothing more.
void G200(int OP) {
  auto& l = G2LAY;
  // The first call sets up the device whatever its operation, so a later step cannot meet an
  // uninitialised library. A first call with 1 goes through the set-up twice.
  if (l.first_op) {
    l.first_op = false;
    LIBUNT[12] = 6;    // diagram output
    LIBUNT[13] = 13;   // terminal input
    G2GINI();
  }
  if (OP == 1) {
    NULHKA(1);
    LIBUNT[12] = 6;    // diagram output
    LIBUNT[13] = 13;   // terminal input
    G2GINI();
    // Both switches must be set for the hook version to run. Either one precedes G2SEA, which does
    // the layout and drawing.
    if (l.hook_switch1 != 0 && l.hook_switch2 != 0) G210HK();
    else G210();
    G2SEA();
  } else if (OP == 2) {
    if (!recorded("GLBLEN", 0)) GLBLEN(0);
    if (!recorded("GLDCOL", 3)) GLDCOL(3);
  } else if (OP == 3) {
    if (!recorded("GLBLEN", 80)) GLBLEN(80);
    G2GEND();
    if (!recorded("GLBWRT")) GLBWRT();
  } else if (OP == 4) {
    if (!recorded("GLCLR")) GLCLR();
  } else if (OP == 5) {
    if (!recorded("GLDA", 1)) GLDA(1);
  } else if (OP == 6) {
    if (!recorded("GLBWRT")) GLBWRT();
  } else if (OP < 0) {
    if (!recorded("GLBLEN", 0)) GLBLEN(0);
    if (!recorded("GLDALN", -OP)) GLDALN(-OP);
  } else {
    std::printf("G200: ERROR: Invalid argument: %d\n", OP);
    std::fflush(stdout);
  }
}

void G2GINI() {
  auto& l = G2LAY;
  // Set before the recorder test so that the layout starts from the same box in both modes. G2SEA
  // replaces it with the fitted box, and each set-up restores it.
  l.BOX2D = {160, 3900, 520, 3071};
  if (G2REC.on) {
    recorded("GLINIT");
    return;
  }
  GLBLEN(80);
  GLINIT(6, 13, 0);
  GLTEK();
  GLCOLR(1);
  GLLS(0);
  GLGTPR(2);
}

void G2GEND() {
  // The whole closing sequence is recorded as a single entry under this function's name.
  if (recorded("G2GEND")) return;
  GLTEK();
  GLDALN(28);
  GLALM();
  GLCOLR(1);
  GLDCOL(3);
  GLSGVS(-1, 0);
  GLCLRD();
  GLCLR();
  GLDA(1);
  GLVT();
}

// Writes the notice near the pane's centre, starting 400 device units to the left of it. G2SEA
// calls this before any scale has been worked out, so sizes and position are given directly in
// device units and not through G2CHSZ, which divides by the scale.
void NOCHEM() {
  const auto& p = G2LAY.pane;
  const float cx = static_cast<float>((p[2] - p[0]) / 2 + p[0]);
  const float cy = static_cast<float>((p[3] - p[1]) / 2 + p[1]);
  dg_text_colour(1);
  if (G2REC.on) G2REC.ops.push_back({'S', 59, 39, 14, 0, {}});
  else GLCHSZ(59, 39, 14);
  dg_char(cx - 400, cy, "No chemical diagram");
}

// Scales the box to the pane without distortion and centres it, changing the corners in place. The
// smaller ratio wins: a 3740 by 2551 box in an 1870 by 2551 pane gets k = min(0.5, 1) = 0.5 and
// becomes 1870 by 1275.5.
void G2FIT(float& X1, float& Y1, float& X2, float& Y2) {
  const auto& p = G2LAY.pane;
  const float bw = X2 - X1, bh = Y2 - Y1;
  const float kx = bw != 0 ? static_cast<float>(p[2] - p[0]) / bw : 0;
  const float ky = bh != 0 ? static_cast<float>(p[3] - p[1]) / bh : 0;
  // A side of zero length has no ratio, so the other one decides. With both zero, k is 0 and the
  // box shrinks to the pane's centre.
  const float k = bw != 0 && bh != 0 ? std::min(kx, ky) : (bw != 0 ? kx : ky);
  const float pcx = static_cast<float>((p[2] - p[0]) / 2 + p[0]);
  const float pcy = static_cast<float>((p[3] - p[1]) / 2 + p[1]);
  const float bcx = (X1 + X2) / 2, bcy = (Y1 + Y2) / 2;
  X1 = pcx + k * (X1 - bcx);
  X2 = pcx + k * (X2 - bcx);
  Y1 = pcy + k * (Y1 - bcy);
  Y2 = pcy + k * (Y2 - bcy);
}

// Lays out the diagram and draws it, or the notice when there are no atoms. Scale and centring
// must be settled before labels and bonds are drawn, because every drawing call converts with
// SCL2D.
void G2SEA() {
  auto& l = G2LAY;
  auto& d = DIA2D;
  // 1. Label text settings.
  if (!l.text_set) {
    l.text_set = true;
    l.text_mode = 1;
    l.text_advance = 1.0f;
    l.text_aspect = 0.75f;
    l.text_spacing = 2.0f;
  }
  // 2. The box fitted into the pane.
  float x1 = l.BOX2D[0], x2 = l.BOX2D[1], y1 = l.BOX2D[2], y2 = l.BOX2D[3];
  G2FIT(x1, y1, x2, y2);
  l.BOX2D = {x1, x2, y1, y2};
  // A warning alone; the layout goes on with the box as it is.
  if (x1 <= 0 && x2 <= 0 && y1 <= 0 && y2 <= 0) {
    std::printf("G2SEA: Strange bounding box for 2D diagram:\n ( %g %g , %g %g )\n"
                "Values should be set by calling SET2D.\n",
                x1, y1, x2, y2);
    std::fflush(stdout);
  }
  // 3.
  l.CHHGT = 35.0f;
  // Cell height and width are in diagram units, 35 and 26.25, so labels shrink and grow with the
  // scale.
  l.CHWID = 35.0f * 0.75f;
  dg_text_colour(1);
  if (d.NAT2D == 0) {
    NOCHEM();
  } else {
    // 5. Extent, labels included.
    int xmin = 10000, xmax = -10000, ymin = 10000, ymax = -10000;
    float wmax = 0;
    for (int i = 1; i <= d.NAT2D; ++i) {
      if (!placed(i)) continue;
      const int s = d.ISPEC[i];
      // w is the estimated label width in cells. Hydrogens and a charge add 2 each, whatever their
      // number, and the total is capped so that one long label cannot dominate the scale.
      float w = s >= 1 && s <= 48 ? group_layout_width(s) : 0;
      if (s >= 51 && s <= 59) {
        const std::string& t = d.RESTXT[s - 50];
        const auto e = t.find_last_not_of(' ');
        for (std::size_t c = 0; e != std::string::npos && c <= e; ++c)
          w += t[c] == '"' || t[c] == '<' ? -0.5f : 1.0f;
      }
      if (d.IHYD[i] > 0) w += 2;
      if (d.ICHG[i] != 0) w += 2;
      w = std::min(w, MAXLW);
      wmax = std::max(wmax, w);
      const float x = static_cast<float>(d.IATX[i]);
      // The side a label faces is not known until the connections are built, so the full width is
      // allowed on both sides for codes up to 49. An atom at x = 100 with 2 cells covers 48 to
      // 153. Residue labels take only 0.2 cell on the left.
      const int left = s <= 49 ? static_cast<int>(std::lround(x - w * l.CHWID))
                               : static_cast<int>(std::lround(x - 0.2f * l.CHWID));
      const int right = static_cast<int>(std::lround(x + w * l.CHWID));
      xmin = std::min(xmin, left);
      xmax = std::max(xmax, right);
      ymin = std::min(ymin, d.IATY[i]);
      ymax = std::max(ymax, d.IATY[i]);
    }
    const int cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
    // 6. Reference bond length.
    double sum = 0;
    int nb = 0;
    for (int b = 1; b <= d.NBND2D; ++b) {
      const int i = d.IBO[b], j = d.JBO[b];
      if (i < 1 || i > d.NAT2D || j < 1 || j > d.NAT2D || !placed(i) || !placed(j)) continue;
      sum += std::hypot(d.IATX[j] - d.IATX[i], d.IATY[j] - d.IATY[i]);
      ++nb;
    }
    float bl = 0;
    bool scaled = true;
    if (nb > 0) {
      bl = static_cast<float>(sum / nb);
    } else if (wmax < 10) {
      int a = 0, b = 0;
      for (int i = 1; i <= d.NAT2D && b == 0; ++i)
        if (placed(i)) (a == 0 ? a : b) = i;
      if (b == 0) {
        l.SCL2D = 1;
        scaled = false;
      } else {
        bl = static_cast<float>(std::hypot(d.IATX[b] - d.IATX[a], d.IATY[b] - d.IATY[a]));
      }
    }
    // 7. Scale: 80 % of the box in its tighter direction, a mean bond at
    // most 450 device units. Coinciding atoms (no extent) get scale 1.
    if (scaled) {
      // The scale is diagram units per device unit, so a larger value draws smaller. An extent of
      // 1200 in a box of 1000 gives 1.2 / 0.8 = 1.5. A mean bond of 900 would then be 600 long, so
      // the scale rises to 900 / 450 = 2.
      const float sx = x2 != x1 ? static_cast<float>(xmax - xmin) / (x2 - x1) : 0;
      const float sy = y2 != y1 ? static_cast<float>(ymax - ymin) / (y2 - y1) : 0;
      l.SCL2D = std::max(sx, sy) / FILL;
      // Written as a negated comparison so that a NaN is caught along with zero and negative
      // values.
      if (!(l.SCL2D > 0) || !std::isfinite(l.SCL2D)) l.SCL2D = 1;
      if (bl / l.SCL2D > MAXBLD) l.SCL2D = bl / MAXBLD;
    }
    // 8. Centring.
    const int dx = static_cast<int>(std::lround((x1 + x2) * l.SCL2D * 0.5f)) - cx;
    const int dy = static_cast<int>(std::lround((y1 + y2) * l.SCL2D * 0.5f)) - cy;
    for (int i = 1; i <= d.NAT2D; ++i) {
      if (!placed(i)) continue;
      d.IATX[i] += dx;
      d.IATY[i] += dy;
    }
    // 9.
    dg_line_colour(1);
    dg_text_colour(1);
    // This order is required: G2LABS reads the connection tables, and the bonds need the label
    // widths it stores.
    G2CONN();
    G2LABS();
    G2DRBN();
  }
  // 10.
  const int ix = static_cast<int>(std::lround(x1)), iy = static_cast<int>(std::lround(y1));
  if (G2REC.on) {
    G2REC.ops.push_back({'M', static_cast<float>(ix), static_cast<float>(iy), 0, 0, {}});
    recorded("GLBWRT");
  } else {
    GLMV2I(ix, iy);
    GLBWRT();
  }
}

// Builds, for each atom, the list of its bonds, and for each bond its length and unit vector from
// IBO to JBO. Bonds with an end out of range, joined to itself or without a position are passed
// over, so their vectors stay zero.
void G2CONN() {
  auto& l = G2LAY;
  auto& d = DIA2D;
  if (d.NAT2D == 0) return;
  l.NATCON = {};
  for (auto& row : l.ATCON) row = {};
  if (d.NBND2D > 0) {
    l.BNDUX = {};
    l.BNDUY = {};
    l.BNDLEN = {};
  }
  for (int b = 1; b <= d.NBND2D; ++b) {
    const int i = d.IBO[b], j = d.JBO[b];
    if (i < 1 || i > d.NAT2D || j < 1 || j > d.NAT2D) continue;
    if (i == j) {
      std::fprintf(stderr, " -W-  atom bonded to itself %4d = %4d\n", i, j);
      continue;
    }
    if (!placed(i) || !placed(j)) continue;
    // A full list ends the whole pass rather than skipping one bond; the bonds after it are not
    // entered.
    if (l.NATCON[i] >= MAXCON) {
      std::fprintf(stderr, " -W-  too many connections at %4d%4d bond %4d\n", i, j, b);
      return;
    }
    l.ATCON[i][l.NATCON[i]++] = b;
    if (l.NATCON[j] >= MAXCON) {
      std::fprintf(stderr, " -W-  too many bonds at %4d%4d bond=%4d\n", i, j, b);
      return;
    }
    // The minus sign tells that the stored vector points towards this atom, so a reader must
    // reverse it to look outward.
    l.ATCON[j][l.NATCON[j]++] = -b;
    float len = std::hypot(static_cast<float>(d.IATX[j] - d.IATX[i]), static_cast<float>(d.IATY[j] - d.IATY[i]));
    // Coordinates are whole numbers, so a length under 1 means that the atoms coincide. Moving
    // atom i by 10 in both directions gives a length of about 14.1 and avoids dividing by zero
    // below. The shift stays in the diagram data.
    while (len < 1) {
      std::fprintf(stderr, " -W-  coordinates of %4d = %4d\n", i, j);
      d.IATX[i] += 10;
      d.IATY[i] += 10;
      len = std::hypot(static_cast<float>(d.IATX[j] - d.IATX[i]), static_cast<float>(d.IATY[j] - d.IATY[i]));
    }
    l.BNDUX[b] = static_cast<float>(d.IATX[j] - d.IATX[i]) / len;
    l.BNDUY[b] = static_cast<float>(d.IATY[j] - d.IATY[i]) / len;
    l.BNDLEN[b] = len;
  }
}

}  // namespace dorva
