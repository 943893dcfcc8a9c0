#pragma once
// The platform calls that tests must be able to refuse or watch: arming a system timer and
// showing a message box. Everything else goes to Qt directly.

#include <QString>

class QObject;
class QWidget;

namespace vcl::qt {

struct SystemCalls {
  // Returns the timer's id, 0 when no timer is left.
  int (*startTimer)(QObject& owner, int intervalMs);
  void (*messageBox)(QWidget* owner, const QString& title, const QString& text);
};

SystemCalls& Calls();

}  // namespace vcl::qt
