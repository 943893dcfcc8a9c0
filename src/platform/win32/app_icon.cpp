#include "platform/win32/app_icon.h"

#include "platform/win32/module.h"

namespace vcl::win32 {

HICON ApplicationIcon(IconSize size) {
  // Not LR_SHARED: a shared load hands back whichever size of the icon was loaded first.
  // Each size is loaded once and kept for the life of the process.
  const auto load = [](int metric) {
    const int px = GetSystemMetrics(metric);
    return static_cast<HICON>(
        LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(1), IMAGE_ICON, px, px, LR_DEFAULTCOLOR));
  };
  static const HICON big = load(SM_CXICON);
  static const HICON small = load(SM_CXSMICON);
  return size == IconSize::kBig ? big : small;
}

}  // namespace vcl::win32
