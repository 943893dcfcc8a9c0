// A form as a top-level window with a dialog frame.

#include "platform/win32/form_peer.h"

#include <string>

#include "base/errors.h"
#include "platform/win32/app_icon.h"
#include "platform/win32/control_peer.h"
#include "platform/win32/fonts.h"
#include "platform/win32/module.h"
#include "platform/win32/sent_text.h"
#include "platform/win32/system_error.h"
#include "platform/win32/user32_api.h"
#include "platform/win32/window_class.h"
#include "vcl/scaling.h"

namespace vcl::win32 {

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;

Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class Win32FormPeer final : public FormPeer, private MessageHandler {
 public:
  Win32FormPeer(FormEvents& events, const FormStyle& style) : events_(events) {
    const wchar_t* cls =
        RegisterHandlerClass(L"PanometForm", ApplicationIcon(IconSize::kBig),
                             ApplicationIcon(IconSize::kSmall), GetSysColorBrush(COLOR_BTNFACE));
    exStyle_ = kDialogExStyle | (style.ownsTaskbarButton ? WS_EX_APPWINDOW : 0);
    window_ = CreateWindowExW(exStyle_, cls, L"", kDialogStyle, 0, 0, 0, 0, nullptr, nullptr,
                              ModuleInstance(), static_cast<MessageHandler*>(this));
    if (window_ == nullptr) throw Exception(WithSystemReason(L"Fenster kann nicht erzeugt werden"));
    // The taskbar and Alt+Tab show the big icon; a dialog frame shows none in its caption.
    SendMessageW(window_, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(ApplicationIcon(IconSize::kBig)));
    TrimSystemMenu();
  }

  ~Win32FormPeer() override {
    notify_ = false;
    if (window_ != nullptr) DestroyWindow(window_);
  }

  HWND Handle() const { return window_; }

  void SetCaption(std::wstring_view caption) override {
    SetWindowTextW(window_, std::wstring(caption).c_str());
  }
  void SetClientSize(Size client) override {
    RECT r{0, 0, client.width, client.height};
    AdjustWindowRectForDpi(&r, kDialogStyle, exStyle_, UINT(Dpi()));
    size_ = {r.right - r.left, r.bottom - r.top};  // the one size the window takes
    SetWindowPos(window_, nullptr, 0, 0, size_.width, size_.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Rect WindowRect() const override {
    RECT r{};
    GetWindowRect(window_, &r);
    return ToRect(r);
  }
  void MoveTo(Point p) override {
    SetWindowPos(window_, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  int Dpi() const override { return int(DpiOfWindow(window_)); }
  int32_t TextHeight(const ScaledFont& font) const override {
    return MeasureText(window_, SharedFont(font), L"0", 1).cy;
  }
  void Show() override {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
  }
  void Close() override { SendMessageW(window_, WM_CLOSE, 0, 0); }
  std::unique_ptr<ControlPeer> CreateControl(ControlKind kind) override {
    return CreateControlPeer(window_, kind);
  }

 private:
  // A window that can't be resized, minimised or maximised offers none of it in its menu.
  void TrimSystemMenu() {
    HMENU menu = GetSystemMenu(window_, FALSE);
    for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
      DeleteMenu(menu, command, MF_BYCOMMAND);
    }
  }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        break;
      case WM_ACTIVATE:
        if (OnActivate(LOWORD(wParam) != WA_INACTIVE)) return 0;
        break;
      case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), lParam);
        return 0;
      case WM_SYSCOMMAND:
        // A fixed-size window is neither sized nor maximized, whoever asks it to be.
        if ((wParam & 0xFFF0) == SC_MAXIMIZE || (wParam & 0xFFF0) == SC_SIZE) return 0;
        break;
      case WM_SIZE:
        // Maximized all the same (ShowWindow from another process): made normal again.
        if (wParam == SIZE_MAXIMIZED) PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
      case WM_COMMAND:
        return 0;  // Enter and Esc arrive here from dialog navigation; neither closes the window
      case WM_SETTEXT:
        // The caption holds no more than a field does, whoever sets it.
        if (LongTextCame(lParam)) return FALSE;
        break;
      case WM_STYLECHANGING:
        // The form's style is its description's, whoever sets another: the program itself never
        // does once the window is made.
        reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew =
            reinterpret_cast<STYLESTRUCT*>(lParam)->styleOld;
        return 0;
      case WM_DESTROY:
        if (notify_) events_.Destroyed();
        break;
      case WM_NCDESTROY:
        window_ = nullptr;
        break;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  // WM_WINDOWPOSCHANGING: a move about to happen, which the form may snap; and a size the window
  // did not ask for (another program's SetWindowPos or ShowWindow), which it keeps from
  // happening. Minimizing stays allowed.
  void OnWindowPosChanging(WINDOWPOS& pos) {
    RECT now{};
    GetWindowRect(window_, &now);
    const Size current{now.right - now.left, now.bottom - now.top};
    if ((pos.flags & SWP_NOSIZE) == 0 && !IsIconic(window_) &&
        (pos.cx != size_.width || pos.cy != size_.height)) {
      pos.cx = size_.width;
      pos.cy = size_.height;
    }
    if ((pos.flags & SWP_NOMOVE) != 0) return;
    // Another process's SWP_NOSIZE move may arrive with cx = cy = 0.
    const bool keepsSize = (pos.flags & SWP_NOSIZE) != 0;
    const Size outer = keepsSize ? current : Size{pos.cx, pos.cy};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &info);
    const Point p = events_.AdjustMove({pos.x, pos.y}, keepsSize || outer == current, outer,
                                       ToRect(info.rcWork));
    pos.x = p.x;
    pos.y = p.y;
  }

  // WM_DPICHANGED: the window is on a monitor of another density, and the rectangle the system
  // suggests for it there. Any process may send the message: a density no screen has is not
  // believed, a rectangle that cannot be read (a pointer into the sender's memory, or none)
  // changes nothing, and one off every monitor is not followed.
  void OnDpiChanged(UINT dpi, LPARAM lParam) {
    if (dpi < UINT(kLeastDpi) || dpi > UINT(kMostDpi)) return;
    RECT suggested{};
    SIZE_T read = 0;
    if (lParam == 0 ||
        !ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(lParam), &suggested,
                           sizeof suggested, &read) ||
        read != sizeof suggested) {
      return;
    }
    const bool onAMonitor =
        !IsRectEmpty(&suggested) && MonitorFromRect(&suggested, MONITOR_DEFAULTTONULL) != nullptr;
    events_.DpiChanged(int(dpi), onAMonitor ? ToRect(suggested) : WindowRect());
  }

  // WM_ACTIVATE: the window gains or loses activation. Qt keeps and restores the focused child
  // itself; here the window does it. Returns whether the activation was handled here.
  bool OnActivate(bool active) {
    if (!active) {
      HWND focus = GetFocus();
      if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
      return false;
    }
    if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
      ::SetFocus(lastFocus_);
    } else {
      events_.Activated();
    }
    return true;
  }

  FormEvents& events_;
  HWND window_ = nullptr;
  HWND lastFocus_ = nullptr;
  DWORD exStyle_ = 0;
  bool notify_ = true;
  Size size_;  // the outer size of the client area the form asked for
};

}  // namespace

HWND HandleOf(const FormPeer& peer) { return static_cast<const Win32FormPeer&>(peer).Handle(); }

}  // namespace vcl::win32

namespace vcl {

std::unique_ptr<FormPeer> CreateFormPeer(FormEvents& events, const FormStyle& style) {
  return std::make_unique<win32::Win32FormPeer>(events, style);
}

}  // namespace vcl
