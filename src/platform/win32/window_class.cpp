#include "platform/win32/window_class.h"

#include "platform/win32/module.h"
#include "platform/win32/system_error.h"
#include "vcl/exception_barrier.h"

namespace vcl::win32 {

namespace {

// The messages that tell a window it is being destroyed. The system sends them from within
// DestroyWindow, on the window's own thread; another process may send or post them too, and a
// window that believed it would lose its handler or end the program with its window still up.
bool TellsOfDestruction(UINT message) { return message == WM_DESTROY || message == WM_NCDESTROY; }

// Posted ones never reach a window: every message this thread takes from its queue, in its own
// loop or a box's, passes here first.
LRESULT CALLBACK DropPostedDestruction(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (TellsOfDestruction(msg->message)) msg->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A thread message: a window told of its end from another thread, looked at again once that
// message is over (wParam the window, lParam its handler).
constexpr UINT kLookAgain = WM_APP + 0x2A1;

LRESULT CALLBACK HandlerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Sent from another thread, it may only claim so, or be the real end: Wine destroys a window
  // whose parent another process destroyed from within a message sent by that process. Which of
  // the two it was shows once the message is over, by whether the window is still there.
  if (TellsOfDestruction(message) && InSendMessage()) {
    const LONG_PTR handler = GetWindowLongPtrW(window, GWLP_USERDATA);
    if (message == WM_NCDESTROY && handler != 0) {  // the last of any end
      PostThreadMessageW(GetCurrentThreadId(), kLookAgain, reinterpret_cast<WPARAM>(window),
                         handler);
    }
    return 0;
  }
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

bool TookLookAgain(const MSG& msg) {
  if (msg.hwnd != nullptr || msg.message != kLookAgain) return false;
  const HWND window = reinterpret_cast<HWND>(msg.wParam);
  if (IsWindow(window)) return true;  // only a claim
  // Gone: its handler learns of it as of any end.
  auto* handler = reinterpret_cast<MessageHandler*>(msg.lParam);
  Guarded([&] {
    handler->HandleMessage(window, WM_DESTROY, 0, 0);
    handler->HandleMessage(window, WM_NCDESTROY, 0, 0);
  });
  return true;
}

const wchar_t* RegisterHandlerClass(const wchar_t* name, HICON icon, HICON smallIcon,
                                    HBRUSH background) {
  static const HHOOK dropping =
      SetWindowsHookExW(WH_GETMESSAGE, DropPostedDestruction, nullptr, GetCurrentThreadId());
  (void)dropping;  // kept for the life of the thread, which is the program's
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
  if (RegisterClassExW(&wc) == 0)
    throw Exception(WithSystemReason(L"Fensterklasse kann nicht registriert werden"));
  return name;
}

}  // namespace vcl::win32
