/*
 * Reduces a thrown object to a class name, a message and an address, and words these as the last
 * text a user sees. DescribeError sorts the exception into a report, and LastResortText joins that
 * report with the module name, the address in hex and a message that ends in a full stop.
 */
#include "base/errors.h"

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

ErrorReport DescribeError(std::exception_ptr error) {
  try {
    // Rethrowing a null pointer is undefined, so null takes the generic report below.
    if (error) std::rethrow_exception(error);
    return {L"Exception", L"Unbekannter Fehler", nullptr};
  } catch (const Exception& e) {
    // Must be caught before std::exception, its base, or the class name, wide message and address
    // would be lost.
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
  // Highest digit first, leading zeros kept: a 64-bit address gives 16 digits as shift goes from
  // 60 down to 0.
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
