#pragma once
// Screen values from a script instead of the platform, read through the program's real tick:
// the program's screen object points at the script for the life of a ScriptedScreen.

#include <cstdint>

#include "base/errors.h"
#include "metrics/screen.h"

namespace panomet_test {

class ScriptedMetrics final : public vcl::MetricsSource {
 public:
  int32_t value = 0;
  bool failing = false;
  int32_t SystemMetric(int) const override {
    if (failing) throw vcl::Exception(L"Bildschirmdaten nicht lesbar");
    return value;
  }
  vcl::Rect WorkArea() const override {
    if (failing) throw vcl::Exception(L"Bildschirmdaten nicht lesbar");
    return {value, 0, value, 0};
  }
  bool OffersMonitorInfo() const override { return true; }
};

class ScriptedScreen {
 public:
  ScriptedScreen() : platform_(vcl::Screen) { vcl::Screen = &screen_; }
  ~ScriptedScreen() { vcl::Screen = platform_; }
  ScriptedScreen(const ScriptedScreen&) = delete;
  ScriptedScreen& operator=(const ScriptedScreen&) = delete;
  ScriptedMetrics script;

 private:
  vcl::TScreen* platform_;
  vcl::TScreen screen_{script};
};

}  // namespace panomet_test
