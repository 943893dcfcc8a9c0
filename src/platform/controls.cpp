/*
 * Ties each control to a platform peer and to the form that tracks it from construction to
 * destruction. A labelled edit also moves its bound label whenever its own bounds change.
 */
#include "platform/placement.h"
#include "platform/vcl.h"

namespace vcl {

// The peer is made by the form's peer, which must therefore exist before any control.
TControl::TControl(TForm* form, ControlKind kind)
    : TComponent(form), form_(form), peer_(form->Peer().CreateControl(kind)) {
  form_->AdoptControl(this);
}

TControl::~TControl() { form_->ReleaseControl(this); }

void TControl::SetBoundsRect(const Rect& bounds) {
  bounds_ = bounds;
  peer_->SetBounds(bounds);
}

TLMDLabeledEdit::TLMDLabeledEdit(TForm* form)
    : TControl(form, ControlKind::kEdit), label_(new TBoundLabel(form)) {
  label_->Peer().LabelFor(Peer());
}

void TLMDLabeledEdit::SetBoundsRect(const Rect& bounds) {
  // The label keeps its present size; only its place follows the field.
  Place(bounds, label_->BoundsRect().Extent());
}

void TLMDLabeledEdit::Place(const Rect& field, Size label) {
  TControl::SetBoundsRect(field);
  label_->SetBoundsRect(LeftLabelBounds(field, label, spacing_));
}

std::wstring TLMDLabeledEdit::Text() const {
  // One character more than the reported length; the count ReadText returns then cuts the text to
  // what was read.
  std::wstring text(Peer().TextLength() + 1, L'\0');
  text.resize(Peer().ReadText(text));
  return text;
}

}  // namespace vcl
