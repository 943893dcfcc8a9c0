/*
 * Checks native X events ahead of Qt and swallows those the guarded window must not act on:
 * returning true keeps an event from Qt. The owner's callbacks do the rest, called from within
 * event dispatch. The filter is tied to qApp, which must outlive this object.
 */
#include "platform/qt/window_fence.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <utility>

#include "platform/qt/key_budget.h"
#include "platform/x11/xcb_replies.h"

namespace vcl::qt {

WindowFence::WindowFence(Owner owner) : owner_(std::move(owner)) {
  qApp->installNativeEventFilter(this);
}

WindowFence::~WindowFence() { qApp->removeNativeEventFilter(this); }

void WindowFence::Guard(xcb_window_t window) {
  window_ = window;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  // The atoms are interned once and kept when another window is guarded later.
  if (window == 0 || x11 == nullptr || xdnd_[0] != 0) return;
  const char* const names[] = {"XdndEnter", "XdndPosition", "XdndLeave", "XdndDrop"};
  xdnd_ = x11::InternAtoms(x11->connection(), names);
}

bool WindowFence::SelfSourcedDrop(const xcb_client_message_event_t& message) const {
  if (message.window != window_ || message.format != 32) return false;
  const bool xdnd = std::find(xdnd_.begin(), xdnd_.end(), message.type) != xdnd_.end();
  // XDND messages carry the source window in their first data word. The check for NONE keeps atoms
  // not yet interned, still zero, from matching.
  return xdnd && message.type != XCB_ATOM_NONE && message.data.data32[0] == window_;
}

bool WindowFence::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (window_ == 0 || type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const bool synthetic = (event->response_type & 0x80) != 0;
  switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      const Size kept = owner_.keptSize();
      if (e->window != window_ || (e->width == kept.width && e->height == kept.height)) {
        return false;
      }
      // A synthetic notice changed nothing on the server. With 400x300 kept, a real 500x300 is
      // swallowed and put back; the 400x300 notice that follows passes.
      if (!synthetic) owner_.putSizeBack();
      return true;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
      // Dropped before Qt queues them, so that a flood takes no memory (see key_budget.h).
      const auto* e = reinterpret_cast<const xcb_key_press_event_t*>(event);
      // KeyWelcome uses up the budget, so it is asked only about this window's keys.
      if (e->event != window_ || KeyWelcome()) return false;
      DroppedKey();
      return true;
    }
    case XCB_CLIENT_MESSAGE:
      return SelfSourcedDrop(*reinterpret_cast<const xcb_client_message_event_t*>(event));
    case XCB_DESTROY_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
      if (synthetic || e->window != window_) return false;
      // Cleared first, so the filter is idle while the form closes.
      window_ = 0;
      owner_.close();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vcl::qt
