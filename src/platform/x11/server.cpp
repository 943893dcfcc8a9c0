#include "platform/x11/server.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xinerama.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "base/errors.h"
#include "platform/x11/compositor_area.h"
#include "platform/x11/connection.h"

namespace vcl::x11 {

namespace {

// An area as a client published it (x, y, width, height). Coordinates may be negative (the
// 32-bit words read as signed); an area whose size is not positive, or whose far edges would
// leave the 32-bit range, is no area.
std::optional<Rect> AreaFrom(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
  constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
  const int64_t left = int32_t(x), top = int32_t(y);
  if (width == 0 || height == 0 || width > kMost || height > kMost) return std::nullopt;
  if (left + width > kMost || top + height > kMost) return std::nullopt;
  return Rect{int32_t(left), int32_t(top), int32_t(left + width), int32_t(top + height)};
}

// A display name fit to be shown: a hostile DISPLAY may be very long.
std::wstring Displayable(const char* name) {
  constexpr size_t kLongest = 64;
  const std::string_view text(name);
  if (text.size() <= kLongest) return Widen(text);
  return Widen(text.substr(0, kLongest)) + L"…";
}

// The per-monitor work areas asked for at most, four words each: a reply of at most 64 KB, far
// beyond any desk; areas past it are not read.
constexpr uint32_t kMostItems = 4 * 4096;

xcb_intern_atom_cookie_t AskGtkWorkAreasAtom(Connection& c, uint32_t workspace) {
  char name[32];
  std::snprintf(name, sizeof name, "_GTK_WORKAREAS_D%u", unsigned(workspace));
  return c.AskAtom(name);
}

void ReadMonitors(Connection& c, DesktopLayout& layout) {
  if (c.xinerama) {
    const auto heads = c.Wait<xcb_xinerama_query_screens_reply_t>(xcb_xinerama_query_screens(c.c),
                                                                  xcb_xinerama_query_screens_reply);
    if (heads) {
      auto it = xcb_xinerama_query_screens_screen_info_iterator(heads.get());
      for (; it.rem > 0; xcb_xinerama_screen_info_next(&it)) {
        const xcb_xinerama_screen_info_t& h = *it.data;
        layout.AddMonitor(MonitorFrom(h.x_org, h.y_org, h.width, h.height));
      }
    }
    if (layout.MonitorCount() > 0) return;
  }
  if (c.randrMonitors) {
    const auto list = c.Wait<xcb_randr_get_monitors_reply_t>(xcb_randr_get_monitors(c.c, c.root, 1),
                                                             xcb_randr_get_monitors_reply);
    if (list) {
      auto it = xcb_randr_get_monitors_monitors_iterator(list.get());
      for (; it.rem > 0; xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& m = *it.data;
        layout.AddMonitor(MonitorFrom(m.x, m.y, m.width, m.height), m.primary != 0);
      }
    }
    if (layout.MonitorCount() > 0) return;
  }
  const auto geometry =
      c.Wait<xcb_get_geometry_reply_t>(xcb_get_geometry(c.c, c.root), xcb_get_geometry_reply);
  layout.AddMonitor(geometry ? MonitorFrom(0, 0, geometry->width, geometry->height) : Rect{});
}

// The work-area properties go out first and their replies come back with the monitors', so
// the whole read waits once (three times when the current workspace has changed since).
void ReadMonitorsAndWorkAreas(Connection& c, DesktopLayout& layout) {
  const auto workspaceAsked = c.Ask(c.currentWorkspace, 0, 1);
  auto gtkAsked = c.Ask(c.gtkWorkAreas, 0, kMostItems);
  auto netAsked = c.Ask(c.netWorkArea, 4 * c.lastWorkspace, 4);
  ReadMonitors(c, layout);
  const Cardinals current = c.Take(workspaceAsked);
  const uint32_t workspace = current.count == 1 ? current[0] : 0;
  const bool plausible = workspace <= 0xFFFF;  // beyond it, no number any manager would use
  if (!plausible || workspace != c.lastWorkspace) {
    // What was asked for belongs to another workspace: its replies are taken and dropped.
    c.Take(gtkAsked);
    c.Take(netAsked);
    if (!plausible) return;
    c.lastWorkspace = workspace;
    c.gtkWorkAreas = c.Atom(AskGtkWorkAreasAtom(c, workspace));
    gtkAsked = c.Ask(c.gtkWorkAreas, 0, kMostItems);
    netAsked = c.Ask(c.netWorkArea, 4 * workspace, 4);
  }
  // The later request first: with its reply in, the earlier one's is in too.
  const Cardinals net = c.Take(netAsked);
  const Cardinals gtk = c.Take(gtkAsked);
  bool published = false;
  for (uint32_t i = 0; i + 4 <= gtk.count; i += 4) {
    if (const auto area = AreaFrom(gtk[i], gtk[i + 1], gtk[i + 2], gtk[i + 3])) {
      layout.AddMonitorWorkArea(*area);
      published = true;
    }
  }
  if (net.count == 4) {
    const auto area = AreaFrom(net[0], net[1], net[2], net[3]);
    layout.SetDesktopWorkArea(area);
    published = published || area.has_value();
  }
  // Tiling managers mostly publish none: there the docks' struts say what is left, or, under a
  // Wayland compositor whose bars are no X windows, the compositor itself. The struts' events
  // are taken either way, after the replies above: every event sent before them is in.
  std::optional<VisibleWorkspaces> workspaces;
  if (!published) workspaces = CompositorWorkspaces();
  if (workspaces) {
    for (size_t i = 0; i < workspaces->count; ++i) layout.AddMonitorWorkArea(workspaces->rects[i]);
  }
  if (published || (workspaces && workspaces->count > 0)) {
    c.struts.TakeEvents(c);
  } else {
    c.struts.Read(c, layout);
  }
}

}  // namespace

Server::Server(const char* display) : c_(std::make_unique<Connection>()) {
  const char* name = display != nullptr ? display : std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    throw Exception(L"Keine Verbindung zum X-Server: DISPLAY ist nicht gesetzt");
  }
  int screenNumber = 0;
  c_->c = xcb_connect(name, &screenNumber);
  if (xcb_connection_has_error(c_->c) != 0) {
    throw Exception(L"Keine Verbindung zum X-Server \"" + Displayable(name) + L"\"");
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(c_->c));
  for (int i = 0; i < screenNumber && screens.rem > 1; ++i) xcb_screen_next(&screens);
  c_->root = screens.data->root;

  // Everything asked at once, then waited for together.
  xcb_prefetch_extension_data(c_->c, &xcb_xinerama_id);
  xcb_prefetch_extension_data(c_->c, &xcb_randr_id);
  const auto currentAsked = c_->AskAtom("_NET_CURRENT_DESKTOP");
  const auto netAsked = c_->AskAtom("_NET_WORKAREA");
  const auto partialAsked = c_->AskAtom("_NET_WM_STRUT_PARTIAL");
  const auto strutAsked = c_->AskAtom("_NET_WM_STRUT");
  const auto gtkAsked = AskGtkWorkAreasAtom(*c_, 0);
  const xcb_query_extension_reply_t* xinerama = xcb_get_extension_data(c_->c, &xcb_xinerama_id);
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c_->c, &xcb_randr_id);
  c_->xinerama = xinerama != nullptr && xinerama->present != 0;
  if (randr != nullptr && randr->present != 0) {
    const auto version = c_->Wait<xcb_randr_query_version_reply_t>(
        xcb_randr_query_version(c_->c, 1, 5), xcb_randr_query_version_reply);
    c_->randrMonitors = version && (version->major_version > 1 ||
                                    (version->major_version == 1 && version->minor_version >= 5));
  }
  c_->currentWorkspace = c_->Atom(currentAsked);
  c_->netWorkArea = c_->Atom(netAsked);
  c_->strutPartial = c_->Atom(partialAsked);
  c_->strut = c_->Atom(strutAsked);
  c_->gtkWorkAreas = c_->Atom(gtkAsked);
}

Server::~Server() = default;

DesktopLayout Server::Read(Scope scope, const std::optional<Rect>& window) {
  DesktopLayout layout(window);
  if (scope == Scope::kMonitorsAndWorkAreas) {
    ReadMonitorsAndWorkAreas(*c_, layout);
  } else {
    ReadMonitors(*c_, layout);
  }
  return layout;
}

bool Server::OffersMonitorInfo() const { return c_->xinerama || c_->randrMonitors; }

bool Server::PointerButtonDown() {
  const auto pointer = c_->Wait<xcb_query_pointer_reply_t>(xcb_query_pointer(c_->c, c_->root),
                                                           xcb_query_pointer_reply);
  constexpr uint16_t kButtons =
      XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
  return pointer && (pointer->mask & kButtons) != 0;
}

int Server::FileDescriptor() const { return xcb_get_file_descriptor(c_->c); }

void Server::Ping() {
  c_->Wait<xcb_get_input_focus_reply_t>(xcb_get_input_focus(c_->c), xcb_get_input_focus_reply);
}

uint64_t Server::RoundTrips() const { return c_->roundTrips; }

std::exception_ptr LostConnection() {
  return std::make_exception_ptr(Exception(L"Die Verbindung zum X-Server ist abgebrochen"));
}

Server& TheServer() {
  static Server server;
  return server;
}

}  // namespace vcl::x11
