#pragma once
// The class library's defaults, each in one place: the density and text height a form is
// designed at, the snap distance of a form and the spacing of a field's bound label.

#include <cstdint>

namespace vcl {

inline constexpr int32_t kDesignDpi = 96;
inline constexpr int32_t kDesignTextHeight = 13;
inline constexpr int32_t kDefaultSnapDistance = 10;
inline constexpr int32_t kLabelSpacing = 3;

}  // namespace vcl
