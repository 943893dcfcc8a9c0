#pragma once
// Qt's start and end for the program: the application object of Qt, on X11 (the screen values
// come from the X server, so the window must live there too), with Qt's own high-DPI scaling
// out of the way (the form scales itself) and the form's font at hand. SIGTERM and SIGINT, as a
// logout sends them, close the main window as its close button would.

#include <memory>

class QApplication;
class QSocketNotifier;

namespace vcl::qt {

class Runtime {
 public:
  Runtime(int& argc, char** argv);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  // false when there is no X server to show the window on; the reason has been shown.
  bool Ready() const { return app_ != nullptr; }

 private:
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QSocketNotifier> endRequests_;
};

}  // namespace vcl::qt
