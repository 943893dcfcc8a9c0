#pragma once
// Inside the X11 room: a window as a Wayland compositor that places XWayland's windows itself
// sees it. sway frames an X window in a container of its own (a title bar and borders that are
// no X windows, told by no _NET_FRAME_EXTENTS), centres a floating one when it maps, and answers
// each configure request of the client by centring it again: the frame is found in the tree its
// IPC tells (GET_TREE), and a move is asked of it as a command
// ("[con_id=N] move absolute position X Y", the container's top-left in the layout, which is
// XWayland's root).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/geometry.h"

namespace vcl::x11 {

// Reads of the tree and commands may wait this long; they come at a window's rest, not each
// tick.
inline constexpr std::chrono::milliseconds kCompositorTreeWait{20};
inline constexpr size_t kMostCompositorTree = 1024 * 1024;  // some 600 windows
// Containers nest within each other (outputs, workspaces, splits); past this, the tree is refused.
inline constexpr int kMostTreeDepth = 64;

struct CompositorWindow {
  int32_t container = 0;  // the con_id
  Rect frame;             // the container, title bar included, in root coordinates
  bool floating = false;  // only a floating container is moved to a position
};

// The container of X window `window` in a GET_TREE reply; none where it is not there, or the
// reply is not such a tree.
std::optional<CompositorWindow> WindowInTree(std::string_view tree, uint32_t window);

// True where a RUN_COMMAND reply says that every command succeeded.
bool CommandsSucceeded(std::string_view reply);

// True where SWAYSOCK names a compositor to ask (whether it answers is not asked).
bool CompositorNamed();

struct CompositorView {
  bool compositor = false;  // a compositor at SWAYSOCK was asked: the window is its to place
  std::optional<CompositorWindow> window;  // none where it did not tell in time
};
CompositorView CompositorWindowOf(uint32_t window,
                                  std::chrono::milliseconds wait = kCompositorTreeWait);

// Asks the compositor to put the container's top-left at `frameTopLeft`; false where it did not
// say that it did.
bool MoveInCompositor(int32_t container, Point frameTopLeft,
                      std::chrono::milliseconds wait = kCompositorTreeWait);

}  // namespace vcl::x11
