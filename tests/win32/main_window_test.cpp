#include <gtest/gtest.h>

#include <array>

#include "../common/designed_fields.h"
#include "metrics/screen.h"
#include "platform/placement.h"
#include "ui/panomet.h"
#include "win32_fixture.h"

namespace {

using namespace std::chrono_literals;
using panomet::Form1;
using panomet_test::ChildRect;
using panomet_test::HandleOf;
using panomet_test::TextOf;

class Win32MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    vcl::Application->SetTitle(L"Orvik Panomet");
    vcl::Application->SetMainFormOnTaskBar(true);
    vcl::Application->CreateForm(Form1);
    window = HandleOf(Form1);
    Form1->Show();
    panomet_test::PumpFor(50ms);
  }
  void TearDown() override {
    vcl::Application->DestroyComponents();
    MSG msg;  // the closed main window asked the loop to end; no loop runs here
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  std::array<vcl::TLMDLabeledEdit*, 6> fields() const {
    return {Form1->EditSDesktopLeft, Form1->EditSDesktopHigh,   Form1->EditSDesktopWidth,
            Form1->EditWorkAreaLeft, Form1->EditWorkAreaHeight, Form1->EditWorkAreaWidth};
  }
  std::array<std::wstring, 6> PlatformTexts() const {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {std::to_wstring(GetSystemMetrics(SM_XVIRTUALSCREEN)),
            std::to_wstring(GetSystemMetrics(SM_CYVIRTUALSCREEN)),
            std::to_wstring(GetSystemMetrics(SM_CXVIRTUALSCREEN)),
            std::to_wstring(work.left),
            std::to_wstring(work.bottom - work.top),
            std::to_wstring(work.right - work.left)};
  }
  HWND window = nullptr;
};

TEST_F(Win32MainWindow, FieldsAreEmptyUntilTheTimerTicksThenHoldThePlatformsValues) {
  for (auto* edit : fields()) EXPECT_EQ(TextOf(HandleOf(edit)), L"");
  // The real system timer, armed while the window was created, fills them.
  ASSERT_TRUE(panomet_test::PumpUntil([&] { return !TextOf(HandleOf(fields()[5])).empty(); }));
  const auto expected = PlatformTexts();
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(TextOf(HandleOf(fields()[i])), expected[i]) << i;
}

TEST_F(Win32MainWindow, AnUnchangedFieldIsNotRepaintedAndKeepsItsSelection) {
  Form1->Timer1Timer(nullptr);
  HWND edit = HandleOf(Form1->EditSDesktopWidth);
  UpdateWindow(window);
  SendMessageW(edit, EM_SETSEL, 1, 3);
  ValidateRect(edit, nullptr);
  Form1->Timer1Timer(nullptr);
  EXPECT_FALSE(GetUpdateRect(edit, nullptr, FALSE)) << "the tick repainted an unchanged field";
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);

  // Typed text stays until the next tick, which puts the value back.
  SetWindowTextW(edit, L"getippt");
  ValidateRect(edit, nullptr);
  Form1->Timer1Timer(nullptr);
  EXPECT_EQ(TextOf(edit), PlatformTexts()[2]);
  EXPECT_TRUE(GetUpdateRect(edit, nullptr, FALSE));
}

TEST_F(Win32MainWindow, AFixedDialogFrameWithCloseButtonOnly) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME);
  EXPECT_TRUE(exStyle & WS_EX_APPWINDOW) << "the main window owns the taskbar button";
  HMENU menu = GetSystemMenu(window, FALSE);
  for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
    EXPECT_EQ(GetMenuState(menu, command, MF_BYCOMMAND), UINT(-1)) << command;
  }
  EXPECT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), UINT(-1));
  // The window's icon is the application icon at full size, for the taskbar and Alt+Tab.
  ICONINFO icon{};
  ASSERT_TRUE(
      GetIconInfo(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)), &icon));
  BITMAP mask{};
  GetObjectW(icon.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(mask.bmWidth, 32);
  DeleteObject(icon.hbmMask);
  DeleteObject(icon.hbmColor);
  EXPECT_EQ(TextOf(window),
            L"Morvane  Anzeige der Monitor-Daten/-Bereiche    V1.00   www.morvane.example");
}

TEST_F(Win32MainWindow, PartsSitWhereTheFormsScalePutsThem) {
  const vcl::LayoutScale& scale = Form1->Scale();
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, scale(562));
  EXPECT_EQ(client.bottom, scale(122));
  const auto& rows = panomet_test::kDesignedFields;
  for (size_t i = 0; i < 6; ++i) {
    HWND edit = HandleOf(fields()[i]);
    const RECT r = ChildRect(edit);
    EXPECT_EQ(r.left, scale(rows[i].left)) << i;
    EXPECT_EQ(r.top, scale(rows[i].top)) << i;
    EXPECT_EQ(r.right - r.left, scale(100)) << i;
    EXPECT_EQ(r.bottom - r.top, scale(21)) << i;
    const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_FALSE(style & (ES_PASSWORD | ES_READONLY | ES_MULTILINE));
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_GE(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << "no maximum length";

    HWND label = HandleOf(fields()[i]->EditLabel());
    const RECT l = ChildRect(label);
    EXPECT_EQ(TextOf(label), rows[i].label);
    EXPECT_EQ(l.right - l.left, scale(rows[i].labelWidth)) << i;
    EXPECT_EQ(l.bottom - l.top, scale(15)) << i;
    EXPECT_EQ(l.left, r.left - (l.right - l.left) - 3) << i;
    EXPECT_EQ(l.top, r.top) << i;
    EXPECT_TRUE(GetWindowLongPtrW(label, GWL_STYLE) & SS_CENTERIMAGE);
  }
  const auto fontOf = [](HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
  };
  const int dpi = Form1->CurrentDpi();
  for (const vcl::TLabel* heading : {Form1->Label1, Form1->Label2}) {
    const LOGFONTW font = fontOf(HandleOf(heading));
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    EXPECT_EQ(font.lfHeight, vcl::MulDiv(-16, dpi, 96));
    EXPECT_EQ(font.lfWeight, FW_BOLD);
  }
  const LOGFONTW fieldFont = fontOf(HandleOf(Form1->EditSDesktopLeft));
  EXPECT_EQ(fieldFont.lfHeight, vcl::MulDiv(-11, dpi, 96));
  EXPECT_EQ(fieldFont.lfWeight, FW_NORMAL);
  const RECT heading = ChildRect(HandleOf(Form1->Label2));
  EXPECT_EQ(heading.left, scale(320));
  EXPECT_EQ(heading.top, scale(7));
  EXPECT_EQ(TextOf(HandleOf(Form1->Label1)), L"Komplette Arbeitsfläche (Desktop)");
}

TEST_F(Win32MainWindow, ADensityChangeRescalesTheFormAndTakesTheSuggestedPlace) {
  // What the platform sends when the window moves to a monitor of 144 dpi.
  RECT suggested{300, 200, 300 + 900, 200 + 250};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(Form1->CurrentDpi(), 144);
  const vcl::LayoutScale& scale = Form1->Scale();
  EXPECT_FALSE(scale.IsIdentity());
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, scale(562));
  EXPECT_EQ(client.bottom, scale(122));
  const RECT r = panomet_test::ChildRect(HandleOf(Form1->EditWorkAreaWidth));
  EXPECT_EQ(r.left, scale(440));
  EXPECT_EQ(r.top, scale(86));
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(HandleOf(Form1->Label1), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  EXPECT_EQ(font.lfHeight, vcl::MulDiv(-16, 144, 96));
  RECT placed{};
  GetWindowRect(window, &placed);
  EXPECT_EQ(placed.left, suggested.left);
  EXPECT_EQ(placed.top, suggested.top);
}

TEST_F(Win32MainWindow, FocusStartsOnTheFirstFieldAndTabWalksBothColumns) {
  SetForegroundWindow(window);
  SetActiveWindow(window);
  panomet_test::PumpFor(50ms);
  EXPECT_EQ(GetFocus(), HandleOf(Form1->EditSDesktopLeft));
  auto all = fields();
  for (size_t i = 0; i < all.size(); ++i) {
    HWND next = GetNextDlgTabItem(window, HandleOf(all[i]), FALSE);
    EXPECT_EQ(next, HandleOf(all[(i + 1) % all.size()])) << i;
  }
}

TEST_F(Win32MainWindow, FirstShownInTheMiddleOfTheWorkArea) {
  RECT r{};
  GetWindowRect(window, &r);
  const vcl::Point expected =
      vcl::ScreenCenterPlacement({r.right - r.left, r.bottom - r.top}, vcl::Screen->WorkAreaRect(),
                                 {vcl::Screen->DesktopLeft(), vcl::Screen->DesktopTop()});
  EXPECT_EQ(r.left, expected.x);
  EXPECT_EQ(r.top, expected.y);
}

TEST_F(Win32MainWindow, AMoveSnapsWithinNinePixelsOfTheWorkAreasEdges) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  const RECT work = info.rcWork;
  RECT r{};
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const struct {
    int x, y, expectedX, expectedY;
  } moves[] = {
      {work.left + 9, 200, work.left, 200},
      {work.left + 10, 200, work.left + 10, 200},
      {300, work.top + 9, 300, work.top},
      {work.right - w - 9, 200, work.right - w, 200},
      {300, work.bottom - h + 9, 300, work.bottom - h},
      {300, work.bottom - h - 10, 300, work.bottom - h - 10},
      {0, 0, 0, 0},
  };
  for (const auto& m : moves) {
    SetWindowPos(window, nullptr, m.x, m.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, m.expectedX) << "move to " << m.x << "," << m.y;
    EXPECT_EQ(r.top, m.expectedY) << "move to " << m.x << "," << m.y;
  }
}

int boxesShown = 0;
int boxesOpen = 0;
int mostBoxesOpen = 0;
int failingTicks = 0;
std::wstring lastBoxTitle, lastBoxText;
UINT lastBoxFlags = 0;

int WINAPI BoxThatStaysOpenAWhile(HWND, LPCWSTR text, LPCWSTR title, UINT flags) {
  ++boxesShown;
  mostBoxesOpen = std::max(mostBoxesOpen, ++boxesOpen);
  lastBoxTitle = title;
  lastBoxText = text;
  lastBoxFlags = flags;
  // A real box runs its own loop, in which the timer goes on ticking.
  const int before = failingTicks;
  panomet_test::PumpUntil([&] { return failingTicks >= before + 3; }, 3000ms);
  --boxesOpen;
  return IDOK;
}

TEST_F(Win32MainWindow, AFailingTickShowsOneBoxAtATimeAndTheTimerGoesOn) {
  panomet_test::CallsOverride calls;
  (*calls).messageBox = BoxThatStaysOpenAWhile;
  boxesShown = boxesOpen = mostBoxesOpen = failingTicks = 0;
  Form1->Timer1->SetInterval(50);
  Form1->Timer1->SetOnTimer([](vcl::TObject*) {
    ++failingTicks;
    throw vcl::Exception(L"Lesefehler");
  });
  ASSERT_TRUE(panomet_test::PumpUntil([] { return boxesShown >= 2; }));
  EXPECT_EQ(mostBoxesOpen, 1) << "boxes were stacked";
  EXPECT_GE(failingTicks, 3 * boxesShown) << "ticks went on while a box was open";
  EXPECT_EQ(lastBoxTitle, L"Orvik Panomet");
  EXPECT_EQ(lastBoxText, L"Lesefehler.");
  EXPECT_TRUE(lastBoxFlags & MB_ICONERROR);

  // The first good tick after the failures fills every field.
  Form1->Timer1->SetOnTimer([](vcl::TObject* s) { Form1->Timer1Timer(s); });
  ASSERT_TRUE(panomet_test::PumpUntil([&] { return !TextOf(HandleOf(fields()[5])).empty(); }));
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(TextOf(HandleOf(fields()[i])), PlatformTexts()[i]);
}

}  // namespace
