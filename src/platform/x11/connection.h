#pragma once
// Inside the X11 room: the program's connection to its X server, what a read asks and takes over
// it, and the replies' shapes. Not for the rooms above: they read through x11::Server.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/fatal.h"
#include "platform/x11/desktop_layout.h"
#include "platform/x11/server.h"
#include "platform/x11/struts.h"
#include "platform/x11/xcb_replies.h"

namespace vcl::x11 {

template <class T>
using Reply = XcbReply<T>;

// Values a client wrote into a window's property: hostile until checked.
struct Cardinals {
  Reply<xcb_get_property_reply_t> reply;
  uint32_t count = 0;
  uint32_t operator[](uint32_t i) const {
    return static_cast<const uint32_t*>(xcb_get_property_value(reply.get()))[i];
  }
};

inline Rect MonitorFrom(int16_t x, int16_t y, uint16_t width, uint16_t height) {
  return Rect::FromXywh(x, y, width, height);  // 16-bit fields: no sum leaves the 32-bit range
}

struct Connection {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = 0;
  bool xinerama = false;
  bool randrMonitors = false;
  xcb_atom_t currentWorkspace = 0;
  xcb_atom_t netWorkArea = 0;
  xcb_atom_t strutPartial = 0;
  xcb_atom_t strut = 0;
  // The workspace the last read found current, and its _GTK_WORKAREAS_D<n> atom: the next read
  // asks for that workspace's areas before it knows whether it is still current.
  uint32_t lastWorkspace = 0;
  xcb_atom_t gtkWorkAreas = 0;
  Struts struts;
  // Replies come in the order the requests went out: once one has been waited for, every
  // earlier one is in too, and taking it costs no further wait.
  uint64_t roundTrips = 0;
  uint64_t answeredUpTo = 0;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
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

  // A property of 32-bit cardinals, of the root unless another window is named.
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

  xcb_intern_atom_cookie_t AskAtom(const char* name) {
    return xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
  }

  xcb_atom_t Atom(xcb_intern_atom_cookie_t cookie) {
    const auto reply = Wait<xcb_intern_atom_reply_t>(cookie, xcb_intern_atom_reply);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
};

}  // namespace vcl::x11
