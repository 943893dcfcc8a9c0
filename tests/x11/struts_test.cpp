// Where no work area is published, the struts the program knows follow every change another
// client makes, on a real X server (an Xvfb of 1280 x 1024, no manager): after each change the
// values shown are those a fresh walk of the tree finds, and those the change means.

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/desktop_layout.h"
#include "platform/x11/server.h"
#include "shown_values.h"

namespace {

using panomet_x11_test::Shown;
using panomet_x11_test::Values;
using vcl::x11::DesktopLayout;

constexpr int kWidth = 1280, kHeight = 1024;

// A window's strut as a manager reads it, by Xlib: _NET_WM_STRUT_PARTIAL, else _NET_WM_STRUT
// with each band the whole edge.
std::optional<DesktopLayout::Strut> StrutOf(Display* d, Window w) {
  for (const char* name : {"_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT"}) {
    const long words = name[13] == 'P' ? 12 : 4;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, words, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) != Success) {
      continue;
    }
    const auto* values = reinterpret_cast<const long*>(data);
    DesktopLayout::Strut strut{};
    const bool whole = type == XA_CARDINAL && format == 32 && long(count) == words;
    for (long i = 0; whole && i < words; ++i) strut[size_t(i)] = uint32_t(values[i]);
    if (whole && words == 4) {
      for (size_t i = 4; i < 12; i += 2) strut[i + 1] = UINT32_MAX;
    }
    XFree(data);
    if (whole) return strut;
  }
  return std::nullopt;
}

bool Viewable(Display* d, Window w) {
  XWindowAttributes a{};
  return XGetWindowAttributes(d, w, &a) != 0 && a.map_state == IsViewable;
}

std::vector<Window> ChildrenOf(Display* d, Window w) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  std::vector<Window> all;
  if (XQueryTree(d, w, &root, &parent, &children, &count) != 0) {
    all.assign(children, children + count);
    XFree(children);
  }
  return all;
}

// The reference: the tree walked afresh, as a manager counts the struts of the shown windows,
// top-level ones and the clients in their frames; the six values they make.
Values FreshWalk(Display* d) {
  const vcl::Rect root = vcl::Rect::FromXywh(0, 0, kWidth, kHeight);
  DesktopLayout layout;
  layout.AddMonitor(root);
  for (const Window top : ChildrenOf(d, DefaultRootWindow(d))) {
    if (!Viewable(d, top)) continue;
    if (const auto strut = StrutOf(d, top)) {
      layout.AddStrut(*strut, root);
      continue;
    }
    for (const Window client : ChildrenOf(d, top)) {
      const auto strut = StrutOf(d, client);
      if (strut && Viewable(d, client)) layout.AddStrut(*strut, root);
    }
  }
  const vcl::Rect work = layout.PrimaryWorkArea();
  return {0, kHeight, kWidth, work.left, work.Height(), work.Width()};
}

// What the six values are with the work area left, top, right and bottom cut by so much.
Values Cut(int left, int top, int right, int bottom) {
  return {0, kHeight, kWidth, left, kHeight - top - bottom, kWidth - left - right};
}

class XvfbStruts : public ::testing::Test {
 protected:
  void SetUp() override {
    d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    // The windows a route destroyed are destroyed again at the end: no error of it matters.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    root = DefaultRootWindow(d);
    ASSERT_EQ(std::system("xprop -root -remove _NET_WORKAREA >/dev/null 2>&1; true"), 0);
  }
  void TearDown() override {
    for (const Window w : made) XDestroyWindow(d, w);
    XCloseDisplay(d);
  }
  Window Make(Window parent, bool mapped = true) {
    const Window w = XCreateSimpleWindow(d, parent, 0, 0, 50, 20, 0, 0, 0);
    if (parent == root) made.push_back(w);
    if (mapped) XMapWindow(d, w);
    return w;
  }
  void Set(Window w, const char* property, const std::vector<long>& words) {
    XChangeProperty(d, w, XInternAtom(d, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(words.data()), int(words.size()));
  }
  void Bottom(Window w, long size) {
    Set(w, "_NET_WM_STRUT_PARTIAL", {0, 0, 0, size, 0, 0, 0, 0, 0, 0, 0, kWidth - 1});
  }
  void Left(Window w, long size) {
    Set(w, "_NET_WM_STRUT_PARTIAL", {size, 0, 0, 0, 0, kHeight - 1, 0, 0, 0, 0, 0, 0});
  }

  Display* d = nullptr;
  Window root = 0;
  std::vector<Window> made;
};

TEST_F(XvfbStruts, EveryChangeShowsAtTheNextTickAsAFreshWalkFindsIt) {
  Window dock = 0, frame = 0, client = 0, bar = 0, holder = 0;
  std::vector<Window> many;
  const struct {
    const char* route;
    std::function<void()> change;
    Values means;
  } routes[] = {
      {"no dock", [] {}, Cut(0, 0, 0, 0)},
      {"a dock mapped at the bottom",
       [&] {
         dock = Make(root, false);
         Bottom(dock, 30);
         XMapWindow(d, dock);
       },
       Cut(0, 0, 0, 30)},
      {"moved to the left edge", [&] { Left(dock, 60); }, Cut(60, 0, 0, 0)},
      {"unmapped", [&] { XUnmapWindow(d, dock); }, Cut(0, 0, 0, 0)},
      {"mapped again", [&] { XMapWindow(d, dock); }, Cut(60, 0, 0, 0)},
      {"its strut removed",
       [&] { XDeleteProperty(d, dock, XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False)); },
       Cut(0, 0, 0, 0)},
      {"an old _NET_WM_STRUT at the top",
       [&] {
         Set(dock, "_NET_WM_STRUT", {0, 0, 25, 0});
       },
       Cut(0, 25, 0, 0)},
      {"a frame created, then a dock in it",
       [&] {
         frame = Make(root);
         client = Make(frame, false);
         Bottom(client, 40);
         XMapWindow(d, client);
       },
       Cut(0, 25, 0, 40)},
      {"a top-level dock reparented into a frame, as i3 frames i3bar",
       [&] {
         bar = Make(root);
         Set(bar, "_NET_WM_STRUT_PARTIAL", {0, 100, 0, 0, 0, 0, 0, kHeight - 1, 0, 0, 0, 0});
         holder = Make(root);
         XSync(d, False);
         XReparentWindow(d, bar, holder, 0, 0);
         XMapWindow(d, bar);
       },
       Cut(0, 25, 100, 40)},
      {"that frame unmapped", [&] { XUnmapWindow(d, holder); }, Cut(0, 25, 0, 40)},
      {"the dock in the first frame destroyed", [&] { XDestroyWindow(d, client); },
       Cut(0, 25, 0, 0)},
      {"the frame, with what is in it, destroyed",
       [&] {
         XMapWindow(d, holder);
         XDestroyWindow(d, holder);
       },
       Cut(0, 25, 0, 0)},
      {"a thousand strut changes in a burst, the last at the bottom",
       [&] {
         for (int i = 0; i < 1000; ++i) Bottom(dock, 10 + i % 50);
         Bottom(dock, 33);
       },
       Cut(0, 0, 0, 33)},
      {"windows made and destroyed between two ticks",
       [&] {
         for (int i = 0; i < 50; ++i) {
           const Window w = XCreateSimpleWindow(d, root, 0, 0, 5, 5, 0, 0, 0);
           Left(w, 200);
           XMapWindow(d, w);
           XDestroyWindow(d, w);
         }
       },
       Cut(0, 0, 0, 33)},
      {"more top-level windows than are watched, one of them a dock",
       [&] {
         for (int i = 0; i < 2100; ++i) many.push_back(Make(root, i == 0));
         Left(many.front(), 70);
       },
       Cut(70, 0, 0, 33)},
      {"and fewer again",
       [&] {
         for (const Window w : many) XDestroyWindow(d, w);
       },
       Cut(0, 0, 0, 33)},
      {"then the dock at the left again", [&] { Left(dock, 45); }, Cut(45, 0, 0, 0)},
      {"another client's forged events: the root 100 x 100, the dock destroyed",
       [&] {
         XEvent forged{};
         forged.xconfigure = {ConfigureNotify, 0, True, d, root, root, 0, 0, 100, 100, 0, 0, False};
         XSendEvent(d, root, False, SubstructureNotifyMask | StructureNotifyMask, &forged);
         XEvent gone{};
         gone.xdestroywindow = {DestroyNotify, 0, True, d, root, dock};
         XSendEvent(d, root, False, SubstructureNotifyMask, &gone);
       },
       Cut(45, 0, 0, 0)},
  };
  for (const auto& route : routes) {
    route.change();
    XSync(d, False);
    EXPECT_EQ(FreshWalk(d), route.means) << route.route << ": the reference itself";
    EXPECT_EQ(Shown(), route.means) << route.route;
    EXPECT_EQ(Shown(), route.means) << route.route << ", a tick later";
  }
}

// A manager that starts publishing a work area wins over the struts, and where it stops, the
// struts changed meanwhile show.
TEST_F(XvfbStruts, AManagerThatStartsOrStopsPublishingMeanwhile) {
  const Window dock = Make(root);
  Bottom(dock, 30);
  XSync(d, False);
  EXPECT_EQ(Shown(), Cut(0, 0, 0, 30));
  ASSERT_EQ(std::system("xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,1280,900"), 0);
  EXPECT_EQ(Shown(), Cut(0, 0, 0, 124)) << "published";
  Left(dock, 80);
  XSync(d, False);
  EXPECT_EQ(Shown(), Cut(0, 0, 0, 124)) << "published, the strut changed meanwhile";
  ASSERT_EQ(std::system("xprop -root -remove _NET_WORKAREA"), 0);
  EXPECT_EQ(Shown(), Cut(80, 0, 0, 0)) << "no longer published";
  EXPECT_EQ(Shown(), FreshWalk(d));
}

// Where nothing changed, a tick asks the server nothing for the struts; a burst of a thousand
// changes is read once, its last state, in one wait more.
TEST_F(XvfbStruts, KnownStrutsCostATickNothingAndABurstOneWait) {
  const Window frame = Make(root);
  const Window bar = Make(frame, false);
  Bottom(bar, 24);
  XMapWindow(d, bar);
  XSync(d, False);
  EXPECT_EQ(Shown(), Cut(0, 0, 0, 24));
  const auto& server = vcl::x11::TheServer();
  uint64_t before = server.RoundTrips();
  EXPECT_EQ(Shown(), Cut(0, 0, 0, 24));
  EXPECT_EQ(server.RoundTrips() - before, 6u) << "as where an area is published";
  for (int i = 0; i < 1000; ++i) Bottom(bar, 1 + i % 90);
  Bottom(bar, 42);
  XSync(d, False);
  before = server.RoundTrips();
  EXPECT_EQ(Shown(), Cut(0, 0, 0, 42));
  EXPECT_EQ(server.RoundTrips() - before, 7u) << "the bar asked again once";
}

}  // namespace
