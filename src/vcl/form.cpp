/*
 * Builds a form from its description and keeps it laid out as the density changes. ReadDescription
 * creates the window peer, then the components, then scales the layout and sets the tab order;
 * each step relies on the one before. ScaleTo is the single path for layout: it updates the
 * density and scale held by the form, and the controls read both back through FontAt and Scale
 * while rescaling. The remaining methods answer the peer's events: moves, activation, framing,
 * density changes and the window's end.
 */
#include <algorithm>

#include "metrics/screen.h"
#include "vcl/placement.h"
#include "vcl/vcl.h"

namespace vcl {

namespace {
Rect DesignRect(const ComponentDesc& component) {
  return Rect::FromXywh(component.left, component.top, component.width, component.height);
}

// What every control takes from its line of the description.
void TakeDesign(TControl& control, const ComponentDesc& component, const FontDesc& formFont) {
  control.SetName(component.name);
  control.SetDesignBounds(DesignRect(component));
  control.SetFont(component.font != nullptr ? *component.font : formFont);
}

// Returns a reference into `events`, valid only as long as the caller's table. An unknown name
// throws, so a misspelt handler stops the form from being built.
const TNotifyEvent& Resolve(std::span<const EventBinding> events, std::wstring_view name) {
  for (const EventBinding& e : events) {
    if (name == e.name) return e.handler;
  }
  throw Exception(L"Ereignisbehandlung " + std::wstring(name) + L" nicht gefunden");
}
}  // namespace

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm() {
  DestroyComponents();  // children go before the window that holds them
  peer_.reset();
  Application->FormReleased(this);
}

void TForm::ReadDescription(const FormDescription& description,
                            std::span<const EventBinding> events) {
  desc_ = description.form;
  // The window comes first because each control asks the form's peer for its own peer while it is
  // being constructed.
  peer_ = CreateFormPeer(*this, {.ownsTaskbarButton = Application->MainFormOnTaskBar()});
  peer_->SetCaption(desc_.caption);
  for (const ComponentDesc& component : description.components) {
    CreateComponent(component, events);
  }
  LayOutAtScreenDensity();
  ApplyTabOrder();
}

void TForm::CreateComponent(const ComponentDesc& component, std::span<const EventBinding> events) {
  switch (component.kind) {
    case ComponentKind::kLabel: {
      auto* label = new TLabel(this);
      TakeDesign(*label, component, desc_.font);
      label->SetCaption(component.caption);
      break;
    }
    case ComponentKind::kLabeledEdit: {
      auto* edit = new TLMDLabeledEdit(this);
      TakeDesign(*edit, component, desc_.font);
      edit->SetTabOrder(component.tabOrder);
      edit->SetLabelSpacing(component.labelSpacing);
      TBoundLabel* label = edit->EditLabel();
      // Left and top stay 0 because only the label's extent is used; its position is worked out
      // from the field.
      label->SetDesignBounds(Rect::FromXywh(0, 0, component.labelWidth, component.labelHeight));
      label->SetFont(edit->Font());
      label->SetCaption(component.labelCaption);
      break;
    }
    case ComponentKind::kTimer: {
      auto* timer = new TTimer(this);
      timer->SetName(component.name);
      timer->SetInterval(component.interval);
      timer->SetEnabled(component.enabled);
      // The handler goes in last: without one the timer is not armed, so interval and enabled
      // state are settled before it first starts.
      if (component.onTimer != nullptr) timer->SetOnTimer(Resolve(events, component.onTimer));
      break;
    }
  }
}

void TForm::LayOutAtScreenDensity() {
  // The first pass at the screen's density is needed to learn the real size, as the scale comes
  // from measured text. With a text height of 16 against a designed 13, a client width of 650
  // becomes 800; in a work area 780 wide that does not fit, and the form is laid out again at its
  // design density.
  ScaleTo(peer_->Dpi());
  // At the design density there is nothing smaller to fall back to: the work area is not asked.
  if (dpi_ == desc_.pixelsPerInch) return;
  const int dpi = DensityToLayOutAt(dpi_, desc_.pixelsPerInch, scale_(DesignClientSize()),
                                    Screen->WorkAreaRect());
  if (dpi != dpi_) ScaleTo(dpi);
}

ScaledFont TForm::FontAt(const FontDesc& font) const {
  // A height of -11 designed at 96 becomes -22 at 192; the sign is kept.
  return {font.name, MulDiv(font.height, dpi_, desc_.pixelsPerInch), font.bold};
}

void TForm::ScaleTo(int dpi) {
  // The density is stored before measuring because FontAt reads it, and the scale before the
  // controls are rescaled because they read that.
  dpi_ = dpi;
  const int32_t textHeight = peer_->TextHeight(FontAt(desc_.font));
  scale_ = LayoutScale(textHeight, desc_.textHeight);
  peer_->SetClientSize(scale_(DesignClientSize()));
  for (TControl* control : controls_) control->Rescale(*this);
}

void TForm::ApplyTabOrder() {
  std::vector<TControl*> order;
  for (TControl* c : controls_) {
    // A negative order keeps a control out of the list; a bound label still gets its place through
    // its edit.
    if (c->TabOrder() >= 0) order.push_back(c);
  }
  // Stable, so controls with equal tab orders stay in the order they were created.
  std::stable_sort(order.begin(), order.end(), [](const TControl* a, const TControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
  ControlPeer* previous = nullptr;
  for (TControl* control : order) previous = control->FollowInTabOrder(previous);
}

void TForm::Show() {
  if (!placed_) {
    // Later calls leave the window where it is instead of centring it again.
    placed_ = true;
    PlaceAsDescribed();
  }
  peer_->Show();
}

void TForm::PlaceAsDescribed() {
  if (desc_.position != TPosition::poScreenCenter) return;
  peer_->MoveTo(ScreenCenterPlacement(peer_->WindowRect().Extent(), Screen->WorkAreaRect(),
                                      {Screen->DesktopLeft(), Screen->DesktopTop()}));
}

// The first placement, again with the outer size the frame gave.
void TForm::FrameAdded() { PlaceAsDescribed(); }

Point TForm::AdjustMove(Point proposed, bool sizeUnchanged, Size outer,
                        const Rect& monitorWorkArea) {
  if (!desc_.screenSnap || !SnapApplies(proposed, sizeUnchanged)) return proposed;
  return SnapToWorkArea(proposed, outer, monitorWorkArea, desc_.snapBuffer);
}

void TForm::Activated() {
  TControl* first = nullptr;
  for (TControl* c : controls_) {
    // A control that already has the focus keeps it; otherwise the lowest tab order gets it, and
    // the earliest created wins a tie.
    if (c->Peer().Focused()) return;
    if (c->TabOrder() >= 0 && (first == nullptr || c->TabOrder() < first->TabOrder())) first = c;
  }
  if (first != nullptr) first->Peer().SetFocus();
}

void TForm::DpiChanged(int dpi, const Rect& suggested) {
  ScaleTo(dpi);
  // Only the corner of the suggested rectangle is used; the size has already come from the form's
  // own scale.
  peer_->MoveTo(suggested.TopLeft());
}

void TForm::Destroyed() { Application->FormClosed(this); }

}  // namespace vcl
