/*
 * Starts the program under test, finds its window and reads that window and its children from
 * outside. The constructor launches the process and polls until a visible window turns up; the
 * handles it stores then serve the other methods, and the destructor ends a process that is still
 * running. Searches over top-level windows pass their criteria in, and their results out, through
 * a struct whose address travels as the callback's LPARAM.
 */
#include "program.h"

#include <cstdio>
#include <stdexcept>

namespace e2e {

namespace {

struct Search {
  DWORD processId;
  const wchar_t* className;
  HWND found = nullptr;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // TRUE means go on enumerating, so windows of other processes and hidden ones are just passed
  // over.
  if (pid != search->processId || !IsWindowVisible(window)) return TRUE;
  wchar_t cls[64]{};
  GetClassNameW(window, cls, 64);
  if (search->className != nullptr && _wcsicmp(cls, search->className) != 0) return TRUE;
  search->found = window;
  // Stops EnumWindows at the first match, so the topmost fitting window wins.
  return FALSE;
}

struct Collected {
  DWORD processId;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectVisible(HWND window, LPARAM param) {
  auto* c = reinterpret_cast<Collected*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == c->processId && IsWindowVisible(window)) c->windows.push_back(window);
  return TRUE;
}

}  // namespace

Program::Program(const std::wstring& exe, const wchar_t* windowClass) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write into its command line, hence a string of our own; the quotes keep a
  // path with spaces as one argument.
  std::wstring commandLine = L"\"" + exe + L"\"";
  // Under Wine a start right after the previous desk's wineserver went down fails now and then
  // (seen once in many runs); a second try a moment later is what a user would do.
  for (int attempt = 1;; ++attempt) {
    // Set anew for each attempt, so a failed start and the pause after it don't count towards the
    // start-up time.
    started_ = std::chrono::steady_clock::now();
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process_)) {
      break;
    }
    const std::string error = "CreateProcess failed (error " + std::to_string(GetLastError()) + ")";
    // The third failure is final, after two pauses of half a second.
    if (attempt == 3) throw std::runtime_error(error);
    std::fprintf(stderr, "%s, trying again\n", error.c_str());
    ::Sleep(500);
  }
  // Polled often: the benchmark reads the start-up time from here.
  WaitFor([&] { return (window_ = VisibleWindowOf(process_.dwProcessId, windowClass)) != nullptr; },
          std::chrono::seconds(20), std::chrono::milliseconds(1));
  foundAfter_ = std::chrono::steady_clock::now() - started_;
  if (window_ == nullptr) throw std::runtime_error("the program's window did not appear");
  threadId_ = GetWindowThreadProcessId(window_, nullptr);
}

Program::~Program() {
  // A wait of zero only asks whether the process still runs. TerminateProcess returns before the
  // process is gone, hence the second wait, which needs the handle still open.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

std::vector<Child> Program::Children() const {
  std::vector<Child> children;
  for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[64]{};
    GetClassNameW(child, cls, 64);
    RECT r = WindowRect(child);
    // Takes the rectangle as two points, from screen (null) to client coordinates: with the client
    // area's corner at 100,200 a child at 110,230 comes out at 10,30.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
    children.push_back({child, cls, TextOf(child), r});
  }
  return children;
}

std::vector<HWND> Program::Edits() const { return EditsOf(window_); }

HWND VisibleWindowOf(DWORD processId, const wchar_t* className) {
  Search search{processId, className};
  EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> EditsOf(HWND window) {
  std::vector<HWND> edits;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[16]{};
    GetClassNameW(child, cls, 16);
    // Window class names ignore case, so the comparison does too.
    if (_wcsicmp(cls, L"Edit") == 0) edits.push_back(child);
  }
  return edits;
}

std::vector<HWND> Program::VisibleTopLevelWindows() const {
  Collected c{process_.dwProcessId, {}};
  EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&c));
  return c.windows;
}

DWORD Program::WaitForExit(std::chrono::milliseconds limit) {
  // The wait's own result isn't needed: after a timeout the exit code still reads STILL_ACTIVE.
  WaitForSingleObject(process_.hProcess, DWORD(limit.count()));
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

std::wstring TextOf(HWND window) {
  // WM_GETTEXT works across processes; GetWindowText would not ask another process's edit.
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  // WM_GETTEXT counts the terminator in the buffer size but not in its result: "2304" needs 5
  // characters, reports 4, and the resize below drops the spare one.
  std::wstring text(size_t(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(copied));
  return text;
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

void Sleep(std::chrono::milliseconds span) {
  // Keeps this thread's own message queue drained while waiting.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  ::Sleep(DWORD(span.count()));
}

}  // namespace e2e
