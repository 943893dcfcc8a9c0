#pragma once
// The platform calls that tests must be able to refuse or watch: arming a system timer and
// showing a message box. Everything else goes to the platform directly.

#include <windows.h>

namespace vcl::win32 {

struct SystemCalls {
  UINT_PTR(WINAPI* setTimer)(HWND, UINT_PTR, UINT, TIMERPROC) = ::SetTimer;
  int(WINAPI* messageBox)(HWND, LPCWSTR, LPCWSTR, UINT) = ::MessageBoxW;
};

SystemCalls& Calls();

}  // namespace vcl::win32
