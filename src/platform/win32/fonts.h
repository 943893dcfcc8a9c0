#pragma once
// Fonts shared by every control that asks for the same one, and text measurement.

#include <windows.h>

#include "vcl/peers.h"

namespace vcl::win32 {

// One font object per distinct name, height and weight, kept for the life of the process. A form
// asks for three per density it is shown at, so the set stays small.
HFONT SharedFont(const ScaledFont& wanted);

// The extent of `text` drawn in `font` on the window's screen.
SIZE MeasureText(HWND window, HFONT font, const wchar_t* text, int length);

}  // namespace vcl::win32
