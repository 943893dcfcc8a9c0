#pragma once
// The desktop as an X server describes it (monitors, published work areas, all from the root
// window's top-left), turned into the program's convention: coordinates from the primary
// monitor's top-left, the virtual desktop bounding every monitor, a work area per monitor.

#include <cstddef>
#include <optional>

#include "base/fixed_list.h"
#include "base/geometry.h"

namespace vcl {

// Far more monitors than any desk holds; a server that reports more is cut off here.
inline constexpr size_t kMostMonitors = 64;

struct DesktopLayout {
  using Rects = FixedList<Rect, kMostMonitors>;
  // Primary first; never empty once read (the root window stands in for a server without any).
  Rects monitors;
  // _GTK_WORKAREAS_D<current workspace>: one rectangle per monitor, when a window manager
  // publishes it.
  Rects monitorWorkAreas;
  // _NET_WORKAREA[current workspace]: one rectangle over all monitors.
  std::optional<Rect> desktopWorkArea;

  Point Origin() const;
  Rect Rebased(const Rect& r) const;
  // The rectangle that bounds every monitor, rebased.
  Rect VirtualDesktop() const;
  // A monitor's work area, from the root's top-left.
  Rect WorkAreaOf(const Rect& monitor) const;
  Rect PrimaryWorkArea() const { return Rebased(WorkAreaOf(monitors.front())); }
  // The monitor a window (from the root's top-left) lies most on, or the nearest one.
  const Rect& MonitorNearest(const Rect& window) const;
};

}  // namespace vcl
