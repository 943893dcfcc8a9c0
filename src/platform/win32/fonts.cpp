/*
 * Keeps a list of the fonts made so far and searches it before making another. Callers must not
 * delete a font they get, as others may hold the same handle.
 */
#include "platform/win32/fonts.h"

#include <utility>
#include <vector>

#include "base/errors.h"
#include "platform/win32/system_error.h"
#include "platform/win32/window_dc.h"

namespace vcl::win32 {

HFONT SharedFont(const ScaledFont& wanted) {
  static std::vector<std::pair<ScaledFont, HFONT>> fonts;
  for (const auto& [known, font] : fonts) {
    if (known == wanted) return font;
  }
  HFONT font = CreateFontW(wanted.height, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wanted.name.c_str());
  // Thrown before the list is touched, so a failed font is not remembered and the next request
  // tries again.
  if (font == nullptr)
    throw Exception(WithSystemReason(L"Schrift " + wanted.name + L" kann nicht erzeugt werden"));
  fonts.emplace_back(wanted, font);
  return font;
}

SIZE MeasureText(HWND window, HFONT font, const wchar_t* text, int length) {
  SIZE extent{};
  const WindowDc dc(window);
  HGDIOBJ previous = SelectObject(dc.Get(), font);
  GetTextExtentPoint32W(dc.Get(), text, length, &extent);
  // The previous font goes back, so the shared one does not stay selected in the context.
  SelectObject(dc.Get(), previous);
  return extent;
}

}  // namespace vcl::win32
