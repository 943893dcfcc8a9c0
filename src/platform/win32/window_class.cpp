#include "platform/win32/window_class.h"

#include "platform/win32/module.h"
#include "vcl/exception_barrier.h"

namespace vcl::win32 {

namespace {

LRESULT CALLBACK HandlerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* handler = reinterpret_cast<MessageHandler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (handler == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;  // what a message whose handler failed answers
  Guarded([&] { result = handler->HandleMessage(window, message, wParam, lParam); });
  return result;
}

}  // namespace

const wchar_t* RegisterHandlerClass(const wchar_t* name, HICON icon, HICON smallIcon,
                                    HBRUSH background) {
  WNDCLASSEXW wc{};
  if (GetClassInfoExW(ModuleInstance(), name, &wc)) return name;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = HandlerProc;
  wc.hInstance = ModuleInstance();
  wc.hIcon = icon;
  wc.hIconSm = smallIcon;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  if (RegisterClassExW(&wc) == 0) throw Exception(L"Fensterklasse kann nicht registriert werden");
  return name;
}

}  // namespace vcl::win32
