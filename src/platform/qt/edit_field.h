#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRect>

#include "platform/qt/give_memory_back.h"

namespace vcl::qt {

// The edit control's widget: a line edit that screen readers are told about by the program's
// own interface (see accessibility.cpp), not by Qt's line-edit interface.
class EditField final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // Where the caret is drawn, in the widget's coordinates, scrolling and alignment applied.
  QRect CaretRect() const { return cursorRect(); }

 protected:
  // Qt reads the whole clipboard or selection to paste from it, however large, and the field
  // takes the first kMostFieldChars of it: what the reading took is given back right after.
  void keyPressEvent(QKeyEvent* event) override {
    QLineEdit::keyPressEvent(event);
    if (event->matches(QKeySequence::Paste)) GiveMemoryBack();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::MiddleButton) GiveMemoryBack();
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    QLineEdit::contextMenuEvent(event);
    GiveMemoryBack();
  }
};

}  // namespace vcl::qt
