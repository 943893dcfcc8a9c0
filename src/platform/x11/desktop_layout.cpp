#include "platform/x11/desktop_layout.h"

#include <algorithm>
#include <cstdint>

namespace vcl::x11 {

namespace {
// How far apart two rectangles are along each axis (0 where they overlap), squared. Each gap is
// held below 2^30, far beyond any desk, so that the sum of squares stays in 64 bits.
int64_t GapSquared(const Rect& a, const Rect& b) {
  constexpr int64_t kFar = int64_t(1) << 30;
  const int64_t dx =
      std::clamp(std::max(int64_t(b.left) - a.right, int64_t(a.left) - b.right), int64_t(0), kFar);
  const int64_t dy =
      std::clamp(std::max(int64_t(b.top) - a.bottom, int64_t(a.top) - b.bottom), int64_t(0), kFar);
  return dx * dx + dy * dy;
}
}  // namespace

void DesktopLayout::AddMonitor(const Rect& monitor, bool marked) {
  if (count_ == 0) {
    bounds_ = monitor;
  } else {
    bounds_ = {std::min(bounds_.left, monitor.left), std::min(bounds_.top, monitor.top),
               std::max(bounds_.right, monitor.right), std::max(bounds_.bottom, monitor.bottom)};
  }
  if (count_ == 0 || marked) primary_ = Covered(monitor);
  ++count_;
  if (!window_) return;
  // The monitor the window covers most; where it covers none, the nearest. The first such in
  // the server's order, but the primary wins a tie, as it comes first for the user.
  const int64_t share = Area(Intersection(*window_, monitor));
  const int64_t gap = GapSquared(*window_, monitor);
  const bool better =
      share > nearestShare_ || (share == 0 && nearestShare_ == 0 && gap < nearestGap_);
  const bool tie = share == nearestShare_ && (share > 0 || gap == nearestGap_);
  if (better || (tie && marked)) {
    nearest_ = Covered(monitor);
    nearestShare_ = share;
    nearestGap_ = gap;
  }
}

void DesktopLayout::Covered::Offer(const Rect& published) {
  const int64_t covers = Area(Intersection(published, monitor));
  if (covers > areaCovers) {
    area = published;
    areaCovers = covers;
  }
}

void DesktopLayout::Covered::Spare(const Strut& strut, const Rect& root) {
  // In 64 bits: a band's words are unsigned and may run to 2^32.
  const int64_t l = root.left, t = root.top, r = root.right, b = root.bottom;
  for (int side = 0; side < 4; ++side) {
    const int64_t depth = strut[size_t(side)];
    const int64_t first = strut[size_t(4 + 2 * side)], last = strut[size_t(5 + 2 * side)];
    const bool across = side < 2;  // left and right run down the root, top and bottom across it
    if (depth == 0 || first > last || depth > (across ? r - l : b - t)) continue;
    // The band the side keeps for itself, and whether it meets the monitor.
    int64_t band[4];  // left, top, right, bottom
    switch (side) {
      case 0:
        band[0] = l, band[1] = t + first, band[2] = l + depth, band[3] = t + last + 1;
        break;
      case 1:
        band[0] = r - depth, band[1] = t + first, band[2] = r, band[3] = t + last + 1;
        break;
      case 2:
        band[0] = l + first, band[1] = t, band[2] = l + last + 1, band[3] = t + depth;
        break;
      default:
        band[0] = l + first, band[1] = b - depth, band[2] = l + last + 1, band[3] = b;
    }
    const bool meets = band[0] < monitor.right && monitor.left < band[2] &&
                       band[1] < monitor.bottom && monitor.top < band[3];
    if (!meets) continue;
    Rect rest = spared;
    switch (side) {
      case 0:
        rest.left = int32_t(std::max<int64_t>(rest.left, band[2]));
        break;
      case 1:
        rest.right = int32_t(std::min<int64_t>(rest.right, band[0]));
        break;
      case 2:
        rest.top = int32_t(std::max<int64_t>(rest.top, band[3]));
        break;
      default:
        rest.bottom = int32_t(std::min<int64_t>(rest.bottom, band[1]));
    }
    if (!IsEmpty(rest)) spared = rest;
  }
}

void DesktopLayout::AddStrut(const Strut& strut, const Rect& root) {
  primary_.Spare(strut, root);
  if (window_) nearest_.Spare(strut, root);
}

void DesktopLayout::AddMonitorWorkArea(const Rect& area) {
  primary_.Offer(area);
  if (window_) nearest_.Offer(area);
}

Rect DesktopLayout::Rebased(const Rect& r) const {
  const Point o = Origin();
  return {Saturated(int64_t(r.left) - o.x), Saturated(int64_t(r.top) - o.y),
          Saturated(int64_t(r.right) - o.x), Saturated(int64_t(r.bottom) - o.y)};
}

// The published per-monitor area that lies on the monitor, else the desktop-wide one where it
// meets the monitor, else the monitor less the struts that meet it.
Rect DesktopLayout::WorkAreaOf(const Covered& m) const {
  if (m.area) return Intersection(*m.area, m.monitor);
  if (desktopWorkArea_) {
    const Rect onMonitor = Intersection(*desktopWorkArea_, m.monitor);
    if (!IsEmpty(onMonitor)) return onMonitor;
  }
  return m.spared;
}

}  // namespace vcl::x11
