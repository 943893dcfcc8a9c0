#pragma once
// Inside the X11 room: the work area that a Wayland compositor tells over its own socket, where
// the X side tells none. sway publishes no work area to its XWayland, and its bars are not X
// windows, so no strut tells of them either; its IPC (the i3 protocol, at the path SWAYSOCK
// names) answers GET_WORKSPACES with each workspace's usable rectangle: a monitor's work area is
// the visible workspace on it.
//
// The socket is outside input like any other: the path must name a socket of the program's own
// user, the reply is read into a buffer of fixed size within a few milliseconds, and a reply
// too large, malformed or late tells nothing.

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "base/geometry.h"

namespace vcl::x11 {

inline constexpr std::chrono::milliseconds kCompositorWait{5};
inline constexpr size_t kMostCompositorReply = 256 * 1024;  // some 300 workspaces

// The visible workspaces' rectangles (root coordinates), one an output; past kMost, no more.
struct VisibleWorkspaces {
  static constexpr size_t kMost = 16;
  std::array<Rect, kMost> rects{};
  size_t count = 0;
};

// From a GET_WORKSPACES reply (a JSON array of workspaces); nothing where the reply is not such
// an array (nested deeper than a few levels, numbers beyond 32 bits, anything not JSON).
std::optional<VisibleWorkspaces> VisibleWorkspacesIn(std::string_view reply);

// Asks the compositor SWAYSOCK names (none: nothing, and nothing asked), waiting `wait` at most;
// a compositor that is late is taken to say what it said last, for a few seconds.
std::optional<VisibleWorkspaces> CompositorWorkspaces(
    std::chrono::milliseconds wait = kCompositorWait);

}  // namespace vcl::x11
