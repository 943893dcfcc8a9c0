#pragma once
// The form's window fenced against other clients of the X server, before Qt hears of what they
// do: a size it did not ask for (sent as a synthetic ConfigureNotify, which any client may send,
// or set by resizing it where no window manager refuses) is not taken, as Qt would take it and
// draw into a buffer of that size, and a real one is put back; the window destroyed under it
// closes the form. A drag-and-drop message that names the window itself as the drag's source
// is no drag of anyone's: Qt would take it for its own and stop seeing the window's events.
// Keys that come while the ticks are late are dropped (see key_budget.h).

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <array>
#include <functional>

#include "base/geometry.h"

namespace vcl::qt {

class WindowFence final : private QAbstractNativeEventFilter {
 public:
  struct Owner {
    std::function<Size()> keptSize;     // the size the window keeps
    std::function<void()> putSizeBack;  // another client changed it
    std::function<void()> close;        // the window is gone: close the form, later
  };
  explicit WindowFence(Owner owner);
  ~WindowFence() override;
  WindowFence(const WindowFence&) = delete;
  WindowFence& operator=(const WindowFence&) = delete;

  // The window to fence, once it exists; 0 fences nothing.
  void Guard(xcb_window_t window);
  xcb_window_t Window() const { return window_; }

 private:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

  bool SelfSourcedDrop(const xcb_client_message_event_t& message) const;

  Owner owner_;
  xcb_window_t window_ = 0;
  std::array<xcb_atom_t, 4> xdnd_{};  // what a drag's source sends its target
};

}  // namespace vcl::qt
