/*
 * Runs the whole program in process, with timers refused and then normally, and checks its exit
 * code and what is left behind. RecordBox stands in for the message box, so a failure is noted in
 * file-scope variables instead of waiting for a click. The lifetime test hangs a thread timer on
 * the program's own message loop; its callback looks at the form while it is alive, stores what it
 * sees and posts the close that lets the call return.
 */
#include <gtest/gtest.h>

#include "app/orvik_panomet.h"
#include "ui/panomet.h"
#include "win32_fixture.h"

namespace {

using namespace std::chrono_literals;
using panomet_test::HandleOf;
using panomet_test::TextOf;

std::wstring boxTitle, boxText;
int boxes = 0;

int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR title, UINT) {
  ++boxes;
  boxTitle = title;
  boxText = text;
  return IDOK;
}

// SetTimer reports failure by returning 0, so the program sees a system that has run out of
// timers.
UINT_PTR WINAPI NoTimerLeft(HWND, UINT_PTR, UINT, TIMERPROC) { return 0; }

std::wstring ExeFileName() {
  wchar_t path[MAX_PATH]{};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path);
  return p.substr(p.find_last_of(L"\\/") + 1);
}

TEST(Win32StartUp, WithoutASystemTimerStartUpFailsWithTheLastResortBoxAndExitCodeOne) {
  panomet_test::CallsOverride calls;
  (*calls).setTimer = NoTimerLeft;
  (*calls).messageBox = RecordBox;
  boxes = 0;
  EXPECT_EQ(panomet::OrvikPanomet(), 1);
  ASSERT_EQ(boxes, 1);
  EXPECT_EQ(boxTitle, L"Anwendungsfehler");
  const std::wstring head = L"Exception EOutOfResources in Modul " + ExeFileName() + L" bei ";
  const std::wstring tail = L".\r\nNicht genügend Timer verfügbar.\r\n";
  // The address is printed at pointer width, as %p gives: 8 hex digits in a 32-bit program.
  constexpr size_t kDigits = 2 * sizeof(void*);
  // Fatal on mismatch: with a text shorter than the tail, the subtraction below would wrap and
  // substr would throw.
  ASSERT_EQ(boxText.size(), head.size() + kDigits + tail.size()) << boxText.c_str();
  EXPECT_EQ(boxText.substr(0, head.size()), head);
  EXPECT_EQ(boxText.substr(boxText.size() - tail.size()), tail);
  // The address is where the error was raised: inside this module's image.
  const auto address = std::stoull(boxText.substr(head.size(), kDigits), nullptr, 16);
  const auto base = reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr));
  EXPECT_GT(address, base);
  EXPECT_LT(address, base + 64 * 1024 * 1024);
  EXPECT_EQ(FindWindowW(L"PanometForm", nullptr), nullptr) << "a window outlived the failure";
  EXPECT_EQ(panomet::Form1, nullptr);
}

// Runs inside the program's message loop, after the first refresh, and closes the window the
// way the user would.
std::wstring seenWidth;
int visibleTopLevels = 0;
WPARAM closeCommand = 0;

BOOL CALLBACK CountVisible(HWND window, LPARAM) {
  if (IsWindowVisible(window)) ++visibleTopLevels;
  return TRUE;
}

// Looked at every 100 ms: on a busy machine the first tick may come well after a second.
ULONGLONG startedAt = 0;
constexpr ULONGLONG kLongestWaitMs = 10000;

// An early return leaves the timer running for another look. After kLongestWaitMs it goes on
// regardless: a form whose field is still empty gets closed, so the test fails on the text instead
// of hanging.
void CALLBACK CloseAfterFirstRefresh(HWND, UINT, UINT_PTR id, DWORD) {
  const bool waitedLongEnough = GetTickCount64() - startedAt > kLongestWaitMs;
  if (panomet::Form1 == nullptr && !waitedLongEnough) return;
  seenWidth = panomet::Form1 != nullptr ? TextOf(HandleOf(panomet::Form1->EditSDesktopWidth)) : L"";
  if (seenWidth.empty() && !waitedLongEnough) return;
  // Stopped before the close is posted, so that a later tick cannot post a second one.
  KillTimer(nullptr, id);
  if (panomet::Form1 == nullptr) return;
  visibleTopLevels = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountVisible, 0);
  HWND window = HandleOf(panomet::Form1);
  if (closeCommand == 0) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else {
    PostMessageW(window, WM_SYSCOMMAND, closeCommand, 0);
  }
}

class Win32Lifetime : public ::testing::TestWithParam<WPARAM> {};

TEST_P(Win32Lifetime, ClosingTheWindowEndsTheProgramWithExitCodeZero) {
  panomet_test::CallsOverride calls;
  (*calls).messageBox = RecordBox;
  boxes = 0;
  seenWidth.clear();
  closeCommand = GetParam();
  startedAt = GetTickCount64();
  // Without a window the system picks the timer's id, which the callback receives and kills; the
  // ticks arrive once OrvikPanomet dispatches messages on this thread.
  SetTimer(nullptr, 0, 100, CloseAfterFirstRefresh);
  EXPECT_EQ(panomet::OrvikPanomet(), 0);
  EXPECT_EQ(seenWidth, std::to_wstring(GetSystemMetrics(SM_CXVIRTUALSCREEN)));
  EXPECT_EQ(visibleTopLevels, 1) << "one window, and so one taskbar button";
  EXPECT_EQ(boxes, 0) << boxText.c_str();
  EXPECT_EQ(panomet::Form1, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByCloseMessageAndSystemMenu, Win32Lifetime,
                         ::testing::Values(WPARAM(0), WPARAM(SC_CLOSE)));

}  // namespace
