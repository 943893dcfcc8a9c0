// Prints what the Linux program's tick, start-up, memory and idle time cost, each beside its
// floor measured in the same run, as rows of a Markdown table.
//
// usage: panomet_linux_bench PATH/Orvik_Panomet PATH/bare_window_qt

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "allocations.h"
#include "bare_x_reads.h"
#include "metrics/screen.h"
#include "platform/qt/runtime.h"
#include "platform/x11/server.h"
#include "table.h"
#include "timing.h"
#include "ui/panomet.h"

// After Qt: Xlib defines None, Bool and Status.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

extern char** environ;

namespace {

using bench::Clock;
using bench::Median;
using bench::MicrosecondsPerCall;
using bench::MsSince;

// Lays out `count` RandR monitors on the display (the server's own one and count - 1 more, side
// by side below it), or takes them away again.
bool SetMonitors(int count) {
  std::string command;
  for (int i = 1; i < 256; ++i) command += "xrandr --delmonitor bench" + std::to_string(i) + "; ";
  command += "true";
  for (int i = 1; i < count; ++i) {
    command += " && xrandr --setmonitor bench" + std::to_string(i) + " 10/10x10/10+" +
               std::to_string(10 * i) + "+1024 none";
  }
  return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
}

// How the tick grows with the number of monitors, each beside the bare reads on the same desk.
template <class Tick>
void MonitorCountFigures(bench::Table& table, Tick tick) {
  bench::BareXReads bare;
  if (!bare.Connected()) return;
  volatile int64_t sink = 0;
  const auto bareReads = [&] { sink = sink + bare(); };
  auto& server = vcl::x11::TheServer();
  for (const int count : {1, 16, 64, 256}) {
    if (!SetMonitors(count)) {
      table.Add({"monitors: xrandr --setmonitor failed", "", "", ""});
      break;
    }
    tick();
    const std::string desk = std::to_string(count) + " RandR monitor" + (count > 1 ? "s" : "");
    const auto [tickUs, bareUs] = MicrosecondsPerCall(tick, bareReads, 100);
    table.Add("one tick, " + desk + " (us)", tickUs, bareUs, "six bare XCB reads");
    const uint64_t before = server.RoundTrips();
    const long allocationsBefore = bench::Allocations();
    tick();
    const long allocations = bench::Allocations() - allocationsBefore;
    const uint64_t roundTrips = server.RoundTrips() - before;
    table.Add({"round trips, allocations per tick, " + desk,
               std::to_string(roundTrips) + ", " + std::to_string(allocations), "6, 0", ""});
  }
  SetMonitors(1);
}

// The desk's published work area, as a manager keeps it; or none, as under a tiling manager.
void PublishWorkArea(Display* display, bool published) {
  const Atom property = XInternAtom(display, "_NET_WORKAREA", False);
  const long area[] = {0, 0, 1280, 1024};
  if (published) {
    XChangeProperty(display, DefaultRootWindow(display), property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 4);
  } else {
    XDeleteProperty(display, DefaultRootWindow(display), property);
  }
  XSync(display, False);
}

// Where no work area is published the tick takes the struts of the shown windows from what it
// knows of them: here a bar in a frame, as i3 holds its i3bar, among `windows` other top-level
// windows with a child each; then a burst of a thousand changes of the bar's strut.
template <class Tick>
void StrutFigures(bench::Table& table, Display* display, Tick tick, int windows) {
  const Window root = DefaultRootWindow(display);
  std::vector<Window> made;
  for (int i = 0; i < windows; ++i) {
    made.push_back(XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0));
    XMapWindow(display, XCreateSimpleWindow(display, made.back(), 0, 0, 5, 5, 0, 0, 0));
    XMapWindow(display, made.back());
  }
  const Window bar = XCreateSimpleWindow(display, made.back(), 0, 0, 10, 10, 0, 0, 0);
  const Atom partial = XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False);
  const auto setStrut = [&](long bottom) {
    const long strut[] = {0, 0, 0, bottom, 0, 0, 0, 0, 0, 0, 0, 1279};
    XChangeProperty(display, bar, partial, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 12);
  };
  setStrut(24);
  XMapWindow(display, bar);
  XSync(display, False);
  tick();
  // The floor on the same desk: the tick where the area is published.
  const auto [publishedHereUs, none] = MicrosecondsPerCall(
      tick, [] {}, 100);
  PublishWorkArea(display, false);
  tick();
  const bool read = vcl::Screen->WorkAreaHeight() == 1000;
  const auto [tickUs, unused] = MicrosecondsPerCall(
      tick, [] {}, 100);
  const std::string desk = "a framed bar among " + std::to_string(windows) + " windows";
  table.Add("one tick, no area published: " + desk + " (us)", tickUs, publishedHereUs,
            "the tick where one is, on that desk");
  auto& server = vcl::x11::TheServer();
  uint64_t before = server.RoundTrips();
  const long allocationsBefore = bench::Allocations();
  tick();
  const long allocations = bench::Allocations() - allocationsBefore;
  const uint64_t roundTrips = server.RoundTrips() - before;
  table.Add({"round trips, allocations per tick, struts read, " + desk +
                 (read ? "" : " (the area read wrong!)"),
             std::to_string(roundTrips) + ", " + std::to_string(allocations), "6, 0", ""});
  if (windows == 100) {
    // A client that changes its strut a thousand times between two ticks: the next tick reads
    // the last state once.
    for (int i = 0; i < 1000; ++i) setStrut(1 + i % 40);
    setStrut(30);
    XSync(display, False);
    before = server.RoundTrips();
    const auto started = std::chrono::steady_clock::now();
    tick();
    const double burstUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
            .count();
    const uint64_t burstTrips = server.RoundTrips() - before;
    const bool burstRead = vcl::Screen->WorkAreaHeight() == 994;
    table.Add("the tick after a burst of 1000 strut changes (us)" +
                  std::string(burstRead ? "" : " (the area read wrong!)"),
              burstUs, publishedHereUs, "the tick where an area is published");
    table.Add({"round trips of that tick", std::to_string(burstTrips),
               "7: the bar asked again once", ""});
  }
  for (const Window w : made) XDestroyWindow(display, w);
  PublishWorkArea(display, true);
  XSync(display, False);
  tick();  // the destroyed windows' events taken
}

void TickFigures(bench::Table& table) {
  using panomet::Form1;
  Display* display = XOpenDisplay(nullptr);
  PublishWorkArea(display, true);
  vcl::Application->CreateForm(Form1);
  Form1->Show();
  QApplication::processEvents();
  Form1->Timer1Timer(nullptr);
  const auto sixReads = [] {
    volatile int32_t sink = vcl::Screen->DesktopLeft() + vcl::Screen->DesktopHeight() +
                            vcl::Screen->DesktopWidth() + vcl::Screen->WorkAreaLeft() +
                            vcl::Screen->WorkAreaHeight() + vcl::Screen->WorkAreaWidth();
    (void)sink;
  };
  const auto tick = [] { Form1->Timer1Timer(nullptr); };
  const auto [tickUs, readsUs] = MicrosecondsPerCall(tick, sixReads, 200);
  table.Add("one tick, nothing changed (us)", tickUs, readsUs, "its six X11 reads");

  auto& server = vcl::x11::TheServer();
  const uint64_t before = server.RoundTrips();
  const long allocationsBefore = bench::Allocations();
  tick();
  const uint64_t roundTrips = server.RoundTrips() - before;
  const long perTick = bench::Allocations() - allocationsBefore;
  const auto roundTrip = [display] { XSync(display, False); };
  const auto [syncUs, unused] = MicrosecondsPerCall(
      roundTrip, [] {}, 1000);
  table.Add({"X round trips per tick", std::to_string(roundTrips), "", ""});
  table.Add("one bare X round trip (us)", syncUs, 0, "");
  table.Add({"heap allocations per tick (C++ new)", std::to_string(perTick), "", ""});
  MonitorCountFigures(table, tick);
  for (const int windows : {10, 100, 1000}) StrutFigures(table, display, tick, windows);
  XCloseDisplay(display);
  vcl::Application->DestroyComponents();
  QApplication::processEvents();
}

struct Launch {
  double shownMs = 0, firstPaintMs = 0, rssKb = 0;
};

long RssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

pid_t Spawn(const char* path) {
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(path), nullptr};
  if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

void End(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Starts a program and watches the root for its window: shown when mapped, painted at its
// first damage.
Launch Measure(const char* path) {
  Display* display = XOpenDisplay(nullptr);
  int damageEvent = 0, damageError = 0;
  XDamageQueryExtension(display, &damageEvent, &damageError);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  Launch launch;
  const auto start = Clock::now();
  const pid_t pid = Spawn(path);
  std::vector<Damage> damages;
  Window shown = 0;
  while (launch.firstPaintMs == 0 && MsSince(start) < 10000) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.width > 100) {
      damages.push_back(XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty));
    } else if (event.type == MapNotify && event.xmap.event == root && shown == 0) {
      shown = event.xmap.window;
      launch.shownMs = MsSince(start);
    } else if (event.type == damageEvent + XDamageNotify && shown != 0 &&
               reinterpret_cast<XDamageNotifyEvent&>(event).drawable == shown) {
      launch.firstPaintMs = MsSince(start);
    }
  }
  usleep(1500 * 1000);  // after the first refresh
  launch.rssKb = double(RssKb(pid));
  End(pid);
  XCloseDisplay(display);
  return launch;
}

// Time on a CPU over all the process's threads, from the scheduler's own count in nanoseconds
// (the clock-tick counts of /proc/PID/stat are too coarse for a program this quiet).
double CpuMs(pid_t pid) {
  double ns = 0;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream schedstat(task.path() / "schedstat");
    double taskNs = 0;
    schedstat >> taskNs;
    ns += taskNs;
  }
  return ns / 1e6;
}

// CPU time over a while of doing nothing but ticking, with the window focused and not.
std::pair<double, double> IdleCpuMsPerMinute(const char* path, int seconds) {
  const pid_t pid = Spawn(path);
  sleep(3);
  Display* display = XOpenDisplay(nullptr);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  XSetInputFocus(display, focus, RevertToParent, CurrentTime);
  XSync(display, False);
  const double a = CpuMs(pid);
  sleep(unsigned(seconds));
  const double b = CpuMs(pid);
  XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  sleep(1);
  const double c = CpuMs(pid);
  sleep(unsigned(seconds));
  const double d = CpuMs(pid);
  XCloseDisplay(display);
  End(pid);
  const double scale = 60.0 / seconds;
  return {(b - a) * scale, (d - c) * scale};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: panomet_linux_bench Orvik_Panomet bare_window_qt\n");
    return 2;
  }
  const char* ours = argv[1];
  const char* bare = argv[2];
  bench::Table table("ratio");
  {
    vcl::qt::Runtime runtime(argv[0]);
    if (!runtime.Ready()) return 1;
    TickFigures(table);
  }
  std::vector<double> shown[2], painted[2], rss[2];
  for (int round = 0; round < 7; ++round) {
    for (int which = 0; which < 2; ++which) {
      const Launch l = Measure(which == 0 ? ours : bare);
      shown[which].push_back(l.shownMs);
      painted[which].push_back(l.firstPaintMs);
      rss[which].push_back(l.rssKb);
    }
  }
  table.Add("start-up to window shown (ms)", Median(shown[0]), Median(shown[1]), "bare Qt window");
  table.Add("start-up to first paint (ms)", Median(painted[0]), Median(painted[1]),
            "bare Qt window");
  table.Add("resident memory after start-up (KB)", Median(rss[0]), Median(rss[1]),
            "bare Qt window");
  constexpr int kSeconds = 30;
  const auto [oursFocused, oursUnfocused] = IdleCpuMsPerMinute(ours, kSeconds);
  const auto [bareFocused, bareUnfocused] = IdleCpuMsPerMinute(bare, kSeconds);
  table.Add("CPU per idle minute, focused (ms)", oursFocused, bareFocused, "bare Qt window");
  table.Add("CPU per idle minute, not focused (ms)", oursUnfocused, bareUnfocused,
            "bare Qt window");
  table.Print();
  return 0;
}
