#pragma once
// The six values the window shows, in the order they are read and written.

#include <array>
#include <cstdint>

#include "metrics/screen.h"

namespace panomet {

using ScreenValue = int32_t (vcl::TScreen::*)() const;

inline constexpr std::array<ScreenValue, 6> kShownValues = {
    &vcl::TScreen::DesktopLeft,  &vcl::TScreen::DesktopHeight,  &vcl::TScreen::DesktopWidth,
    &vcl::TScreen::WorkAreaLeft, &vcl::TScreen::WorkAreaHeight, &vcl::TScreen::WorkAreaWidth,
};

}  // namespace panomet
