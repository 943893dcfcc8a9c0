#pragma once
// Between wide texts and UTF-8 (a terminal, a file name), where wide characters are 32 bits, as
// on Linux; what is not a character becomes U+FFFD, one for each byte that starts none.

#include <string>
#include <string_view>

namespace vcl {

std::string Utf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);

}  // namespace vcl
