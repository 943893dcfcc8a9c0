#pragma once
// The program's own module: where its window classes are registered and its resources lie.

#include <windows.h>

namespace vcl::win32 {

inline HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

}  // namespace vcl::win32
