/*
 * Ties each control to its platform peer and to its form's list of controls, and turns design
 * bounds and fonts into scaled ones when the form calls Rescale. A labelled edit works as two
 * controls: it sets the font and bounds of its bound label itself, as that label's own Rescale
 * does nothing.
 */
#include "vcl/placement.h"
#include "vcl/vcl.h"

namespace vcl {

TControl::TControl(TForm* form, ControlKind kind)
    : TComponent(form), form_(form), peer_(form->Peer().CreateControl(kind)) {
  form_->AdoptControl(this);
}

TControl::~TControl() { form_->ReleaseControl(this); }

void TControl::SetBoundsRect(const Rect& bounds) {
  bounds_ = bounds;
  peer_->SetBounds(bounds);
}

void TControl::Rescale(const TForm& form) {
  peer_->SetFont(form.FontAt(font_));
  SetBoundsRect(form.Scale()(design_));
}

ControlPeer* TControl::FollowInTabOrder(ControlPeer* previous) {
  peer_->PlaceAfter(previous);
  return peer_.get();
}

void TLabel::Rescale(const TForm& form) {
  if (!AutoSize()) {
    TControl::Rescale(form);
    return;
  }
  // The font is set before the text is measured, since the extent depends on it.
  Peer().SetFont(form.FontAt(Font()));
  const Point at = form.Scale()(DesignBounds()).TopLeft();
  const Size fit = Peer().TextExtent();
  SetBoundsRect(Rect::FromXywh(at.x, at.y, fit.width, fit.height));
}

TLMDLabeledEdit::TLMDLabeledEdit(TForm* form)
    : TControl(form, ControlKind::kEdit), label_(new TBoundLabel(form)) {
  label_->Peer().LabelFor(Peer());
}

void TLMDLabeledEdit::SetBoundsRect(const Rect& bounds) {
  // The label keeps its present size; only its position follows the field.
  Place(bounds, label_->BoundsRect().Extent());
}

void TLMDLabeledEdit::Place(const Rect& field, Size label) {
  TControl::SetBoundsRect(field);
  label_->SetBoundsRect(LeftLabelBounds(field, label, spacing_));
}

void TLMDLabeledEdit::Rescale(const TForm& form) {
  Peer().SetFont(form.FontAt(Font()));
  label_->Peer().SetFont(form.FontAt(label_->Font()));
  Place(form.Scale()(DesignBounds()), form.Scale()(label_->DesignBounds().Extent()));
}

ControlPeer* TLMDLabeledEdit::FollowInTabOrder(ControlPeer* previous) {
  return TControl::FollowInTabOrder(label_->FollowInTabOrder(previous));
}

std::wstring TLMDLabeledEdit::Text() const {
  // One extra place for the closing NUL: 5 characters need a buffer of 6, and the resize then
  // drops it.
  std::wstring text(Peer().TextLength() + 1, L'\0');
  text.resize(Peer().ReadText(text));
  return text;
}

}  // namespace vcl
