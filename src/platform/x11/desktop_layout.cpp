#include "platform/x11/desktop_layout.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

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

Point DesktopLayout::Origin() const { return monitors.front().TopLeft(); }

Rect DesktopLayout::Rebased(const Rect& r) const {
  const Point o = Origin();
  return {Saturated(int64_t(r.left) - o.x), Saturated(int64_t(r.top) - o.y),
          Saturated(int64_t(r.right) - o.x), Saturated(int64_t(r.bottom) - o.y)};
}

Rect DesktopLayout::VirtualDesktop() const {
  Rect bounds = monitors.front();
  for (const Rect& m : monitors) {
    bounds = {std::min(bounds.left, m.left), std::min(bounds.top, m.top),
              std::max(bounds.right, m.right), std::max(bounds.bottom, m.bottom)};
  }
  return Rebased(bounds);
}

Rect DesktopLayout::WorkAreaOf(const Rect& monitor) const {
  // The published rectangle that covers most of the monitor is the one that lies on it.
  const Rect* best = nullptr;
  int64_t bestArea = 0;
  for (const Rect& area : monitorWorkAreas) {
    const int64_t covered = Area(Intersection(area, monitor));
    if (covered > bestArea) {
      best = &area;
      bestArea = covered;
    }
  }
  if (best != nullptr) return Intersection(*best, monitor);
  if (desktopWorkArea) {
    const Rect onMonitor = Intersection(*desktopWorkArea, monitor);
    if (!IsEmpty(onMonitor)) return onMonitor;
  }
  return monitor;
}

const Rect& DesktopLayout::MonitorNearest(const Rect& window) const {
  const Rect* best = &monitors.front();
  int64_t bestArea = -1;
  int64_t bestGap = INT64_MAX;
  for (const Rect& m : monitors) {
    const int64_t area = Area(Intersection(window, m));
    const int64_t gap = GapSquared(window, m);
    if (area > bestArea || (area == 0 && bestArea == 0 && gap < bestGap)) {
      best = &m;
      bestArea = area;
      bestGap = gap;
    }
  }
  return *best;
}

}  // namespace vcl
