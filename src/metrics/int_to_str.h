#pragma once
// Decimal text of a pixel value: locale-independent, kept in place so a refresh never allocates.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vcl {

class DecimalText {
 public:
  std::wstring_view View() const { return {chars_.data(), length_}; }
  operator std::wstring_view() const { return View(); }
  std::wstring Str() const { return std::wstring(View()); }

 private:
  friend DecimalText IntToStr(int32_t value);
  std::array<wchar_t, 12> chars_{};  // "-2147483648" is the longest
  size_t length_ = 0;
};

DecimalText IntToStr(int32_t value);

}  // namespace vcl
