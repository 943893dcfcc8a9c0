#pragma once
// Small owners of GDI objects.

#include <windows.h>

#include "platform/peers.h"

namespace vcl::win32 {

class FontHandle {
 public:
  FontHandle() = default;
  explicit FontHandle(const FontSpec& spec);
  ~FontHandle() { Reset(); }
  FontHandle(FontHandle&& other) noexcept : font_(other.font_) { other.font_ = nullptr; }
  FontHandle& operator=(FontHandle&& other) noexcept;
  HFONT Get() const { return font_; }

 private:
  void Reset();
  HFONT font_ = nullptr;
};

// The extent of `text` drawn in `font` on the window's screen.
SIZE MeasureText(HWND window, HFONT font, const wchar_t* text, int length);

}  // namespace vcl::win32
