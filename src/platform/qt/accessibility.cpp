// What a screen reader learns of the program's windows: the form is a dialog named by its
// caption, and each edit field describes its text itself; what another program may ask over the
// accessibility bus is fenced (accessibility_bus.cpp).
//
// Qt's own line-edit interface reports each offset's text attributes as a run of no characters
// (offset to offset); a screen reader that joins the runs into the text it speaks (Orca does, to
// find the text's language) ends the text one character early and speaks "102" for "1024". Here
// the text is one run, as it is one font; the rest is what Qt's interface does, through the line
// edit's public interface.

#include "platform/qt/accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/qt/accessibility_bus.h"
#include "platform/qt/edit_field.h"
#include "platform/qt/form_peer.h"

namespace vcl::qt {

namespace {

class EditFieldAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
 public:
  explicit EditFieldAccessible(EditField& field)
      : QAccessibleWidget(&field, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Field().text();
    return QAccessibleWidget::text(kind);  // the name: the label that is the field's buddy
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value) Field().setText(text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Field().isReadOnly();
    state.editable = !Field().isReadOnly();
    state.selectableText = true;
    return state;
  }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Field().hasSelectedText()) return;
    *start = Field().selectionStart();
    *end = Field().selectionEnd();
  }
  int selectionCount() const override { return Field().hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Field().deselect();
  }
  void setSelection(int index, int start, int end) override {
    const int from = Bounded(start);
    if (index == 0) Field().setSelection(from, Bounded(end) - from);
  }
  int cursorPosition() const override { return Field().cursorPosition(); }
  void setCursorPosition(int position) override { Field().setCursorPosition(Bounded(position)); }
  QString text(int start, int end) const override {
    if (start < 0 || end < start) return {};
    return Field().text().mid(start, end - start);
  }
  int characterCount() const override { return int(Field().text().size()); }
  QRect characterRect(int offset) const override {
    const QString text = Field().text();
    if (offset < 0 || offset >= text.size()) return {};
    // The caret is drawn around its position (five pixels before it); each character starts
    // where the caret would stand before it.
    const QFontMetrics metrics(Field().font());
    const QRect caret = Field().CaretRect();
    const int x = caret.x() + 5 + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(Field().cursorPosition()));
    const QRect rect(x, caret.y(), metrics.horizontalAdvance(text.mid(offset, 1)),
                     metrics.height());
    return rect.translated(Field().mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Field().cursorPositionAt(Field().mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int /*end*/) override {
    Field().setCursorPosition(Bounded(start));
  }
  // Qt's own walk to the next boundary never ends at the end of the text: each piece is found
  // here, within the text, at any offset.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                       int* end) const override {
    return Piece(Pieces(boundary), Bounded(offset), 0, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                           int* end) const override {
    return Piece(Pieces(boundary), Bounded(offset), -1, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                          int* end) const override {
    return Piece(Pieces(boundary), Bounded(offset), 1, start, end);
  }
  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  void deleteText(int start, int end) override {
    const int from = Bounded(start), to = Bounded(end);
    if (from < to) Field().setText(Field().text().remove(from, to - from));
  }
  void insertText(int offset, const QString& text) override {
    Field().setText(Field().text().insert(Bounded(offset), text));
  }
  void replaceText(int start, int end, const QString& text) override {
    const int from = Bounded(start), to = Bounded(end);
    if (from <= to) Field().setText(Field().text().replace(from, to - from, text));
  }

 private:
  // Where the text's pieces of that kind begin, and its end: a field is one line, one sentence.
  QList<int> Pieces(QAccessible::TextBoundaryType boundary) const {
    const QString text = Field().text();
    QList<int> starts{0};
    if (boundary == QAccessible::CharBoundary || boundary == QAccessible::WordBoundary) {
      QTextBoundaryFinder finder(boundary == QAccessible::CharBoundary
                                     ? QTextBoundaryFinder::Grapheme
                                     : QTextBoundaryFinder::Word,
                                 text);
      for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
           at = finder.toNextBoundary()) {
        starts.append(int(at));
      }
    }
    if (!text.isEmpty()) starts.append(int(text.size()));
    return starts;
  }
  // The piece at `offset` (the last one at the end), or the one `step` pieces from it.
  QString Piece(const QList<int>& starts, int offset, int step, int* start, int* end) const {
    qsizetype at = 0;
    while (at + 2 < starts.size() && starts[at + 1] <= offset) ++at;
    at += step;
    if (at < 0 || at + 1 >= starts.size()) {
      *start = *end = at < 0 ? 0 : characterCount();
      return {};
    }
    *start = starts[at];
    *end = starts[at + 1];
    return Field().text().mid(*start, *end - *start);
  }

  // Offsets come from other programs, over the accessibility bus: past the text's end, Qt would
  // pad the text with spaces up to one, and a huge one would take all memory.
  int Bounded(int offset) const { return std::clamp(offset, 0, characterCount()); }
  EditField& Field() const { return *static_cast<EditField*>(widget()); }
};

// Asked before Qt's own factory, for every class of a widget from its own up. To Qt a plain
// top-level widget is only a "filler"; the form is announced as a dialog.
QAccessibleInterface* InterfaceFor(const QString& className, QObject* object) {
  try {
    if (className == QLatin1String("QLineEdit")) {
      if (auto* field = dynamic_cast<EditField*>(object)) return new EditFieldAccessible(*field);
    }
    if (QWidget* form = FormWidget(object)) return new QAccessibleWidget(form, QAccessible::Dialog);
  } catch (...) {
  }
  return nullptr;  // Qt's own interface then
}

}  // namespace

void DescribeWindowsToScreenReaders() {
  QAccessible::installFactory(InterfaceFor);
  FenceTheAccessibilityBus();
}

}  // namespace vcl::qt
