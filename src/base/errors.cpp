#include "base/errors.h"

#include <cstdint>
#include <new>

#include "base/caller_address.h"

namespace vcl {

VCL_NOINLINE Exception::Exception(std::wstring message)
    : message_(std::move(message)), address_(VCL_CALLER_ADDRESS()) {}

std::wstring Widen(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (unsigned char c : text) wide.push_back(wchar_t(c));  // what() is not promised to be UTF-8
  return wide;
}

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
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 0;
    uint32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1Fu
                 : length == 3 ? lead & 0x0Fu
                               : lead & 0x07u;
    bool valid = length != 0 && i + length <= bytes.size() && lead < 0xF8;
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = uint8_t(bytes[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3Fu);
    }
    constexpr uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && c >= kShortest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    text.push_back(valid ? wchar_t(c) : wchar_t(0xFFFD));
    i += valid ? length : 1;
  }
  return text;
}

ErrorReport DescribeError(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
    return {L"Exception", L"Unbekannter Fehler", nullptr};
  } catch (const Exception& e) {
    return {e.ClassName(), e.Message(), e.Address()};
  } catch (const std::bad_alloc&) {
    return {L"EOutOfMemory", L"Zu wenig Arbeitsspeicher", nullptr};
  } catch (const std::exception& e) {
    return {L"Exception", Widen(e.what()), nullptr};
  } catch (...) {
    return {L"Exception", L"Unbekannter Fehler", nullptr};
  }
}

std::wstring WithFullStop(std::wstring_view message) {
  std::wstring text(message);
  if (!text.empty() && text.back() != L'.') text.push_back(L'.');
  return text;
}

std::wstring LastResortText(const ErrorReport& error, std::wstring_view moduleName) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring address;
  auto bits = reinterpret_cast<uintptr_t>(error.address);
  for (int shift = int(sizeof bits * 8) - 4; shift >= 0; shift -= 4) {
    address.push_back(kHex[(bits >> shift) & 0xF]);
  }
  std::wstring text = L"Exception ";
  text.append(error.className).append(L" in Modul ").append(moduleName);
  text.append(L" bei ").append(address).append(L".\r\n");
  text.append(WithFullStop(error.message)).append(L"\r\n");
  return text;
}

}  // namespace vcl
