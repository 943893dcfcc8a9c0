#pragma once
// The six fields as the form was designed at 96 dpi: what every window test checks the real
// window against, whatever the backend. Kept apart from the form's own table on purpose.

#include <array>

namespace panomet_test {

struct DesignedField {
  int left, top, labelWidth;
  const wchar_t* label;
};

inline constexpr int kFieldWidth = 100, kFieldHeight = 21, kLabelHeight = 15;

inline constexpr std::array<DesignedField, 6> kDesignedFields = {{
    {144, 32, 97, L"Screen.DesktopLeft"},
    {144, 59, 109, L"Screen.DesktopHeight"},
    {144, 86, 106, L"Screen.DesktopWidth"},
    {440, 32, 106, L"Screen.WorkAreaLeft"},
    {440, 59, 118, L"Screen.WorkAreaHeight"},
    {440, 86, 115, L"Screen.WorkAreaWidth"},
}};

}  // namespace panomet_test
