#pragma once
// Where to ask a window manager for a frame position so that the frame lands there. A manager
// that honours the window's gravity puts the frame where it is asked; one that ignores it (i3)
// puts the client there, and the frame lands off by its own edges. Learned from where the last
// request landed, once a move: the window's own request is never taken for a new move, and no
// manager is fought (one that keeps the window elsewhere has the last word).

#include <optional>

#include "base/geometry.h"

namespace vcl::x11 {

class FrameRequests {
 public:
  // The position to ask for, so that the frame lands at `target` (from the root's top-left).
  Point Ask(Point target);

  enum class Landing {
    kNotAsked,  // no request is out: the window was moved by someone else
    kLanded,    // the last request landed where it was aimed
    kAskAgain,  // it landed off by the manager's way: ask again at `askAt`
    kLeft,      // it landed elsewhere again, or far off: the window stays where the manager put it
  };
  struct Outcome {
    Landing landing;
    Point askAt;
  };
  // The frame has come to rest at `at`.
  Outcome Rested(Point at);
  // A request that no move answered (the manager kept the window where it was) is over.
  void Forget() { target_.reset(); }

  // How far the learned offset may reach on each axis and still be taken for the manager's way
  // with gravity: a frame's edges, far beyond any title bar.
  static constexpr int32_t kMostMiss = 64;

 private:
  std::optional<Point> target_;
  bool askedAgain_ = false;
  Point offset_;  // what is added to a target, as learned
};

}  // namespace vcl::x11
