/*
 * Fills the table of platform calls with the real Qt ones. Calls() hands out a reference to one
 * static table, so a replaced entry serves every later caller.
 */
#include "platform/qt/system_calls.h"

#include <QMessageBox>
#include <QObject>

namespace vcl::qt {

namespace {

int StartQtTimer(QObject& owner, int intervalMs) { return owner.startTimer(intervalMs); }

void ShowCriticalBox(QWidget* owner, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
  box.exec();
}

}  // namespace

SystemCalls& Calls() {
  static SystemCalls calls{StartQtTimer, ShowCriticalBox};
  return calls;
}

}  // namespace vcl::qt
