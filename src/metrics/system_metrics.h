#pragma once
// GetSystemMetrics behind an indirection that is settled on first use: a platform without
// several-monitor support gets an emulation in which the virtual desktop is the primary screen.

#include <cstdint>

#include "metrics/metrics_source.h"

namespace vcl {

enum SystemMetricIndex : int {
  kCxScreen = 0,
  kCyScreen = 1,
  kXVirtualScreen = 76,
  kYVirtualScreen = 77,
  kCxVirtualScreen = 78,
  kCyVirtualScreen = 79,
  kCMonitors = 80,
  kSameDisplayFormat = 81,
};

class SystemMetrics {
 public:
  explicit SystemMetrics(const MetricsSource& source) : source_(source) {}
  int32_t Get(int index) const;

 private:
  enum class Mode { kUnsettled, kReal, kEmulated };
  int32_t Emulated(int index) const;

  const MetricsSource& source_;
  mutable Mode mode_ = Mode::kUnsettled;
};

}  // namespace vcl
