/*
 * Owns a GDI font through a handle that is moved from one holder to the next, and measures text
 * with a font the caller supplies.
 */
#include "platform/win32/gdi.h"

#include "platform/errors.h"

namespace vcl::win32 {

FontHandle::FontHandle(const FontSpec& spec)
    : font_(CreateFontW(spec.height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, spec.name.c_str())) {
  if (font_ == nullptr) throw Exception(L"Schrift " + spec.name + L" kann nicht erzeugt werden");
}

FontHandle& FontHandle::operator=(FontHandle&& other) noexcept {
  // Without this test, moving a handle onto itself would delete the font and then keep nothing.
  if (this != &other) {
    Reset();
    font_ = other.font_;
    // The source lets go, so that only one handle deletes the font.
    other.font_ = nullptr;
  }
  return *this;
}

void FontHandle::Reset() {
  if (font_ != nullptr) DeleteObject(font_);
  font_ = nullptr;
}

SIZE MeasureText(HWND window, HFONT font, const wchar_t* text, int length) {
  SIZE extent{};
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, font);
  GetTextExtentPoint32W(dc, text, length, &extent);
  // The font must be out of the context before its owner may delete it.
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return extent;
}

}  // namespace vcl::win32
