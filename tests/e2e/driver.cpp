// Starts the program and checks it from outside, against readings of the platform taken here.
//
// usage: e2e_driver PROGRAM.exe [--expect-desktop=L,T,W,H] [--expect-work=L,T,R,B]
//          [--expect-dpi=N] [--expect-text-height=N] [--expect-first=X,Y]
//          [--expect-near-origin=X,Y]
//          [--layout] [--editing] [--resources] [--close=wm|sc] [--pause-dir=DIR] [--change]
//
// The expectations are stated, not worked out here: the form's text height at the density (the
// scale of its layout is that over 13), where the window first stands, and where a move to
// (1, 1) lands.
//
// What every desk changes is always checked: the values, the first placement, the snap. The
// window's own make-up, which no desk changes but the density, is checked with --layout; typing,
// selection, focus and Tab, which no desk changes, with --editing; the exe's resources with
// --resources. So each runs where it can differ, not on every desk.
//
// --pause-dir: at "shot" (values shown, window at its first place) and, with --change, at
// "change", the driver writes DIR\NAME.wait and waits for DIR\NAME.go, so that the rig can take a
// screenshot or change the display.

#include <windows.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../common/designed_fields.h"
#include "../common/edge_moves.h"
#include "checks.h"
#include "program.h"
#include "resources_check.h"

namespace e2e {

namespace {

using namespace std::chrono_literals;

// Converts to UTF-8 in two calls: the first asks for the byte count, the second fills the buffer.
// The length is passed explicitly, so no terminator is counted, and empty text gives an empty
// string.
std::string Narrow(const std::wstring& text) {
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string Describe(long left, long top, long right, long bottom) {
  return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
         std::to_string(bottom);
}

// What the command line asked for. An expectation left unset skips its check instead of failing
// it. The default text height of 13 is the designed one, which makes the layout scale 1.
struct Options {
  std::wstring exe;
  std::optional<std::array<long, 4>> desktop;  // left, top, width, height
  std::optional<RECT> work;
  std::optional<int> dpi;
  int textHeight = 13;
  std::optional<POINT> first;
  std::optional<POINT> nearOrigin;
  bool resources = false;
  bool layout = false;
  bool editing = false;
  bool change = false;
  std::wstring closeBy = L"wm";
  std::wstring pauseDir;
};

std::array<long, 4> ParseFour(const std::wstring& text) {
  std::array<long, 4> v{};
  // The count of converted numbers is the test: "1,2,3" converts three and throws. The exception
  // reaches wmain, which reports it as a failure.
  if (swscanf(text.c_str(), L"%ld,%ld,%ld,%ld", &v[0], &v[1], &v[2], &v[3]) != 4) {
    throw std::runtime_error("four comma-separated numbers expected");
  }
  return v;
}

POINT ParsePoint(const std::wstring& text) {
  POINT p{};
  if (swscanf(text.c_str(), L"%ld,%ld", &p.x, &p.y) != 2) {
    throw std::runtime_error("two comma-separated numbers expected");
  }
  return p;
}

// Each option: its name, up to and with "=" where it takes a value, and what it sets.
struct Option {
  // A trailing "=" is what marks an option as taking a value; Matches relies on it.
  const wchar_t* name;
  // A plain function pointer, which the lambdas in the table can become because they capture
  // nothing. Options without a value receive an empty string.
  void (*take)(Options& o, const std::wstring& value);
};
// Adding an option means adding a row here, since Parse knows no option by name. A number that
// std::stoi cannot read throws and ends the run through wmain.
const Option kOptions[] = {
    {L"--expect-desktop=", [](Options& o, const std::wstring& v) { o.desktop = ParseFour(v); }},
    {L"--expect-work=",
     [](Options& o, const std::wstring& v) {
       // The work area is given as edges (left, top, right, bottom), unlike the desktop, which is
       // given as left, top, width and height.
       const auto f = ParseFour(v);
       o.work = RECT{f[0], f[1], f[2], f[3]};
     }},
    {L"--expect-dpi=", [](Options& o, const std::wstring& v) { o.dpi = std::stoi(v); }},
    {L"--expect-text-height=",
     [](Options& o, const std::wstring& v) { o.textHeight = std::stoi(v); }},
    {L"--expect-first=", [](Options& o, const std::wstring& v) { o.first = ParsePoint(v); }},
    {L"--expect-near-origin=",
     [](Options& o, const std::wstring& v) { o.nearOrigin = ParsePoint(v); }},
    {L"--close=", [](Options& o, const std::wstring& v) { o.closeBy = v; }},
    {L"--pause-dir=", [](Options& o, const std::wstring& v) { o.pauseDir = v; }},
    {L"--resources", [](Options& o, const std::wstring&) { o.resources = true; }},
    {L"--layout", [](Options& o, const std::wstring&) { o.layout = true; }},
    {L"--editing", [](Options& o, const std::wstring&) { o.editing = true; }},
    {L"--change", [](Options& o, const std::wstring&) { o.change = true; }},
};

// Whether `arg` is the option, and its value if it takes one.
std::optional<std::wstring> Matches(const Option& option, const std::wstring& arg) {
  const std::wstring name = option.name;
  if (name.back() == L'=') {
    // A search limited to position 0 is a prefix test: "--close=sc" yields "sc", and "--close="
    // yields an empty value that still counts as a match.
    if (arg.rfind(name, 0) == 0) return arg.substr(name.size());
    return std::nullopt;
  }
  // Options without a value must match in full. The empty string returned for a match differs from
  // nullopt, which means no match.
  return arg == name ? std::optional<std::wstring>(L"") : std::nullopt;
}

// Options may stand before or after the program, and a repeated one overwrites the earlier value.
// The first argument that matches no option becomes the program's path, and a second such argument
// is an error.
Options Parse(int argc, wchar_t** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    bool taken = false;
    for (const Option& option : kOptions) {
      if (const auto value = Matches(option, a)) {
        option.take(o, *value);
        taken = true;
        break;
      }
    }
    if (taken) continue;
    if (!o.exe.empty()) throw std::runtime_error("unknown argument " + Narrow(a));
    o.exe = a;
  }
  if (o.exe.empty()) throw std::runtime_error("usage: e2e_driver PROGRAM.exe [options]");
  return o;
}

struct Readings {
  long left, top, width, height;
  RECT work;
  // The order is that of the program's edit fields: left, height, width, first for the desktop and
  // then for the work area. Comparisons with Shown go index by index, so this order must not
  // change alone.
  std::array<std::wstring, 6> Texts() const {
    return {std::to_wstring(left),
            std::to_wstring(height),
            std::to_wstring(width),
            std::to_wstring(work.left),
            std::to_wstring(work.bottom - work.top),
            std::to_wstring(work.right - work.left)};
  }
};

// Takes the readings in the driver's own process, independent of the program under test.
// SPI_GETWORKAREA gives the primary monitor's work area, whichever monitor the window is on.
Readings Read() {
  Readings r{GetSystemMetrics(SM_XVIRTUALSCREEN),
             GetSystemMetrics(SM_YVIRTUALSCREEN),
             GetSystemMetrics(SM_CXVIRTUALSCREEN),
             GetSystemMetrics(SM_CYVIRTUALSCREEN),
             {}};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r.work, 0);
  return r;
}

std::array<std::wstring, 6> Shown(const Program& program) {
  std::array<std::wstring, 6> texts;
  const auto edits = program.Edits();
  // Bounded by both sizes: if the program has fewer edit fields than expected, the remaining texts
  // stay empty and the comparison fails without reading past the end.
  for (size_t i = 0; i < texts.size() && i < edits.size(); ++i) texts[i] = TextOf(edits[i]);
  return texts;
}

std::string Ms(std::chrono::duration<double, std::milli> span) {
  // The conversion to long cuts off the fraction, so 999.9 prints as 999 ms.
  return std::to_string(long(span.count())) + " ms";
}

std::string Join(const std::array<std::wstring, 6>& texts) {
  std::string out;
  for (const auto& t : texts) out += (out.empty() ? "" : " ") + ("\"" + Narrow(t) + "\"");
  return out;
}

void Pause(const Options& o, const wchar_t* name) {
  // Without --pause-dir there is no rig to answer, so the pause costs nothing.
  if (o.pauseDir.empty()) return;
  const std::wstring wait = o.pauseDir + L"\\" + name + L".wait";
  const std::wstring go = o.pauseDir + L"\\" + name + L".go";
  HANDLE f = CreateFileW(wait.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // Closed before the wait: the handle was opened without sharing, so the rig could not open the
  // file while it was held.
  if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  // The wait ends when the go file exists or after 60 seconds, and the run continues in either
  // case.
  WaitFor([&] { return GetFileAttributesW(go.c_str()) != INVALID_FILE_ATTRIBUTES; }, 60s);
}

int DpiOf(HWND window) {
  using Fn = UINT(WINAPI*)(HWND);
  // Looked up at run time because older Windows versions lack GetDpiForWindow, and a direct import
  // would keep the driver from starting there. The fallback reads the density of the screen as a
  // whole.
  const auto fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (fn != nullptr) return int(fn(window));
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi;
}

RECT WorkAreaOfMonitorOf(HWND window) {
  MONITORINFO info{};
  // GetMonitorInfoW needs the size filled in beforehand. The nearest-monitor flag yields a monitor
  // even if the window lies outside all of them.
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

POINT MoveTo(HWND window, POINT p) {
  // SWP_NOSIZE makes the two zero sizes meaningless. Without SWP_ASYNCWINDOWPOS the call returns
  // after the window's thread has handled the move, so the position read next already includes any
  // snap.
  SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT r = WindowRect(window);
  return {r.left, r.top};
}

std::string Where(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Checks the test desk rather than the program, so that a badly configured display shows up under
// its own "rig:" names. Each comparison is made if its expectation was stated.
void CheckRig(Tally& t, const Options& o, const Readings& r, int dpi) {
  if (o.desktop) {
    const auto& d = *o.desktop;
    t.Check("rig: virtual desktop as configured",
            r.left == d[0] && r.top == d[1] && r.width == d[2] && r.height == d[3],
            Describe(r.left, r.top, r.width, r.height));
  }
  if (o.work) {
    t.Check("rig: work area as configured", EqualRect(&r.work, &*o.work) != FALSE,
            Describe(r.work.left, r.work.top, r.work.right, r.work.bottom));
  }
  if (o.dpi) t.Check("rig: density as configured", dpi == *o.dpi, std::to_string(dpi));
}

void CheckWindow(Tally& t, const Program& program, int textHeight) {
  HWND w = program.Window();
  t.Check("caption",
          TextOf(w) ==
              L"Morvane  Anzeige der Monitor-Daten/-Bereiche    V1.00   "
              L"www.morvane.example",
          Narrow(TextOf(w)));
  const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
  // WS_CAPTION consists of two bits, so the masked value is compared with the whole constant; a
  // plain non-zero test would accept a window with just a border.
  t.Check("dialog frame: caption and system menu",
          (style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) != 0);
  t.Check("no resizing, no minimise or maximise box",
          (style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0);
  t.Check("the main window owns the taskbar button",
          (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0);

  // MulDiv rounds to the nearest integer: at text height 16, the designed width 562 becomes 692
  // and the height 122 becomes 150.
  const auto scale = [textHeight](int v) { return MulDiv(v, textHeight, 13); };
  RECT client{};
  // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
  GetClientRect(w, &client);
  t.Check("client size at the form's scale",
          client.right == scale(562) && client.bottom == scale(122),
          std::to_string(client.right) + "x" + std::to_string(client.bottom) + " for text height " +
              std::to_string(textHeight));

  const auto& rows = panomet_test::kDesignedFields;
  // In z-order each field comes right after its label; the headings follow.
  const auto children = program.Children();
  // Six label and field pairs plus two headings make 14. The count is tested first because the
  // loop and the headings check index the children directly.
  bool placed = children.size() == 14;
  std::string detail = std::to_string(children.size()) + " children";
  for (size_t i = 0; placed && i < 6; ++i) {
    const Child& label = children[2 * i];
    const Child& edit = children[2 * i + 1];
    // Left and width are scaled separately and then added, which can differ from scaling the right
    // edge. At text height 16, a left of 2 gives 2 + 123 = 125, while 102 scaled at once gives
    // 126.
    const RECT want = {scale(rows[i].left), scale(rows[i].top), scale(rows[i].left) + scale(100),
                       scale(rows[i].top) + scale(21)};
    const long labelWidth = scale(rows[i].labelWidth);
    // The label's right edge stays 3 unscaled pixels from the field, and its width extends to the
    // left from there.
    const RECT wantLabel = {want.left - labelWidth - 3, want.top, want.left - 3,
                            want.top + scale(15)};
    const bool ok = _wcsicmp(edit.className.c_str(), L"Edit") == 0 &&
                    EqualRect(&edit.rect, &want) && label.text == rows[i].label &&
                    EqualRect(&label.rect, &wantLabel);
    if (!ok) {
      // Clearing the flag also ends the loop, so the detail describes the first pair that is out
      // of place.
      placed = false;
      detail = Narrow(label.text) + " at " +
               Describe(label.rect.left, label.rect.top, label.rect.right, label.rect.bottom) +
               ", field at " +
               Describe(edit.rect.left, edit.rect.top, edit.rect.right, edit.rect.bottom);
    }
  }
  t.Check("fields and labels where the form's scale puts them", placed, detail);
  // With another number of children the indices 12 and 13 would not be the headings; the placement
  // check above has then already failed.
  if (children.size() == 14) {
    t.Check("headings", children[12].text == L"Komplette Arbeitsfläche (Desktop)" &&
                            children[12].rect.left == scale(8) &&
                            children[13].text == L"Monitorbereich (Workarea)" &&
                            children[13].rect.left == scale(320) &&
                            children[13].rect.top == scale(7));
  }
}

struct Monitors {
  HMONITOR current;
  HMONITOR other = nullptr;
};

BOOL CALLBACK FindOtherMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  auto* monitors = reinterpret_cast<Monitors*>(param);
  // Keeps the first monitor that is not the window's own. Returning TRUE lets the enumeration run
  // on, but later monitors do not replace it.
  if (monitor != monitors->current && monitors->other == nullptr) monitors->other = monitor;
  return TRUE;
}

void CheckPlacementAndSnap(Tally& t, const Options& o, const Program& program) {
  HWND w = program.Window();
  // Read before any move below, since the first-placement check depends on it. The size is reused
  // for all the moves, which leave it unchanged.
  const RECT now = WindowRect(w);
  const SIZE outer{now.right - now.left, now.bottom - now.top};
  t.Note("window at " + Describe(now.left, now.top, now.right, now.bottom));
  if (o.first) {
    t.Check("first placement: centred on the work area, kept on the desktop",
            now.left == o.first->x && now.top == o.first->y,
            "at " + Where({now.left, now.top}) + ", expected " + Where(*o.first));
  }

  const auto snapEdges = [&](const std::string& where) {
    // Read on each call, so the edges are those of the monitor the window is on at that moment.
    const RECT work = WorkAreaOfMonitorOf(w);
    // Asks for at least 60 pixels of play in each direction: a window 600 wide needs a work area
    // of 660 or more. A smaller one gives a note, not a failure.
    if (work.right - work.left < outer.cx + 60 || work.bottom - work.top < outer.cy + 60) {
      t.Note("snap on " + where + " skipped: its work area is too small for the window");
      return;
    }
    const panomet_test::EdgeMoveOn on{work.left,   work.top, work.right,
                                      work.bottom, outer.cx, outer.cy};
    // Centred along the edge being tested. With 60 pixels of play, both neighbouring edges are at
    // least 30 away, too far for the nine-pixel snap to act on that axis.
    const long midX = work.left + (work.right - work.left - outer.cx) / 2;
    const long midY = work.top + (work.bottom - work.top - outer.cy) / 2;
    for (const panomet_test::EdgeMove& m : panomet_test::kEdgeMoves) {
      const bool sideways =
          m.edge == panomet_test::Edge::kLeft || m.edge == panomet_test::Edge::kRight;
      const panomet_test::Spot to = on.To(m, sideways ? midY : midX);
      const panomet_test::Spot expected = on.Expected(m, sideways ? midY : midX);
      const POINT got = MoveTo(w, {to.x, to.y});
      t.Check("snap on " + where + ": " + on.Name(m) + " px from the edge",
              got.x == expected.x && got.y == expected.y,
              "moved to " + Where({to.x, to.y}) + ", landed at " + Where(got));
    }
  };
  snapEdges("the primary");

  // Once on another monitor, against that monitor's work area.
  Monitors monitors{MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST)};
  // The structure carries the window's current monitor in and the other one out; with a single
  // monitor, the other stays null and this part is left out.
  EnumDisplayMonitors(nullptr, nullptr, FindOtherMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.other != nullptr) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitors.other, &info);
    const RECT& work = info.rcWork;
    const POINT middle{work.left + (work.right - work.left - outer.cx) / 2,
                       work.top + (work.bottom - work.top - outer.cy) / 2};
    const POINT got = MoveTo(w, middle);
    // The edge checks run if the move succeeded, because snapEdges takes its work area from
    // wherever the window really is.
    if (t.Check("moved to the middle of another monitor", got.x == middle.x && got.y == middle.y,
                "landed at " + Where(got))) {
      snapEdges("another monitor");
    }
  }

  // The origin is exempt from snapping, even where the work area begins there. The move to (1, 1)
  // below shows that the exemption covers that exact point and not its surroundings.
  const POINT origin = MoveTo(w, {0, 0});
  t.Check("a move to (0, 0) is left alone", origin.x == 0 && origin.y == 0,
          "landed at " + Where(origin));
  if (o.nearOrigin) {
    const POINT nearOrigin = MoveTo(w, {1, 1});
    t.Check("a move to (1, 1) snaps as any other",
            nearOrigin.x == o.nearOrigin->x && nearOrigin.y == o.nearOrigin->y,
            "landed at " + Where(nearOrigin) + ", expected " + Where(*o.nearOrigin));
  }
}

void CheckEditing(Tally& t, const Program& program) {
  const auto edits = program.Edits();
  // The third field, the desktop width in the order of Readings::Texts; at least three fields must
  // exist.
  HWND width = edits[2];
  const std::wstring value = TextOf(width);
  SendMessageW(width, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"getippt"));
  t.Check("typed text stays until the next tick", TextOf(width) == L"getippt");
  // Ticks come about a second apart, so 2.5 seconds leaves room for a late one. Getting the value
  // back also prepares the selection test, which needs an unchanged field.
  t.Check("typed text is replaced at the next tick",
          WaitFor([&] { return TextOf(width) == value; }, 2500ms), Narrow(TextOf(width)));

  // EM_SETSEL takes a start and an end, so 1 and 3 select two characters.
  SendMessageW(width, EM_SETSEL, 1, 3);
  Sleep(2300ms);  // two ticks
  // With no pointers passed, the answer comes packed in the result: the start in the low word, the
  // end in the high word.
  const LRESULT sel = SendMessageW(width, EM_GETSEL, 0, 0);
  t.Check("an unchanged field keeps its selection across ticks",
          LOWORD(sel) == 1 && HIWORD(sel) == 3,
          std::to_string(LOWORD(sel)) + ".." + std::to_string(HIWORD(sel)));
}

// GetFocus reports on the calling thread's own input queue, so the program's GUI thread is queried
// instead. If the query fails, the zeroed structure gives a null window.
HWND FocusOf(const Program& program) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(program.ThreadId(), &info);
  return info.hwndFocus;
}

void CheckFocusAndTab(Tally& t, const Program& program) {
  const auto edits = program.Edits();
  t.Check("focus starts on the first field",
          WaitFor([&] { return FocusOf(program) == edits[0]; }, 2000ms));
  bool walked = true;
  size_t step = 0;
  for (; step < edits.size() && walked; ++step) {
    HWND from = FocusOf(program);
    // Posted rather than sent, so that the key goes through the program's message loop like a real
    // one instead of straight to the field's window procedure.
    PostMessageW(from, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageW(from, WM_KEYUP, VK_TAB, LPARAM(0xC00F0001));
    HWND next = edits[(step + 1) % edits.size()];
    // Waiting for the focus to arrive before the next key matters because the next round reads its
    // starting field from the current focus.
    walked = WaitFor([&] { return FocusOf(program) == next; }, 2000ms);
  }
  // The step is advanced once more before the loop ends, so a failure at the first Tab reads
  // "stopped after step 1".
  t.Check("Tab walks the left column, then the right, and round", walked,
          "stopped after step " + std::to_string(step));
}

// Both messages are posted, so the driver does not block inside the program while it shuts down.
// Any value other than "sc" closes by WM_CLOSE.
void CheckClose(Tally& t, Program& program, const std::wstring& by) {
  if (by == L"sc") {
    PostMessageW(program.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  } else {
    PostMessageW(program.Window(), WM_CLOSE, 0, 0);
  }
  const DWORD code = program.WaitForExit(10s);
  t.Check(
      by == L"sc" ? "closed from the system menu: exit code 0" : "closed by WM_CLOSE: exit code 0",
      code == 0, "exit code " + std::to_string(code));
}

int Run(const Options& o) {
  Tally t;
  Program program(o.exe);
  // Empty fields seen once the window shows are the rule kept. Filled ones are a fault while no
  // tick can have come yet (it comes 1000 ms after the timer is armed, which is after the
  // start), judged by when the look ended, not when the window was found: under a busy or
  // emulated CPU a tick can come while the six fields are being read.
  const auto firstLook = Shown(program);
  // Taken after the fields were read, so it is an upper limit for the time of the look.
  const auto lookedBy = program.SinceStart();
  bool empty = true;
  for (const auto& s : firstLook) empty = empty && s.empty();
  const std::string seenBy = Ms(lookedBy);
  // Filled fields at 800 ms fail and empty ones at 1200 ms pass, while filled ones at 1200 ms
  // prove nothing and are skipped.
  if (empty || lookedBy < 1000ms) {
    t.Check("fields are empty before the first tick", empty, Join(firstLook) + " by " + seenBy);
  } else {
    t.Skip("fields are empty before the first tick",
           "the fields were read only by " + seenBy + ", and already filled");
  }
  const bool filled = WaitFor([&] { return !Shown(program)[5].empty(); }, 5000ms);
  t.Check("the first tick fills the fields", filled);
  const int dpi = DpiOf(program.Window());
  // The reference for the value check and, with --change, the old state that the new readings are
  // compared with.
  const Readings r = Read();
  CheckRig(t, o, r, dpi);
  t.Check("the six values are the platform's", Shown(program) == r.Texts(),
          "shown " + Join(Shown(program)) + ", read " + Join(r.Texts()));
  t.Check("no other window (no error box)", program.VisibleTopLevelWindows().size() == 1);
  t.Note("shown " + Join(Shown(program)) + " at " + std::to_string(dpi) + " dpi");
  if (o.layout) CheckWindow(t, program, o.textHeight);
  // Comes before the driver's first move of the window, so a screenshot shows it where the program
  // placed it.
  Pause(o, L"shot");
  if (o.editing) CheckFocusAndTab(t, program);

  if (o.change) {
    Pause(o, L"change");
    // Wine's desktop process takes the server's change in and tells the others; until then every
    // process, this one too, reads the old values.
    const auto asked = std::chrono::steady_clock::now();
    const bool changed = WaitFor(
        [&] {
          const Readings now = Read();
          return now.width != r.width || now.height != r.height || !EqualRect(&now.work, &r.work);
        },
        10s);
    t.Check("rig: the display changed", changed, "read " + Join(Read().Texts()));
    t.Note("the change read after " + Ms(std::chrono::steady_clock::now() - asked));
    // The platform is read afresh on each try, so the comparison still works if the display
    // settles in several stages. The limit spans about three ticks.
    const bool shown = WaitFor([&] { return Shown(program) == Read().Texts(); }, 3500ms);
    t.Check("a changed display shows at the next tick", shown,
            "shown " + Join(Shown(program)) + ", read " + Join(Read().Texts()));
  }
  // Follows the pauses because it moves the window and leaves it away from its first place.
  CheckPlacementAndSnap(t, o, program);
  if (o.editing) CheckEditing(t, program);
  if (o.resources) CheckResources(t, o.exe);
  t.Check("still no other window", program.VisibleTopLevelWindows().size() == 1);
  // Last, since the checks above need the running program.
  CheckClose(t, program, o.closeBy);
  return t.Summary();
}

}  // namespace
}  // namespace e2e

int wmain(int argc, wchar_t** argv) {
  try {
    return e2e::Run(e2e::Parse(argc, argv));
  } catch (const std::exception& e) {
    // Bad arguments and other exceptions end in the same form as a normal tally, with exit code 1,
    // so whoever reads the output finds a summary line here too.
    std::printf("FAIL  driver: %s\n0 passed, 1 failed, 0 skipped\n", e.what());
    return 1;
  }
}
