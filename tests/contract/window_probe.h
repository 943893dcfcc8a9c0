#pragma once
// What the window contract needs to see of a backend's real window, and to do to it as a user
// or another program would. Each backend's test program provides one probe over its platform.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "base/geometry.h"
#include "vcl/vcl.h"

namespace panomet_test {

struct FontSeen {
  std::wstring family;
  int pixelHeight = 0;  // the character height, as a positive number of pixels
  bool bold = false;
};

class WindowProbe {
 public:
  virtual ~WindowProbe() = default;

  // The desk the tests expect, laid out before a window is created, and taken away after.
  virtual void LayOutDesk() {}
  virtual void RemoveDesk() {}
  // The six values' texts as the platform tells them, not through the program.
  virtual std::array<std::wstring, 6> PlatformTexts() = 0;

  // Lets the platform's loop run until `done` or the limit; returns `done()`.
  virtual bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) = 0;
  // After the form is shown: until the platform has shown it.
  virtual void WaitUntilShown(const vcl::TForm& form) = 0;
  // After the form is gone: the end of the loop that its closing asked for finds no loop here.
  virtual void ForgetQuit() = 0;

  virtual std::wstring CaptionOf(const vcl::TForm& form) = 0;
  virtual std::wstring TextOf(const vcl::TControl& control) = 0;
  // Text put in as a user would (typed or pasted).
  virtual void Type(const vcl::TControl& field, std::wstring_view text) = 0;
  virtual void Select(const vcl::TControl& field, int start, int length) = 0;
  // The most characters the field takes, typed or pasted.
  virtual int MostItTakes(const vcl::TControl& field) = 0;
  // Start and length of the selection.
  virtual std::pair<int, int> Selection(const vcl::TControl& field) = 0;
  // Forgets paints so far; Repainted tells whether one came since.
  virtual void ForgetPaints(const vcl::TControl& field) = 0;
  virtual bool Repainted(const vcl::TControl& field) = 0;

  virtual vcl::Size ClientSize(const vcl::TForm& form) = 0;
  // A control's rectangle in its window's client area.
  virtual vcl::Rect BoundsOf(const vcl::TControl& control) = 0;
  virtual FontSeen FontOf(const vcl::TControl& control) = 0;

  virtual void Activate(const vcl::TForm& form) = 0;
  virtual bool HasFocus(const vcl::TControl& control) = 0;
  // Moves the focus on as Tab would.
  virtual void PressTab(const vcl::TForm& form) = 0;

  // The window, frame included, and the work area of the monitor it is on, both in the
  // program's coordinates (from the primary monitor's top-left).
  virtual vcl::Rect WindowRect(const vcl::TForm& form) = 0;
  virtual vcl::Rect WorkAreaOfItsMonitor(const vcl::TForm& form) = 0;
  // Moves the window from outside, as another program would; waits for it to come to rest at
  // `expected` (a little longer than a snap takes) and returns where it stands.
  virtual vcl::Point MoveFromOutside(const vcl::TForm& form, vcl::Point to,
                                     vcl::Point expected) = 0;

  // The application's error box replaced by `box`, and the platform's timers refused, until
  // RestoreSystemCalls.
  using ErrorBox = std::function<void(const std::wstring& title, const std::wstring& text)>;
  virtual void ReplaceErrorBox(ErrorBox box) = 0;
  virtual void RefuseTimers() = 0;
  virtual void RestoreSystemCalls() = 0;

  // The whole program's run, as its start-up sees it.
  // The file name the last-resort text names, and whether an address lies in its image.
  virtual std::wstring ProgramFileName() = 0;
  virtual bool InsideTheProgram(std::uintptr_t address) = 0;
  virtual int ShownTopLevelWindows() = 0;
  virtual bool FormWindowExists() = 0;
  // Calls `step` every 100 ms from inside the platform's loop until it returns true.
  virtual void RepeatInLoop(std::function<bool()> step) = 0;
  // The ways a user closes the window here (the close button, the system menu's item…).
  virtual int CloseWays() = 0;
  virtual void CloseAsUser(const vcl::TForm& form, int way) = 0;
};

// The probe of the backend this test program is built for.
WindowProbe& Probe();

}  // namespace panomet_test
