#include "platform/qt/runtime.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/fatal.h"
#include "base/utf8.h"
#include "platform/qt/edit_field.h"
#include "platform/qt/start_conditions.h"
#include "platform/vcl.h"
#include "platform/x11/server.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the declarations above.
#include <X11/Xlib.h>

namespace vcl::qt {

namespace {

// Wine's metric-compatible Tahoma, from Debian's fonts-wine.
constexpr const char* kFallbackTahoma[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                           "/usr/share/wine/fonts/tahomabd.ttf"};

// An edit's caret shows for 530 ms, then hides for 530 ms; Qt counts the whole cycle.
constexpr int kCaretCycleMs = 2 * 530;

void KeepQtScalingAway() {
  qputenv("QT_QPA_PLATFORM", "xcb");  // under Wayland, through XWayland
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  for (const char* knob :
       {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI"}) {
    qunsetenv(knob);
  }
}

void MakeTahomaAvailable() {
  if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) return;
  for (const char* file : kFallbackTahoma)
    QFontDatabase::addApplicationFont(QString::fromUtf8(file));
  // Without either, Qt's font matching picks the desktop's sans.
}

// A signal handler may only write to a pipe; the event loop reads it.
int endPipe[2] = {-1, -1};

// An end asked for while the program waits for its server (stopped, or an authority file that
// never ends) finds no loop to read the pipe: it ends the program after this long all the same.
constexpr unsigned kEndGraceSeconds = 2;

extern "C" void EndNow(int) { _exit(0); }

extern "C" void RequestEnd(int) {
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = write(endPipe[1], &byte, 1);
  alarm(kEndGraceSeconds);
}

// First thing at start: a SIGTERM or SIGINT from then on closes the window once it is up, as
// its close button would. A signal that was ignored on entry (as `cmd &` ignores SIGINT) stays
// ignored, and one that was held back by the starting process comes through now.
void CatchEndSignals() {
  // A write to a server that has gone fails with EPIPE, which XCB reports as a broken
  // connection, rather than killing the program with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  if (pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  std::signal(SIGALRM, EndNow);
  sigset_t ends;
  sigemptyset(&ends);
  for (int signal : {SIGTERM, SIGINT}) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    struct sigaction end {};
    end.sa_handler = RequestEnd;
    sigemptyset(&end.sa_mask);
    end.sa_flags = SA_RESTART;
    sigaction(signal, &end, nullptr);
    sigaddset(&ends, signal);
  }
  pthread_sigmask(SIG_UNBLOCK, &ends, nullptr);
}

std::unique_ptr<QSocketNotifier> CloseOnEndRequests() {
  if (endPipe[0] < 0) return nullptr;
  auto notifier = std::make_unique<QSocketNotifier>(endPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(endPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (TForm* form = Application->MainForm()) form->Close();
  });
  return notifier;
}

// Told to the terminal: with the connection gone there is no window system to show it on.
void ReportOnStandardError(std::exception_ptr error) noexcept {
  try {
    WriteLastResortText(kLastResortTitle, LastResortTextOf(error));
  } catch (...) {
  }
}

// Qt and Xlib end the process with exit() when their connection to the X server breaks; the
// program's windows and connections must not be destroyed after that, when what they need is
// already gone. Whatever ends the process before the run-time has finished ends it here.
bool endingAsPlanned = false;

// Qt says so itself on the way out; the program's own line says it once, in its words.
QtMessageHandler qtMessages = nullptr;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qtMessages != nullptr) {
    qtMessages(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

// While Qt starts, its lines are held back: if the start fails, the program's one line says why
// (Qt's "could not connect" lines would only say it first, in other words); if it succeeds, they
// are told then. A bounded few: a start that says more says nothing new.
struct HeldLine {
  QtMsgType type;
  QString text;
};
constexpr size_t kMostHeldLines = 16;
HeldLine heldLines[kMostHeldLines];
size_t heldCount = 0;
bool holdingLines = false;

void TellHeldLines() {
  holdingLines = false;
  for (size_t i = 0; i < heldCount; ++i) PassOn(heldLines[i].type, {}, heldLines[i].text);
  heldCount = 0;
}

// Qt ends the process with abort() after a fatal message, as when its own connection to the X
// server fails during start-up: the program ends it first, saying why in its words.
[[noreturn]] void EndOnQtsFatalError(const QString& message) {
  x11::TheServer().Ping();  // ends the program, saying so, when the server has gone
  EndAfterFatalError(std::make_exception_ptr(Exception(FromUtf8(message.toStdString()))));
}

void WithoutQtsConnectionBrokeLine(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
  if (type == QtFatalMsg) EndOnQtsFatalError(message);
  if (message.startsWith(QLatin1String("The X11 connection broke"))) return;
  // Without a runtime folder given, none is made (see StartNothingOnOurBehalf): not worth a word.
  if (message.startsWith(QLatin1String("QStandardPaths: ")) &&
      message.contains(QLatin1String("untime"))) {
    return;
  }
  if (holdingLines) {
    if (heldCount < kMostHeldLines) heldLines[heldCount++] = {type, message};
    return;
  }
  PassOn(type, context, message);
}

// Qt's Xlib connection (for its GL and cursor helpers) says "XIO: fatal IO error" and exits when
// the server goes: the program says it in its words instead.
extern "C" int EndOnXlibsLostConnection(Display*) { EndAfterFatalError(x11::LostConnection()); }

extern "C" void EndAnUnplannedExit() {
  if (endingAsPlanned) return;
  EndAfterFatalError(x11::LostConnection());
}

// Qt reads the server's replies without checking every one: a server that dies at the wrong
// moment crashes it (a missing reply in QXcbScreen::setMonitor while Qt starts; on a busy
// machine also later in the start). From Qt's start on, a crash with the server gone ends the
// program as a lost connection does; any other crash stays a crash. The text is made
// beforehand: a signal handler may not allocate.
std::string lostConnectionLines;
int serverSocket = -1;
struct sigaction beforeSegv {
}, beforeBus{};

extern "C" void EndOnCrashWithServerGone(int signal) {
  // Gone once the server has closed its end, even with its last words still unread.
  pollfd socket{serverSocket, POLLRDHUP, 0};
  const bool gone = poll(&socket, 1, 0) == 1 &&
                    (socket.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
  if (gone) {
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

// An exception that escapes any thread (Qt's own among them) ends the program as one that
// escapes start-up does, with the last-resort text and exit code 1.
[[noreturn]] void EndOnUncaughtException() { EndAfterFatalError(std::current_exception()); }

}  // namespace

Runtime::Runtime(char* programName, const char* windowClass) : argv_{programName, nullptr} {
  OpenClosedStandardDescriptors();
  std::set_terminate(EndOnUncaughtException);
  CatchEndSignals();
  SetFatalReport(ReportOnStandardError);
  try {
    RaiseLimits();
    StartNothingOnOurBehalf();
    x11::TheServer();  // Qt would abort without a server; this says which one was missing
  } catch (...) {
    ShowLastResortError(std::current_exception());
    return;
  }
  KeepQtScalingAway();
  if (windowClass != nullptr) QCoreApplication::setApplicationName(QString::fromUtf8(windowClass));
  // Before Qt connects: a server that dies now ends the program in its words, not in Qt's.
  holdingLines = true;
  qtMessages = qInstallMessageHandler(WithoutQtsConnectionBrokeLine);
  std::atexit(EndAnUnplannedExit);
  XSetIOErrorHandler(EndOnXlibsLostConnection);
  EndCrashesWithServerGoneCleanly();
  // Only the program's name: it takes no arguments, and Qt's own (-display, -platform, …) would
  // put the window somewhere else than the values come from.
  app_ = std::make_unique<QApplication>(argc_, argv_);
  TellHeldLines();
  DescribeEditFieldsToScreenReaders();
  QApplication::setQuitOnLastWindowClosed(false);  // the class library decides when it ends
  QApplication::setCursorFlashTime(kCaretCycleMs);
  MakeTahomaAvailable();
  endRequests_ = CloseOnEndRequests();
}

Runtime::~Runtime() { endingAsPlanned = true; }

std::string LastResortLines(std::wstring_view title, std::wstring_view text) {
  std::wstring line(title);
  line.append(L": ");
  // A terminal on Linux ends its lines with LF alone.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    line.push_back(text[i]);
  }
  return Utf8(line);
}

void WriteLastResortText(std::wstring_view title, std::wstring_view text) {
  const std::string bytes = LastResortLines(title, text);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

}  // namespace vcl::qt
