#pragma once
// In-process tests of the real window under Wine: helpers to pump the message loop and to read
// the window the way the platform shows it.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "../common/calls_override.h"
#include "platform/win32/control_peer.h"
#include "platform/win32/form_peer.h"
#include "platform/win32/system_calls.h"
#include "vcl/vcl.h"

namespace panomet_test {

// Dispatches messages until `done` says so or the time is up; returns `done()`.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
void PumpFor(std::chrono::milliseconds span);

std::wstring TextOf(HWND window);
HWND HandleOf(const vcl::TControl* control);
HWND HandleOf(const vcl::TForm* form);
// A child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND child);

using Win32CallsOverride = CallsOverride<vcl::win32::SystemCalls, vcl::win32::Calls>;

}  // namespace panomet_test
