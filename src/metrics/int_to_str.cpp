/*
 * Converts with std::to_chars, whose ASCII output widens one to one; 12 places hold any 32-bit
 * value with its sign.
 */
#include "metrics/int_to_str.h"

#include <charconv>

namespace vcl {

DecimalText IntToStr(int32_t value) {
  std::array<char, 12> narrow{};
  const auto end = std::to_chars(narrow.data(), narrow.data() + narrow.size(), value).ptr;
  DecimalText text;
  for (const char* c = narrow.data(); c != end; ++c) text.chars_[text.length_++] = wchar_t(*c);
  return text;
}

}  // namespace vcl
