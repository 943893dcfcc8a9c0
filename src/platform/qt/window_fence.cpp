#include "platform/qt/window_fence.h"

#include <QByteArray>
#include <QGuiApplication>
#include <utility>

namespace vcl::qt {

WindowFence::WindowFence(Owner owner) : owner_(std::move(owner)) {
  qApp->installNativeEventFilter(this);
}

WindowFence::~WindowFence() { qApp->removeNativeEventFilter(this); }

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
      if (!synthetic) owner_.putSizeBack();
      return true;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
      if (synthetic || e->window != window_) return false;
      window_ = 0;
      owner_.close();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vcl::qt
