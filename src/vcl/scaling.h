#pragma once
// How a form designed at kDesignDpi with a kDesignTextHeight text height adapts to the screen:
// fonts follow the density, then the whole layout follows the measured text height.

#include <cstdint>

#include "base/geometry.h"
#include "base/mul_div.h"
#include "vcl/design.h"

namespace vcl {

// The densities screens have. Outside them (any client may write an Xft.dpi of 1 or 100000) a
// density is not believed, and the design density stands in for it.
inline constexpr int kLeastDpi = 48;
inline constexpr int kMostDpi = 480;
inline int BelievableDpi(int dpi) {
  return dpi >= kLeastDpi && dpi <= kMostDpi ? dpi : int(kDesignDpi);
}

// The density a form is laid out at: the screen's, unless the client area it takes there would
// not fit the work area it opens on; then the design density, and the form is shown as designed.
inline int DensityToLayOutAt(int screenDpi, int designDpi, Size clientAtScreenDpi,
                             const Rect& workArea) {
  const bool fits =
      clientAtScreenDpi.width <= workArea.Width() && clientAtScreenDpi.height <= workArea.Height();
  return fits ? screenDpi : designDpi;
}

class LayoutScale {
 public:
  LayoutScale(int32_t numerator, int32_t denominator) : num_(numerator), den_(denominator) {}

  bool IsIdentity() const { return num_ == den_; }
  int32_t operator()(int32_t length) const {
    return IsIdentity() ? length : MulDiv(length, num_, den_);
  }
  Size operator()(Size size) const { return {(*this)(size.width), (*this)(size.height)}; }
  // Left, top, width and height scale each on their own, so neighbours keep equal sizes.
  Rect operator()(const Rect& r) const {
    return Rect::FromXywh((*this)(r.left), (*this)(r.top), (*this)(r.Width()), (*this)(r.Height()));
  }

 private:
  int32_t num_;
  int32_t den_;
};

}  // namespace vcl
