// Drawing the 3D pane, colouring the model and its colour key, the display
// toggles and the viewer's start-up values.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/entry.hpp"
#include "db/shown_entry.hpp"
#include "viewer/model.hpp"
#include "viewer/view_transform.hpp"

namespace dorva {

constexpr int NKEYCL = 15;     // colour indices of the key
constexpr int KEYLEN = 40;     // characters of one key text
constexpr int MAXKEY = 124;    // name numbers the key marks
constexpr int NOBJKD = 10;     // display-object kinds
constexpr int ORDBND = 9999999;  // value bound of ORDCOL

// The colour key: one text per colour index, its used length, the longest,
// and the marks of the name numbers already listed (0 included: a name
// without a number is listed once too).
struct ColourKey {
  std::array<std::string, NKEYCL> LEGTXT;
  std::array<int, NKEYCL> LEGLEN{};
  int LEGMAX = 0;
  std::array<bool, MAXKEY + 1> marks{};
  ColourKey() { LEGTXT.fill(std::string(KEYLEN, ' ')); }
  void reset() { *this = ColourKey{}; }
};
inline ColourKey MVLEG;

// Display-object defaults: the objects' kind switches and colours.
struct ObjectDefaults {
  std::array<int, NOBJKD> KINDSW{};
  std::array<int, NOBJKD> KINDCL{};
  void reset() { *this = ObjectDefaults{}; }
};
inline ObjectDefaults OBJDEF;

// The key's text size in the main area (height, width, spacing) and the
// smallest height it shrinks to in a smaller 3D window; the full size holds
// from the main area's plane scale (1977 device units / 200) on.
constexpr float KEYCHH = 45, KEYCHW = 30, KEYCHS = 9;
constexpr float KEYMINCHH = 30;
constexpr float KEYFULLSCALE = 9.885f;

// One line of the colour key in device units: its colour, the text drawn
// (whole, or cut by whole characters when the window is too narrow), the
// text's start and baseline, and the short sample line before it.
struct KeyLine {
  int colour = 0;
  std::string text;
  float x = 0, y = 0;
  float line_x1 = 0, line_x2 = 0, line_y = 0;
};
// The key as MVLEGD draws it: its text size, its lines (entries that do not
// fit under each other in the window are left out whole) and the frame from
// (frame_x, top) down to frame_bottom and across to the window's right.
struct KeyLayout {
  int size = 0;
  std::vector<KeyLine> lines;
  int left_out = 0;
  float frame_x = 0, frame_top = 0, frame_bottom = 0, frame_right = 0;
};
// The key's layout in the 3D window for the current key texts.
KeyLayout key_layout();

// Clears the 3D window (outlined in colour 1) and draws MODEL through VIEW.
void RDR3D(const Model3D& model, const ViewTransform& view);
// Draws MODEL through VIEW: the notice of a model that is not there, else
// the unit cell, atoms and labels, bonds, display objects, colour key and
// contact lines that its switches ask for.
void MVDRAW(const Model3D& model, const ViewTransform& view);
// "No 3D Structure Diagram" and the reason (RSN3D) of ATOMS.
void MVNONE(const ModelAtoms& atoms);
// The unit cell's twelve edges and its O, A, B, C letters.
void MVRCEL(const ModelCellRecord& cell, const ViewTransform& view);
// The shown atoms, in colour order: a cross for an atom without bonds, and
// the labels that are on.
void MVRATM(const Model3D& model, const ViewTransform& view);
// The shown bonds, split at the middle between their atoms' colours.
void MVRBND(const Model3D& model, const ViewTransform& view);
// Every object of the display-object store (usually empty).
void MVOBJS();
// Object N of the display-object store, each item in the object's colour.
void MVROBJ(int N);
// The colour key (MVLEG) at the top right of the 3D window.
void MVLEGD();
// The contact lines that no display object owns, dashed in colour 5.
void MVDRNB(const ViewerSwitches& switches, const ViewTransform& view);
// The colours of MODEL's atoms and bonds by its colouring modes (element,
// fragment by HIGHLIGHT, residue, operator, bond type) and the colour KEY;
// highlighted bonds are named after the table store's shown test.
void SETCOL(const CurrentEntry& current, Model3D& model, const HighlightFlags& highlight, ColourKey& key);
// Adds NAME (LEN characters) to the key text of colour COL once per name
// number ID; an ID of 0 or less clears the marks.
void LEGELM(int id, int col, std::string_view name, int len);
// The item numbers 1..N ordered by VALUES, ascending (INCREM 1) or
// descending (-1), values outside +-ORDBND left out.
void ORDCOL(int max, int n, std::span<const int> values, std::span<int> order, int increm);
// Line style: 0 solid, 1 dashed.
void MVSTYL(int s);
// The display toggles on the program's model (model3d, VWXFRM), each
// redrawing it: label every atom; label none; the unit cell (fitted
// again); hydrogens; the colour key.
void MVSALL();
void MVSNON();
void MVTGCL();
void MVTGAT();
void MVTGLG();
// The RasMol link switch.
void MVSETF(int x);

// The display objects' defaults: drawn, every kind on, the kinds' colours.
void MVDFLT();
// The label defaults: no labels, an empty label rule.
void MVRSET();

}  // namespace dorva
