/*
 * Turns the calling thread's last error into a suffix for a failure message.
 */
#include "platform/win32/system_error.h"

#include <windows.h>

#include <string_view>

namespace vcl::win32 {

std::wstring WithSystemReason(std::wstring what) {
  // Read before FormatMessageW, which may set an error of its own.
  const DWORD error = GetLastError();
  if (error == ERROR_SUCCESS) return what;
  wchar_t text[512] = {};
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, text, DWORD(std::size(text)), nullptr);
  // A failed FormatMessageW returns 0: the view is then empty, and "X" with error 8 becomes "X:
  // (Fehler 8)".
  std::wstring_view reason(text, length);
  // One line, without the system's own full stop: the report adds its own.
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                             reason.back() == L' ' || reason.back() == L'.')) {
    reason.remove_suffix(1);
  }
  what += L": ";
  if (!reason.empty()) {
    what.append(reason);
    what += L" ";
  }
  what += L"(Fehler " + std::to_wstring(error) + L")";
  return what;
}

}  // namespace vcl::win32
