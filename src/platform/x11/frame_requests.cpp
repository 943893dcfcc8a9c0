#include "platform/x11/frame_requests.h"

#include <cstdint>

namespace vcl::x11 {

namespace {

// Mutter moves a window it is dragging a pixel up and left for each move it refuses.
constexpr int64_t kRefusalNudge = 1;

bool WithinNudge(Point a, Point b) {
  const auto near = [](int64_t p, int64_t q) {
    return p - q <= kRefusalNudge && q - p <= kRefusalNudge;
  };
  return near(a.x, b.x) && near(a.y, b.y);
}

}  // namespace

Point FrameRequests::Ask(Point target, Point from) {
  target_ = target;
  stood_ = from;
  askedAgain_ = false;
  return Shifted(target, offset_);
}

std::optional<Point> FrameRequests::Snap(Point target, Point from) {
  if (++asks_ > kMostAsks) return std::nullopt;
  return Ask(target, from);
}

FrameRequests::Outcome FrameRequests::Rested(Point at, Point clientOffset, Look look) {
  if (!target_) {
    asks_ = 0;  // a move of someone else's: a new count
    return {Landing::kNotAsked, at};
  }
  const Point target = *target_;
  if (at == target) {
    target_.reset();
    asks_ = 0;
    return {Landing::kLanded, at};
  }
  // The offset that would have landed it: none, or the client's, are a manager's two ways.
  const Point wanted = {Saturated(int64_t(offset_.x) + target.x - at.x),
                        Saturated(int64_t(offset_.y) + target.y - at.y)};
  const bool mannered = wanted == Point{} || wanted == clientOffset;
  if (!askedAgain_ && mannered) {
    askedAgain_ = true;
    offset_ = wanted;
    stood_ = at;
    return {Landing::kAskAgain, Shifted(target, offset_)};
  }
  if (!WithinNudge(at, stood_)) {
    target_.reset();
    return {Landing::kMissed, at};
  }
  if (look == Look::kAtRest) return {Landing::kWait, at};
  if (++asks_ > kMostAsks) {
    target_.reset();
    return {Landing::kGivenUp, at};
  }
  stood_ = at;
  return {Landing::kAskAgain, Shifted(target, offset_)};
}

}  // namespace vcl::x11
