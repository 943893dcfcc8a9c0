#pragma once
// The screen object: where the desktop lies, asked of the platform afresh at every call.
// It is the class library's screen object (TScreen, Screen), so it lives in the class library's
// namespace like every other name the program is written against; it sits below the class
// library because it needs nothing of it, and the form's first placement needs it.

#include <cstdint>

#include "metrics/metrics_source.h"
#include "metrics/system_metrics.h"

namespace vcl {

class TScreen {
 public:
  explicit TScreen(const MetricsSource& source) : source_(source), metrics_(source) {}

  int32_t DesktopLeft() const { return metrics_.Get(kXVirtualScreen); }
  int32_t DesktopTop() const { return metrics_.Get(kYVirtualScreen); }
  int32_t DesktopWidth() const { return metrics_.Get(kCxVirtualScreen); }
  int32_t DesktopHeight() const { return metrics_.Get(kCyVirtualScreen); }

  Rect WorkAreaRect() const { return source_.WorkArea(); }
  int32_t WorkAreaLeft() const { return WorkAreaRect().left; }
  int32_t WorkAreaWidth() const { return WorkAreaRect().Width(); }
  int32_t WorkAreaHeight() const { return WorkAreaRect().Height(); }

 private:
  const MetricsSource& source_;
  SystemMetrics metrics_;
};

// The program's one screen object, bound to the platform by the class library's backend.
extern TScreen* Screen;

}  // namespace vcl
