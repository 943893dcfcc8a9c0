#include "platform/x11/server.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

#include "base/errors.h"

namespace vcl::x11 {

namespace {

struct XFreeDeleter {
  void operator()(void* p) const {
    if (p != nullptr) XFree(p);
  }
};
template <class T>
using XPtr = std::unique_ptr<T, XFreeDeleter>;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// A root-window property of 32-bit items, as the server sent it.
struct Cardinals {
  std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply;
  uint32_t count = 0;
  long operator[](uint32_t i) const {
    return long(static_cast<const uint32_t*>(xcb_get_property_value(reply.get()))[i]);
  }
};

Rect FromXywh(long x, long y, long w, long h) {
  return Rect::FromXywh(int32_t(x), int32_t(y), int32_t(w), int32_t(h));
}

}  // namespace

struct Server::Connection {
  Display* display = nullptr;
  xcb_connection_t* xcb = nullptr;  // the same connection, for requests that need not wait
  Window root = 0;
  bool xinerama = false;
  bool randrMonitors = false;
  Atom currentWorkspace = 0;
  Atom netWorkArea = 0;
  // The workspace the last read found current, and its _GTK_WORKAREAS_D<n> atom: the next read
  // asks for that workspace's areas before it knows whether it is still current.
  mutable long lastWorkspace = 0;
  mutable Atom gtkWorkAreas = 0;
  mutable uint64_t roundTrips = 0;

  ~Connection() {
    if (display != nullptr) XCloseDisplay(display);
  }

  xcb_get_property_cookie_t Ask(Atom name, uint32_t offset, uint32_t length) const {
    return xcb_get_property(xcb, 0, xcb_window_t(root), xcb_atom_t(name), XCB_ATOM_CARDINAL, offset,
                            length);
  }

  Cardinals Take(xcb_get_property_cookie_t cookie) const {
    Cardinals result;
    result.reply.reset(xcb_get_property_reply(xcb, cookie, nullptr));
    const xcb_get_property_reply_t* r = result.reply.get();
    if (r != nullptr && r->type == XCB_ATOM_CARDINAL && r->format == 32) {
      result.count = uint32_t(xcb_get_property_value_length(r)) / 4;
    }
    return result;
  }

  Atom GtkWorkAreasAtom(long workspace) const {
    const std::string name = "_GTK_WORKAREAS_D" + std::to_string(workspace);
    ++roundTrips;
    return XInternAtom(display, name.c_str(), False);
  }

  void ReadMonitors(DesktopLayout& layout) const {
    ++roundTrips;
    if (xinerama) {
      int n = 0;
      XPtr<XineramaScreenInfo> heads(XineramaQueryScreens(display, &n));
      for (int i = 0; i < n && size_t(i) < kMostMonitors; ++i) {
        const XineramaScreenInfo& h = heads.get()[i];
        layout.monitors.push_back(FromXywh(h.x_org, h.y_org, h.width, h.height));
      }
      if (!layout.monitors.empty()) return;
      ++roundTrips;
    }
    if (randrMonitors) {
      int n = 0;
      std::unique_ptr<XRRMonitorInfo, decltype(&XRRFreeMonitors)> list(
          XRRGetMonitors(display, root, True, &n), &XRRFreeMonitors);
      for (int i = 0; i < n && size_t(i) < kMostMonitors; ++i) {
        const XRRMonitorInfo& m = list.get()[i];
        const Rect r = FromXywh(m.x, m.y, m.width, m.height);
        if (m.primary) {
          layout.monitors.insert(layout.monitors.begin(), r);
        } else {
          layout.monitors.push_back(r);
        }
      }
      if (!layout.monitors.empty()) return;
      ++roundTrips;
    }
    Window ignored = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, root, &ignored, &x, &y, &width, &height, &border, &depth);
    layout.monitors.push_back(FromXywh(0, 0, long(width), long(height)));
  }

  // The work-area properties go out first and their replies come back with the monitors', so
  // the whole read waits once (twice when the current workspace has changed since).
  void ReadMonitorsAndWorkAreas(DesktopLayout& layout) const {
    constexpr auto kMostItems = uint32_t(4 * kMostMonitors);
    const auto workspaceAsked = Ask(currentWorkspace, 0, 1);
    auto gtkAsked = Ask(gtkWorkAreas, 0, kMostItems);
    auto netAsked = Ask(netWorkArea, uint32_t(4 * lastWorkspace), 4);
    ReadMonitors(layout);
    const Cardinals current = Take(workspaceAsked);
    const long workspace = current.count == 1 ? current[0] : 0;
    if (workspace != lastWorkspace && workspace >= 0 && workspace <= 0xFFFF) {
      Take(gtkAsked);
      Take(netAsked);
      lastWorkspace = workspace;
      gtkWorkAreas = GtkWorkAreasAtom(workspace);
      gtkAsked = Ask(gtkWorkAreas, 0, kMostItems);
      netAsked = Ask(netWorkArea, uint32_t(4 * workspace), 4);
      ++roundTrips;
    }
    const Cardinals gtk = Take(gtkAsked);
    const Cardinals net = Take(netAsked);
    if (workspace != lastWorkspace) return;  // not a workspace number any manager would use
    for (uint32_t i = 0; i + 4 <= gtk.count; i += 4) {
      layout.monitorWorkAreas.push_back(FromXywh(gtk[i], gtk[i + 1], gtk[i + 2], gtk[i + 3]));
    }
    if (net.count == 4) layout.desktopWorkArea = FromXywh(net[0], net[1], net[2], net[3]);
  }
};

Server::Server(const char* display) : c_(std::make_unique<Connection>()) {
  c_->display = XOpenDisplay(display);
  if (c_->display == nullptr) {
    const char* name = display != nullptr ? display : XDisplayName(nullptr);
    throw Exception(L"Keine Verbindung zum X-Server \"" + Widen(name) + L"\"");
  }
  c_->root = DefaultRootWindow(c_->display);
  c_->xcb = XGetXCBConnection(c_->display);
  int event = 0, error = 0, major = 0, minor = 0;
  c_->xinerama = XineramaQueryExtension(c_->display, &event, &error) != 0;
  c_->randrMonitors = XRRQueryExtension(c_->display, &event, &error) != 0 &&
                      XRRQueryVersion(c_->display, &major, &minor) != 0 &&
                      (major > 1 || (major == 1 && minor >= 5));
  c_->currentWorkspace = XInternAtom(c_->display, "_NET_CURRENT_DESKTOP", False);
  c_->netWorkArea = XInternAtom(c_->display, "_NET_WORKAREA", False);
  c_->gtkWorkAreas = c_->GtkWorkAreasAtom(0);
}

Server::~Server() = default;

DesktopLayout Server::Read(Scope scope) const {
  DesktopLayout layout;
  layout.monitors.reserve(4);  // most desks: one allocation per read
  if (scope == Scope::kMonitorsAndWorkAreas) {
    c_->ReadMonitorsAndWorkAreas(layout);
  } else {
    c_->ReadMonitors(layout);
  }
  return layout;
}

bool Server::OffersMonitorInfo() const { return c_->xinerama || c_->randrMonitors; }

bool Server::PointerButtonDown() const {
  Window rootReturn = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(c_->display, c_->root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask);
  return (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
}

uint64_t Server::RoundTrips() const { return c_->roundTrips; }

Server& TheServer() {
  static Server server;
  return server;
}

}  // namespace vcl::x11
