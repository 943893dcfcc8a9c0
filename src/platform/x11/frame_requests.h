#pragma once
// Where to ask a window manager for a frame position so that the frame lands there. A manager
// that honours the window's gravity puts the frame where it is asked; one that ignores it (i3)
// puts the client there, and the frame lands off by the client's offset in it. Which of the two
// the manager does is learned from where a request landed, and asked again once: the window's
// own request is never taken for a new move. A compositor dragging the window refuses the
// request and keeps the window where the user holds it, or nudges it a pixel (Mutter): the
// window is still where the snap was worked out from, and the same snap is asked again. A
// landing anywhere else teaches nothing, and the request is over.

#include <optional>

#include "base/geometry.h"

namespace vcl::x11 {

class FrameRequests {
 public:
  // The position to ask for, so that the frame standing at `from` lands at `target` (both from
  // the root's top-left).
  Point Ask(Point target, Point from);

  enum class Landing {
    kNotAsked,  // no request is out: the window was moved by someone else
    kLanded,    // the last request landed where it was aimed
    kAskAgain,  // it landed off by the manager's way with gravity: ask again at `askAt` now
    kRefused,   // it stayed where it stood, give or take a pixel: the request is still out,
                // to be asked again (`AskAgain`) when the caller sees fit
    kMissed,    // it landed elsewhere, or off again: the request is over
  };
  struct Outcome {
    Landing landing;
    Point askAt;
  };
  // The frame has come to rest at `at`; `clientOffset` is the client's top-left in it.
  Outcome Rested(Point at, Point clientOffset);

  // After a refusal: the position to ask for again, the frame now standing at `from`.
  Point AskAgain(Point from);
  // The request is given up: the window's next rest is nobody's request.
  void Forget() { target_.reset(); }

 private:
  std::optional<Point> target_;
  Point stood_;  // where the frame stood when last asked
  bool askedAgain_ = false;
  Point offset_;  // added to a target: none, or the client's offset where gravity is ignored
};

}  // namespace vcl::x11
