/*
 * Converts between 32-bit wide characters and UTF-8, putting U+FFFD in place of bad input instead
 * of reporting it. Both directions refuse surrogates and values above U+10FFFF.
 */
#include "base/utf8.h"

#include <cstdint>

namespace vcl {

std::string Utf8(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (wchar_t wide : text) {
    auto c = uint32_t(wide);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;  // not a character
    if (c < 0x80) {
      bytes.push_back(char(c));
    } else if (c < 0x800) {
      bytes.push_back(char(0xC0 | (c >> 6)));
      bytes.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
      bytes.push_back(char(0xE0 | (c >> 12)));
      bytes.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      bytes.push_back(char(0x80 | (c & 0x3F)));
    } else {
      bytes.push_back(char(0xF0 | (c >> 18)));
      bytes.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      bytes.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      bytes.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return bytes;
}

std::wstring FromUtf8(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = uint8_t(bytes[i]);
    // A continuation byte (0x80 to 0xBF) cannot start a character and gets 0.
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 0;
    uint32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1Fu
                 : length == 3 ? lead & 0x0Fu
                               : lead & 0x07u;
    // Settled before the loop reads ahead, so a sequence cut off at the end reads nothing past it.
    bool valid = length != 0 && i + length <= bytes.size() && lead < 0xF8;
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = uint8_t(bytes[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3Fu);
    }
    // The smallest value each length may encode: C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && c >= kShortest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    text.push_back(valid ? wchar_t(c) : wchar_t(0xFFFD));
    // After a bad sequence only its first byte is skipped, so a valid character right behind it is
    // still found.
    i += valid ? length : 1;
  }
  return text;
}

}  // namespace vcl
