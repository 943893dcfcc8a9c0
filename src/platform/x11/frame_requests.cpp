#include "platform/x11/frame_requests.h"

#include <cstdint>

namespace vcl::x11 {

namespace {
Point Plus(Point a, Point b) {
  return {Saturated(int64_t(a.x) + b.x), Saturated(int64_t(a.y) + b.y)};
}
}  // namespace

Point FrameRequests::Ask(Point target) {
  target_ = target;
  askedAgain_ = false;
  return Plus(target, offset_);
}

FrameRequests::Outcome FrameRequests::Rested(Point at) {
  if (!target_) return {Landing::kNotAsked, at};
  const Point target = *target_;
  if (at == target) {
    target_.reset();
    return {Landing::kLanded, at};
  }
  // The offset as it would be learned: it never grows past a frame's edges, whatever a
  // manager does with the requests.
  const int64_t x = int64_t(offset_.x) + target.x - at.x, y = int64_t(offset_.y) + target.y - at.y;
  const bool plausible = x >= -kMostMiss && x <= kMostMiss && y >= -kMostMiss && y <= kMostMiss;
  if (askedAgain_ || !plausible) {
    target_.reset();
    return {Landing::kLeft, at};
  }
  askedAgain_ = true;
  offset_ = {int32_t(x), int32_t(y)};
  return {Landing::kAskAgain, Plus(target, offset_)};
}

}  // namespace vcl::x11
