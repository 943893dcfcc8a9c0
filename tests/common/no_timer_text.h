#pragma once
// What the last-resort box says when a start finds no timer: "Exception EOutOfResources in Modul
// <module> bei <address>.\r\nNicht genügend Timer verfügbar.\r\n", the address at pointer width,
// as %p prints it (8 hex digits in a 32-bit program).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace panomet_test {

// Whether `text` is that text for `module`; the address it names goes to `address`.
inline ::testing::AssertionResult IsNoTimerText(const std::wstring& text, std::wstring_view module,
                                                std::uintptr_t* address = nullptr) {
  const std::wstring head =
      L"Exception EOutOfResources in Modul " + std::wstring(module) + L" bei ";
  const std::wstring tail = L".\r\nNicht genügend Timer verfügbar.\r\n";
  constexpr size_t kDigits = 2 * sizeof(void*);
  const bool shaped = text.size() == head.size() + kDigits + tail.size() &&
                      text.starts_with(head) && text.ends_with(tail);
  const std::wstring digits = shaped ? text.substr(head.size(), kDigits) : L"";
  if (!shaped || digits.find_first_not_of(L"0123456789ABCDEF") != std::wstring::npos) {
    return ::testing::AssertionFailure() << "not the no-timer text for the module";
  }
  if (address != nullptr) *address = std::uintptr_t(std::stoull(digits, nullptr, 16));
  return ::testing::AssertionSuccess();
}

}  // namespace panomet_test
