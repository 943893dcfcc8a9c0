#pragma once
// The narrow seam through which the screen values reach the platform. The Windows build binds it
// to user32; the tests bind it to a table of values.

#include <cstdint>

#include "platform/geometry.h"

namespace vcl {

class MetricsSource {
 public:
  virtual ~MetricsSource() = default;
  // GetSystemMetrics(index), unfiltered.
  virtual int32_t SystemMetric(int index) const = 0;
  // SystemParametersInfo(SPI_GETWORKAREA): the primary display's work area.
  virtual Rect WorkArea() const = 0;
  // Whether the user-interface library exports the monitor-information function (GetMonitorInfoA).
  virtual bool OffersMonitorInfo() const = 0;
};

}  // namespace vcl
