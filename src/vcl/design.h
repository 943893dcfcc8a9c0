#pragma once
// The class library's defaults, each in one place: the density and text height a form is
// designed at, the snap distance of a form, the spacing of a field's bound label and the most
// a field holds.

#include <cstdint>

namespace vcl {

inline constexpr int32_t kDesignDpi = 96;
inline constexpr int32_t kDesignTextHeight = 13;
inline constexpr int32_t kDefaultSnapDistance = 10;
inline constexpr int32_t kLabelSpacing = 3;
// The longest text a field takes, typed, pasted, set or inserted by another program: what both
// platforms give an edit by default. A value is at most 11 characters; without a bound, a paste
// or another program's text of megabytes held the window up for minutes and its memory for good.
inline constexpr int32_t kMostFieldChars = 32767;

}  // namespace vcl
