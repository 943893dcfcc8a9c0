// The window contract's probe over Win32: what the platform itself says of the window.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "../contract/window_probe.h"
#include "win32_fixture.h"

namespace panomet_test {

namespace {

vcl::Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// The system takes a plain function pointer, which carries no state, so the callable given to
// ReplaceErrorBox is kept here for ReplacedMessageBox.
WindowProbe::ErrorBox replacedBox;

UINT_PTR WINAPI NoTimerLeft(HWND, UINT_PTR, UINT, TIMERPROC) { return 0; }

// Holds one step at a time, for the same reason; null when nothing is to be repeated.
std::function<bool()> repeated;

// Calls the step at each tick until it returns true. The step is dropped only after it has
// returned, since assigning null destroys the callable and what it captured.
void CALLBACK RepeatStep(HWND, UINT, UINT_PTR id, DWORD) {
  if (repeated && repeated()) {
    KillTimer(nullptr, id);
    repeated = nullptr;
  }
}

BOOL CALLBACK CountShown(HWND window, LPARAM shown) {
  if (IsWindowVisible(window)) ++*reinterpret_cast<int*>(shown);
  return TRUE;
}

int WINAPI ReplacedMessageBox(HWND, LPCWSTR text, LPCWSTR title, UINT flags) {
  EXPECT_TRUE(flags & MB_ICONERROR) << "an error box shows the error icon";
  // The argument order turns round here: MessageBox has the text first, the probe's callback the
  // title.
  replacedBox(title, text);
  return IDOK;
}

class Win32Probe final : public WindowProbe {
 public:
  // Left, height and width of the whole desktop, then the same three of the primary monitor's work
  // area. A work area from 60,0 to 2304,1024 gives 60, 1024 and 2244.
  std::array<std::wstring, 6> PlatformTexts() override {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {std::to_wstring(GetSystemMetrics(SM_XVIRTUALSCREEN)),
            std::to_wstring(GetSystemMetrics(SM_CYVIRTUALSCREEN)),
            std::to_wstring(GetSystemMetrics(SM_CXVIRTUALSCREEN)),
            std::to_wstring(work.left),
            std::to_wstring(work.bottom - work.top),
            std::to_wstring(work.right - work.left)};
  }
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) override {
    return panomet_test::PumpUntil(done, limit);
  }
  void WaitUntilShown(const vcl::TForm&) override { PumpFor(std::chrono::milliseconds(50)); }
  // Empties the queue without dispatching. A WM_QUIT left from an earlier loop is taken out too;
  // otherwise it would end the next loop at once.
  void ForgetQuit() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  std::wstring CaptionOf(const vcl::TForm& form) override {
    return panomet_test::TextOf(HandleOf(&form));
  }
  std::wstring TextOf(const vcl::TControl& control) override {
    return panomet_test::TextOf(HandleOf(&control));
  }
  void Type(const vcl::TControl& field, std::wstring_view text) override {
    // Replaces the whole text in one step. The copy is needed because a string_view need not end
    // in a null.
    SetWindowTextW(HandleOf(&field), std::wstring(text).c_str());
  }
  void Select(const vcl::TControl& field, int start, int length) override {
    // EM_SETSEL wants an end, not a length: start 2 and length 3 become 2 and 5. Selection
    // converts back.
    SendMessageW(HandleOf(&field), EM_SETSEL, WPARAM(start), LPARAM(start + length));
  }
  int MostItTakes(const vcl::TControl& field) override {
    return int(SendMessageW(HandleOf(&field), EM_GETLIMITTEXT, 0, 0));
  }
  std::pair<int, int> Selection(const vcl::TControl& field) override {
    DWORD start = 0, end = 0;
    SendMessageW(HandleOf(&field), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    return {int(start), int(end - start)};
  }
  // Lets the parent paint what it has pending, then drops the field's own update region, so that
  // whatever Repainted finds later was invalidated after this call.
  void ForgetPaints(const vcl::TControl& field) override {
    UpdateWindow(GetParent(HandleOf(&field)));
    ValidateRect(HandleOf(&field), nullptr);
  }
  bool Repainted(const vcl::TControl& field) override {
    // Tells of a paint still pending, without performing it. Pumping messages first would let the
    // field paint and empty the region.
    return GetUpdateRect(HandleOf(&field), nullptr, FALSE) != FALSE;
  }

  vcl::Size ClientSize(const vcl::TForm& form) override {
    RECT client{};
    GetClientRect(HandleOf(&form), &client);
    // A client rectangle starts at 0,0, so its right and bottom are the size.
    return {client.right, client.bottom};
  }
  vcl::Rect BoundsOf(const vcl::TControl& control) override {
    return ToRect(ChildRect(HandleOf(&control)));
  }
  FontSeen FontOf(const vcl::TControl& control) override {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(HandleOf(&control), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    // A negative lfHeight is a character height in pixels; the sign is dropped, so -16 is reported
    // as 16.
    return {font.lfFaceName, int(std::abs(font.lfHeight)), font.lfWeight >= FW_BOLD};
  }

  void Activate(const vcl::TForm& form) override {
    // The system may refuse the foreground to a process that does not hold it; SetActiveWindow
    // still activates the form within this thread.
    SetForegroundWindow(HandleOf(&form));
    SetActiveWindow(HandleOf(&form));
  }
  bool HasFocus(const vcl::TControl& control) override { return GetFocus() == HandleOf(&control); }
  // What the dialog navigation of the message loop does with a Tab.
  void PressTab(const vcl::TForm& form) override {
    SetFocus(GetNextDlgTabItem(HandleOf(&form), GetFocus(), FALSE));
  }

  vcl::Rect WindowRect(const vcl::TForm& form) override {
    RECT r{};
    GetWindowRect(HandleOf(&form), &r);
    return ToRect(r);
  }
  vcl::Rect WorkAreaOfItsMonitor(const vcl::TForm& form) override {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(HandleOf(&form), MONITOR_DEFAULTTONEAREST), &info);
    return ToRect(info.rcWork);
  }
  // Another program's move reaches the window's WM_WINDOWPOSCHANGING before it returns.
  vcl::Point MoveFromOutside(const vcl::TForm& form, vcl::Point to, vcl::Point) override {
    SetWindowPos(HandleOf(&form), nullptr, to.x, to.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read back, not assumed to be `to`, because the window may alter the position while handling
    // the message.
    return WindowRect(form).TopLeft();
  }

  void ReplaceErrorBox(ErrorBox box) override {
    replacedBox = std::move(box);
    calls_.Change().messageBox = ReplacedMessageBox;
  }
  void RefuseTimers() override { calls_.Change().setTimer = NoTimerLeft; }
  void RestoreSystemCalls() override { calls_.Restore(); }

  std::wstring ProgramFileName() override {
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring p(path);
    return p.substr(p.find_last_of(L"\\/") + 1);
  }
  // A module handle is the address its image is loaded at, and the PE headers there give the
  // image's size. The end is exclusive: base 0x400000 with size 0x20000 takes in 0x41FFFF but not
  // 0x420000.
  bool InsideTheProgram(std::uintptr_t address) override {
    const auto* image = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    const auto base = reinterpret_cast<std::uintptr_t>(image);
    return address >= base && address < base + nt->OptionalHeader.SizeOfImage;
  }
  int ShownTopLevelWindows() override {
    int shown = 0;
    // The enumeration finishes before the call returns, so the callback may count through a
    // pointer to this local.
    EnumThreadWindows(GetCurrentThreadId(), CountShown, reinterpret_cast<LPARAM>(&shown));
    return shown;
  }
  bool FormWindowExists() override { return FindWindowW(L"PanometForm", nullptr) != nullptr; }
  void RepeatInLoop(std::function<bool()> step) override {
    repeated = std::move(step);
    SetTimer(nullptr, 0, 100, RepeatStep);
  }
  // The close button (WM_CLOSE) and the system menu's item.
  int CloseWays() override { return 2; }
  void CloseAsUser(const vcl::TForm& form, int way) override {
    if (way == 0) {
      PostMessageW(HandleOf(&form), WM_CLOSE, 0, 0);
    } else {
      PostMessageW(HandleOf(&form), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
  }

 private:
  Win32CallsOverride calls_;
};

}  // namespace

// One probe serves all tests and lives until the program exits, so replaced system calls stay in
// force until RestoreSystemCalls.
WindowProbe& Probe() {
  static Win32Probe probe;
  return probe;
}

}  // namespace panomet_test
