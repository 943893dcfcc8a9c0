#include "platform/qt/runtime.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/fatal.h"
#include "platform/vcl.h"
#include "platform/x11/server.h"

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

extern "C" void RequestEnd(int) {
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = write(endPipe[1], &byte, 1);
}

// First thing at start: a SIGTERM or SIGINT from then on closes the window once it is up, as
// its close button would. A signal that was ignored on entry (as `cmd &` ignores SIGINT) stays
// ignored, and one that was held back by the starting process comes through now.
void CatchEndSignals() {
  // A write to a server that has gone fails with EPIPE, which XCB reports as a broken
  // connection, rather than killing the program with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  if (pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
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

void WithoutQtsConnectionBrokeLine(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
  if (message.startsWith(QLatin1String("The X11 connection broke"))) return;
  if (qtMessages != nullptr) {
    qtMessages(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

extern "C" void EndAnUnplannedExit() {
  if (endingAsPlanned) return;
  EndAfterFatalError(
      std::make_exception_ptr(Exception(L"Die Verbindung zum X-Server ist abgebrochen")));
}

}  // namespace

Runtime::Runtime(char* programName) : argv_{programName, nullptr} {
  CatchEndSignals();
  SetFatalReport(ReportOnStandardError);
  try {
    x11::TheServer();  // Qt would abort without a server; this says which one was missing
  } catch (...) {
    ShowLastResortError(std::current_exception());
    return;
  }
  KeepQtScalingAway();
  // Only the program's name: it takes no arguments, and Qt's own (-display, -platform, …) would
  // put the window somewhere else than the values come from.
  app_ = std::make_unique<QApplication>(argc_, argv_);
  std::atexit(EndAnUnplannedExit);
  qtMessages = qInstallMessageHandler(WithoutQtsConnectionBrokeLine);
  QApplication::setQuitOnLastWindowClosed(false);  // the class library decides when it ends
  QApplication::setCursorFlashTime(kCaretCycleMs);
  MakeTahomaAvailable();
  endRequests_ = CloseOnEndRequests();
}

Runtime::~Runtime() { endingAsPlanned = true; }

void WriteLastResortText(std::wstring_view title, std::wstring_view text) {
  std::wstring line(title);
  line.append(L": ");
  // A terminal on Linux ends its lines with LF alone.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    line.push_back(text[i]);
  }
  const std::string bytes = Utf8(line);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

}  // namespace vcl::qt
