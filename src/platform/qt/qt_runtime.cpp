#include "platform/qt/qt_runtime.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>

#include "metrics/x11/x11_desktop.h"
#include "platform/vcl.h"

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

}  // namespace

Runtime::Runtime(int& argc, char** argv) {
  try {
    x11::TheDesktop();  // Qt would abort without a server; this says which one was missing
  } catch (...) {
    ShowLastResortError(std::current_exception());
    return;
  }
  KeepQtScalingAway();
  app_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the class library decides when it ends
  QApplication::setCursorFlashTime(kCaretCycleMs);
  MakeTahomaAvailable();
}

Runtime::~Runtime() = default;

const QIcon& ApplicationIcon() {
  static const QIcon icon(QStringLiteral(":/orvik_panomet.png"));
  return icon;
}

}  // namespace vcl::qt
