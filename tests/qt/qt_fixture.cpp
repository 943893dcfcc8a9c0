/*
 * Gives the Qt tests their common ground and the program's main. The accessors go from a component
 * through its peer to the QWidget behind it, so a test reads what Qt holds and not what the
 * component remembers. The desk functions change the X server itself through command line tools,
 * and that state outlasts a test, so a laid out desk has to be removed again.
 */
#include "qt_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>

#include "platform/qt/control_peer.h"
#include "platform/qt/form_peer.h"
#include "platform/qt/runtime.h"

// After Qt and GoogleTest: Xlib defines None, Bool and Status.
#include <X11/Xlib.h>

namespace panomet_test {

QWidget& WidgetOf(const vcl::TControl* control) { return vcl::qt::WidgetOf(control->Peer()); }
QWidget& WindowOf(const vcl::TForm* form) { return vcl::qt::WidgetOf(form->Peer()); }

std::wstring TextOf(const vcl::TControl* control) {
  QWidget& w = WidgetOf(control);
  if (auto* edit = qobject_cast<QLineEdit*>(&w)) return edit->text().toStdWString();
  // Any control that is not a line edit must be a label here, as the second cast is not checked.
  return qobject_cast<QLabel*>(&w)->text().toStdWString();
}

namespace {
void Sh(const char* command) {
  const std::string line = std::string(command) + " >/dev/null 2>&1";
  // A failed assertion leaves only this function; the caller goes on to its next command.
  ASSERT_EQ(std::system(line.c_str()), 0) << command;
}
}  // namespace

void LayOutKnownDesk() {
  // Sizes are pixels/millimetres, then the offset; the asterisk below makes that monitor the
  // primary.
  Sh("xrandr --setmonitor left 1024/270x768/200+0+0 none");
  Sh("xrandr --setmonitor '*right' 1280/340x1024/270+1024+0 screen");
  // Left, top, width, height: 30 + 994 reaches the desk's bottom at 1024.
  Sh("xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,30,2304,994");
}

void RemoveKnownDesk() {
  // Any of them may be there or not; the shell itself must have run.
  EXPECT_EQ(std::system("xrandr --delmonitor left >/dev/null 2>&1;"
                        " xrandr --delmonitor right >/dev/null 2>&1;"
                        " xprop -root -remove _NET_WORKAREA >/dev/null 2>&1; true"),
            0);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return QTest::qWaitFor(done, int(timeout.count()));
}

void MoveFromOutside(const QWidget& window, int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  // ASSERT returns without a value, so the function has to stay void.
  ASSERT_NE(display, nullptr);
  XMoveWindow(display, Window(window.winId()), x, y);
  XCloseDisplay(display);  // flushes and waits for the server
}

}  // namespace panomet_test

int main(int argc, char** argv) {
  // Lives until main returns, so it outlasts every test; if it is not ready, no test runs.
  vcl::qt::Runtime runtime(argv[0]);
  if (!runtime.Ready()) return 1;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
