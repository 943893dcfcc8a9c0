#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "../common/designed_fields.h"
#include "platform/qt/qt_calls.h"
#include "qt_fixture.h"
#include "ui/panomet.h"

// After Qt and GoogleTest: Xlib defines None, Bool and Status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;
using panomet::Form1;
using panomet_test::TextOf;
using panomet_test::WaitFor;
using panomet_test::WidgetOf;

QLineEdit& EditOf(const vcl::TLMDLabeledEdit* field) {
  return *qobject_cast<QLineEdit*>(&WidgetOf(field));
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class QtMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    panomet_test::LayOutKnownDesk();
    vcl::Application->SetTitle(L"Orvik Panomet");
    vcl::Application->SetMainFormOnTaskBar(true);
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    window = &panomet_test::WindowOf(Form1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override {
    vcl::Application->DestroyComponents();
    QApplication::processEvents();  // the quit the closed window asked for finds no loop
    panomet_test::RemoveKnownDesk();
  }
  std::array<vcl::TLMDLabeledEdit*, 6> fields() const {
    return {Form1->EditSDesktopLeft, Form1->EditSDesktopHigh,   Form1->EditSDesktopWidth,
            Form1->EditWorkAreaLeft, Form1->EditWorkAreaHeight, Form1->EditWorkAreaWidth};
  }
  QWidget* window = nullptr;
};

TEST_F(QtMainWindow, FieldsAreEmptyUntilTheTimerTicksThenHoldTheDesksValues) {
  for (auto* field : fields()) EXPECT_EQ(TextOf(field), L"");
  // The real timer, armed while the window was created, fills them about a second later.
  ASSERT_TRUE(WaitFor([&] { return !TextOf(fields()[5]).empty(); }));
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(TextOf(fields()[i]), panomet_test::kKnownDeskTexts[i]);
}

TEST_F(QtMainWindow, AnUnchangedFieldIsNotRepaintedAndKeepsItsSelection) {
  Form1->Timer1Timer(nullptr);
  // Once the window is active and the first field has the focus (which selects its text and so
  // takes the X selection from any other field).
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  ASSERT_TRUE(WaitFor([] { return QApplication::focusWidget() != nullptr; }));
  QTest::qWait(50);
  QLineEdit& edit = EditOf(Form1->EditSDesktopWidth);
  edit.setSelection(1, 2);
  PaintCounter counter(edit);
  QTest::qWait(50);
  counter.paints = 0;
  Form1->Timer1Timer(nullptr);
  QTest::qWait(50);
  EXPECT_EQ(counter.paints, 0) << "the tick repainted an unchanged field";
  EXPECT_EQ(edit.selectionStart(), 1);
  EXPECT_EQ(edit.selectedText(), QStringLiteral("30"));

  // Typed text stays until the next tick, which puts the value back.
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, QStringLiteral("getippt"));
  EXPECT_EQ(edit.text(), QStringLiteral("getippt"));
  Form1->Timer1Timer(nullptr);
  EXPECT_EQ(edit.text(), QStringLiteral("2304"));
  edit.setText(QString(1 << 20, QLatin1Char('9')));  // a megabyte pasted in
  Form1->Timer1Timer(nullptr);
  EXPECT_EQ(edit.text(), QStringLiteral("2304"));
  // Editable, no maximum length, no password echo.
  EXPECT_FALSE(edit.isReadOnly());
  EXPECT_EQ(edit.echoMode(), QLineEdit::Normal);
  EXPECT_GE(edit.maxLength(), 0x7FFFFFFE);
  EXPECT_EQ(QApplication::cursorFlashTime(), 2 * 530) << "the caret blinks every 530 ms";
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
  EXPECT_EQ(window->windowTitle(),
            QStringLiteral(
                "Morvane  Anzeige der Monitor-Daten/-Bereiche    V1.00   www.morvane.example"));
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

TEST_F(QtMainWindow, PartsSitWhereTheFormsScalePutsThemAndLabelsNameTheirFields) {
  const vcl::LayoutScale& scale = Form1->Scale();
  const auto& rows = panomet_test::kDesignedFields;
  for (size_t i = 0; i < 6; ++i) {
    const QRect r = WidgetOf(fields()[i]).geometry();
    EXPECT_EQ(r, QRect(scale(rows[i].left), scale(rows[i].top), scale(100), scale(21))) << i;
    auto* label = qobject_cast<QLabel*>(&WidgetOf(fields()[i]->EditLabel()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdWString(), rows[i].label);
    EXPECT_EQ(label->buddy(), &WidgetOf(fields()[i])) << "a screen reader names the field by it";
    const int width = scale(rows[i].labelWidth);
    EXPECT_EQ(label->geometry(), QRect(r.left() - width - 3, r.top(), width, scale(15))) << i;
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(WidgetOf(fields()[i]).font().pixelSize(), vcl::MulDiv(11, Form1->CurrentDpi(), 96));
  }
  for (const vcl::TLabel* heading : {Form1->Label1, Form1->Label2}) {
    const QFont font = WidgetOf(heading).font();
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(font.pixelSize(), vcl::MulDiv(16, Form1->CurrentDpi(), 96));
    EXPECT_TRUE(font.bold());
  }
  EXPECT_EQ(WidgetOf(Form1->Label2).pos(), QPoint(scale(320), scale(7)));
  EXPECT_EQ(TextOf(Form1->Label1), L"Komplette Arbeitsfläche (Desktop)");
}

TEST_F(QtMainWindow, FocusStartsOnTheFirstFieldAndTabWalksBothColumns) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() != nullptr; }));
  EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(Form1->EditSDesktopLeft));
  const auto all = fields();
  for (size_t i = 1; i <= all.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &WidgetOf(all[i % all.size()])) << i;
  }
}

TEST_F(QtMainWindow, FirstShownInTheMiddleOfThePrimarysWorkArea) {
  // (1280 - 562) / 2 and (994 - 122) / 2 from the primary's top-left, which is 1024,0 on the root.
  const vcl::LayoutScale& scale = Form1->Scale();
  ASSERT_TRUE(scale.IsIdentity()) << "this desk runs at 96 dpi";
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(1024 + 359, 436));
}

TEST_F(QtMainWindow, AMoveFromOutsideSnapsToTheWorkAreaOfTheMonitorItLandsOn) {
  const int w = window->frameGeometry().width(), h = window->frameGeometry().height();
  // Root coordinates; the primary's work area is 1024,30 – 2304,1024, the left monitor's
  // 0,30 – 1024,768.
  const struct {
    int x, y, expectedX, expectedY;
  } moves[] = {
      {1024 + 9, 200, 1024, 200},
      {1024 + 10, 200, 1024 + 10, 200},
      {1300, 30 + 9, 1300, 30},
      {2304 - w - 9, 200, 2304 - w, 200},
      {1300, 1024 - h + 9, 1300, 1024 - h},
      {1300, 1024 - h - 10, 1300, 1024 - h - 10},
      {1024, 0, 1024, 0},  // the primary's top-left is the program's origin: left alone
      {5, 300, 0, 300},
      {300, 768 - h + 5, 300, 768 - h},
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

int boxesShown = 0;
int boxesOpen = 0;
int mostBoxesOpen = 0;
int failingTicks = 0;
QString lastBoxTitle, lastBoxText;

void BoxThatStaysOpenAWhile(QWidget*, const QString& title, const QString& text) {
  ++boxesShown;
  mostBoxesOpen = std::max(mostBoxesOpen, ++boxesOpen);
  lastBoxTitle = title;
  lastBoxText = text;
  // A real box runs its own loop, in which the timer goes on ticking.
  const int before = failingTicks;
  (void)QTest::qWaitFor([&] { return failingTicks >= before + 3; }, 3000);
  --boxesOpen;
}

TEST_F(QtMainWindow, AFailingTickShowsOneBoxAtATimeAndTheTimerGoesOn) {
  auto& calls = vcl::qt::Calls();
  const auto saved = calls;
  calls.messageBox = BoxThatStaysOpenAWhile;
  boxesShown = boxesOpen = mostBoxesOpen = failingTicks = 0;
  Form1->Timer1->SetInterval(50);
  Form1->Timer1->SetOnTimer([](vcl::TObject*) {
    ++failingTicks;
    throw vcl::Exception(L"Lesefehler");
  });
  const bool twoBoxes = WaitFor([] { return boxesShown >= 2; });
  calls = saved;
  ASSERT_TRUE(twoBoxes);
  EXPECT_EQ(mostBoxesOpen, 1) << "boxes were stacked";
  EXPECT_GE(failingTicks, 3 * boxesShown) << "ticks went on while a box was open";
  EXPECT_EQ(lastBoxTitle, QStringLiteral("Orvik Panomet"));
  EXPECT_EQ(lastBoxText, QStringLiteral("Lesefehler."));

  // The first good tick after the failures fills every field.
  Form1->Timer1->SetOnTimer([](vcl::TObject* s) { Form1->Timer1Timer(s); });
  ASSERT_TRUE(WaitFor([&] { return !TextOf(fields()[5]).empty(); }));
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(TextOf(fields()[i]), panomet_test::kKnownDeskTexts[i]);
}

}  // namespace
