#pragma once
// The desktop read straight from the X server: monitors from Xinerama (on a RandR server, RandR's
// own monitor list, primary first), else RandR 1.5 monitors, else the root window; work areas
// from the root window's properties (_GTK_WORKAREAS_D<n>, then _NET_WORKAREA), else, where the
// window manager publishes none, from a Wayland compositor that tells them over its own socket
// (compositor_area.h), else from the struts of the shown windows (struts.h). Everything is asked
// afresh at every read.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "platform/x11/desktop_layout.h"

namespace vcl::x11 {

struct Connection;

class Server {
 public:
  // Connects to `display` (the DISPLAY variable's when null); throws when no server answers.
  explicit Server(const char* display = nullptr);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  enum class Scope { kMonitors, kMonitorsAndWorkAreas };
  // With `window` (from the root's top-left), the layout also knows that window's monitor.
  DesktopLayout Read(Scope scope = Scope::kMonitorsAndWorkAreas,
                     const std::optional<Rect>& window = std::nullopt);
  // Whether the server tells about several monitors (Xinerama or RandR 1.5).
  bool OffersMonitorInfo() const;
  // Whether a pointer button is down, as during a window manager's drag.
  bool PointerButtonDown();
  // The connection's socket, for a check that must not wait (is the server still there?).
  int FileDescriptor() const;
  // Waits for the server once: a server that has gone ends the program, saying so.
  void Ping();
  // How often a read has waited for the server so far.
  uint64_t RoundTrips() const;

 private:
  std::unique_ptr<Connection> c_;
};

// What the program ends with when its server has gone, whichever connection found it so.
std::exception_ptr LostConnection();

// The program's one connection for its screen values, opened on first use.
Server& TheServer();

}  // namespace vcl::x11
