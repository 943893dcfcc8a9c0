// The floor for start-up and memory: a plain Win32 window of the same size with the same
// controls (two headings, six labels, six edits) that a 1000 ms timer fills with six numbers,
// built with the same compiler, flags and manifest as the program.

#include <windows.h>

#include <initializer_list>

namespace {

HWND edits[6];

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      RECT work{};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      const int values[6] = {
          GetSystemMetrics(SM_XVIRTUALSCREEN),  GetSystemMetrics(SM_CYVIRTUALSCREEN),
          GetSystemMetrics(SM_CXVIRTUALSCREEN), int(work.left),
          int(work.bottom - work.top),          int(work.right - work.left)};
      for (int i = 0; i < 6; ++i) {
        wchar_t text[16];
        wsprintfW(text, L"%d", values[i]);
        SetWindowTextW(edits[i], text);
      }
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = L"BareWindow";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, L"BareWindow", L"Bare window", WS_CAPTION | WS_SYSMENU, 100, 100,
                                568, 147, nullptr, nullptr, instance, nullptr);
  for (const wchar_t* heading :
       {L"Komplette Arbeitsfläche (Desktop)", L"Monitorbereich (Workarea)"}) {
    CreateWindowExW(0, L"STATIC", heading, WS_CHILD | WS_VISIBLE, 8, 8, 284, 19, window, nullptr,
                    instance, nullptr);
  }
  for (int i = 0; i < 6; ++i) {
    CreateWindowExW(0, L"STATIC", L"Screen.", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE,
                    44 + 296 * (i / 3), 32 + 27 * (i % 3), 97, 15, window, nullptr, instance,
                    nullptr);
    edits[i] =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 144 + 296 * (i / 3),
                        32 + 27 * (i % 3), 100, 21, window, nullptr, instance, nullptr);
  }
  SetTimer(window, 1, 1000, nullptr);
  ShowWindow(window, show);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
