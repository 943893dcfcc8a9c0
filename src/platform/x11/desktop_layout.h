#pragma once
// The desktop as an X server describes it (monitors, published work areas, all from the root
// window's top-left), turned into the program's convention: coordinates from the primary
// monitor's top-left, the virtual desktop bounding every monitor, a work area per monitor.
//
// Monitors and work areas are folded in as a reply is read, so that the values are exact for any
// number of them and a read keeps nothing but a few rectangles: the bounds, the primary, and the
// monitor of the window asked about, each with the published area that covers it most.

#include <array>
#include <cstdint>
#include <optional>

#include "base/geometry.h"

namespace vcl::x11 {

class DesktopLayout {
 public:
  // `window` (from the root's top-left): the window whose monitor's work area is wanted. Without
  // one, the primary's.
  explicit DesktopLayout(std::optional<Rect> window = std::nullopt) : window_(window) {}

  // Each monitor in the server's order; `marked` for one the server marks as the primary (else
  // the first is the primary; of several marked, the last).
  void AddMonitor(const Rect& monitor, bool marked = false);
  // After the monitors: _GTK_WORKAREAS_D<current workspace>, one rectangle per monitor.
  void AddMonitorWorkArea(const Rect& area);
  // _NET_WORKAREA[current workspace]: one rectangle over all monitors.
  void SetDesktopWorkArea(std::optional<Rect> area) { desktopWorkArea_ = area; }
  // After the monitors, where no work area is published: a mapped window's struts, as
  // _NET_WM_STRUT_PARTIAL words (left, right, top, bottom, then each side's band: first and last
  // pixel along the edge), measured from the edges of `root`. A monitor that a side's band meets
  // loses that side's part, as a manager computes _NET_WORKAREA; a strut deeper than the root,
  // a band inside out, or one that would leave the monitor nothing, is no strut.
  using Strut = std::array<uint32_t, 12>;
  void AddStrut(const Strut& strut, const Rect& root);

  int64_t MonitorCount() const { return count_; }
  const Rect& Primary() const { return primary_.bounds; }
  Point Origin() const { return Primary().TopLeft(); }
  Rect Rebased(const Rect& r) const;
  // The rectangle that bounds every monitor, rebased.
  Rect VirtualDesktop() const { return Rebased(bounds_); }
  Rect PrimaryWorkArea() const { return Rebased(WorkAreaOf(primary_)); }
  // The monitor the window lies most on, or the nearest one; the primary without a window.
  const Rect& WindowMonitor() const { return window_ ? nearest_.bounds : Primary(); }
  Rect WindowWorkArea() const { return Rebased(WorkAreaOf(window_ ? nearest_ : primary_)); }

 private:
  // A monitor with what is known of its work area: the published per-monitor area that covers
  // most of it, and what the struts leave of it.
  struct Monitor {
    explicit Monitor(const Rect& m = {}) : bounds(m), lessStruts(m) {}
    Rect bounds;
    std::optional<Rect> published;
    int64_t publishedCovers = 0;
    Rect lessStruts;  // the monitor less the struts that meet it
    void OfferPublishedArea(const Rect& area);
    void TakeOffStrut(const Strut& strut, const Rect& root);
  };
  Rect WorkAreaOf(const Monitor& m) const;

  std::optional<Rect> window_;
  int64_t count_ = 0;
  Rect bounds_;
  Monitor primary_;
  Monitor nearest_;
  int64_t nearestShare_ = -1;  // of the window, on the nearest monitor
  int64_t nearestGap_ = 0;
  std::optional<Rect> desktopWorkArea_;
};

}  // namespace vcl::x11
