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
  if (count_ == 0 || marked) primary_ = Monitor(monitor);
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
    nearest_ = Monitor(monitor);
    nearestShare_ = share;
    nearestGap_ = gap;
  }
}

void DesktopLayout::Monitor::OfferPublishedArea(const Rect& area) {
  const int64_t covers = Area(Intersection(area, bounds));
  if (covers > publishedCovers) {
    published = area;
    publishedCovers = covers;
  }
}

namespace {
// A strut's four sides, in the order of its words (left, right, top, bottom): the axis its depth
// runs along, the axis its band runs along, and whether it stands on the root's far edge.
struct Axis {
  int32_t Rect::*low;
  int32_t Rect::*high;
};
constexpr Axis kX{&Rect::left, &Rect::right}, kY{&Rect::top, &Rect::bottom};
struct Side {
  Axis depth;
  Axis band;
  bool onFarEdge;
};
constexpr Side kSides[4] = {{kX, kY, false}, {kX, kY, true}, {kY, kX, false}, {kY, kX, true}};
}  // namespace

void DesktopLayout::Monitor::TakeOffStrut(const Strut& strut, const Rect& root) {
  // In 64 bits: a band's words are unsigned and may run to 2^32.
  for (size_t i = 0; i < 4; ++i) {
    const Side& side = kSides[i];
    const int64_t depth = strut[i], first = strut[4 + 2 * i], last = strut[5 + 2 * i];
    const int64_t low = root.*side.depth.low, high = root.*side.depth.high;
    if (depth == 0 || first > last || depth > high - low) continue;
    // The band the side keeps for itself, and whether it meets the monitor.
    const int64_t inFrom = side.onFarEdge ? high - depth : low;
    const int64_t inTo = side.onFarEdge ? high : low + depth;
    const int64_t alongFrom = root.*side.band.low + first, alongTo = root.*side.band.low + last + 1;
    const bool meets = inFrom < bounds.*side.depth.high && bounds.*side.depth.low < inTo &&
                       alongFrom < bounds.*side.band.high && bounds.*side.band.low < alongTo;
    if (!meets) continue;
    Rect rest = lessStruts;
    int32_t& edge = rest.*(side.onFarEdge ? side.depth.high : side.depth.low);
    edge = side.onFarEdge ? int32_t(std::min<int64_t>(edge, inFrom))
                          : int32_t(std::max<int64_t>(edge, inTo));
    if (!IsEmpty(rest)) lessStruts = rest;
  }
}

void DesktopLayout::AddStrut(const Strut& strut, const Rect& root) {
  primary_.TakeOffStrut(strut, root);
  if (window_) nearest_.TakeOffStrut(strut, root);
}

void DesktopLayout::AddMonitorWorkArea(const Rect& area) {
  primary_.OfferPublishedArea(area);
  if (window_) nearest_.OfferPublishedArea(area);
}

Rect DesktopLayout::Rebased(const Rect& r) const {
  const Point o = Origin();
  return {Saturated(int64_t(r.left) - o.x), Saturated(int64_t(r.top) - o.y),
          Saturated(int64_t(r.right) - o.x), Saturated(int64_t(r.bottom) - o.y)};
}

// The published per-monitor area that lies on the monitor, else the desktop-wide one where it
// meets the monitor, else the monitor less the struts that meet it.
Rect DesktopLayout::WorkAreaOf(const Monitor& m) const {
  if (m.published) return Intersection(*m.published, m.bounds);
  if (desktopWorkArea_) {
    const Rect onMonitor = Intersection(*desktopWorkArea_, m.bounds);
    if (!IsEmpty(onMonitor)) return onMonitor;
  }
  return m.lessStruts;
}

}  // namespace vcl::x11
