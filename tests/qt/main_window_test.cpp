// What only the Qt window shows: its window flags and size hints, its X11 icon, the line edits'
// settings, its place on the known desk's root window, snapping on the second monitor and its
// density on a server of 120 dpi. The
// rest of the window's behaviour is the contract both backends keep (tests/contract).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "../contract/shown_main_window.h"
#include "qt_fixture.h"
#include "vcl/design.h"

// After Qt and GoogleTest: Xlib defines None, Bool and Status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;
using panomet::Form1;
using panomet_test::WaitFor;
using panomet_test::WidgetOf;

QLineEdit& EditOf(const vcl::TLMDLabeledEdit* field) {
  return *qobject_cast<QLineEdit*>(&WidgetOf(field));
}

class QtMainWindow : public panomet_test::ShownMainWindow {
 protected:
  void SetUp() override {
    ShownMainWindow::SetUp();
    window = &panomet_test::WindowOf(Form1);
  }
  QWidget* window = nullptr;
};

TEST_F(QtMainWindow, FieldsAreEditableLineEditsAndTakeALongTextBack) {
  for (vcl::TLMDLabeledEdit* field : Fields()) {
    const QLineEdit& edit = EditOf(field);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.echoMode(), QLineEdit::Normal);
    auto* label = qobject_cast<QLabel*>(&WidgetOf(field->EditLabel()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), &WidgetOf(field)) << "a screen reader names the field by it";
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  }
  EXPECT_EQ(QApplication::cursorFlashTime(), 2 * 530) << "the caret blinks every 530 ms";
  Form1->Timer1Timer(nullptr);
  QLineEdit& edit = EditOf(Form1->EditSDesktopWidth);
  edit.setText(QString(1 << 20, QLatin1Char('9')));  // a megabyte pasted in: cut to the bound
  EXPECT_EQ(edit.text().size(), vcl::kMostFieldChars);
  Form1->Timer1Timer(nullptr);
  EXPECT_EQ(edit.text(), QStringLiteral("2304"));
}

TEST_F(QtMainWindow, AFixedSizeTopLevelWindowWithCloseButtonOnly) {
  const vcl::LayoutScale& scale = Form1->Scale();
  const QSize client(scale(562), scale(122));
  EXPECT_EQ(window->size(), client);
  EXPECT_EQ(window->minimumSize(), client);
  EXPECT_EQ(window->maximumSize(), client);
  EXPECT_EQ(window->windowType(), Qt::Window) << "a top-level window, not a transient dialog";
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window->windowIcon().availableSizes().contains(QSize(32, 32)));

  // What a window manager is told: the same smallest and largest size.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display, Window(window->winId()), &hints, &supplied));
  // And the icon it shows: our 32 x 32 picture (transparent corner, blue screen, white cross).
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, Window(window->winId()), XInternAtom(display, "_NET_WM_ICON", False),
                     0, 2 + 32 * 32, False, AnyPropertyType, &type, &format, &count, &after, &data);
  ASSERT_EQ(count, 2u + 32 * 32);
  const auto* icon = reinterpret_cast<const unsigned long*>(data);
  const auto pixel = [icon](int x, int y) { return uint32_t(icon[2 + y * 32 + x]); };
  EXPECT_EQ(icon[0], 32u);
  EXPECT_EQ(icon[1], 32u);
  EXPECT_EQ(pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(pixel(8, 10), 0xFF0000FFu);
  EXPECT_EQ(pixel(16, 13), 0xFFFFFFFFu);
  XFree(data);
  XCloseDisplay(display);
  ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, client.width());
  EXPECT_EQ(hints.max_width, client.width());
  EXPECT_EQ(hints.min_height, client.height());
  EXPECT_EQ(hints.max_height, client.height());
}

TEST_F(QtMainWindow, FirstShownInTheMiddleOfThePrimarysWorkAreaOnTheRoot) {
  // (1280 - 562) / 2 and (994 - 122) / 2 from the primary's top-left, which is 1024,0 on the root.
  const vcl::LayoutScale& scale = Form1->Scale();
  ASSERT_TRUE(scale.IsIdentity()) << "this desk runs at 96 dpi";
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(1024 + 359, 436));
}

TEST_F(QtMainWindow, AMoveOntoAnotherMonitorSnapsToThatMonitorsWorkArea) {
  const int h = window->frameGeometry().height();
  // Root coordinates: the left monitor's work area is 0,30 – 1024,768.
  const struct {
    int x, y, expectedX, expectedY;
  } moves[] = {
      {5, 300, 0, 300},
      {300, 768 - h + 5, 300, 768 - h},
      {300, 30 + 10, 300, 30 + 10},
  };
  for (const auto& m : moves) {
    panomet_test::MoveFromOutside(*window, m.x, m.y);
    const QPoint expected(m.expectedX, m.expectedY);
    EXPECT_TRUE(WaitFor([&] { return window->frameGeometry().topLeft() == expected; }, 1000ms))
        << "moved to " << m.x << "," << m.y << ", ended at " << window->frameGeometry().x() << ","
        << window->frameGeometry().y();
    QTest::qWait(80);  // and stays there
    EXPECT_EQ(window->frameGeometry().topLeft(), expected);
  }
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
  EXPECT_EQ(window.size(), QSize(scale(562), scale(122)));
  EXPECT_EQ(window.devicePixelRatioF(), 1.0);
  EXPECT_EQ(panomet_test::WidgetOf(panomet::Form1->EditSDesktopLeft).font().pixelSize(), 14);
  EXPECT_EQ(panomet_test::WidgetOf(panomet::Form1->EditWorkAreaWidth).geometry(),
            QRect(scale(440), scale(86), scale(100), scale(21)));
  vcl::Application->DestroyComponents();
  QApplication::processEvents();
}

}  // namespace
