#include "platform/x11/frame_requests.h"

#include <cstdint>

namespace vcl::x11 {

Point FrameRequests::Ask(Point target) {
  target_ = target;
  askedAgain_ = false;
  return Shifted(target, offset_);
}

FrameRequests::Outcome FrameRequests::Rested(Point at, Point clientOffset) {
  if (!target_) return {Landing::kNotAsked, at};
  const Point target = *target_;
  if (at == target) {
    target_.reset();
    return {Landing::kLanded, at};
  }
  // The offset that would have landed it: none, or the client's, are a manager's two ways.
  const Point wanted = {Saturated(int64_t(offset_.x) + target.x - at.x),
                        Saturated(int64_t(offset_.y) + target.y - at.y)};
  const bool mannered = wanted == Point{} || wanted == clientOffset;
  if (askedAgain_ || !mannered) {
    target_.reset();
    return {Landing::kMissed, at};
  }
  askedAgain_ = true;
  offset_ = wanted;
  return {Landing::kAskAgain, Shifted(target, offset_)};
}

}  // namespace vcl::x11
