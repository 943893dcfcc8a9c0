#include <windows.h>
// psapi.h needs windows.h before it.
#include <gtest/gtest.h>
#include <psapi.h>

#include <climits>
#include <stdexcept>

#include "metrics/screen.h"
#include "ui/panomet.h"
#include "win32_fixture.h"

namespace {

using namespace std::chrono_literals;
using panomet::Form1;
using panomet_test::HandleOf;
using panomet_test::TextOf;

// Screen values from a script instead of the platform, read through the real tick.
class ScriptedMetrics final : public vcl::MetricsSource {
 public:
  int32_t value = 0;
  bool failing = false;
  int32_t SystemMetric(int) const override {
    if (failing) throw vcl::Exception(L"Bildschirmdaten nicht lesbar");
    return value;
  }
  vcl::Rect WorkArea() const override {
    if (failing) throw vcl::Exception(L"Bildschirmdaten nicht lesbar");
    return {value, 0, value, 0};
  }
  bool OffersMonitorInfo() const override { return true; }
};

class Win32Endurance : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::Application->SetTitle(L"Orvik Panomet");
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    platformScreen = vcl::Screen;
  }
  void TearDown() override {
    vcl::Screen = platformScreen;
    vcl::Application->DestroyComponents();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  std::array<HWND, 6> Fields() const {
    return {HandleOf(Form1->EditSDesktopLeft),   HandleOf(Form1->EditSDesktopHigh),
            HandleOf(Form1->EditSDesktopWidth),  HandleOf(Form1->EditWorkAreaLeft),
            HandleOf(Form1->EditWorkAreaHeight), HandleOf(Form1->EditWorkAreaWidth)};
  }
  // Points the program's screen object at the script, until the test ends.
  void UseScripted() { vcl::Screen = &scriptedScreen; }
  vcl::TScreen* platformScreen = nullptr;
  ScriptedMetrics scripted;
  vcl::TScreen scriptedScreen{scripted};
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
  // Growth would be at least a few bytes a tick: hundreds of kilobytes over the run.
  EXPECT_LT(PrivateBytes(), bytes + 64 * 1024) << "private bytes grew from " << bytes;
  EXPECT_EQ(TextOf(width), std::to_wstring(GetSystemMetrics(SM_CXVIRTUALSCREEN)));
}

// Wine's edit control takes time that grows with the square of the text to take a text in
// (16 K characters: 0.4 s, 64 K: 3.5 s, so 1 M would take a quarter of an hour), so the real
// field gets twice the old 32 767-character limit here; the rule itself is tested with 1 MB
// natively.
TEST_F(Win32Endurance, AHugeTypedTextIsReplacedByTheNextTick) {
  HWND field = Fields()[3];
  const std::wstring huge(1 << 16, L'7');
  SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(huge.c_str()));
  ASSERT_EQ(GetWindowTextLengthW(field), 1 << 16) << "the field took the whole text";
  // The loop goes on: the real timer's next tick puts the value back.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_TRUE(panomet_test::PumpUntil([&] { return GetWindowTextLengthW(field) < 100; }, 3000ms));
  EXPECT_EQ(TextOf(field), std::to_wstring(work.left));
}

TEST_F(Win32Endurance, BothEndsOfTheRangeAreShownExactly) {
  UseScripted();
  const struct {
    int32_t value;
    const wchar_t* text;
  } cases[] = {{INT32_MIN, L"-2147483648"}, {INT32_MAX, L"2147483647"}, {0, L"0"}};
  for (const auto& c : cases) {
    scripted.value = c.value;
    Form1->Timer1Timer(nullptr);
    for (HWND field : {Fields()[0], Fields()[1], Fields()[2], Fields()[3]}) {
      EXPECT_EQ(TextOf(field), c.text);
    }
  }
}

int boxes = 0, open = 0, mostOpen = 0;
std::function<void()> insideBox;

int WINAPI CountingBox(HWND, LPCWSTR, LPCWSTR, UINT) {
  ++boxes;
  mostOpen = std::max(mostOpen, ++open);
  if (insideBox) insideBox();
  --open;
  return IDOK;
}

TEST_F(Win32Endurance, ATickThatAlwaysFailsNeverStacksBoxesAndRecoversAtTheFirstGoodTick) {
  panomet_test::CallsOverride calls;
  (*calls).messageBox = CountingBox;
  boxes = open = mostOpen = 0;
  scripted.value = 42;
  scripted.failing = true;
  UseScripted();

  // While a box is open, its own loop delivers tick after tick; every one of them fails.
  int nested = 0;
  insideBox = [&] {
    for (; nested < 5000; ++nested) Form1->Timer1->Fire();
  };
  Form1->Timer1->Fire();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(nested, 5000);
  insideBox = nullptr;
  // Boxes closed one after another: each failure is shown, never two at once.
  for (int i = 0; i < 1000; ++i) Form1->Timer1->Fire();
  EXPECT_EQ(boxes, 1001);
  EXPECT_EQ(mostOpen, 1);
  for (HWND field : Fields()) EXPECT_EQ(TextOf(field), L"") << "a failed tick wrote a field";

  scripted.failing = false;
  Form1->Timer1->Fire();
  for (HWND field : Fields()) EXPECT_FALSE(TextOf(field).empty());
  EXPECT_EQ(TextOf(Fields()[0]), L"42");
  EXPECT_EQ(TextOf(Fields()[5]), L"0");
}

}  // namespace
