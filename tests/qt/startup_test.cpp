/*
 * Runs the whole program in the test process and checks its exit code, its message boxes and the
 * windows it leaves behind. The system calls are swapped for recording or refusing ones before the
 * program starts and put back when the test ends. The density test creates the form directly
 * instead, so it also has to tear it down itself.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "app/orvik_panomet.h"
#include "platform/qt/system_calls.h"
#include "qt_fixture.h"
#include "ui/panomet.h"

namespace {

// Written by RecordBox, which takes the place of the real box and returns at once, so no test
// waits for a click.
QString boxTitle, boxText;
int boxes = 0;

void RecordBox(QWidget*, const QString& title, const QString& text) {
  ++boxes;
  boxTitle = title;
  boxText = text;
}

int NoTimerLeft(QObject&, int) { return 0; }

// Saves all system calls and puts them back in the destructor, so they return also when an ASSERT
// leaves a test early. Replace further calls only after constructing it, or the replacement is
// saved as the original.
class CallsOverride {
 public:
  CallsOverride() : saved_(vcl::qt::Calls()) {
    boxes = 0;
    vcl::qt::Calls().messageBox = RecordBox;
  }
  ~CallsOverride() { vcl::qt::Calls() = saved_; }

 private:
  vcl::qt::SystemCalls saved_;
};

TEST(QtStartUp, WithoutATimerStartUpFailsWithTheLastResortBoxAndExitCodeOne) {
  CallsOverride calls;
  vcl::qt::Calls().startTimer = NoTimerLeft;
  EXPECT_EQ(panomet::OrvikPanomet(), 1);
  ASSERT_EQ(boxes, 1);
  EXPECT_EQ(boxTitle, QStringLiteral("Anwendungsfehler"));
  const QString head = QStringLiteral("Exception EOutOfResources in Modul panomet_qt_tests bei ");
  const QString tail = QStringLiteral(".\r\nNicht genügend Timer verfügbar.\r\n");
  // Between head and tail stand exactly 16 characters, the address in hexadecimal.
  ASSERT_EQ(boxText.size(), head.size() + 16 + tail.size()) << qPrintable(boxText);
  EXPECT_TRUE(boxText.startsWith(head));
  EXPECT_TRUE(boxText.endsWith(tail));
  bool hex = false;
  // The flag turns true only if all 16 characters parse as base 16.
  EXPECT_NE(boxText.mid(head.size(), 16).toULongLong(&hex, 16), 0u);
  EXPECT_TRUE(hex);
  EXPECT_EQ(panomet::Form1, nullptr);
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window outlived the failure";
}

TEST(QtStartUp, ClosingTheWindowEndsTheProgramWithExitCodeZero) {
  CallsOverride calls;
  panomet_test::LayOutKnownDesk();
  std::wstring seenWidth;
  int visible = 0;
  // Runs inside the program's event loop, after the first refresh, and closes the window as
  // the window manager's close button does.
  QTimer::singleShot(1500, [&] {
    seenWidth = panomet_test::TextOf(panomet::Form1->EditWorkAreaWidth);
    for (QWidget* w : QApplication::topLevelWidgets()) visible += w->isVisible() ? 1 : 0;
    panomet_test::WindowOf(panomet::Form1).close();
  });
  // Blocks until the closure above closes the window.
  EXPECT_EQ(panomet::OrvikPanomet(), 0);
  panomet_test::RemoveKnownDesk();
  EXPECT_EQ(seenWidth, L"1280");
  EXPECT_EQ(visible, 1) << "one window, and so one taskbar entry";
  EXPECT_EQ(boxes, 0) << qPrintable(boxText);
  EXPECT_EQ(panomet::Form1, nullptr);
}

// Run on a server whose Xft.dpi is 120 (see cmake/linux.cmake), with Qt's own scale factor asked
// for as well: the form scales itself by its rule, Qt does not scale it again.
TEST(QtDensity, TheFormScalesByTheServersDensityAndQtKeepsOut) {
  vcl::Application->CreateForm(panomet::Form1);
  panomet::Form1->Show();
  EXPECT_EQ(panomet::Form1->CurrentDpi(), 120);
  const vcl::LayoutScale& scale = panomet::Form1->Scale();
  EXPECT_FALSE(scale.IsIdentity());
  QWidget& window = panomet_test::WindowOf(panomet::Form1);
  // The expected pixels go through the form's own scale, so the test names unscaled sizes and
  // shares the form's rounding.
  EXPECT_EQ(window.size(), QSize(scale(562), scale(122)));
  // A ratio of 1 shows that Qt adds no factor of its own.
  EXPECT_EQ(window.devicePixelRatioF(), 1.0);
  EXPECT_EQ(panomet_test::WidgetOf(panomet::Form1->EditSDesktopLeft).font().pixelSize(), 14);
  EXPECT_EQ(panomet_test::WidgetOf(panomet::Form1->EditWorkAreaWidth).geometry(),
            QRect(scale(440), scale(86), scale(100), scale(21)));
  vcl::Application->DestroyComponents();
  QApplication::processEvents();
}

}  // namespace
