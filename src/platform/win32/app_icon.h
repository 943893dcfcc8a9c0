#pragma once
// The application icon, from the executable's resources (the icon with the lowest id).

#include <windows.h>

namespace vcl::win32 {

enum class IconSize { kBig, kSmall };
HICON ApplicationIcon(IconSize size);

}  // namespace vcl::win32
