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

Point FrameRequests::AskAgain(Point from) {
  stood_ = from;
  return Shifted(target_.value_or(from), offset_);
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
    if (WithinNudge(at, stood_)) return {Landing::kRefused, Shifted(target, offset_)};
    target_.reset();
    return {Landing::kMissed, at};
  }
  askedAgain_ = true;
  offset_ = wanted;
  stood_ = at;
  return {Landing::kAskAgain, Shifted(target, offset_)};
}

}  // namespace vcl::x11
