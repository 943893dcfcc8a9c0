#include "platform/qt/fatal_ends.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <QString>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "base/errors.h"
#include "base/fatal.h"
#include "base/utf8.h"
#include "platform/x11/server.h"
#include "vcl/vcl.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the declarations above.
#include <X11/Xlib.h>

namespace vcl::qt {

namespace {

// With the connection gone there is no window system to show it on.
void ReportOnStandardError(std::exception_ptr error) noexcept {
  try {
    WriteLastResortLines(kLastResortTitle, LastResortTextOf(error));
  } catch (...) {
  }
}

[[noreturn]] void EndOnUncaughtException() { EndAfterFatalError(std::current_exception()); }

// Qt's Xlib connection (for its GL and cursor helpers) says "XIO: fatal IO error" and exits when
// the server goes: the program says it in its words instead.
extern "C" int EndOnXlibsLostConnection(Display*) { EndAfterFatalError(x11::LostConnection()); }

// Qt and Xlib end the process with exit() when their connection to the X server breaks; the
// program's windows and connections must not be destroyed after that, when what they need is
// already gone. Whatever ends the process before the run-time has finished ends it here.
bool endingAsPlanned = false;

extern "C" void EndAnUnplannedExit() {
  if (endingAsPlanned) return;
  EndAfterFatalError(x11::LostConnection());
}

// Qt reads the server's replies without checking every one: a server that dies at the wrong
// moment crashes it (a missing reply in QXcbScreen::setMonitor while Qt starts; on a busy
// machine also later in the start). The text is made beforehand: a signal handler may not
// allocate.
std::string lostConnectionLines;
int serverSocket = -1;
struct sigaction beforeSegv {
}, beforeBus{};

// The server's sockets close one after another as it dies: Qt's may already be gone while ours
// still stands for a moment. A crash with the server alive is only delayed by the wait.
constexpr long kGoneWaitNs = 200'000'000, kGoneStepNs = 5'000'000;

// Gone once the server has closed its end, even with its last words still unread.
bool ServerGoneSoon() {
  for (long waited = 0;; waited += kGoneStepNs) {
    pollfd socket{serverSocket, POLLRDHUP, 0};
    if (poll(&socket, 1, 0) == 1 &&
        (socket.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0) {
      return true;
    }
    if (waited >= kGoneWaitNs) return false;
    const timespec step{0, kGoneStepNs};
    nanosleep(&step, nullptr);
  }
}

extern "C" void EndOnCrashWithServerGone(int signal) {
  if (ServerGoneSoon()) {
    [[maybe_unused]] const ssize_t written =
        write(2, lostConnectionLines.data(), lostConnectionLines.size());
    _exit(1);
  }
  // Returns into the fault, which now goes where it went before (a sanitizer's report, or the
  // end of the program as usual).
  sigaction(signal, signal == SIGSEGV ? &beforeSegv : &beforeBus, nullptr);
}

void EndCrashesWithServerGoneCleanly() {
  lostConnectionLines = LastResortLines(kLastResortTitle, LastResortTextOf(x11::LostConnection()));
  serverSocket = x11::TheServer().FileDescriptor();
  for (int signal : {SIGSEGV, SIGBUS}) {
    struct sigaction guard {};
    guard.sa_handler = EndOnCrashWithServerGone;
    sigemptyset(&guard.sa_mask);
    sigaction(signal, &guard, signal == SIGSEGV ? &beforeSegv : &beforeBus);
  }
}

}  // namespace

void EndUncaughtExceptionsAsFatal() noexcept {
  std::set_terminate(EndOnUncaughtException);
  SetFatalReport(ReportOnStandardError);
}

void EndLostConnectionsInOurWords() {
  std::atexit(EndAnUnplannedExit);
  XSetIOErrorHandler(EndOnXlibsLostConnection);
  EndCrashesWithServerGoneCleanly();
}

void EndOnQtsFatalError(const QString& message) {
  x11::TheServer().Ping();  // ends the program, saying so, when the server has gone
  EndAfterFatalError(std::make_exception_ptr(Exception(FromUtf8(message.toStdString()))));
}

void MarkEndingAsPlanned() noexcept { endingAsPlanned = true; }

}  // namespace vcl::qt
