// The screen object bound to user32.

#include "metrics/screen.h"

#include <windows.h>

#include "platform/win32/user32_api.h"

namespace vcl {

namespace {

class User32Metrics final : public MetricsSource {
 public:
  int32_t SystemMetric(int index) const override { return GetSystemMetrics(index); }
  Rect WorkArea() const override {
    RECT r{};
    // r starts zeroed, so a failed call yields an empty rectangle at the origin.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return {r.left, r.top, r.right, r.bottom};
  }
  bool OffersMonitorInfo() const override {
    return win32::User32Export("GetMonitorInfoA") != nullptr;
  }
};

// Stands before theScreen, which is constructed from it: objects of one file are initialised in
// the order they are defined.
const User32Metrics user32Metrics;
TScreen theScreen(user32Metrics);

}  // namespace

TScreen* Screen = &theScreen;

}  // namespace vcl
