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
  if (count_ == 0 || marked) primary_ = Covered{monitor, std::nullopt, 0};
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
    nearest_ = Covered{monitor, std::nullopt, 0};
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
// meets the monitor, else the whole monitor.
Rect DesktopLayout::WorkAreaOf(const Covered& m) const {
  if (m.area) return Intersection(*m.area, m.monitor);
  if (desktopWorkArea_) {
    const Rect onMonitor = Intersection(*desktopWorkArea_, m.monitor);
    if (!IsEmpty(onMonitor)) return onMonitor;
  }
  return m.monitor;
}

}  // namespace vcl::x11
