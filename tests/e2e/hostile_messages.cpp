// What another process may send the running program's window: a density change of any
// density with any rectangle, or none; a maximize or a new size; the messages of a window's
// destruction while it is not destroyed; a text of any length for a field. It must not crash,
// grow, leave the screen, end or stop answering, and it ends with exit code 0 once it is really
// closed.
//
// usage: hostile_messages PROGRAM.exe CASE     CASE: dpi-changed, maximized-or-resized,
//                                                    destruction-claimed, long-settext,
//                                                    megabytes-settext, limit-lifted,
//                                                    style-changed, taken-by-another

#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>

#include <string>
#include <utility>
#include <vector>

#include "checks.h"
#include "program.h"

namespace e2e {

namespace {

using namespace std::chrono_literals;

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// Patient enough for a machine whose two CPUs other suites share (2 s once did not do there,
// after a text of a million characters); a program that hangs never answers.
bool Answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
}

bool Running(const Program& program) {
  return WaitForSingleObject(program.Process(), 0) == WAIT_TIMEOUT;
}

// Alive, answering, where it was and as large as it was.
void StillAsItWas(Tally& t, const Program& program, const RECT& was, const std::string& after) {
  HWND w = program.Window();
  Sleep(300ms);
  const RECT now = WindowRect(w);
  t.Check(after + ": running and answering", Running(program) && Answers(w));
  t.Check(after + ": where it was, as large", EqualRect(&now, &was) != FALSE,
          Describe(now) + ", was " + Describe(was));
  t.Check(after + ": not maximized", !IsZoomed(w));
}

void DpiChanged(Tally& t, const Program& program) {
  HWND w = program.Window();
  const RECT was = WindowRect(w);
  // The rectangle lies in this process: the program can only find it by reading its own memory
  // at this address.
  RECT offScreen{32767, 0, 32767 + 600, 160};
  for (const WORD dpi : {WORD(65535), WORD(4800), WORD(47), WORD(1), WORD(0)}) {
    SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&offScreen));
    StillAsItWas(t, program, was, "WM_DPICHANGED at " + std::to_string(dpi) + " dpi");
  }
  SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&offScreen));
  Sleep(300ms);
  t.Check("WM_DPICHANGED at 96 dpi with another process's rectangle: still on a monitor",
          MonitorFromWindow(w, MONITOR_DEFAULTTONULL) != nullptr, Describe(WindowRect(w)));
  PostMessageW(w, WM_DPICHANGED, MAKEWPARAM(120, 120), 0);
  StillAsItWas(t, program, WindowRect(w), "WM_DPICHANGED posted without a rectangle");
}

void MaximizedOrResized(Tally& t, const Program& program) {
  HWND w = program.Window();
  const RECT was = WindowRect(w);
  PostMessageW(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  StillAsItWas(t, program, was, "WM_SYSCOMMAND SC_MAXIMIZE");
  ShowWindow(w, SW_MAXIMIZE);
  StillAsItWas(t, program, was, "ShowWindow(SW_MAXIMIZE)");
  for (const int side : {5000, 1}) {
    SetWindowPos(w, nullptr, 0, 0, side, side, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    StillAsItWas(t, program, was,
                 "SetWindowPos to " + std::to_string(side) + " x " + std::to_string(side));
  }
  ShowWindow(w, SW_MINIMIZE);
  Sleep(300ms);
  t.Check("minimized by another process", IsIconic(w) != FALSE);
  ShowWindow(w, SW_RESTORE);
  StillAsItWas(t, program, was, "restored");
}

// A tick still comes: a field given another text gets its value back.
bool Ticks(HWND field) {
  const std::wstring value = TextOf(field);
  SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x"));
  return WaitFor([&] { return TextOf(field) == value; }, 3000ms);
}

void DestructionClaimed(Tally& t, const Program& program) {
  HWND w = program.Window();
  HWND field = program.Edits().at(0);
  SendMessageW(w, WM_NCDESTROY, 0, 0);
  SendMessageW(w, WM_DESTROY, 0, 0);
  PostMessageW(w, WM_DESTROY, 0, 0);
  PostMessageW(w, WM_NCDESTROY, 0, 0);
  SendMessageW(field, WM_NCDESTROY, 0, 0);
  PostMessageW(field, WM_DESTROY, 0, 0);
  Sleep(500ms);
  t.Check("after destruction's messages without a destruction: running, its window there",
          Running(program) && IsWindow(w) && Answers(w));
  t.Check("and it still ticks", Ticks(field));
}

void SetTextOfLength(Tally& t, const Program& program, size_t length) {
  HWND w = program.Window();
  HWND field = program.Edits().at(0);
  const std::wstring value = TextOf(field);
  const std::wstring text(length, L'7');
  DWORD_PTR taken = 1;
  const bool answered =
      SendMessageTimeoutW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                          SMTO_ABORTIFHUNG, 30000, &taken) != 0;
  const std::string what = "WM_SETTEXT of " + std::to_string(length) + " characters";
  t.Check(what + ": answered and refused", answered && taken == FALSE);
  t.Check(what + ": running and answering", Running(program) && Answers(w));
  t.Check(what + ": the field as it was", TextOf(field) == value);
}

void LongSetText(Tally& t, const Program& program) {
  HWND field = program.Edits().at(0);
  const std::wstring value = TextOf(field);
  SetTextOfLength(t, program, 32768);
  const std::wstring longest(32767, L'7');
  SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longest.c_str()));
  t.Check("WM_SETTEXT of 32767 characters: taken",
          SendMessageW(field, WM_GETTEXTLENGTH, 0, 0) == 32767);
  t.Check("and the next tick puts the value back",
          WaitFor([&] { return TextOf(field) == value; }, 5000ms));
}

size_t WorkingSetKb(const Program& program) {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(program.Process(), &counters, sizeof counters);
  return size_t(counters.WorkingSetSize >> 10);
}

// The working set once two readings half a second apart are within 512 KB (5 s at most).
size_t Settled(const Program& program) {
  size_t now = WorkingSetKb(program), earlier = 0;
  WaitFor(
      [&] {
        Sleep(500ms);
        earlier = std::exchange(now, WorkingSetKb(program));
        return now < earlier + 512 && earlier < now + 512;
      },
      5000ms);
  return now;
}

// Texts of millions of characters, to every field and to the caption, again and again: each
// answered at once and refused, and what they took given back. Under Wine the whole text is
// copied onto the program's stack before its window procedure sees it.
void MegabytesSetText(Tally& t, const Program& program) {
  const size_t before = WorkingSetKb(program);
  for (const size_t length : {size_t(10) << 20, size_t(1) << 20}) {
    SetTextOfLength(t, program, length);
  }
  std::vector<HWND> targets = program.Edits();
  size_t afterTen = 0;
  targets.push_back(program.Window());
  const std::wstring text(10000000, L'7'), longer(25000000, L'7');
  for (HWND target : targets) {
    const std::wstring value = TextOf(target);
    const std::string what = target == program.Window() ? "the caption" : "a field";
    const bool first = target == targets.front();
    for (int round = 0; round < (first ? 10 : 1); ++round) {
      const std::wstring& sent = first && round == 9 ? longer : text;
      const auto asked = std::chrono::steady_clock::now();
      DWORD_PTR taken = 1;
      const bool answered =
          SendMessageTimeoutW(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(sent.c_str()),
                              SMTO_ABORTIFHUNG, 30000, &taken) != 0;
      const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - asked);
      const std::string said = "WM_SETTEXT of " + std::to_string(sent.size()) + " characters to " +
                               what + ", round " + std::to_string(round + 1);
      t.Check(said + ": answered within 5 s, refused",
              answered && taken == FALSE && took < std::chrono::milliseconds(5000),
              std::to_string(took.count()) + " ms, answered " + std::to_string(answered));
    }
    t.Check("and " + what + " as it was", TextOf(target) == value);
    if (first) afterTen = Settled(program);
  }
  HWND field = program.Edits().at(0);
  t.Check("running and answering", Running(program) && Answers(program.Window()));
  t.Check("and it still ticks", Ticks(field));
  // The stack's pages are given back once the program is at rest again; Wine's own C library
  // keeps a heap of about the largest text below its threshold for the next, once.
  const size_t now = Settled(program);
  t.Check("memory within 48 MB of what it was", now < before + 49152,
          std::to_string(before) + " KB before, " + std::to_string(now) + " KB now");
  t.Check("and no more after six more texts than after the first ten", now < afterTen + 2048,
          std::to_string(afterTen) + " KB after ten, " + std::to_string(now) + " KB now");
}

// Another process lifts a field's bound, then replaces its text with a longer one: the field
// holds no more than it ever may.
void LimitLifted(Tally& t, const Program& program) {
  HWND w = program.Window();
  HWND field = program.Edits().at(0);
  for (const WPARAM limit : {WPARAM(0), WPARAM(0x7FFFFFFE), WPARAM(40000)}) {
    SendMessageW(field, EM_SETLIMITTEXT, limit, 0);
    const LRESULT now = SendMessageW(field, EM_GETLIMITTEXT, 0, 0);
    t.Check("EM_SETLIMITTEXT " + std::to_string(limit) + ": the bound stays 32767", now == 32767,
            std::to_string(now));
  }
  SendMessageW(field, EM_LIMITTEXT, 0, 0);
  t.Check("EM_LIMITTEXT 0: the bound stays 32767",
          SendMessageW(field, EM_GETLIMITTEXT, 0, 0) == 32767);
  for (const size_t characters : {size_t(40000), size_t(1000000)}) {
    const std::wstring longer(characters, L'7');
    SendMessageW(field, EM_SETSEL, 0, -1);
    DWORD_PTR ignored = 0;
    const bool answered =
        SendMessageTimeoutW(field, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(longer.c_str()),
                            SMTO_ABORTIFHUNG, 10000, &ignored) != 0;
    const LRESULT length = SendMessageW(field, WM_GETTEXTLENGTH, 0, 0);
    t.Check("EM_REPLACESEL of " + std::to_string(characters) +
                " characters: answered, the field holds at most 32767",
            answered && length <= 32767, std::to_string(length));
  }
  t.Check("running and answering", Running(program) && Answers(w));
}

// Another process gives the form a frame to resize by and a maximize box, or every style bit:
// the form keeps its own style, its client area and its state.
void StyleChanged(Tally& t, const Program& program) {
  HWND w = program.Window();
  const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(w, GWL_EXSTYLE);
  RECT client{};
  GetClientRect(w, &client);
  const struct {
    const char* what;
    int index;
    LONG_PTR value;
  } changes[] = {
      {"a thick frame and a maximize box", GWL_STYLE, style | WS_THICKFRAME | WS_MAXIMIZEBOX},
      {"every style bit", GWL_STYLE, LONG_PTR(~DWORD(0))},
      {"every extended style bit", GWL_EXSTYLE, LONG_PTR(~DWORD(0))},
  };
  for (const auto& change : changes) {
    SetWindowLongPtrW(w, change.index, change.value);
    SetWindowPos(w, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(200ms);
    RECT now{};
    GetClientRect(w, &now);
    const std::string after = std::string("set ") + change.what;
    t.Check(after + ": its own style", GetWindowLongPtrW(w, GWL_STYLE) == style &&
                                           GetWindowLongPtrW(w, GWL_EXSTYLE) == exStyle);
    t.Check(after + ": its client area", EqualRect(&now, &client) != FALSE, Describe(now));
    t.Check(after + ": neither zoomed nor iconic", !IsZoomed(w) && !IsIconic(w));
  }
  t.Check("running and answering", Running(program) && Answers(w));
}

// Another process makes the form a child of a window of its own, then destroys that window: the
// form goes with it, and the program, its form really destroyed, ends with 0.
void TakenByAnother(Tally& t, Program& program) {
  HWND w = program.Window();
  HWND host = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                              0, 800, 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  t.Check("another process's window made", host != nullptr);
  SetParent(w, host);
  Sleep(500ms);
  DestroyWindow(host);
  Sleep(500ms);
  t.Check("the form gone with it", IsWindow(w) == FALSE);
  const DWORD code = program.WaitForExit(10s);
  t.Check("its form destroyed: exit code 0 within 10 s", code == 0,
          "exit code " + std::to_string(code));
}

// Each case: its name, what it sends, and whether the program is closed after it (a case that
// has the form destroyed judges the start's end itself).
struct Case {
  const wchar_t* name;
  void (*send)(Tally& t, Program& program);
  bool closedAfter;
};
const Case kCases[] = {
    {L"dpi-changed", [](Tally& t, Program& p) { DpiChanged(t, p); }, true},
    {L"maximized-or-resized", [](Tally& t, Program& p) { MaximizedOrResized(t, p); }, true},
    {L"destruction-claimed", [](Tally& t, Program& p) { DestructionClaimed(t, p); }, true},
    {L"long-settext", [](Tally& t, Program& p) { LongSetText(t, p); }, true},
    {L"megabytes-settext", [](Tally& t, Program& p) { MegabytesSetText(t, p); }, true},
    {L"limit-lifted", [](Tally& t, Program& p) { LimitLifted(t, p); }, true},
    {L"style-changed", [](Tally& t, Program& p) { StyleChanged(t, p); }, true},
    {L"taken-by-another", [](Tally& t, Program& p) { TakenByAnother(t, p); }, false},
};

int Run(const std::wstring& exe, const std::wstring& which) {
  const Case* chosen = nullptr;
  for (const Case& c : kCases) {
    if (which == c.name) chosen = &c;
  }
  if (chosen == nullptr) {
    std::printf("hostile_messages: no case\n");
    return 2;
  }
  Tally t;
  Program program(exe);
  HWND field = program.Edits().at(0);
  WaitFor([&] { return !TextOf(field).empty(); }, 5000ms);  // after the first tick
  chosen->send(t, program);
  if (!chosen->closedAfter) return t.Summary();
  PostMessageW(program.Window(), WM_CLOSE, 0, 0);
  const DWORD code = program.WaitForExit(10s);
  t.Check("closed then: exit code 0", code == 0, "exit code " + std::to_string(code));
  return t.Summary();
}

}  // namespace

}  // namespace e2e

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::printf("usage: hostile_messages PROGRAM.exe CASE\n");
    return 2;
  }
  try {
    return e2e::Run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::printf("FAIL  hostile_messages: %s\n0 passed, 1 failed, 0 skipped\n", e.what());
    return 1;
  }
}
