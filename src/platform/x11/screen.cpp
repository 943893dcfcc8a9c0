// The screen object bound to the X server. It answers in Windows metric indices because the
// screen object above it is written against GetSystemMetrics (its several-monitor indirection
// and its emulation select by index); this binding is where the X server's monitors become
// those answers, so nothing above it knows which platform it runs on.

#include "metrics/screen.h"

#include <algorithm>
#include <cstdint>

#include "platform/x11/server.h"

namespace vcl {

namespace {

using x11::Server;
using x11::TheServer;

class X11Metrics final : public MetricsSource {
 public:
  int32_t SystemMetric(int index) const override {
    const x11::DesktopLayout layout = TheServer().Read(Server::Scope::kMonitors);
    const Rect desktop = layout.VirtualDesktop();
    switch (index) {
      case kCxScreen:
        return layout.Primary().Width();
      case kCyScreen:
        return layout.Primary().Height();
      case kXVirtualScreen:
        return desktop.left;
      case kYVirtualScreen:
        return desktop.top;
      case kCxVirtualScreen:
        return desktop.Width();
      case kCyVirtualScreen:
        return desktop.Height();
      case kCMonitors:
        return int32_t(std::min<int64_t>(layout.MonitorCount(), INT32_MAX));
      case kSameDisplayFormat:
        return 1;  // one X screen, one format
      default:
        return 0;
    }
  }
  Rect WorkArea() const override { return TheServer().Read().PrimaryWorkArea(); }
  bool OffersMonitorInfo() const override { return TheServer().OffersMonitorInfo(); }
};

const X11Metrics x11Metrics;
TScreen theScreen(x11Metrics);

}  // namespace

TScreen* Screen = &theScreen;

}  // namespace vcl
