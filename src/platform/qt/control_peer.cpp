// Labels as QLabel, edits as line edits (`EditField`).

#include "platform/qt/control_peer.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <string>

#include "platform/qt/edit_field.h"
#include "platform/qt/fonts.h"
#include "platform/qt/to_qstring.h"
#include "vcl/design.h"

namespace vcl::qt {

namespace {

// Portable calls on a control end here at one Qt widget: the base class does what labels and edits
// share, and the two final classes create, fill and delete the widget. Reading goes through the
// virtual Text(), whose UTF-16 result is counted or converted to wide characters.
// CreateControlPeer picks the class, and WidgetOf leads back from a peer to its widget, as tab
// order and buddies need.
class QtControlPeer : public ControlPeer {
 public:
  QWidget& Widget() const { return *widget_; }

  // In wide characters: on Linux a character beyond the 16-bit range is one, not two.
  size_t TextLength() const override {
    const QString text = Text();
    // A surrogate pair counts once, as its high half is taken off: a letter and an emoji are three
    // QChars, so two.
    return size_t(text.size() - std::count_if(text.cbegin(), text.cend(),
                                              [](QChar c) { return c.isHighSurrogate(); }));
  }
  size_t ReadText(std::span<wchar_t> out) const override {
    // Without room for the terminator, out.size() - 1 below would wrap around.
    if (out.empty()) return 0;
    const QString text = Text();
    size_t n = 0;
    if (size_t(text.size()) < out.size()) {
      n = size_t(text.toWCharArray(out.data()));  // never more wide characters than 16-bit ones
    } else {
      // toWCharArray knows no limit, so a text that may not fit is converted aside and cut: ten
      // letters into a span of five give four and the null.
      const std::wstring wide = text.toStdWString();
      n = std::min(wide.size(), out.size() - 1);
      wide.copy(out.data(), n);
    }
    out[n] = L'\0';
    return n;
  }
  void SetBounds(const Rect& b) override {
    Widget().setGeometry(b.left, b.top, b.Width(), b.Height());
  }
  void SetFont(const ScaledFont& font) override {
    if (font == font_) return;
    font_ = font;
    Widget().setFont(FontFor(font));
  }
  Size TextExtent() const override {
    const QFontMetrics metrics(Widget().font());
    return {metrics.horizontalAdvance(Text()), DesignLineHeight(Widget().font())};
  }
  void SetFocus() override { Widget().setFocus(Qt::OtherFocusReason); }
  bool Focused() const override { return Widget().hasFocus(); }
  void PlaceAfter(ControlPeer* previous) override {
    if (previous != nullptr) QWidget::setTabOrder(&WidgetOf(*previous), &Widget());
  }
  void LabelFor(ControlPeer&) override {}

 protected:
  explicit QtControlPeer(QWidget* widget) : widget_(widget) {}
  virtual QString Text() const = 0;

 private:
  // Not owned here: the derived destructors delete it.
  QWidget* widget_;
  ScaledFont font_;
};

class EditPeer final : public QtControlPeer {
 public:
  explicit EditPeer(QWidget& parent) : EditPeer(new EditField(&parent)) {}
  // The parent widget deletes its children too, so the peer must go before the parent does.
  ~EditPeer() override { delete edit_; }
  void WriteText(std::wstring_view text) override { edit_->setText(ToQString(text)); }

 protected:
  QString Text() const override { return edit_->text(); }

 private:
  // Delegated to, so that the base and edit_ get the same new widget.
  explicit EditPeer(EditField* edit) : QtControlPeer(edit), edit_(edit) {
    edit_->setMaxLength(kMostFieldChars);
    edit_->show();
  }
  EditField* edit_;
};

class LabelPeer final : public QtControlPeer {
 public:
  LabelPeer(QWidget& parent, ControlKind kind) : LabelPeer(new QLabel(&parent), kind) {}
  ~LabelPeer() override { delete label_; }
  void WriteText(std::wstring_view text) override { label_->setText(ToQString(text)); }
  // A screen reader names the field after its buddy.
  void LabelFor(ControlPeer& field) override { label_->setBuddy(&WidgetOf(field)); }

 protected:
  QString Text() const override { return label_->text(); }

 private:
  LabelPeer(QLabel* label, ControlKind kind) : QtControlPeer(label), label_(label) {
    // By default QLabel would render text that looks like markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(kind == ControlKind::kBoundLabel ? Qt::AlignLeft | Qt::AlignVCenter
                                                          : Qt::AlignLeft | Qt::AlignTop);
    label_->show();
  }
  QLabel* label_;
};

}  // namespace

std::unique_ptr<ControlPeer> CreateControlPeer(QWidget& parent, ControlKind kind) {
  if (kind == ControlKind::kEdit) return std::make_unique<EditPeer>(parent);
  return std::make_unique<LabelPeer>(parent, kind);
}

QWidget& WidgetOf(const ControlPeer& peer) {
  // Unchecked: the peer must be one that CreateControlPeer made.
  return static_cast<const QtControlPeer&>(peer).Widget();
}

}  // namespace vcl::qt
