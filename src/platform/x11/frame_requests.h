#pragma once
// Where to ask a window manager for a frame position so that the frame lands there. A manager
// that honours the window's gravity puts the frame where it is asked; one that ignores it (i3)
// puts the client there, and the frame lands off by the client's offset in it. Which of the two
// the manager does is learned from where a request landed, and asked again once: the window's
// own request is never taken for a new move. A compositor dragging the window refuses the
// request and keeps the window where the user holds it, or nudges it a pixel (Mutter): the
// window is still where the snap was worked out from, and the same snap is asked again, but only
// when the window is looked at again, as each ask may nudge it once more. A landing anywhere else
// teaches nothing, and the request is over.
//
// Every ask since the window last stood where it should is counted: a manager that refuses every
// snap, or moves the window back after each, is not fought past a bound.

#include <optional>

#include "base/geometry.h"

namespace vcl::x11 {

class FrameRequests {
 public:
  // The asks at most, snaps and refused snaps asked again alike, between two rests where the
  // window stands where it should: at a look every 250 ms, six seconds of a held drag.
  static constexpr int kMostAsks = 24;

  // The program's own move: the position to ask for, so that the frame standing at `from`
  // lands at `target` (both from the root's top-left).
  Point Ask(Point target, Point from);
  // A snap of where the window came to rest, counted: the position to ask for, or none once the
  // bound is reached (the window is left where it is).
  std::optional<Point> Snap(Point target, Point from);
  // The window came to rest where it should be: the count starts again.
  void StandsWhereItShould() { asks_ = 0; }

  // How the window came to be looked at: at rest after a move, or again a while after an ask.
  enum class Look { kAtRest, kAgain };
  enum class Landing {
    kNotAsked,  // no request is out: the window was moved by someone else
    kLanded,    // the last request landed where it was aimed
    kAskAgain,  // ask at `askAt` now: the manager's way with gravity is learned, or a refused
                // snap is looked at again
    kWait,      // it stayed where it stood, give or take a pixel: the request stays out until
                // the window is looked at again
    kMissed,    // it landed elsewhere, or off again: the request is over
    kGivenUp,   // refused once too often: the request is over, the window's next rest is
                // nobody's request
  };
  struct Outcome {
    Landing landing;
    Point askAt;
  };
  // The frame is at `at`; `clientOffset` is the client's top-left in it.
  Outcome Rested(Point at, Point clientOffset, Look look);

 private:
  std::optional<Point> target_;
  Point stood_;  // where the frame stood when last asked
  bool askedAgain_ = false;
  Point offset_;  // added to a target: none, or the client's offset where gravity is ignored
  int asks_ = 0;  // since the window last stood where it should
};

}  // namespace vcl::x11
