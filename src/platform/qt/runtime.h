#pragma once
// Qt's start and end for the program: the process made sound first (start conditions, end
// signals, fatal ends), then the application object of Qt on X11, with Qt's own high-DPI
// scaling out of the way (the form scales itself), screen readers told about the windows and
// the form's font at hand.

#include <memory>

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

}  // namespace vcl::qt
