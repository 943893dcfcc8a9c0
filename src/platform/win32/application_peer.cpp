// The message loop and the error boxes.

#include <windows.h>

#include <string>

#include "platform/win32/form_peer.h"
#include "platform/win32/sent_text.h"
#include "platform/win32/system_calls.h"
#include "platform/win32/window_class.h"
#include "vcl/peers.h"

namespace vcl::win32 {

namespace {

class Win32ApplicationPeer final : public ApplicationPeer {
 public:
  void RunMessageLoop(FormPeer* dialogNavigation) override {
    MSG msg{};
    for (;;) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got == 0) break;  // WM_QUIT
      // A message the system failed to hand over is lost, not the end of the loop: under Wine a
      // text of megabytes sent by another process fails so (an access violation in the fetch).
      if (got < 0) continue;
      GiveTheStackBack();
      if (TookLookAgain(msg)) continue;
      HWND dialog = dialogNavigation != nullptr ? HandleOf(*dialogNavigation) : nullptr;
      // Tab and Shift+Tab walk the fields.
      if (dialog != nullptr && IsDialogMessageW(dialog, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void Quit() override { PostQuitMessage(0); }
  void ShowErrorBox(std::wstring_view title, std::wstring_view text, FormPeer* owner) override {
    HWND ownerWindow = owner != nullptr ? HandleOf(*owner) : nullptr;
    Calls().messageBox(ownerWindow, std::wstring(text).c_str(), std::wstring(title).c_str(),
                       MB_OK | MB_ICONERROR);
  }
};

}  // namespace

}  // namespace vcl::win32

namespace vcl {

std::unique_ptr<ApplicationPeer> CreateApplicationPeer() {
  return std::make_unique<win32::Win32ApplicationPeer>();
}

std::wstring ModuleFileNameOf(const void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<LPCWSTR>(address), &module);
  constexpr size_t kLongestPath = 32768;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, path.data(), DWORD(path.size()));
    if (n < path.size() || path.size() >= kLongestPath) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void ShowLastResortBox(std::wstring_view title, std::wstring_view text) {
  win32::Calls().messageBox(nullptr, std::wstring(text).c_str(), std::wstring(title).c_str(),
                            MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace vcl
