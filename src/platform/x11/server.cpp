#include "platform/x11/server.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xinerama.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/fatal.h"

namespace vcl::x11 {

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Values a client wrote into a root-window property: hostile until checked.
struct Cardinals {
  Reply<xcb_get_property_reply_t> reply;
  uint32_t count = 0;
  uint32_t operator[](uint32_t i) const {
    return static_cast<const uint32_t*>(xcb_get_property_value(reply.get()))[i];
  }
};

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

Rect MonitorFrom(int16_t x, int16_t y, uint16_t width, uint16_t height) {
  return Rect::FromXywh(x, y, width, height);  // 16-bit fields: no sum leaves the 32-bit range
}

// A display name fit to be shown: a hostile DISPLAY may be very long.
std::wstring Displayable(const char* name) {
  constexpr size_t kLongest = 64;
  const std::string_view text(name);
  if (text.size() <= kLongest) return Widen(text);
  return Widen(text.substr(0, kLongest)) + L"…";
}

}  // namespace

// The per-monitor work areas asked for at most, four words each: a reply of at most 64 KB, far
// beyond any desk; areas past it are not read.
constexpr uint32_t kMostItems = 4 * 4096;
// The windows looked at for struts at most, top-level ones and then the clients inside their
// frames: far beyond any desk, and what a read keeps stays bounded.
constexpr size_t kMostWindows = 1024;

struct Server::Connection {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = 0;
  bool xinerama = false;
  bool randrMonitors = false;
  xcb_atom_t currentWorkspace = 0;
  xcb_atom_t netWorkArea = 0;
  xcb_atom_t strutPartial = 0;
  xcb_atom_t strut = 0;
  // A window looked at for struts: the requests that went out for it.
  struct Probe {
    xcb_window_t window;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t partial;
    xcb_get_property_cookie_t whole;
  };
  std::vector<Probe> topLevel, framed;  // reused, each at most kMostWindows long
  std::vector<xcb_query_tree_cookie_t> frames;
  // The workspace the last read found current, and its _GTK_WORKAREAS_D<n> atom: the next read
  // asks for that workspace's areas before it knows whether it is still current.
  uint32_t lastWorkspace = 0;
  xcb_atom_t gtkWorkAreas = 0;
  // Replies come in the order the requests went out: once one has been waited for, every
  // earlier one is in too, and taking it costs no further wait.
  uint64_t roundTrips = 0;
  uint64_t answeredUpTo = 0;

  ~Connection() {
    if (c != nullptr) xcb_disconnect(c);  // safe on a broken connection too
  }

  // Takes a reply, counting a round trip only when it had to be waited for. A connection that
  // broke ends the program: without its server it has nothing to show.
  template <class T, class Cookie, class Take>
  Reply<T> Wait(Cookie cookie, Take take) {
    if (cookie.sequence > answeredUpTo) {
      ++roundTrips;
      answeredUpTo = cookie.sequence;
    }
    xcb_generic_error_t* error = nullptr;
    Reply<T> reply(take(c, cookie, &error));
    std::free(error);
    if (xcb_connection_has_error(c) != 0) {
      EndAfterFatalError(LostConnection());
    }
    return reply;
  }

  xcb_get_property_cookie_t Ask(xcb_atom_t name, uint32_t offset, uint32_t length,
                                xcb_window_t window = 0) {
    return xcb_get_property(c, 0, window != 0 ? window : root, name, XCB_ATOM_CARDINAL, offset,
                            length);
  }

  Cardinals Take(xcb_get_property_cookie_t cookie) {
    Cardinals result;
    result.reply = Wait<xcb_get_property_reply_t>(cookie, xcb_get_property_reply);
    const xcb_get_property_reply_t* r = result.reply.get();
    if (r != nullptr && r->type == XCB_ATOM_CARDINAL && r->format == 32) {
      result.count = uint32_t(xcb_get_property_value_length(r)) / 4;
    }
    return result;
  }

  xcb_atom_t Atom(xcb_intern_atom_cookie_t cookie) {
    const auto reply = Wait<xcb_intern_atom_reply_t>(cookie, xcb_intern_atom_reply);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }

  xcb_intern_atom_cookie_t AskAtom(const char* name) {
    return xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
  }

  xcb_intern_atom_cookie_t AskGtkWorkAreasAtom(uint32_t workspace) {
    char name[32];
    std::snprintf(name, sizeof name, "_GTK_WORKAREAS_D%u", unsigned(workspace));
    return AskAtom(name);
  }

  void ReadMonitors(DesktopLayout& layout) {
    if (xinerama) {
      const auto heads = Wait<xcb_xinerama_query_screens_reply_t>(xcb_xinerama_query_screens(c),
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
    if (randrMonitors) {
      const auto list = Wait<xcb_randr_get_monitors_reply_t>(xcb_randr_get_monitors(c, root, 1),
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
        Wait<xcb_get_geometry_reply_t>(xcb_get_geometry(c, root), xcb_get_geometry_reply);
    layout.AddMonitor(geometry ? MonitorFrom(0, 0, geometry->width, geometry->height) : Rect{});
  }

  Probe AskStruts(xcb_window_t window) {
    return {window, xcb_get_window_attributes(c, window), Ask(strutPartial, 0, 12, window),
            Ask(strut, 0, 4, window)};
  }

  // Whether the probed window is shown (`whole`, its last reply, already taken); its struts, if
  // it has any, go into the layout.
  bool TakeStruts(const Probe& p, const Cardinals& whole, const Rect& rootArea,
                  DesktopLayout& layout, bool& hasStrut) {
    const auto attributes =
        Wait<xcb_get_window_attributes_reply_t>(p.attributes, xcb_get_window_attributes_reply);
    const Cardinals partial = Take(p.partial);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    DesktopLayout::Strut words{};
    hasStrut = true;
    if (partial.count == 12) {
      for (uint32_t i = 0; i < 12; ++i) words[i] = partial[i];
    } else if (whole.count == 4) {
      for (uint32_t i = 0; i < 4; ++i) words[i] = whole[i];
      for (size_t i = 4; i < 12; i += 2) words[i + 1] = UINT32_MAX;  // each band the whole edge
    } else {
      hasStrut = false;
    }
    if (shown && hasStrut) layout.AddStrut(words, rootArea);
    return shown;
  }

  // Where no work area is published: the struts of the shown windows, top-level ones and the
  // clients in their frames, as the manager would count them. Three waits, however many windows:
  // the root's children; their struts and children; the struts of the clients in shown frames.
  void ReadStruts(DesktopLayout& layout) {
    const auto treeAsked = xcb_query_tree(c, root);
    const auto geometryAsked = xcb_get_geometry(c, root);
    const auto geometry = Wait<xcb_get_geometry_reply_t>(geometryAsked, xcb_get_geometry_reply);
    const auto tree = Wait<xcb_query_tree_reply_t>(treeAsked, xcb_query_tree_reply);
    if (!geometry || !tree) return;
    const Rect rootArea = MonitorFrom(0, 0, geometry->width, geometry->height);
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const size_t count = std::min(size_t(xcb_query_tree_children_length(tree.get())), kMostWindows);
    topLevel.clear();
    frames.clear();
    for (size_t i = 0; i < count; ++i) {
      topLevel.push_back(AskStruts(children[i]));
      frames.push_back(xcb_query_tree(c, children[i]));
    }
    if (count == 0) return;
    // The last request's reply first: with it in, every earlier one is too.
    auto lastFrame = Wait<xcb_query_tree_reply_t>(frames.back(), xcb_query_tree_reply);
    framed.clear();
    for (size_t i = 0; i < count; ++i) {
      bool hasStrut = false;
      const bool shown =
          TakeStruts(topLevel[i], Take(topLevel[i].whole), rootArea, layout, hasStrut);
      auto frame = i + 1 == count ? std::move(lastFrame)
                                  : Wait<xcb_query_tree_reply_t>(frames[i], xcb_query_tree_reply);
      if (!shown || hasStrut || !frame) continue;
      const xcb_window_t* inside = xcb_query_tree_children(frame.get());
      const int n = xcb_query_tree_children_length(frame.get());
      for (int k = 0; k < n && framed.size() < kMostWindows; ++k) {
        framed.push_back(AskStruts(inside[k]));
      }
    }
    if (framed.empty()) return;
    Cardinals last = Take(framed.back().whole);
    for (size_t i = 0; i < framed.size(); ++i) {
      bool hasStrut = false;
      if (i + 1 == framed.size()) {
        TakeStruts(framed[i], last, rootArea, layout, hasStrut);
      } else {
        TakeStruts(framed[i], Take(framed[i].whole), rootArea, layout, hasStrut);
      }
    }
  }

  // The work-area properties go out first and their replies come back with the monitors', so
  // the whole read waits once (three times when the current workspace has changed since).
  void ReadMonitorsAndWorkAreas(DesktopLayout& layout) {
    const auto workspaceAsked = Ask(currentWorkspace, 0, 1);
    auto gtkAsked = Ask(gtkWorkAreas, 0, kMostItems);
    auto netAsked = Ask(netWorkArea, 4 * lastWorkspace, 4);
    ReadMonitors(layout);
    const Cardinals current = Take(workspaceAsked);
    const uint32_t workspace = current.count == 1 ? current[0] : 0;
    const bool plausible = workspace <= 0xFFFF;  // beyond it, no number any manager would use
    if (!plausible || workspace != lastWorkspace) {
      // What was asked for belongs to another workspace: its replies are taken and dropped.
      Take(gtkAsked);
      Take(netAsked);
      if (!plausible) return;
      lastWorkspace = workspace;
      gtkWorkAreas = Atom(AskGtkWorkAreasAtom(workspace));
      gtkAsked = Ask(gtkWorkAreas, 0, kMostItems);
      netAsked = Ask(netWorkArea, 4 * workspace, 4);
    }
    // The later request first: with its reply in, the earlier one's is in too.
    const Cardinals net = Take(netAsked);
    const Cardinals gtk = Take(gtkAsked);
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
    // Tiling managers mostly publish none: there the docks' struts say what is left.
    if (!published) ReadStruts(layout);
  }
};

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
  const auto gtkAsked = c_->AskGtkWorkAreasAtom(0);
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
    c_->ReadMonitorsAndWorkAreas(layout);
  } else {
    c_->ReadMonitors(layout);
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
