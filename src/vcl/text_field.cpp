#include "vcl/text_field.h"

#include <array>
#include <string>

namespace vcl {

bool HoldsText(const TextHolder& field, std::wstring_view text) {
  // A different length settles it without reading a possibly huge text.
  if (field.TextLength() != text.size()) return false;
  std::array<wchar_t, 64> small;
  if (text.size() < small.size()) {
    const size_t n = field.ReadText(small);
    return std::wstring_view(small.data(), n) == text;
  }
  std::wstring held(text.size() + 1, L'\0');
  held.resize(field.ReadText(held));
  return held == text;
}

}  // namespace vcl
