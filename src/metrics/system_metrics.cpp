/*
 * Passes metric queries on to the source, or answers the several-monitor ones from the primary
 * screen when the source offers no monitor information.
 */
#include "metrics/system_metrics.h"

namespace vcl {

int32_t SystemMetrics::Get(int index) const {
  if (mode_ == Mode::kUnsettled) {
    // Asked once per object and kept, so a later change in the source's answer goes unnoticed.
    mode_ = source_.OffersMonitorInfo() ? Mode::kReal : Mode::kEmulated;
  }
  return mode_ == Mode::kReal ? source_.SystemMetric(index) : Emulated(index);
}

int32_t SystemMetrics::Emulated(int index) const {
  switch (index) {
    case kXVirtualScreen:
    case kYVirtualScreen:
      return 0;
    case kCxVirtualScreen:
      return source_.SystemMetric(kCxScreen);
    case kCyVirtualScreen:
      return source_.SystemMetric(kCyScreen);
    case kCMonitors:
    case kSameDisplayFormat:
      return 1;
    default:
      return source_.SystemMetric(index);
  }
}

}  // namespace vcl
