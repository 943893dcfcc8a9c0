#include "platform/qt/runtime.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QSocketNotifier>
#include <csignal>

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

std::unique_ptr<QSocketNotifier> CloseOnEndSignals() {
  if (pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
  auto notifier = std::make_unique<QSocketNotifier>(endPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(endPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (TForm* form = Application->MainForm()) form->Close();
  });
  std::signal(SIGTERM, RequestEnd);
  std::signal(SIGINT, RequestEnd);
  return notifier;
}

}  // namespace

Runtime::Runtime(int& argc, char** argv) {
  try {
    x11::TheServer();  // Qt would abort without a server; this says which one was missing
  } catch (...) {
    ShowLastResortError(std::current_exception());
    return;
  }
  KeepQtScalingAway();
  app_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the class library decides when it ends
  QApplication::setCursorFlashTime(kCaretCycleMs);
  MakeTahomaAvailable();
  endRequests_ = CloseOnEndSignals();
}

Runtime::~Runtime() = default;

}  // namespace vcl::qt
