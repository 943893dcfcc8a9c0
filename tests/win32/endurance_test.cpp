#include <windows.h>
// psapi.h needs windows.h before it.
#include <gtest/gtest.h>
#include <psapi.h>

#include <climits>
#include <cstdio>

#include "../common/scripted_screen.h"
#include "../contract/shown_main_window.h"
#include "vcl/design.h"
#include "win32_fixture.h"

namespace {

using namespace std::chrono_literals;
using panomet::Form1;
using panomet_test::HandleOf;
using panomet_test::TextOf;

class Win32Endurance : public panomet_test::ShownMainWindow {
 protected:
  static std::array<HWND, 6> Handles() {
    std::array<HWND, 6> handles{};
    for (size_t i = 0; i < handles.size(); ++i) handles[i] = HandleOf(Fields()[i]);
    return handles;
  }
};

SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  return counters.PagefileUsage;  // the commit charge; Wine leaves PrivateUsage at 0
}

TEST_F(Win32Endurance, AHundredThousandTicksLeaveHandlesAndMemoryWhereTheyWere) {
  HWND width = HandleOf(Form1->EditSDesktopWidth);
  const auto tick = [&](int i) {
    if (i % 100 == 0) SetWindowTextW(width, L"x");  // now and then a field to rewrite
    Form1->Timer1Timer(nullptr);
  };
  for (int i = 0; i < 1000; ++i) tick(i);  // settle caches first
  const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  const SIZE_T bytes = PrivateBytes();
  ASSERT_GT(bytes, 0u) << "the platform reports no private bytes";
  for (int i = 0; i < 100000; ++i) {
    tick(i);
    if (i % 1000 == 0) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
  }
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
  // Growth would be at least a few bytes a tick: hundreds of kilobytes over the run. Where the
  // 32-bit program runs under qemu-i386 (a kernel that runs no 32-bit code; the Wine layer says
  // so in PANOMET_EMULATED_CPU, and a 64-bit program there runs natively), the figure Wine
  // reports is the emulator's process, which also holds what qemu allocates for the code it
  // translates as the run reaches more of it: +116 KB, once +2.1 MB, were seen there with every
  // handle and object count unchanged. Natively the budget stays as tight as it was.
  const bool emulated =
      sizeof(void*) == 4 && GetEnvironmentVariableW(L"PANOMET_EMULATED_CPU", nullptr, 0) != 0;
  const SIZE_T budget = emulated ? 4 * 1024 * 1024 : 64 * 1024;
  const SIZE_T after = PrivateBytes();
  std::printf("private bytes: %zu before, %zu after%s\n", size_t(bytes), size_t(after),
              emulated ? " (under qemu-i386)" : "");
  EXPECT_LT(after, bytes + budget) << "private bytes grew from " << bytes;
  EXPECT_EQ(TextOf(width), std::to_wstring(GetSystemMetrics(SM_CXVIRTUALSCREEN)));
}

// A field holds as much as both platforms give an edit by default, however the text comes: a
// text that long is taken and replaced by the next tick, a longer one is refused. (Wine's edit
// control takes time that grows with the square of the text it takes in; the rule itself is
// tested with 1 MB natively.)
TEST_F(Win32Endurance, ATextAsLongAsAFieldHoldsIsReplacedByTheNextTickALongerOneRefused) {
  HWND field = Handles()[3];
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const std::wstring value = std::to_wstring(work.left);
  const std::wstring longest(size_t(vcl::kMostFieldChars), L'7');
  SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longest.c_str()));
  ASSERT_EQ(GetWindowTextLengthW(field), vcl::kMostFieldChars) << "the field took the whole text";
  // The loop goes on: the real timer's next tick puts the value back.
  EXPECT_TRUE(panomet_test::PumpUntil([&] { return GetWindowTextLengthW(field) < 100; }, 3000ms));
  EXPECT_EQ(TextOf(field), value);
  const std::wstring longer = longest + L'7';
  EXPECT_EQ(SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longer.c_str())), FALSE);
  EXPECT_EQ(TextOf(field), value);
}

TEST_F(Win32Endurance, BothEndsOfTheRangeAreShownExactly) {
  panomet_test::ScriptedScreen screen;
  const struct {
    int32_t value;
    const wchar_t* text;
  } cases[] = {{INT32_MIN, L"-2147483648"}, {INT32_MAX, L"2147483647"}, {0, L"0"}};
  for (const auto& c : cases) {
    screen.script.value = c.value;
    Form1->Timer1Timer(nullptr);
    for (HWND field : {Handles()[0], Handles()[1], Handles()[2], Handles()[3]}) {
      EXPECT_EQ(TextOf(field), c.text);
    }
  }
}

}  // namespace
