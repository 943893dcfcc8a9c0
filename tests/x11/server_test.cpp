// The screen values read from real X servers. Each suite runs on the server made for it (see
// cmake/linux.cmake): XvfbRandr on an Xvfb (RandR monitors set with xrandr), XephyrXinerama on an
// Xephyr with two Xinerama heads, BareServer on an Xvfb without either extension.

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "metrics/screen.h"
#include "platform/x11/server.h"
#include "shown_values.h"

namespace {

using vcl::Screen;

using panomet_x11_test::Shown;
using panomet_x11_test::Values;

void Sh(const std::string& command) {
  ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

void SetCardinals(const char* property, const std::string& values) {
  Sh("xprop -root -f " + std::string(property) + " 32c -set " + property + " " + values);
}

void RemoveProperty(const char* property) { Sh(std::string("xprop -root -remove ") + property); }

// Xvfb's one output is "screen"; a monitor that claims it replaces the automatic one.
constexpr const char* kPrimaryRightOfAnother =
    "xrandr --setmonitor left 1024/270x768/200+0+0 none && "
    "xrandr --setmonitor '*right' 1280/340x1024/270+1024+0 screen";

class XvfbRandr : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p :
         {"_NET_WORKAREA", "_GTK_WORKAREAS_D0", "_GTK_WORKAREAS_D1", "_NET_CURRENT_DESKTOP"}) {
      RemoveProperty(p);
    }
    // Either may be there or not; the shell itself must have run.
    EXPECT_EQ(std::system("xrandr --delmonitor left >/dev/null 2>&1;"
                          " xrandr --delmonitor right >/dev/null 2>&1; true"),
              0);
  }
  void TearDown() override { SetUp(); }
};

TEST_F(XvfbRandr, ATableOfDesksShowsWhatEachMeans) {
  const struct {
    const char* desk;
    std::string monitors;        // a command that lays them out, or empty for the one
    std::string netWorkArea;     // _NET_WORKAREA, or empty
    std::string gtkWorkAreas;    // _GTK_WORKAREAS_D0, or empty
    std::string currentDesktop;  // _NET_CURRENT_DESKTOP, or empty
    Values shown;
  } desks[] = {
      {"one monitor, no manager", "", "", "", "", {0, 1024, 2304, 0, 1024, 2304}},
      {"one monitor, bar docked left",
       "",
       "60,0,2244,1024",
       "",
       "",
       {0, 1024, 2304, 60, 1024, 2244}},
      {"one monitor, bar at the bottom", "", "0,0,2304,994", "", "", {0, 1024, 2304, 0, 994, 2304}},
      {"primary right of another",
       kPrimaryRightOfAnother,
       "",
       "",
       "",
       {-1024, 1024, 2304, 0, 1024, 1280}},
      {"primary right, a top bar across both",
       kPrimaryRightOfAnother,
       "0,30,2304,994",
       "",
       "",
       {-1024, 1024, 2304, 0, 994, 1280}},
      {"per-monitor areas win over _NET_WORKAREA",
       kPrimaryRightOfAnother,
       "0,0,2304,1024",
       "0,0,1024,768,1084,0,1220,1024",
       "",
       {-1024, 1024, 2304, 60, 1024, 1220}},
      {"the current workspace's entry",
       "",
       "0,0,2304,1024,100,0,2204,1024",
       "0,0,2304,900",
       "1",
       {0, 1024, 2304, 100, 1024, 2204}},
      // What any client may write: an area that is no area gives way to the next source.
      {"a negative width read as unsigned",
       "",
       "2147483648,0,4294967295,994",
       "",
       "",
       {0, 1024, 2304, 0, 1024, 2304}},
      {"a far edge beyond the 32-bit range",
       "",
       "2147483000,0,1000,994",
       "",
       "",
       {0, 1024, 2304, 0, 1024, 2304}},
      {"no height", "", "0,0,2304,0", "", "", {0, 1024, 2304, 0, 1024, 2304}},
      {"a negative-size per-monitor entry beside the genuine one",
       kPrimaryRightOfAnother,
       "0,0,2304,1024",
       "1084,0,1220,1024,0,0,4294967295,4294967295",
       "",
       {-1024, 1024, 2304, 60, 1024, 1220}},
      {"only broken per-monitor entries: _NET_WORKAREA applies",
       kPrimaryRightOfAnother,
       "0,30,2304,994",
       "0,0,4294967295,4294967295,2147483647,0,2,2",
       "",
       {-1024, 1024, 2304, 0, 994, 1280}},
  };
  for (const auto& d : desks) {
    SetUp();
    if (!d.monitors.empty()) Sh(d.monitors);
    if (!d.netWorkArea.empty()) SetCardinals("_NET_WORKAREA", d.netWorkArea);
    if (!d.gtkWorkAreas.empty()) SetCardinals("_GTK_WORKAREAS_D0", d.gtkWorkAreas);
    if (!d.currentDesktop.empty()) SetCardinals("_NET_CURRENT_DESKTOP", d.currentDesktop);
    EXPECT_EQ(Shown(), d.shown) << d.desk;
  }
}

TEST_F(XvfbRandr, AChangedWorkAreaAndARemovedMonitorShowAtTheNextRead) {
  Sh(kPrimaryRightOfAnother);
  SetCardinals("_NET_WORKAREA", "0,0,2304,1024");
  EXPECT_EQ(Shown(), (Values{-1024, 1024, 2304, 0, 1024, 1280}));
  SetCardinals("_NET_WORKAREA", "1024,0,1280,970");
  EXPECT_EQ(Shown(), (Values{-1024, 1024, 2304, 0, 970, 1280}));
  SetCardinals("_GTK_WORKAREAS_D0", "1124,0,1180,1024");
  EXPECT_EQ(Shown(), (Values{-1024, 1024, 2304, 100, 1024, 1180}));
  RemoveProperty("_GTK_WORKAREAS_D0");
  Sh("xrandr --delmonitor left");
  EXPECT_EQ(Shown(), (Values{0, 1024, 1280, 0, 970, 1280}));
}

// Any client may add monitors. With 70 small ones and, listed after them, one far off at the
// right and below, the desktop bounds them all; the first listed is the primary (none is marked).
TEST_F(XvfbRandr, ManyMonitorsAreAllCounted) {
  std::string add;
  for (int i = 0; i < 70; ++i) {
    add += "xrandr --setmonitor many" + std::to_string(i) + " 10/10x10/10+" +
           std::to_string(10 * i) + "+0 none && ";
  }
  Sh(add + "xrandr --setmonitor far 100/10x100/10+5000+2000 none");
  SetCardinals("_NET_WORKAREA", "0,0,5100,2100");
  EXPECT_EQ(Shown(), (Values{0, 2100, 5100, 0, 10, 10}));
  std::string remove = "true";
  for (int i = 0; i < 70; ++i) remove += "; xrandr --delmonitor many" + std::to_string(i);
  Sh(remove + "; xrandr --delmonitor far");
}

TEST_F(XvfbRandr, ATickWaitsForTheServerSixTimes) {
  Sh(kPrimaryRightOfAnother);
  SetCardinals("_NET_WORKAREA", "0,30,2304,994");
  const auto& server = vcl::x11::TheServer();
  Shown();  // the first read settles the indirection
  uint64_t before = server.RoundTrips();
  EXPECT_EQ(Shown(), (Values{-1024, 1024, 2304, 0, 994, 1280}));
  // Three monitor lists, three work-area reads whose property requests travel with theirs.
  EXPECT_EQ(server.RoundTrips() - before, 6u);
  std::printf("round trips per tick: %llu\n",
              static_cast<unsigned long long>(server.RoundTrips() - before));

  // A workspace switch costs the first read after it two more: the new workspace's atom and areas.
  SetCardinals("_NET_CURRENT_DESKTOP", "1");
  SetCardinals("_NET_WORKAREA", "0,30,2304,994,0,60,2304,964");
  before = server.RoundTrips();
  EXPECT_EQ(Screen->WorkAreaHeight(), 964);
  EXPECT_EQ(server.RoundTrips() - before, 3u);
  before = server.RoundTrips();
  EXPECT_EQ(Screen->WorkAreaHeight(), 964);
  EXPECT_EQ(server.RoundTrips() - before, 1u);
  SetCardinals("_NET_CURRENT_DESKTOP", "0");
  EXPECT_EQ(Screen->WorkAreaHeight(), 994);
}

// A client's window holding struts, as a dock has them: top-level, or a client in a frame of its
// manager's; shown or not.
class Dock {
 public:
  enum Where { kTopLevel, kFramed, kInAHiddenFrame };
  Dock(Display* d, const char* property, const std::vector<long>& words, bool shown = true,
       Where where = kTopLevel)
      : d_(d) {
    const Window root = DefaultRootWindow(d);
    top_ = XCreateSimpleWindow(d, root, 0, 0, 100, 20, 0, 0, 0);
    const Window holder =
        where == kTopLevel ? top_ : XCreateSimpleWindow(d, top_, 0, 0, 100, 20, 0, 0, 0);
    XChangeProperty(d, holder, XInternAtom(d, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(words.data()), int(words.size()));
    if (shown) XMapWindow(d, holder);
    if (where == kFramed) XMapWindow(d, top_);
    XSync(d, False);
  }
  ~Dock() {
    XDestroyWindow(d_, top_);
    XSync(d_, False);
  }
  Dock(const Dock&) = delete;
  Dock& operator=(const Dock&) = delete;

 private:
  Display* d_;
  Window top_;
};

// The root is 2304 x 1024, no manager runs: the struts of the shown windows make the work area.
TEST_F(XvfbRandr, WithoutAPublishedAreaTheShownWindowsStrutsCount) {
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const std::vector<long> bottom23{0, 0, 0, 23, 0, 0, 0, 0, 0, 0, 0, 2303};
  const std::vector<long> left60{60, 0, 0, 0, 0, 1023, 0, 0, 0, 0, 0, 0};
  {
    const Dock bar(d, "_NET_WM_STRUT_PARTIAL", bottom23);
    EXPECT_EQ(Shown(), (Values{0, 1024, 2304, 0, 1001, 2304})) << "a shown top-level window";
    {
      const Dock framed(d, "_NET_WM_STRUT_PARTIAL", left60, true, Dock::kFramed);
      EXPECT_EQ(Shown(), (Values{0, 1024, 2304, 60, 1001, 2244})) << "and a client in a frame";
    }
    {
      const Dock hidden(d, "_NET_WM_STRUT_PARTIAL", left60, false);
      const Dock inHidden(d, "_NET_WM_STRUT_PARTIAL", left60, true, Dock::kInAHiddenFrame);
      const Dock hostile(d, "_NET_WM_STRUT_PARTIAL", {0, 0, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 2303});
      const Dock short_(d, "_NET_WM_STRUT_PARTIAL", {60, 0, 0});
      const Dock nothingLeft(d, "_NET_WM_STRUT", {2304, 0, 0, 0});
      EXPECT_EQ(Shown(), (Values{0, 1024, 2304, 0, 1001, 2304}))
          << "hidden, in a hidden frame, deeper than the root, too short, leaving nothing";
    }
    {
      const Dock old(d, "_NET_WM_STRUT", {0, 0, 30, 0});
      EXPECT_EQ(Shown(), (Values{0, 1024, 2304, 0, 971, 2304})) << "_NET_WM_STRUT: the whole edge";
    }
    Sh(kPrimaryRightOfAnother);
    EXPECT_EQ(Shown(), (Values{-1024, 1024, 2304, 0, 1001, 1280})) << "on the primary, right";
    const Dock framed(d, "_NET_WM_STRUT_PARTIAL", left60, true, Dock::kFramed);
    EXPECT_EQ(Shown(), (Values{-1024, 1024, 2304, 0, 1001, 1280})) << "a left bar on the other";

    const auto& server = vcl::x11::TheServer();
    uint64_t before = server.RoundTrips();
    Shown();
    // What the windows are is known, and nothing changed since the last tick: no wait more than
    // where an area is published.
    EXPECT_EQ(server.RoundTrips() - before, 6u);
    std::printf("round trips per tick with struts: %llu\n",
                static_cast<unsigned long long>(server.RoundTrips() - before));
    SetCardinals("_NET_WORKAREA", "0,0,2304,1024");
    EXPECT_EQ(Shown(), (Values{-1024, 1024, 2304, 0, 1024, 1280})) << "a published area wins";
    before = server.RoundTrips();
    Shown();
    EXPECT_EQ(server.RoundTrips() - before, 6u) << "and the struts cost nothing there";
  }
  XCloseDisplay(d);
}

// Xephyr :N +xinerama -origin 1024,0 -screen 1280x1024 -origin 0,0 -screen 1024x768: the first
// head, the primary, lies right of the second. Its RandR tells of one 1280 x 1024 monitor at the
// origin, so only the Xinerama answer gives these values.
TEST(XephyrXinerama, TheFirstHeadIsThePrimaryWhereverItLies) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  int heads = 0;
  XFree(XineramaQueryScreens(display, &heads));
  const bool active = XineramaIsActive(display) != 0;
  XCloseDisplay(display);
  ASSERT_TRUE(active && heads == 2) << "not the two-head Xephyr this suite is made for";
  RemoveProperty("_NET_WORKAREA");
  EXPECT_EQ(Shown(), (Values{-1024, 1024, 2304, 0, 1024, 1280}));
  SetCardinals("_NET_WORKAREA", "0,0,2304,1000");
  EXPECT_EQ(Shown(), (Values{-1024, 1024, 2304, 0, 1000, 1280}));
}

// Xvfb -extension RANDR -extension XINERAMA -screen 0 1280x1024x24: the root window is the one
// monitor.
TEST(BareServer, TheRootWindowStandsInForTheMonitors) {
  EXPECT_FALSE(vcl::x11::TheServer().OffersMonitorInfo());
  RemoveProperty("_NET_WORKAREA");
  EXPECT_EQ(Shown(), (Values{0, 1024, 1280, 0, 1024, 1280}));
  SetCardinals("_NET_WORKAREA", "0,0,1280,990");
  EXPECT_EQ(Shown(), (Values{0, 1024, 1280, 0, 990, 1280}));
}

// On a server of its own, which the test ends: the next read ends the program, saying why, with
// exit code 1 (Xlib's way was its own message and exit() from inside the read).
TEST(DyingServer, AReadAfterTheServerIsGoneEndsTheProgramWithExitCodeOne) {
  EXPECT_EQ(Shown(), (Values{0, 1024, 1280, 0, 1024, 1280}));
  const char* pids = std::getenv("XSERVER_PIDS");
  ASSERT_NE(pids, nullptr) << "run through tests/xserver";
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_IGN);  // as the program's run-time has it
        std::istringstream list(pids);
        for (pid_t pid = 0; list >> pid;) kill(pid, SIGTERM);
        for (int i = 0; i < 500; ++i) {  // until the server is really gone
          Shown();
          usleep(10000);
        }
        std::exit(3);
      },
      testing::ExitedWithCode(1),
      "^Anwendungsfehler: Die Verbindung zum X-Server ist abgebrochen\\.\n$");
}

}  // namespace
