#pragma once
// The program under test, seen from outside: started with CreateProcess, read and moved only
// through the window system, as any other program on the desktop could.

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

struct Child {
  HWND window;
  std::wstring className;
  std::wstring text;
  RECT rect;  // in the parent's client coordinates
};

class Program {
 public:
  // Starts `exe` and waits for its visible window of that class (any class when null).
  explicit Program(const std::wstring& exe, const wchar_t* windowClass = L"PanometForm");
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  HWND Window() const { return window_; }
  DWORD ThreadId() const { return threadId_; }
  HANDLE Process() const { return process_.hProcess; }
  // How long after CreateProcess the window was first seen.
  std::chrono::duration<double, std::milli> FoundAfter() const { return foundAfter_; }
  // How long ago CreateProcess was called.
  std::chrono::duration<double, std::milli> SinceStart() const {
    return std::chrono::steady_clock::now() - started_;
  }
  // Children in z-order, which is the order Tab walks.
  std::vector<Child> Children() const;
  std::vector<HWND> Edits() const;
  std::vector<HWND> VisibleTopLevelWindows() const;
  // Waits for the process to end; returns its exit code, or STILL_ACTIVE after the limit.
  DWORD WaitForExit(std::chrono::milliseconds limit);

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::chrono::duration<double, std::milli> foundAfter_{0};
};

// The process's visible top-level window of that class (any class when null), or null.
HWND VisibleWindowOf(DWORD processId, const wchar_t* className = nullptr);
// A window's EDIT children in z-order.
std::vector<HWND> EditsOf(HWND window);
std::wstring TextOf(HWND window);
RECT WindowRect(HWND window);
void Sleep(std::chrono::milliseconds span);
// Polls every `poll` until `done` or the limit; returns done().
template <class F>
bool WaitFor(F done, std::chrono::milliseconds limit,
             std::chrono::milliseconds poll = std::chrono::milliseconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    Sleep(poll);
  }
  return true;
}

}  // namespace e2e
