// The screen object bound to the X server.

#include "metrics/screen.h"
#include "metrics/x11/x11_desktop.h"

namespace vcl {

namespace {

using x11::Desktop;
using x11::TheDesktop;

// Holds no state: each query reads the layout from the server again, so a changed monitor setup
// shows at the next call.
class X11Metrics final : public MetricsSource {
 public:
  int32_t SystemMetric(int index) const override {
    // Monitors only, which spares the property requests that work areas need.
    const DesktopLayout layout = TheDesktop().Read(Desktop::Parts::kMonitors);
    const Rect desktop = layout.VirtualDesktop();
    switch (index) {
      case kCxScreen:
        // ReadMonitors falls back to the root window when no extension lists a monitor, so there
        // is a front element.
        return layout.monitors.front().Width();
      case kCyScreen:
        return layout.monitors.front().Height();
      case kXVirtualScreen:
        return desktop.left;
      case kYVirtualScreen:
        return desktop.top;
      case kCxVirtualScreen:
        return desktop.Width();
      case kCyVirtualScreen:
        return desktop.Height();
      case kCMonitors:
        return int32_t(layout.monitors.size());
      case kSameDisplayFormat:
        return 1;  // one X screen, one format
      default:
        return 0;
    }
  }
  Rect WorkArea() const override { return TheDesktop().Read().PrimaryWorkArea(); }
  bool OffersMonitorInfo() const override { return TheDesktop().KnowsMonitors(); }
};

const X11Metrics x11Metrics;
// Keeps a reference to x11Metrics, which must therefore live as long. Building it opens no
// connection; the first query does, through TheDesktop.
TScreen theScreen(x11Metrics);

}  // namespace

TScreen* Screen = &theScreen;

}  // namespace vcl
