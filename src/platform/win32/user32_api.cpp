/*
 * Resolves newer user32 functions at run time, with older calls as the fallback.
 */
#include "platform/win32/user32_api.h"

#include "platform/win32/window_dc.h"

namespace vcl::win32 {

FARPROC User32Export(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr ? GetProcAddress(user32, name) : nullptr;
}

UINT DpiOfWindow(HWND window) {
  // Looked up on the first call only; a null result is kept too.
  static const auto getDpiForWindow = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (getDpiForWindow != nullptr) return getDpiForWindow(window);
  // The temporary holds the device context until the query has returned.
  return UINT(GetDeviceCaps(WindowDc(window).Get(), LOGPIXELSY));
}

BOOL AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD exStyle, UINT dpi) {
  static const auto adjust =
      User32Function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  if (adjust != nullptr) return adjust(rect, style, FALSE, exStyle, dpi);
  // Without the export, dpi has no effect on the result.
  return AdjustWindowRectEx(rect, style, FALSE, exStyle);
}

}  // namespace vcl::win32
