#pragma once
// The six values the window shows, in the order they are read and written.

#include <array>
#include <cstdint>
#include <span>

#include "metrics/int_to_str.h"
#include "metrics/screen.h"

namespace panomet {

using ScreenValue = int32_t (vcl::TScreen::*)() const;

inline constexpr std::array<ScreenValue, 6> kShownValues = {
    &vcl::TScreen::DesktopLeft,  &vcl::TScreen::DesktopHeight,  &vcl::TScreen::DesktopWidth,
    &vcl::TScreen::WorkAreaLeft, &vcl::TScreen::WorkAreaHeight, &vcl::TScreen::WorkAreaWidth,
};

// Each value is read, turned into text and written before the next one is read.
template <class Field>
void ShowValues(const vcl::TScreen& screen, const std::array<Field*, 6>& fields) {
  for (size_t i = 0; i < kShownValues.size(); ++i) {
    fields[i]->SetText(vcl::IntToStr((screen.*kShownValues[i])()));
  }
}

}  // namespace panomet
