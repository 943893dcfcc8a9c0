/*
 * Drives the message loop from a test and reads windows back through Win32 calls, so that
 * assertions see what the system holds.
 */
#include "win32_fixture.h"

namespace panomet_test {

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Sleeps until a message arrives, but at most 10 ms, so a condition that changes without one
    // is still looked at again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

void PumpFor(std::chrono::milliseconds span) {
  PumpUntil([] { return false; }, span);
}

std::wstring TextOf(HWND window) {
  // One more than the length, for the terminating null; the next line cuts the string to what was
  // copied.
  std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

HWND HandleOf(const vcl::TControl* control) { return vcl::win32::HandleOf(control->Peer()); }
HWND HandleOf(const vcl::TForm* form) { return vcl::win32::HandleOf(form->Peer()); }

RECT ChildRect(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace panomet_test
