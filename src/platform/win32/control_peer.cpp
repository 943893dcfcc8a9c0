// Labels and edits as the system's STATIC and EDIT controls.

#include "platform/win32/control_peer.h"

#include <array>
#include <string>

#include "base/errors.h"
#include "platform/win32/fonts.h"
#include "platform/win32/module.h"
#include "platform/win32/sent_text.h"
#include "platform/win32/system_error.h"
#include "vcl/design.h"

namespace vcl::win32 {

namespace {

struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

ControlClass ClassFor(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEdit:
      return {L"EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
              WS_EX_CLIENTEDGE};
    case ControlKind::kBoundLabel:  // one line, centred in its box
      return {L"STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0};
    case ControlKind::kLabel:
      break;
  }
  return {L"STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0};
}

class Win32ControlPeer final : public ControlPeer {
 public:
  Win32ControlPeer(HWND parent, ControlKind kind) {
    const ControlClass cls = ClassFor(kind);
    window_ = CreateWindowExW(cls.exStyle, cls.className, L"", cls.style, 0, 0, 0, 0, parent,
                              nullptr, ModuleInstance(), nullptr);
    if (window_ == nullptr)
      throw Exception(WithSystemReason(L"Steuerelement kann nicht erzeugt werden"));
    if (kind == ControlKind::kEdit) BoundTheText();
  }
  ~Win32ControlPeer() override { DestroyWindow(window_); }

  HWND Handle() const { return window_; }

  size_t TextLength() const override { return size_t(GetWindowTextLengthW(window_)); }
  size_t ReadText(std::span<wchar_t> out) const override {
    if (out.empty()) return 0;
    return size_t(GetWindowTextW(window_, out.data(), int(out.size())));
  }
  void WriteText(std::wstring_view text) override {
    if (text.size() < written_.size()) {
      writtenLength_ = text.copy(written_.data(), text.size());
      written_[writtenLength_] = L'\0';
      // Set after the call: the WM_SETTEXT it sends counts as a change like any other.
      changedSinceWritten_ = !SetWindowTextW(window_, written_.data()) || edit_ == nullptr;
    } else {
      SetWindowTextW(window_, std::wstring(text).c_str());
    }
  }
  // Each read of a field is a window message, the most of a tick under Wine: a field whose
  // every message since the program wrote it was one that leaves the text alone is not read.
  bool SurelyHolds(std::wstring_view text) const override {
    return !changedSinceWritten_ && std::wstring_view(written_.data(), writtenLength_) == text;
  }
  void SetBounds(const Rect& b) override {
    MoveWindow(window_, b.left, b.top, b.Width(), b.Height(), TRUE);
  }
  void SetFont(const ScaledFont& font) override {
    HFONT shared = SharedFont(font);
    if (shared == font_) return;
    font_ = shared;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
  Size TextExtent() const override {
    std::wstring text(TextLength() + 1, L'\0');
    text.resize(ReadText(text));
    const SIZE extent = MeasureText(window_, font_, text.c_str(), int(text.size()));
    return {extent.cx, extent.cy};
  }
  void SetFocus() override { ::SetFocus(window_); }
  bool Focused() const override { return GetFocus() == window_; }
  void PlaceAfter(ControlPeer* previous) override {
    HWND after = previous != nullptr ? HandleOf(*previous) : HWND_TOP;
    SetWindowPos(window_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // The system names an edit after the static just before it in the order; PlaceAfter keeps it.
  void LabelFor(ControlPeer&) override {}

 private:
  // A field holds no more than kMostFieldChars, typed, pasted or set: the limit covers what is
  // typed and pasted, and a longer WM_SETTEXT (another process may send one of any length) is
  // refused, as the limit does not cover it.
  void BoundTheText() {
    SendMessageW(window_, EM_SETLIMITTEXT, WPARAM(kMostFieldChars), 0);
    SetPropW(window_, kPeer, this);
    edit_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoundedEditProc)));
  }
  static LRESULT CALLBACK BoundedEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* peer = static_cast<Win32ControlPeer*>(GetPropW(window, kPeer));
    if (peer == nullptr || peer->edit_ == nullptr)
      return DefWindowProcW(window, message, wParam, lParam);
    // Sent from another thread, the end of the window only claims so (see window_class.cpp).
    if ((message == WM_DESTROY || message == WM_NCDESTROY) && InSendMessage()) return 0;
    // The bound is the field's own, whoever asks it lifted: at most kMostFieldChars.
    if ((message == EM_SETLIMITTEXT || message == EM_LIMITTEXT) &&
        (wParam == 0 || wParam > WPARAM(kMostFieldChars))) {
      wParam = WPARAM(kMostFieldChars);
    }
    if (message == WM_SETTEXT && LongTextCame(lParam)) return FALSE;
    if (message == EM_REPLACESEL) LongTextCame(lParam);  // cut to the bound by the control
    if (!LeavesTheTextAlone(message)) peer->changedSinceWritten_ = true;
    const WNDPROC edit = peer->edit_;
    if (message == WM_NCDESTROY) {
      RemovePropW(window, kPeer);
      peer->edit_ = nullptr;
    }
    return CallWindowProcW(edit, window, message, wParam, lParam);
  }
  // The messages an idle field gets that cannot change its text; any other might.
  static bool LeavesTheTextAlone(UINT message) {
    switch (message) {
      case WM_GETTEXT:
      case WM_GETTEXTLENGTH:
      case WM_PAINT:
      case WM_NCPAINT:
      case WM_ERASEBKGND:
      case WM_NCHITTEST:
      case WM_SETCURSOR:
      case WM_MOUSEMOVE:
      case WM_GETFONT:
      case WM_GETDLGCODE:
      case WM_GETOBJECT:
      case EM_GETSEL:
      case EM_GETLIMITTEXT:
        return true;
      default:
        return false;
    }
  }
  static constexpr const wchar_t* kPeer = L"PanometEditPeer";

  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  WNDPROC edit_ = nullptr;  // the system's own, once the field is bounded
  std::array<wchar_t, 64> written_{};
  size_t writtenLength_ = 0;
  bool changedSinceWritten_ = true;  // until first written
};

}  // namespace

std::unique_ptr<ControlPeer> CreateControlPeer(HWND parent, ControlKind kind) {
  return std::make_unique<Win32ControlPeer>(parent, kind);
}

HWND HandleOf(const ControlPeer& peer) {
  return static_cast<const Win32ControlPeer&>(peer).Handle();
}

}  // namespace vcl::win32
