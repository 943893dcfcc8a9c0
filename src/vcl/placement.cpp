/*
 * Pure arithmetic for positions: centring a window, snapping it to the work area and setting a
 * label beside its field.
 */
#include "vcl/placement.h"

#include <cstdlib>

namespace vcl {

Point ScreenCenterPlacement(Size outer, const Rect& workArea, Point desktopTopLeft) {
  // C++ integer division truncates toward zero, which is the rule.
  Point p{Saturated((int64_t(workArea.Width()) - outer.width) / 2),
          Saturated((int64_t(workArea.Height()) - outer.height) / 2)};
  if (p.x < desktopTopLeft.x) p.x = desktopTopLeft.x;
  if (p.y < desktopTopLeft.y) p.y = desktopTopLeft.y;
  return p;
}

Point SnapToWorkArea(Point proposed, Size outer, const Rect& workArea, int distance) {
  // Differences are taken in 64 bits so that extreme coordinates cannot overflow.
  const auto near = [distance](int64_t a, int64_t b) { return std::llabs(a - b) < distance; };
  Point p = proposed;
  if (near(p.x, workArea.left)) p.x = workArea.left;
  if (near(p.y, workArea.top)) p.y = workArea.top;
  // Tests the position the left snap may have changed. In a work area from 0 to 1000 with distance
  // 10, a window 995 wide proposed at 3 goes to 0, then to 5.
  if (near(int64_t(p.x) + outer.width, workArea.right)) {
    p.x = Saturated(int64_t(workArea.right) - outer.width);
  }
  if (near(int64_t(p.y) + outer.height, workArea.bottom)) {
    p.y = Saturated(int64_t(workArea.bottom) - outer.height);
  }
  return p;
}

Rect LeftLabelBounds(const Rect& field, Size label, int spacing) {
  return Rect::FromXywh(field.left - label.width - spacing, field.top, label.width, label.height);
}

}  // namespace vcl
