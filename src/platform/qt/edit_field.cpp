/*
 * Routes the paste key, a middle click, the menu's Paste and PasteAt through one private Paste,
 * which asks the selection reader for the text and inserts it from a callback. Other keys and
 * mouse buttons go on to QLineEdit. The insertion uses the caret and selection as they stand when
 * the callback runs, so callers set both before they call Paste.
 */
#include "platform/qt/edit_field.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

namespace vcl::qt {

EditField::EditField(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(false); }

void EditField::PasteAt(int position) {
  // With "abc" in the field, 10 becomes 3 and -1 becomes 0. Moving the caret also drops any
  // selection, so the paste adds text and replaces none.
  setCursorPosition(std::clamp(position, 0, int(text().size())));
  Paste(Selection::kClipboard);
}

void EditField::Paste(Selection which) {
  if (isReadOnly()) return;
  // The field may be destroyed before the answer comes; the pointer then reads null and the text
  // is dropped. Read-only is checked again there, as it may have changed meanwhile.
  QPointer<EditField> field(this);
  SelectionReader::Instance().Read(which, [field](const QString& text) {
    // As Qt pastes: the selection, if any, is replaced, even by nothing.
    if (field != nullptr && !field->isReadOnly()) field->insert(text);
  });
}

void EditField::keyPressEvent(QKeyEvent* event) {
  if (!event->matches(QKeySequence::Paste)) return QLineEdit::keyPressEvent(event);
  Paste(Selection::kClipboard);
  event->accept();
}

void EditField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::MiddleButton) return QLineEdit::mouseReleaseEvent(event);
  if (isReadOnly()) return;
  // Without this, insert() would replace the selected text.
  deselect();
  Paste(Selection::kPrimary);
}

// Qt's own menu asks the clipboard for its text to tell whether Paste may be chosen, and waits
// for it: this one asks the server only whether anyone holds the clipboard.
void EditField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  const bool editable = !isReadOnly(), selected = hasSelectedText();
  menu.addAction(QLineEdit::tr("&Undo"), QKeySequence::Undo, this, &QLineEdit::undo)
      ->setEnabled(editable && isUndoAvailable());
  menu.addAction(QLineEdit::tr("&Redo"), QKeySequence::Redo, this, &QLineEdit::redo)
      ->setEnabled(editable && isRedoAvailable());
  menu.addSeparator();
  // Text shown masked, as in a password field, can be neither cut nor copied.
  menu.addAction(QLineEdit::tr("Cu&t"), QKeySequence::Cut, this, &QLineEdit::cut)
      ->setEnabled(editable && selected && echoMode() == Normal);
  menu.addAction(QLineEdit::tr("&Copy"), QKeySequence::Copy, this, &QLineEdit::copy)
      ->setEnabled(selected && echoMode() == Normal);
  menu.addAction(QLineEdit::tr("&Paste"), QKeySequence::Paste, this,
                 [this] { Paste(Selection::kClipboard); })
      ->setEnabled(editable && SelectionReader::Instance().HasOwner(Selection::kClipboard));
  menu.addAction(QLineEdit::tr("Delete"), this, [this] { del(); })
      ->setEnabled(editable && selected);
  menu.addSeparator();
  // Greyed when the field is empty or wholly selected.
  menu.addAction(QLineEdit::tr("Select All"), QKeySequence::SelectAll, this, &QLineEdit::selectAll)
      ->setEnabled(!text().isEmpty() && selectedText() != text());
  menu.exec(event->globalPos());
}

}  // namespace vcl::qt
