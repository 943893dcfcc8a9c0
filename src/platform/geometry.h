#pragma once
// Plain pixel geometry shared by the portable rules and every backend. No platform types here.

#include <cstdint>

namespace vcl {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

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

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  Point TopLeft() const { return {left, top}; }
  Size Extent() const { return {Width(), Height()}; }
  static Rect FromBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {left, top, left + width, top + height};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace vcl
