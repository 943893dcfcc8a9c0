#pragma once
// Inside the X11 room: the work area where no window manager publishes one, from the struts of
// the shown windows (top-level ones, and the clients inside their frames), as the manager would
// count them.

#include <xcb/xcb.h>

#include <optional>
#include <vector>

#include "platform/x11/desktop_layout.h"

namespace vcl::x11 {

struct Connection;

class Struts {
 public:
  // Three waits, however many windows: the root's children; their struts and children; the
  // struts of the clients in shown frames.
  void Read(Connection& c, DesktopLayout& layout);

 private:
  // A window looked at: the requests that went out for it, its children asked for only where
  // it may be a frame.
  struct Probe {
    xcb_window_t window;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t partial;
    xcb_get_property_cookie_t whole;
    std::optional<xcb_query_tree_cookie_t> children;
  };
  struct Found;
  static Probe Ask(Connection& c, xcb_window_t window, bool withChildren);
  static Found Take(Connection& c, const Probe& p);
  template <class Use>
  static void TakeInOrder(Connection& c, const std::vector<Probe>& probes, Use use);

  std::vector<Probe> topLevel_, framed_;  // reused, each at most kMostWindows long
};

}  // namespace vcl::x11
