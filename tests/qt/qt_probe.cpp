// The window contract's probe over Qt on the X server: what the widgets and the server say of
// the window, on the known desk the fixture lays out.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <map>

#include "../common/calls_override.h"
#include "../contract/window_probe.h"
#include "app/orvik_panomet.h"
#include "platform/qt/system_calls.h"
#include "qt_fixture.h"

namespace panomet_test {

namespace {

using namespace std::chrono_literals;

// The known desk's primary monitor starts at 1024,0 on the root; the program counts from there.
constexpr QPoint kPrimaryOrigin(1024, 0);

vcl::Rect ToRect(const QRect& r) {
  return vcl::Rect::FromXywh(r.x(), r.y(), r.width(), r.height());
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False passes the event on, so the widget still paints itself.
    return false;
  }
};

// Kept outside the probe so that the free function below can reach it. Restoring the system calls
// does not empty it.
WindowProbe::ErrorBox replacedBox;

void ReplacedMessageBox(QWidget*, const QString& title, const QString& text) {
  replacedBox(title.toStdWString(), text.toStdWString());
}

// Qt's own startTimer also returns 0 when it could not start a timer.
int NoTimerLeft(QObject&, int) { return 0; }

// Only for controls whose widget is a line edit; for any other the cast gives null.
QLineEdit& EditOf(const vcl::TControl& field) {
  return *qobject_cast<QLineEdit*>(&WidgetOf(&field));
}

// Answers the contract's questions from the live widgets. Positions cross between the root's
// coordinates, which Qt and the server use, and the program's, which start at the primary monitor:
// the origin is subtracted on the way out and added on the way in. Paint counters and replaced
// system calls are the state it carries from one call to the next.
class QtProbe final : public WindowProbe {
 public:
  void LayOutDesk() override { LayOutKnownDesk(); }
  void RemoveDesk() override {
    // The counters are keyed by address. A later control at the same address would otherwise find
    // a counter that watches a widget already gone.
    counters_.clear();
    RemoveKnownDesk();
  }
  std::array<std::wstring, 6> PlatformTexts() override {
    std::array<std::wstring, 6> texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = kKnownDeskTexts[i];
    return texts;
  }
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) override {
    return WaitFor(done, limit);
  }
  void WaitUntilShown(const vcl::TForm& form) override {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&WindowOf(&form)));
  }
  // Handles the events already queued and does not wait for more.
  void ForgetQuit() override { QApplication::processEvents(); }

  std::wstring CaptionOf(const vcl::TForm& form) override {
    return WindowOf(&form).windowTitle().toStdWString();
  }
  std::wstring TextOf(const vcl::TControl& control) override {
    return panomet_test::TextOf(&control);
  }
  void Type(const vcl::TControl& field, std::wstring_view text) override {
    QLineEdit& edit = EditOf(field);
    edit.setFocus();
    // With everything selected, the first key replaces the old text. An empty text sends no key
    // and so leaves the old one standing.
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromWCharArray(text.data(), qsizetype(text.size())));
  }
  void Select(const vcl::TControl& field, int start, int length) override {
    // Once the window is active and the first field has the focus, which selects its text and
    // so would take the X selection from any other field.
    QWidget& window = *WidgetOf(&field).window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(WaitFor([] { return QApplication::focusWidget() != nullptr; }));
    // Lets events still queued from the activation run before the selection is made.
    QTest::qWait(50);
    EditOf(field).setSelection(start, length);
  }
  int MostItTakes(const vcl::TControl& field) override { return EditOf(field).maxLength(); }
  std::pair<int, int> Selection(const vcl::TControl& field) override {
    const QLineEdit& edit = EditOf(field);
    // With nothing selected Qt gives -1 as the start, so the pair is -1 and 0.
    return {edit.selectionStart(), int(edit.selectedText().size())};
  }
  // Has to come before Repainted for the same field, as it creates the counter that Repainted
  // looks up; without one, at() throws.
  void ForgetPaints(const vcl::TControl& field) override {
    auto& counter = counters_[&field];
    if (!counter) counter = std::make_unique<PaintCounter>(WidgetOf(&field));
    // Paints already due are delivered during the wait and then dropped with the count.
    QTest::qWait(50);
    counter->paints = 0;
  }
  bool Repainted(const vcl::TControl& field) override {
    // An update is painted from the event loop, so the loop must run before the count means
    // anything.
    QTest::qWait(50);
    return counters_.at(&field)->paints > 0;
  }

  vcl::Size ClientSize(const vcl::TForm& form) override {
    // The size without the window manager's frame; WindowRect includes the frame.
    const QSize size = WindowOf(&form).size();
    return {size.width(), size.height()};
  }
  vcl::Rect BoundsOf(const vcl::TControl& control) override {
    // Relative to the parent widget, not to the screen.
    return ToRect(WidgetOf(&control).geometry());
  }
  FontSeen FontOf(const vcl::TControl& control) override {
    const QFont font = WidgetOf(&control).font();
    // A font set in points instead of pixels would show here as -1.
    return {font.family().toStdWString(), font.pixelSize(), font.bold()};
  }

  void Activate(const vcl::TForm& form) override {
    WindowOf(&form).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&WindowOf(&form)));
  }
  bool HasFocus(const vcl::TControl& control) override {
    return QApplication::focusWidget() == &WidgetOf(&control);
  }
  void PressTab(const vcl::TForm&) override {
    // The key goes to whichever widget has the focus, so there must be one; Activate the form
    // first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }

  vcl::Rect WindowRect(const vcl::TForm& form) override {
    // A frame at 1034,40 on the root reads as 10,40.
    return ToRect(WindowOf(&form).frameGeometry().translated(-kPrimaryOrigin));
  }
  // The window stays on the primary, whose work area lies below the desk's 30-pixel bar.
  vcl::Rect WorkAreaOfItsMonitor(const vcl::TForm&) override { return {0, 30, 1280, 1024}; }
  vcl::Point MoveFromOutside(const vcl::TForm& form, vcl::Point to, vcl::Point expected) override {
    const QWidget& window = WindowOf(&form);
    // Differs from the requested place when the form is expected to correct the move.
    const QPoint target = QPoint(expected.x, expected.y) + kPrimaryOrigin;
    panomet_test::MoveFromOutside(window, to.x + kPrimaryOrigin.x(), to.y + kPrimaryOrigin.y());
    // Running out of time is no failure here: the position returned below shows the caller where
    // the window ended up.
    WaitFor([&] { return window.frameGeometry().topLeft() == target; }, 1000ms);
    QTest::qWait(80);  // and stays there
    const QPoint at = window.frameGeometry().topLeft() - kPrimaryOrigin;
    return {at.x(), at.y()};
  }

  void ReplaceErrorBox(ErrorBox box) override {
    replacedBox = std::move(box);
    calls_.Change().messageBox = ReplacedMessageBox;
  }
  void RefuseTimers() override { calls_.Change().startTimer = NoTimerLeft; }
  void RestoreSystemCalls() override { calls_.Restore(); }

  std::wstring ProgramFileName() override { return L"panomet_qt_tests"; }
  bool InsideTheProgram(std::uintptr_t address) override {
    Dl_info found{}, program{};
    // dladdr finds the loaded module that holds an address. Two addresses with the same load base
    // lie in the same module, so one inside a shared library is told apart from the program's own
    // code.
    return dladdr(reinterpret_cast<void*>(address), &found) != 0 &&
           dladdr(reinterpret_cast<void*>(&panomet::OrvikPanomet), &program) != 0 &&
           found.dli_fbase == program.dli_fbase;
  }
  int ShownTopLevelWindows() override {
    int shown = 0;
    for (const QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() ? 1 : 0;
    return shown;
  }
  // Hidden windows count too, unlike in ShownTopLevelWindows.
  bool FormWindowExists() override { return !QApplication::topLevelWidgets().isEmpty(); }
  // Calls the step every 100 ms until it returns true. The timer has no parent, so it must dispose
  // of itself.
  void RepeatInLoop(std::function<bool()> step) override {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step = std::move(step)] {
      if (!step()) return;
      timer->stop();
      // Not a plain delete: the timer is still emitting and owns the lambda that is running.
      timer->deleteLater();
    });
    timer->start(100);
  }
  // As the window manager's close button does.
  int CloseWays() override { return 1; }
  void CloseAsUser(const vcl::TForm& form, int) override { WindowOf(&form).close(); }

 private:
  std::map<const vcl::TControl*, std::unique_ptr<PaintCounter>> counters_;
  CallsOverride<vcl::qt::SystemCalls, vcl::qt::Calls> calls_;
};

}  // namespace

WindowProbe& Probe() {
  // Built at the first call and shared by all tests, so counters and replaced calls carry over
  // until they are cleared or restored.
  static QtProbe probe;
  return probe;
}

}  // namespace panomet_test
