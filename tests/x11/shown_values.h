#pragma once
// The six values as a tick reads them, for the suites on real X servers.

#include <ostream>

#include "metrics/screen.h"

namespace panomet_x11_test {

struct Values {
  int desktopLeft, desktopHeight, desktopWidth, workLeft, workHeight, workWidth;
  friend bool operator==(const Values&, const Values&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << v.desktopLeft << ' ' << v.desktopHeight << ' ' << v.desktopWidth << ' '
             << v.workLeft << ' ' << v.workHeight << ' ' << v.workWidth;
}

// The six values, in the order a tick reads them.
inline Values Shown() {
  using vcl::Screen;
  return {Screen->DesktopLeft(),  Screen->DesktopHeight(),  Screen->DesktopWidth(),
          Screen->WorkAreaLeft(), Screen->WorkAreaHeight(), Screen->WorkAreaWidth()};
}

}  // namespace panomet_x11_test
