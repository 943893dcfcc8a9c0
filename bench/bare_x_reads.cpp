/*
 * Makes six raw XCB reads on a connection of its own: three monitor lists, then three work-area
 * reads. The constructor opens the connection and interns the atoms that the reads name, so
 * Connected() must hold before the call operator is used. The sums mix pixels and byte lengths and
 * serve only to keep the replies used.
 */
#include "bare_x_reads.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  auto* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  // A failed request gives a null reply and so XCB_ATOM_NONE; the caller owns the reply and frees
  // it.
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}
}  // namespace

BareXReads::BareXReads() {
  c_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c_) != 0) {
    // XCB returns a connection object even on failure, and it must still be released; the null
    // then keeps the destructor from releasing it again.
    xcb_disconnect(c_);
    c_ = nullptr;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  current_ = Atom(c_, "_NET_CURRENT_DESKTOP");
  net_ = Atom(c_, "_NET_WORKAREA");
  gtk_ = Atom(c_, "_GTK_WORKAREAS_D0");
}

BareXReads::~BareXReads() {
  if (c_ != nullptr) xcb_disconnect(c_);
}

int64_t BareXReads::MonitorBounds() {
  auto* list = xcb_randr_get_monitors_reply(c_, xcb_randr_get_monitors(c_, root_, 1), nullptr);
  int64_t left = 0, right = 0;
  if (list != nullptr) {
    for (auto it = xcb_randr_get_monitors_monitors_iterator(list); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
      // Both bounds start at 0: monitors at x 0 and 1280, widths 1280 and 1920, give 3200.
      left = std::min<int64_t>(left, it.data->x);
      right = std::max<int64_t>(right, int64_t(it.data->x) + it.data->width);
    }
  }
  std::free(list);
  return right - left;
}

int64_t BareXReads::WorkArea() {
  const auto ask = [this](xcb_atom_t name, uint32_t length) {
    return xcb_get_property(c_, 0, root_, name, XCB_ATOM_CARDINAL, 0, length);
  };
  // Sent before MonitorBounds waits, so one wait covers all four requests. Lengths count 32-bit
  // units.
  const auto current = ask(current_, 1), gtk = ask(gtk_, 4 * 4096), net = ask(net_, 4);
  int64_t seen = MonitorBounds();
  for (const auto cookie : {net, gtk, current}) {
    auto* reply = xcb_get_property_reply(c_, cookie, nullptr);
    if (reply != nullptr) seen += xcb_get_property_value_length(reply);
    std::free(reply);
  }
  return seen;
}

int64_t BareXReads::operator()() {
  int64_t seen = 0;
  for (int i = 0; i < 3; ++i) seen += MonitorBounds();
  for (int i = 0; i < 3; ++i) seen += WorkArea();
  return seen;
}

}  // namespace bench
