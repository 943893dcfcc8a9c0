#pragma once

#include <QLineEdit>
#include <QRect>

namespace vcl::qt {

// The edit control's widget: a line edit that screen readers are told about by the program's
// own interface (see accessibility.cpp), not by Qt's line-edit interface.
class EditField final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // Where the caret is drawn, in the widget's coordinates, scrolling and alignment applied.
  QRect CaretRect() const { return cursorRect(); }
};

}  // namespace vcl::qt
