#pragma once
// Qt's start and end for the program: the application object of Qt, on X11 (the screen values
// come from the X server, so the window must live there too), with Qt's own high-DPI scaling
// out of the way (the form scales itself) and the form's font at hand. SIGTERM and SIGINT, as a
// logout sends them, close the main window as its close button would.

#include <memory>
#include <string>
#include <string_view>

class QApplication;
class QSocketNotifier;

namespace vcl::qt {

class Runtime {
 public:
  // The program's name is all it takes of its command line. `windowClass`, when given, is the
  // class every window of the program carries (WM_CLASS), by which a desktop ties them to the
  // program's desktop entry (its StartupWMClass), whatever name the program was started by.
  explicit Runtime(char* programName, const char* windowClass = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // false when there is no X server to show the window on; the reason has been shown.
  bool Ready() const { return app_ != nullptr; }

 private:
  int argc_ = 1;
  char* argv_[2];
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QSocketNotifier> endRequests_;
};

// The run-time's last resort on a terminal, for when there is no window system to show it on.
void WriteLastResortText(std::wstring_view title, std::wstring_view text);
// The same text as it is written there: LF line ends, UTF-8.
std::string LastResortLines(std::wstring_view title, std::wstring_view text);

}  // namespace vcl::qt
