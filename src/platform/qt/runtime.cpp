#include "platform/qt/runtime.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSocketNotifier>

#include "platform/qt/accessibility.h"
#include "platform/qt/end_requests.h"
#include "platform/qt/fatal_ends.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/start_conditions.h"
#include "platform/x11/server.h"
#include "vcl/vcl.h"

namespace vcl::qt {

namespace {

// Wine's metric-compatible Tahoma, from Debian's fonts-wine.
constexpr const char* kFallbackTahoma[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                           "/usr/share/wine/fonts/tahomabd.ttf"};

// An edit's caret shows for 530 ms, then hides for 530 ms; Qt counts the whole cycle.
constexpr int kCaretCycleMs = 2 * 530;

// The screen values come from the X server, so the window lives there too: under Wayland,
// through XWayland.
void OnTheXServer() { qputenv("QT_QPA_PLATFORM", "xcb"); }

// The form scales itself by the screen's density; Qt's own scaling would do it a second time.
void KeepQtScalingAway() {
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

}  // namespace

// In this order: each step makes sound what the next one relies on.
Runtime::Runtime(char* programName, const char* windowClass) : argv_{programName, nullptr} {
  OpenClosedStandardDescriptors();
  EndUncaughtExceptionsAsFatal();
  IgnoreBrokenPipes();
  CatchEndSignals();
  LetHeldEndSignalsThrough();
  try {
    RaiseLimits();
    StartNothingOnOurBehalf();
    x11::TheServer();  // Qt would abort without a server; this says which one was missing
  } catch (...) {
    ShowLastResortError(std::current_exception());
    return;
  }
  OnTheXServer();
  KeepQtScalingAway();
  if (windowClass != nullptr) QCoreApplication::setApplicationName(QString::fromUtf8(windowClass));
  HoldQtMessages();
  EndLostConnectionsInOurWords();
  // Only the program's name: it takes no arguments, and Qt's own (-display, -platform, …) would
  // put the window somewhere else than the values come from.
  app_ = std::make_unique<QApplication>(argc_, argv_);
  TellHeldQtMessages();
  DescribeWindowsToScreenReaders();
  QApplication::setQuitOnLastWindowClosed(false);  // the class library decides when it ends
  QApplication::setCursorFlashTime(kCaretCycleMs);
  MakeTahomaAvailable();
  endRequests_ = CloseOnEndRequests();
}

Runtime::~Runtime() { MarkEndingAsPlanned(); }

}  // namespace vcl::qt
