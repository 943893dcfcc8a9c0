#pragma once
// The narrow seam through which the screen values reach the platform, in the Windows API's terms.
// The Win32 backend binds it to user32, the X11 backend answers the same questions from the X
// server, and the unit tests bind it to a table of values.

#include <cstdint>

#include "base/geometry.h"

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
