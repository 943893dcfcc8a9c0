#include "platform/x11/desktop_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using vcl::Rect;
using vcl::x11::DesktopLayout;

Rect R(int x, int y, int w, int h) { return Rect::FromXywh(x, y, w, h); }

// A desk as a server lists it: monitors in its order (the first the primary unless one is
// marked), then the per-monitor work areas, then the desktop-wide one.
struct Desk {
  std::vector<Rect> monitors;
  std::vector<Rect> monitorWorkAreas;
  std::optional<Rect> desktopWorkArea;
  int marked = -1;  // the monitor the server marks as primary
};

DesktopLayout Read(const Desk& desk, std::optional<Rect> window = std::nullopt) {
  DesktopLayout layout(window);
  for (size_t i = 0; i < desk.monitors.size(); ++i) {
    layout.AddMonitor(desk.monitors[i], int(i) == desk.marked);
  }
  for (const Rect& area : desk.monitorWorkAreas) layout.AddMonitorWorkArea(area);
  layout.SetDesktopWorkArea(desk.desktopWorkArea);
  return layout;
}

// Rebased values of a few desks: what the X server reports, what the program shows.
TEST(DesktopLayout, RebasesEverythingOnThePrimarysTopLeft) {
  const struct {
    const char* desk;
    Desk layout;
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
      {"primary right of another, marked second",
       {{R(0, 0, 1024, 768), R(1024, 0, 1280, 1024)}, {}, {}, 1},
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
    const DesktopLayout layout = Read(c.layout);
    EXPECT_EQ(layout.VirtualDesktop(), c.desktop) << c.desk;
    EXPECT_EQ(layout.PrimaryWorkArea(), c.workArea) << c.desk;
  }
}

TEST(DesktopLayout, PerMonitorWorkAreasWinOverTheDesktopWide_One) {
  // A manager that publishes both: _NET_WORKAREA spans the two monitors and says little.
  const Desk desk{{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)},
                  {R(0, 0, 1024, 768), R(1024, 32, 1280, 992)},
                  R(0, 32, 2304, 736)};
  EXPECT_EQ(Read(desk).PrimaryWorkArea(), R(0, 32, 1280, 992));
  EXPECT_EQ(Read(desk, R(10, 10, 500, 100)).WindowWorkArea(), R(-1024, 0, 1024, 768));
}

TEST(DesktopLayout, AWorkAreaOffThePrimaryFallsBackToTheWholeMonitor) {
  Desk desk{{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)}, {}, R(0, 0, 1000, 768)};
  EXPECT_EQ(Read(desk).PrimaryWorkArea(), R(0, 0, 1280, 1024));
  desk.monitorWorkAreas = {R(0, 0, 1024, 700)};  // lies on the other monitor only
  EXPECT_EQ(Read(desk).PrimaryWorkArea(), R(0, 0, 1280, 1024));
}

TEST(DesktopLayout, AWindowBelongsToTheMonitorItCoversMostOrTheNearest) {
  const Desk desk{{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)}, {}, {}};
  const Rect right = desk.monitors[0], left = desk.monitors[1];
  const struct {
    const char* where;
    std::optional<Rect> window;
    Rect monitor;
  } cases[] = {
      {"mostly on the right", R(900, 100, 568, 147), right},
      {"mostly on the left", R(600, 100, 568, 147), left},
      {"below the left", R(100, 900, 568, 147), left},
      {"far right", R(3000, 10, 568, 147), right},
      {"half on each: the primary", R(1024 - 284, 100, 568, 147), right},
      {"no window: the primary", std::nullopt, right},
      // A frame that a hostile _NET_FRAME_EXTENTS stretched to the ends of the 32-bit range.
      {"far off every monitor", Rect{INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX}, right},
      {"covering both: the larger share", Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, right},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(desk, c.window).WindowMonitor(), c.monitor) << c.where;
  // The primary wins a tie also when the server lists it last.
  const Desk marked{{left, right}, {}, {}, 1};
  EXPECT_EQ(Read(marked, R(1024 - 284, 100, 568, 147)).WindowMonitor(), right);
  EXPECT_EQ(Read(desk).Rebased(Rect{INT32_MIN, 0, INT32_MAX, 1}),
            (Rect{INT32_MIN, 0, INT32_MAX - 1024, 1}));
}

// Where no work area is published, the monitor less the struts of the docks on it, as a
// manager would compute _NET_WORKAREA; struts come from any client.
TEST(DesktopLayout, WithoutAPublishedAreaTheStrutsThatMeetTheMonitorCount) {
  using Strut = DesktopLayout::Strut;
  constexpr uint32_t kEnd = UINT32_MAX;
  const Rect root = R(0, 0, 2304, 1024);
  const Desk desk{{R(1024, 0, 1280, 1024), R(0, 0, 1024, 768)}, {}, {}};  // primary right
  const Strut primaryBottom{0, 0, 0, 23, 0, 0, 0, 0, 0, 0, 1024, 2303};
  const Rect kPrimary = R(0, 0, 1280, 1024), kOther = R(-1024, 0, 1024, 768);  // whole, rebased
  const struct {
    const char* desk;
    std::vector<Strut> struts;
    Rect primary;  // its work area, rebased
    Rect other;    // the other monitor's, rebased, as a window there sees it
  } cases[] = {
      {"none", {}, kPrimary, kOther},
      {"a bar along the primary's bottom", {primaryBottom}, R(0, 0, 1280, 1001), kOther},
      {"a bar along the root's bottom, on the other monitor only",
       {{0, 0, 0, 23, 0, 0, 0, 0, 0, 0, 0, 1023}},
       kPrimary,
       kOther},
      {"a top bar across the root",
       {{0, 0, 30, 0, 0, 0, 0, 0, 0, 2303, 0, 0}},
       R(0, 30, 1280, 994),
       R(-1024, 30, 1024, 738)},
      {"_NET_WM_STRUT: right, its band the whole edge",
       {{0, 50, 0, 0, 0, 0, 0, kEnd, 0, 0, 0, 0}},
       R(0, 0, 1230, 1024),
       kOther},
      {"a left bar on the other monitor, and the primary's bottom one",
       {{40, 0, 0, 0, 0, 767, 0, 0, 0, 0, 0, 0}, primaryBottom},
       R(0, 0, 1280, 1001),
       R(-984, 0, 984, 768)},
      {"deeper than the root", {{0, 0, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 2303}}, kPrimary, kOther},
      {"inside out", {{0, 0, 0, 23, 0, 0, 0, 0, 0, 0, 2303, 1024}}, kPrimary, kOther},
      {"leaving the monitor nothing",
       {{2304, 0, 0, 0, 0, kEnd, 0, 0, 0, 0, 0, 0}},
       kPrimary,
       kOther},
      {"a band off every monitor",
       {{0, 0, 30, 0, 0, 0, 0, 0, kEnd - 1, kEnd, 0, 0}},
       kPrimary,
       kOther},
      {"every word at its end",
       {Strut{kEnd, kEnd, kEnd, kEnd, kEnd, kEnd, kEnd, kEnd, kEnd, kEnd, kEnd, kEnd}},
       kPrimary,
       kOther},
  };
  for (const auto& c : cases) {
    DesktopLayout layout = Read(desk, R(10, 10, 500, 100));
    for (const Strut& strut : c.struts) layout.AddStrut(strut, root);
    EXPECT_EQ(layout.PrimaryWorkArea(), c.primary) << c.desk;
    EXPECT_EQ(layout.WindowWorkArea(), c.other) << c.desk;
  }
  // A published area wins: struts count only where none is.
  Desk published = desk;
  published.desktopWorkArea = R(1024, 0, 1280, 1000);
  DesktopLayout layout = Read(published);
  layout.AddStrut(primaryBottom, root);
  EXPECT_EQ(layout.PrimaryWorkArea(), R(0, 0, 1280, 1000));
}

// RandR lets any client add monitors: the bounds and the window's monitor are right for any
// number of them, the last one listed included.
TEST(DesktopLayout, AnyNumberOfMonitorsCounts) {
  Desk desk;
  constexpr int kMonitors = 1000;
  for (int i = 0; i < kMonitors; ++i) desk.monitors.push_back(R(i * 100, 0, 100, 50));
  desk.monitors.push_back(R(0, 50, 200, 10'000));  // the last: lower than every other
  desk.marked = 1;
  for (int i = 0; i <= kMonitors; ++i) {
    desk.monitorWorkAreas.push_back(desk.monitors[size_t(i)]);
  }
  desk.monitorWorkAreas.back().top += 30;  // a bar along the top of the last
  const DesktopLayout layout = Read(desk, R(50, 9000, 100, 100));
  EXPECT_EQ(layout.MonitorCount(), kMonitors + 1);
  EXPECT_EQ(layout.Primary(), R(100, 0, 100, 50));
  EXPECT_EQ(layout.VirtualDesktop(), R(-100, 0, kMonitors * 100, 10'050));
  EXPECT_EQ(layout.PrimaryWorkArea(), R(0, 0, 100, 50));
  EXPECT_EQ(layout.WindowMonitor(), R(0, 50, 200, 10'000));
  EXPECT_EQ(layout.WindowWorkArea(), R(-100, 80, 200, 9'970));
}

}  // namespace
