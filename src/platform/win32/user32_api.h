#pragma once
// user32 functions that older Windows versions lack, looked up once in the already loaded user32
// (never by loading a library by name, which would search the current folder).

#include <windows.h>

namespace vcl::win32 {

FARPROC User32Export(const char* name);

UINT DpiOfWindow(HWND window);
BOOL AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD exStyle, UINT dpi);

template <class Fn>
Fn User32Function(const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(User32Export(name)));
}

}  // namespace vcl::win32
