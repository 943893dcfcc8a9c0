#pragma once
// Plain pixel geometry shared by the portable rules and every backend. No platform types here.

#include <algorithm>
#include <cstdint>

namespace vcl {

// A sum or difference of pixel values, kept in the 32-bit range: a hostile size or frame (a
// property any client may write) pulls to the range's end instead of wrapping around.
inline int32_t Saturated(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A point moved by another, kept in range.
inline Point Shifted(Point p, Point by) {
  return {Saturated(int64_t(p.x) + by.x), Saturated(int64_t(p.y) + by.y)};
}

struct Size {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Edges in desktop coordinates; right and bottom are exclusive, as on Windows.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return Saturated(int64_t(right) - left); }
  int32_t Height() const { return Saturated(int64_t(bottom) - top); }
  Point TopLeft() const { return {left, top}; }
  Size Extent() const { return {Width(), Height()}; }
  static Rect FromXywh(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {left, top, Saturated(int64_t(left) + width), Saturated(int64_t(top) + height)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

inline bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// In 64 bits: a monitor-sized rectangle's area already leaves the 32-bit range.
inline int64_t Area(const Rect& r) { return IsEmpty(r) ? 0 : int64_t(r.Width()) * r.Height(); }

}  // namespace vcl
