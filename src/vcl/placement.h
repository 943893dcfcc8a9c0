#pragma once
// Where the form goes: first placement in the middle of the work area, snapping to the edges of
// the work area when moved, and the bound label of a field kept beside it.

#include "base/geometry.h"
#include "vcl/design.h"

namespace vcl {

// The work area's size decides the centre; its left and top are not added. The result is kept
// from lying left of or above the virtual desktop.
Point ScreenCenterPlacement(Size outer, const Rect& workArea, Point desktopTopLeft);

// Only a move that keeps the size, to anywhere but the origin, is snapped.
inline bool SnapApplies(Point proposed, bool sizeUnchanged) {
  return sizeUnchanged && !(proposed.x == 0 && proposed.y == 0);
}

// Edges within `distance` (exclusive) of the work area's edges are pulled onto them; the right
// and bottom edges win over the left and top ones.
Point SnapToWorkArea(Point proposed, Size outer, const Rect& workArea,
                     int distance = kDefaultSnapDistance);

// A label left of its field: it keeps its own size, shares the field's top.
Rect LeftLabelBounds(const Rect& field, Size label, int spacing = kLabelSpacing);

}  // namespace vcl
