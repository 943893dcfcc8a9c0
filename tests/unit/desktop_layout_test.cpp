#include "platform/x11/desktop_layout.h"

#include <gtest/gtest.h>

namespace {

using vcl::DesktopLayout;
using vcl::Rect;

Rect R(int x, int y, int w, int h) { return Rect::FromXywh(x, y, w, h); }

// Rebased values of a few desks: what the X server reports, what the program shows.
TEST(DesktopLayout, RebasesEverythingOnThePrimarysTopLeft) {
  const struct {
    const char* desk;
    DesktopLayout layout;
    Rect desktop;   // rebased
    Rect workArea;  // the primary's, rebased
  } cases[] = {
      {"one monitor", {{R(0, 0, 1280, 1024)}, {}, {}}, R(0, 0, 1280, 1024), R(0, 0, 1280, 1024)},
      {"bar docked left",
       {{R(0, 0, 1280, 1024)}, {}, R(60, 0, 1220, 1024)},
       R(0, 0, 1280, 1024),
       R(60, 0, 1220, 1024)},
      {"primary right of another",
       {{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)}, {}, {}},
       R(-1024, 0, 2304, 1024),
       R(0, 0, 1280, 1024)},
      {"primary below another, bar over both",
       {{R(0, 600, 800, 600), R(0, 0, 800, 600)}, {}, R(0, 30, 800, 1170)},
       R(0, -600, 800, 1200),
       R(0, 0, 800, 600)},
      {"a bar on the other monitor only",
       {{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)},
        {R(1024, 0, 1280, 1024), R(0, 0, 1024, 740)},
        {}},
       R(-1024, 0, 2304, 1024),
       R(0, 0, 1280, 1024)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.layout.VirtualDesktop(), c.desktop) << c.desk;
    EXPECT_EQ(c.layout.PrimaryWorkArea(), c.workArea) << c.desk;
  }
}

TEST(DesktopLayout, PerMonitorWorkAreasWinOverTheDesktopWide_One) {
  // A manager that publishes both: _NET_WORKAREA spans the two monitors and says little.
  const DesktopLayout layout{{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)},
                             {R(0, 0, 1024, 768), R(1024, 32, 1280, 992)},
                             R(0, 32, 2304, 736)};
  EXPECT_EQ(layout.PrimaryWorkArea(), R(0, 32, 1280, 992));
  EXPECT_EQ(layout.WorkAreaOf(layout.monitors[1]), R(0, 0, 1024, 768));
}

TEST(DesktopLayout, AWorkAreaOffThePrimaryFallsBackToTheWholeMonitor) {
  DesktopLayout layout{{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)}, {}, R(0, 0, 1000, 768)};
  EXPECT_EQ(layout.PrimaryWorkArea(), R(0, 0, 1280, 1024));
  layout.monitorWorkAreas = {R(0, 0, 1024, 700)};  // lies on the other monitor only
  EXPECT_EQ(layout.PrimaryWorkArea(), R(0, 0, 1280, 1024));
}

TEST(DesktopLayout, AWindowBelongsToTheMonitorItCoversMostOrTheNearest) {
  const DesktopLayout layout{{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)}, {}, {}};
  EXPECT_EQ(layout.MonitorNearest(R(900, 100, 568, 147)), layout.monitors[0]);  // mostly right
  EXPECT_EQ(layout.MonitorNearest(R(600, 100, 568, 147)), layout.monitors[1]);  // mostly left
  EXPECT_EQ(layout.MonitorNearest(R(100, 900, 568, 147)), layout.monitors[1]);  // below the left
  EXPECT_EQ(layout.MonitorNearest(R(3000, 10, 568, 147)), layout.monitors[0]);  // far right
}

TEST(DesktopLayout, AWindowFarOffEveryMonitorStillFindsTheNearest) {
  // A frame that a hostile _NET_FRAME_EXTENTS stretched to the ends of the 32-bit range.
  const DesktopLayout layout{{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)}, {}, {}};
  const Rect far{INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX};
  EXPECT_EQ(layout.MonitorNearest(far), layout.monitors[0]);
  const Rect huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  EXPECT_EQ(layout.MonitorNearest(huge), layout.monitors[0]);  // covers both: the larger share
  EXPECT_EQ(layout.Rebased(Rect{INT32_MIN, 0, INT32_MAX, 1}),
            (Rect{INT32_MIN, 0, INT32_MAX - 1024, 1}));
}

}  // namespace
