#pragma once

#include <QLineEdit>
#include <QRect>

namespace vcl::qt {

// The edit control's widget: a line edit that screen readers are told about by
// `EditFieldAccessible`, not by Qt's own line-edit interface.
class EditField final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // Where the caret is drawn, in the widget's coordinates, scrolling and alignment applied.
  QRect CaretRect() const { return cursorRect(); }
};

// Makes screen readers meet every `EditField` through `EditFieldAccessible`; once, before the
// first window shows.
void DescribeEditFieldsToScreenReaders();

}  // namespace vcl::qt
