#pragma once

#include <QLineEdit>
#include <QRect>

#include "platform/qt/selection_reader.h"

namespace vcl::qt {

// The edit control's widget: a line edit that screen readers are told about by the program's
// own interface (see accessibility.cpp), not by Qt's line-edit interface.
//
// What it pastes comes by the selection reader, never by Qt's clipboard, which would stand the
// event loop still until the selection's owner answers; and, as an edit control on Windows, it
// takes no drops (a drop's data, too, Qt waits for).
class EditField final : public QLineEdit {
 public:
  explicit EditField(QWidget* parent);
  // Where the caret is drawn, in the widget's coordinates, scrolling and alignment applied.
  QRect CaretRect() const { return cursorRect(); }
  // Pastes the clipboard's text at a position of the text, once it has come.
  void PasteAt(int position);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Paste(Selection which);
};

}  // namespace vcl::qt
