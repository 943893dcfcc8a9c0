// What only the Win32 window shows: its styles, system menu and icon, the edit controls'
// settings, and a density change as the platform announces it. The rest of the window's
// behaviour is the contract both backends keep (tests/contract).

#include <gtest/gtest.h>

#include "../common/designed_fields.h"
#include "../contract/shown_main_window.h"
#include "platform/win32/system_error.h"
#include "win32_fixture.h"

namespace {

using namespace std::chrono_literals;
using panomet::Form1;
using panomet_test::ChildRect;
using panomet_test::HandleOf;

class Win32MainWindow : public panomet_test::ShownMainWindow {
 protected:
  void SetUp() override {
    ShownMainWindow::SetUp();
    window = HandleOf(Form1);
  }
  HWND window = nullptr;
};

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
}

TEST_F(Win32MainWindow, FieldsAreStandardEditBoxesAndLabelsCentreTheirLine) {
  for (vcl::TLMDLabeledEdit* field : panomet::ShownFields(*Form1)) {
    HWND edit = HandleOf(field);
    const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_FALSE(style & (ES_PASSWORD | ES_READONLY | ES_MULTILINE));
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(GetWindowLongPtrW(HandleOf(field->EditLabel()), GWL_STYLE) & SS_CENTERIMAGE);
  }
}

// A tick leaves unread a field nothing has touched since it was written, so every way the
// system's edit control offers to change its text must still be put back by the next tick.
TEST_F(Win32MainWindow, EveryWayAFieldsTextChangesIsPutBackByTheNextTick) {
  const struct {
    const char* how;
    void (*change)(HWND field);
  } routes[] = {
      {"a character typed", [](HWND f) { SendMessageW(f, WM_CHAR, L'7', 0); }},
      {"Delete pressed",
       [](HWND f) {
         SendMessageW(f, EM_SETSEL, 0, 0);
         SendMessageW(f, WM_KEYDOWN, VK_DELETE, 0);
       }},
      {"the selection replaced",
       [](HWND f) { SendMessageW(f, EM_REPLACESEL, TRUE, LPARAM(L"ersetzt")); }},
      {"all cleared",
       [](HWND f) {
         SendMessageW(f, EM_SETSEL, 0, -1);
         SendMessageW(f, WM_CLEAR, 0, 0);
       }},
      {"text set", [](HWND f) { SendMessageW(f, WM_SETTEXT, 0, LPARAM(L"gesetzt")); }},
      {"text set, then undone",
       [](HWND f) {
         SendMessageW(f, EM_REPLACESEL, TRUE, LPARAM(L"9"));
         SendMessageW(f, EM_UNDO, 0, 0);
         SendMessageW(f, WM_CHAR, L'8', 0);
       }},
  };
  HWND field = HandleOf(Form1->EditSDesktopWidth);
  Form1->Timer1Timer(nullptr);
  const std::wstring value = panomet_test::TextOf(field);
  ASSERT_FALSE(value.empty());
  for (const auto& route : routes) {
    Form1->Timer1Timer(nullptr);  // nothing changed: the field is left as it is
    ASSERT_EQ(panomet_test::TextOf(field), value) << route.how;
    route.change(field);
    EXPECT_NE(panomet_test::TextOf(field), value) << route.how << ": the text did not change";
    Form1->Timer1Timer(nullptr);
    EXPECT_EQ(panomet_test::TextOf(field), value) << route.how;
  }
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
  const auto& last = panomet_test::kDesignedFields[5];
  const RECT r = ChildRect(HandleOf(Form1->EditWorkAreaWidth));
  EXPECT_EQ(r.left, scale(last.left));
  EXPECT_EQ(r.top, scale(last.top));
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(HandleOf(Form1->Label1), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  EXPECT_EQ(font.lfHeight, vcl::MulDiv(-16, 144, 96));
  RECT placed{};
  GetWindowRect(window, &placed);
  EXPECT_EQ(placed.left, suggested.left);
  EXPECT_EQ(placed.top, suggested.top);
}

// A failure of ours to word says the system's reason too: here a window of a class that does
// not exist, as the system refuses it.
TEST(Win32Errors, AFailureOfOursCarriesTheSystemsReason) {
  const wchar_t* what = L"Fenster kann nicht erzeugt werden";
  SetLastError(ERROR_SUCCESS);
  ASSERT_EQ(CreateWindowExW(0, L"PanometNoSuchClass", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            nullptr, nullptr),
            nullptr);
  const DWORD error = GetLastError();  // Windows says 1407, Wine 1411: the system's own
  const std::wstring text = vcl::win32::WithSystemReason(what);
  ASSERT_NE(error, DWORD(ERROR_SUCCESS));
  const std::wstring number = L"(Fehler " + std::to_wstring(error) + L")";
  EXPECT_EQ(text.rfind(std::wstring(what) + L": ", 0), 0u) << text;
  EXPECT_NE(text.find(number), std::wstring::npos) << text;
  EXPECT_GT(text.size(), std::wstring(what).size() + 2 + number.size()) << "the system's own words";
  EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos) << "one line";
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(vcl::win32::WithSystemReason(what), what) << "no reason where the system gave none";
}

}  // namespace
