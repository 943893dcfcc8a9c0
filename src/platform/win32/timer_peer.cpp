// A timer ticks on a hidden message-only window of its own.

#include "base/errors.h"
#include "platform/win32/module.h"
#include "platform/win32/system_calls.h"
#include "platform/win32/system_error.h"
#include "platform/win32/window_class.h"
#include "vcl/vcl.h"

namespace vcl::win32 {

namespace {

constexpr UINT_PTR kTimerId = 1;

class Win32TimerPeer final : public TimerPeer, private MessageHandler {
 public:
  explicit Win32TimerPeer(TTimer& timer) : timer_(timer) {
    const wchar_t* cls = RegisterHandlerClass(L"PanometTimer", nullptr, nullptr, nullptr);
    window_ = CreateWindowExW(0, cls, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleInstance(),
                              static_cast<MessageHandler*>(this));
    if (window_ == nullptr)
      throw EOutOfResources(WithSystemReason(L"Nicht genügend Timer verfügbar"));
  }
  ~Win32TimerPeer() override { DestroyWindow(window_); }

  bool Arm(uint32_t intervalMs) override {
    return Calls().setTimer(window_, kTimerId, intervalMs, nullptr) != 0;
  }
  void Disarm() override { KillTimer(window_, kTimerId); }

 private:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == kTimerId) {
      // Fire keeps a barrier of its own, as every backend's tick goes through it; the window
      // procedure's barrier around this call is for the window's other messages and costs a
      // tick no more than an empty try.
      timer_.Fire();
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  TTimer& timer_;
  HWND window_ = nullptr;
};

}  // namespace

}  // namespace vcl::win32

namespace vcl {

std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) {
  return std::make_unique<win32::Win32TimerPeer>(timer);
}

}  // namespace vcl
