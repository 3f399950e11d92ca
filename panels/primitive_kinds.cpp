// The table of the primitive kinds.
#include "panels/primitive_kinds.hpp"

#include <array>

#include "panels/panel.hpp"

namespace dorva {
namespace {

using G = Geometry;
using S = Scale;
using H = Hit;
using K = Handles;
using D = Degenerate;
using M = Move;
using P = Place;
using W = Widget;

// One row per type, in type order from the empty row 0.
constexpr std::array<PrimitiveKind, PRM_MAXTYPE + 1> KINDS = {{
    // type           geometry  scale          hit              handles    degenerate   nudge       shift       place          text   widget
    {PRM_END,         G::Fixed, S::None,       H::Never,        K::None,   D::Never,    M::None,    M::None,    P::None,       false, W::None},
    {PRM_POINT,       G::Fixed, S::None,       H::Never,        K::None,   D::Always,   M::Anchor,  M::None,    P::None,       false, W::None},
    {PRM_LINE,        G::Ends,  S::BoxWidth,   H::Near,         K::Ends,   D::SameEnds, M::Corners, M::Corners, P::None,       false, W::None},
    {PRM_BOX,         G::Box,   S::BoxWidth,   H::EdgeOrInside, K::Box,    D::FlatBox,  M::Corners, M::Corners, P::None,       false, W::None},
    {PRM_FILLBOX,     G::Box,   S::Box,        H::Inside,       K::Box,    D::FlatBox,  M::Corners, M::Corners, P::None,       false, W::None},
    {PRM_CIRCLE,      G::Round, S::Circle,     H::Outline,      K::Square, D::SameEnds, M::Anchor,  M::Anchor,  P::None,       false, W::None},
    {PRM_DISC,        G::Round, S::Disc,       H::Square,       K::Square, D::SameEnds, M::Anchor,  M::Anchor,  P::None,       false, W::None},
    {PRM_TEXT,        G::Text,  S::AnchorFont, H::TextExtent,   K::Text,   D::Never,    M::Anchor,  M::Anchor,  P::Anchored,   true,  W::None},
    {PRM_CHARROW,     G::Fixed, S::None,       H::Never,        K::None,   D::Never,    M::None,    M::None,    P::None,       false, W::None},
    {PRM_NUMCHAR,     G::Text,  S::AnchorFont, H::TextExtent,   K::Text,   D::Never,    M::Anchor,  M::None,    P::Anchored,   false, W::None},
    {PRM_BEVBOX,      G::Box,   S::Box,        H::Inside,       K::Box,    D::FlatBox,  M::Corners, M::None,    P::None,       false, W::Bevel},
    {PRM_BUTTON,      G::Box,   S::BoxFont,    H::Inside,       K::Box,    D::FlatBox,  M::Corners, M::None,    P::Centred,    true,  W::Push},
    {PRM_RADIO,       G::Box,   S::BoxFont,    H::Inside,       K::Box,    D::FlatBox,  M::Corners, M::None,    P::AfterMark,  true,  W::Radio},
    {PRM_CHECK,       G::Box,   S::BoxFont,    H::Inside,       K::Box,    D::FlatBox,  M::Corners, M::None,    P::AfterMark,  true,  W::Check},
    {PRM_SCROLL,      G::Box,   S::BoxThumb,   H::Inside,       K::Box,    D::FlatBox,  M::Corners, M::None,    P::None,       false, W::None},
    {PRM_FIELD,       G::Box,   S::BoxFont,    H::Inside,       K::Box,    D::FlatBox,  M::Corners, M::None,    P::Inset,      true,  W::Field},
    {PRM_FRAME,       G::Box,   S::Box,        H::Inside,       K::Box,    D::FlatBox,  M::Corners, M::None,    P::None,       false, W::None},
    // Swatches and list rows stay where they are when their panel moves.
    {PRM_SWATCH,      G::Fixed, S::None,       H::Inside,       K::None,   D::Never,    M::None,    M::None,    P::RightEnd,   true,  W::None},
    {PRM_LISTROW,     G::Fixed, S::None,       H::Inside,       K::Box,    D::Never,    M::None,    M::None,    P::AfterWidth, true,  W::None},
    {PRM_ROTBAR,      G::Bar,   S::Bar,        H::Bar,          K::Bar,    D::Never,    M::Anchor,  M::Anchor,  P::None,       false, W::None},
    {PRM_SYMBOL,      G::Box,   S::Box,        H::Inside,       K::Box,    D::FlatBox,  M::Corners, M::Corners, P::None,       false, W::None},
    {PRM_GROUPFRAME,  G::Box,   S::BoxFont,    H::EdgeOrInside, K::Box,    D::FlatBox,  M::None,    M::None,    P::Caption,    true,  W::None},
    // An edge of a polygon: its end points are read as a stored box.
    {PRM_POLYEDGE,    G::Box,   S::Box,        H::Near,         K::Ends,   D::SameEnds, M::Corners, M::Corners, P::None,       false, W::None},
    {PRM_MLFIELD,     G::Box,   S::BoxFont,    H::Inside,       K::Box,    D::Never,    M::None,    M::None,    P::TopLine,    true,  W::Field},
}};

// Runs at compile time and compares each row's own type number with its index in the table. Were
// the rows for PRM_POINT and PRM_LINE swapped, index 1 would hold type 2 and the result would be
// false. Only the type column is compared: the other columns of a new row have to be right by
// themselves, and the drawer array in panels/render.cpp, indexed by the same numbers, needs its
// entry at the same position.
constexpr bool in_type_order() {
  // Counting from 0 also ties PRM_END to 0, which makes row 0 the fallback of kind_of. A row left
  // out at the end is caught too: the array fills the gap with a zeroed row, whose type 0 differs
  // from its index.
  for (std::size_t t = 0; t < KINDS.size(); ++t)
    if (KINDS[t].type != static_cast<int>(t)) return false;
  return true;
}
// kind_of takes the type number as the index without looking at the row's type, so a row out of
// place would give one primitive the behaviour of another. Here it stops the build instead.
static_assert(in_type_order(), "the kinds stand in type order");

}  // namespace

// The reference points into the constant table, so it stays valid for the whole run, and callers
// can read a field from it without a null check.
const PrimitiveKind& kind_of(int type) {
  // An unknown type is not reported here. With -1 or PRM_MAXTYPE + 1 the caller gets
  // Geometry::Fixed and no own text, so RENBOX passes over the row and HASTXT answers false;
  // RENONE makes its own range test and prints the error.
  if (type < 1 || type > PRM_MAXTYPE) return KINDS[PRM_END];
  // The range test has to come first: a negative type would turn into a huge index in this cast,
  // and the array access does not check its bounds.
  return KINDS[static_cast<std::size_t>(type)];
}

}  // namespace dorva
