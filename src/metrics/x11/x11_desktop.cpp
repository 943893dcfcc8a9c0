/*
 * Reads monitors and work areas from the X server over one connection, which TheDesktop opens on
 * first use. Each Read fills a fresh DesktopLayout, monitors first and then, if asked for, work
 * areas. Extensions and the fixed atoms are settled once in the constructor; the atom for the
 * current desktop's GTK work areas is looked up when needed and cached.
 */
#include "metrics/x11/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <string>

#include "platform/errors.h"

namespace vcl::x11 {

namespace {

struct XFreeDeleter {
  void operator()(void* p) const {
    if (p != nullptr) XFree(p);
  }
};
template <class T>
using XPtr = std::unique_ptr<T, XFreeDeleter>;

// A window property of 32-bit items; Xlib hands them over as longs.
struct Cardinals {
  XPtr<unsigned char> data;
  unsigned long count = 0;
  // The caller must keep i below count; the items are stepped through as longs, which are 64 bits
  // wide on 64-bit Linux although the property's format is 32.
  long operator[](unsigned long i) const { return reinterpret_cast<const long*>(data.get())[i]; }
};

Rect FromXywh(long x, long y, long w, long h) {
  return Rect::FromBounds(int32_t(x), int32_t(y), int32_t(w), int32_t(h));
}

}  // namespace

struct Desktop::Connection {
  Display* display = nullptr;
  Window root = 0;
  bool xinerama = false;
  bool randrMonitors = false;
  Atom currentDesktop = 0;
  Atom netWorkArea = 0;
  // The last desktop's _GTK_WORKAREAS_D<n> atom: interning costs a round trip.
  mutable long gtkDesktop = -1;
  mutable Atom gtkWorkAreas = 0;

  ~Connection() {
    // The display is still null when the constructor throws because the connection could not be
    // opened.
    if (display != nullptr) XCloseDisplay(display);
  }

  // Offset and length count 32-bit items, not bytes. A missing property, another type or another
  // format all come back as count 0, so callers need to check nothing but the count.
  Cardinals Property(Atom name, long offset, long length) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, root, name, offset, length, False, XA_CARDINAL,
                                          &type, &format, &count, &after, &data);
    // Takes ownership before the checks, so data of an unexpected type is freed as well.
    Cardinals result{XPtr<unsigned char>(data), 0};
    if (status == Success && type == XA_CARDINAL && format == 32) result.count = count;
    return result;
  }

  Atom GtkWorkAreasAtom(long desktop) const {
    // The initial -1 matches no desktop, since ReadWorkAreas turns negative numbers away before
    // calling this.
    if (desktop != gtkDesktop) {
      const std::string name = "_GTK_WORKAREAS_D" + std::to_string(desktop);
      gtkWorkAreas = XInternAtom(display, name.c_str(), False);
      gtkDesktop = desktop;
    }
    return gtkWorkAreas;
  }

  // Tries Xinerama, then RandR monitors, then the root window, and stops at the first source that
  // yields a monitor. The layout must come in with an empty list.
  void ReadMonitors(DesktopLayout& layout) const {
    if (xinerama) {
      int n = 0;
      XPtr<XineramaScreenInfo> heads(XineramaQueryScreens(display, &n));
      for (int i = 0; i < n && size_t(i) < kMostMonitors; ++i) {
        const XineramaScreenInfo& h = heads.get()[i];
        layout.monitors.push_back(FromXywh(h.x_org, h.y_org, h.width, h.height));
      }
      if (!layout.monitors.empty()) return;
    }
    if (randrMonitors) {
      int n = 0;
      // RandR's list has its own release function; XFree is not the one for it.
      std::unique_ptr<XRRMonitorInfo, decltype(&XRRFreeMonitors)> list(
          XRRGetMonitors(display, root, True, &n), &XRRFreeMonitors);
      for (int i = 0; i < n && size_t(i) < kMostMonitors; ++i) {
        const XRRMonitorInfo& m = list.get()[i];
        const Rect r = FromXywh(m.x, m.y, m.width, m.height);
        if (m.primary) {
          // The primary goes to the front because the screen metrics take the first monitor as the
          // primary screen.
          layout.monitors.insert(layout.monitors.begin(), r);
        } else {
          layout.monitors.push_back(r);
        }
      }
      if (!layout.monitors.empty()) return;
    }
    // Last resort: the whole root window as a single monitor at 0,0.
    Window ignored = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, root, &ignored, &x, &y, &width, &height, &border, &depth);
    layout.monitors.push_back(FromXywh(0, 0, long(width), long(height)));
  }

  // Prefers GTK's work areas, one rectangle per monitor, and falls back to the single
  // _NET_WORKAREA rectangle of the current desktop. If neither can be read, the layout's work
  // areas stay as they were.
  void ReadWorkAreas(DesktopLayout& layout) const {
    const Cardinals current = Property(currentDesktop, 0, 1);
    // Without a readable current desktop, the first one is assumed.
    const long desktop = current.count == 1 ? current[0] : 0;
    if (desktop < 0 || desktop > 0xFFFF) return;  // not a desktop number any manager would use
    const Cardinals gtk = Property(GtkWorkAreasAtom(desktop), 0, long(4 * kMostMonitors));
    // Four items make one rectangle; an incomplete tail is ignored, so 6 items give one rectangle.
    for (unsigned long i = 0; i + 4 <= gtk.count; i += 4) {
      layout.monitorWorkAreas.push_back(FromXywh(gtk[i], gtk[i + 1], gtk[i + 2], gtk[i + 3]));
    }
    if (!layout.monitorWorkAreas.empty()) return;
    // The property holds four items per desktop: desktop 2 starts at item 8.
    const Cardinals net = Property(netWorkArea, 4 * desktop, 4);
    if (net.count == 4) layout.desktopWorkArea = FromXywh(net[0], net[1], net[2], net[3]);
  }
};

Desktop::Desktop(const char* display) : c_(std::make_unique<Connection>()) {
  c_->display = XOpenDisplay(display);
  if (c_->display == nullptr) {
    // For a null argument, XDisplayName gives the name XOpenDisplay tried, taken from DISPLAY, so
    // the message can show it.
    const char* name = display != nullptr ? display : XDisplayName(nullptr);
    std::wstring wide;
    for (const char* p = name; *p != '\0'; ++p)
      wide.push_back(wchar_t(static_cast<unsigned char>(*p)));
    throw Exception(L"Keine Verbindung zum X-Server \"" + wide + L"\"");
  }
  c_->root = DefaultRootWindow(c_->display);
  int event = 0, error = 0, major = 0, minor = 0;
  c_->xinerama = XineramaQueryExtension(c_->display, &event, &error) != 0;
  // Monitor lists came with RandR 1.5, so an older server counts as having none.
  c_->randrMonitors = XRRQueryExtension(c_->display, &event, &error) != 0 &&
                      XRRQueryVersion(c_->display, &major, &minor) != 0 &&
                      (major > 1 || (major == 1 && minor >= 5));
  c_->currentDesktop = XInternAtom(c_->display, "_NET_CURRENT_DESKTOP", False);
  c_->netWorkArea = XInternAtom(c_->display, "_NET_WORKAREA", False);
}

Desktop::~Desktop() = default;

DesktopLayout Desktop::Read(Parts parts) const {
  DesktopLayout layout;
  layout.monitors.reserve(4);  // most desks: one allocation per read
  c_->ReadMonitors(layout);
  if (parts == Parts::kMonitorsAndWorkAreas) c_->ReadWorkAreas(layout);
  return layout;
}

// When false, SystemMetrics emulates a virtual desktop made of the primary screen alone.
bool Desktop::KnowsMonitors() const { return c_->xinerama || c_->randrMonitors; }

bool Desktop::PointerButtonDown() const {
  Window rootReturn = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(c_->display, c_->root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask);
  // Buttons 4 and 5, usually the wheel, are left out.
  return (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
}

// NextRequest is the serial number the next request will get, so one less is the last one sent.
uint64_t Desktop::RequestsSent() const { return NextRequest(c_->display) - 1; }

Desktop& TheDesktop() {
  // If the constructor throws, the static stays unbuilt and the next call tries to connect again.
  static Desktop desktop;
  return desktop;
}

}  // namespace vcl::x11
