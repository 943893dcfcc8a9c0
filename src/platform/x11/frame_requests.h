#pragma once
// Where to ask a window manager for a frame position so that the frame lands there. A manager
// that honours the window's gravity puts the frame where it is asked; one that ignores it (i3)
// puts the client there, and the frame lands off by the client's offset in it. Which of the two
// the manager does is learned from where a request landed, and asked again once: the window's
// own request is never taken for a new move. A landing anywhere else is not the manager's way
// with gravity (a compositor dragging the window keeps it where the user holds it): it teaches
// nothing, and the request is over.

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
    kAskAgain,  // it landed off by the manager's way with gravity: ask again at `askAt`
    kMissed,    // it landed elsewhere, or off again: the request is over
  };
  struct Outcome {
    Landing landing;
    Point askAt;
  };
  // The frame has come to rest at `at`; `clientOffset` is the client's top-left in it.
  Outcome Rested(Point at, Point clientOffset);

 private:
  std::optional<Point> target_;
  bool askedAgain_ = false;
  Point offset_;  // added to a target: none, or the client's offset where gravity is ignored
};

}  // namespace vcl::x11
