#pragma once
// What the Qt window tests share: the widgets behind the class library's components, a known desk
// laid out on the test's Xvfb (its CTest fixture starts it at 2304 x 1024), and a wait.

#include <QWidget>
#include <array>
#include <chrono>
#include <functional>
#include <string>

#include "vcl/vcl.h"

namespace panomet_test {

QWidget& WidgetOf(const vcl::TControl* control);
QWidget& WindowOf(const vcl::TForm* form);
std::wstring TextOf(const vcl::TControl* control);

// The primary (1280 x 1024) right of a 1024 x 768 monitor, a 30-pixel bar along the top of both.
// From the root's top-left the primary's work area is 1024,30 – 2304,1024.
void LayOutKnownDesk();
void RemoveKnownDesk();
inline constexpr std::array<const wchar_t*, 6> kKnownDeskTexts = {L"-1024", L"1024", L"2304",
                                                                  L"0",     L"994",  L"1280"};

bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

// Moves a top-level window from outside, as a window manager or another program would.
void MoveFromOutside(const QWidget& window, int x, int y);

}  // namespace panomet_test
