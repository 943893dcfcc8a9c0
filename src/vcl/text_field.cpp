#include "vcl/text_field.h"

#include <array>
#include <string>

namespace vcl {

// One read, with room for one character more than `text`: a field holding a longer text reads
// longer, without the whole of a possibly huge text being read.
bool HoldsText(const TextHolder& field, std::wstring_view text) {
  if (field.SurelyHolds(text)) return true;
  const size_t room = text.size() + 2;
  std::array<wchar_t, 64> small;
  if (room <= small.size()) {
    const size_t n = field.ReadText(std::span(small.data(), room));
    return std::wstring_view(small.data(), n) == text;
  }
  std::wstring held(room, L'\0');
  held.resize(field.ReadText(held));
  return held == text;
}

}  // namespace vcl
