/*
 * Builds a form from its description, scales it to the display's density and handles its
 * placement, moves and focus. ReadDescription creates the window peer and the controls, then
 * scales the layout and sets the tab order; it has to run before Show, which needs the peer.
 * ScaleTo is the one place that sizes things, both at the start and when the density changes, and
 * it works from the design values in desc_ and the controls.
 */
#include <algorithm>

#include "metrics/screen.h"
#include "platform/placement.h"
#include "platform/vcl.h"

namespace vcl {

namespace {
Rect DesignRect(const ComponentDesc& component) {
  return Rect::FromXywh(component.left, component.top, component.width, component.height);
}

// A name without a binding throws, so a description that doesn't match its handlers fails while
// the form is built, not when the timer fires.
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
  // Comes before the loop because each control asks this peer for its own.
  peer_ = CreateFormPeer(*this, {.ownsTaskbarButton = Application->MainFormOnTaskBar()});
  peer_->SetCaption(desc_.caption);
  for (const ComponentDesc& component : description.components) {
    switch (component.kind) {
      case ComponentKind::kLabel: {
        auto* label = new TLabel(this);
        // Not leaked: the form is passed as the owner, and its destructor destroys its components.
        label->SetName(component.name);
        label->SetDesignBounds(DesignRect(component));
        label->SetFont(component.font != nullptr ? *component.font : desc_.font);
        label->SetCaption(component.caption);
        break;
      }
      case ComponentKind::kLabeledEdit: {
        auto* edit = new TLMDLabeledEdit(this);
        edit->SetName(component.name);
        edit->SetDesignBounds(DesignRect(component));
        edit->SetFont(component.font != nullptr ? *component.font : desc_.font);
        edit->SetTabOrder(component.tabOrder);
        edit->SetLabelSpacing(component.labelSpacing);
        TBoundLabel* label = edit->EditLabel();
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
        if (component.onTimer != nullptr) timer->SetOnTimer(Resolve(events, component.onTimer));
        break;
      }
    }
  }
  // Only now, since ScaleTo goes through the controls created above.
  ScaleTo(peer_->Dpi());
  // A form that would not fit the work area it opens on at that density is shown as designed.
  // Asked only off the design density: at it there is nothing smaller to fall back to.
  if (dpi_ != desc_.pixelsPerInch) {
    // This compares the client size, without the frame. One side too large is enough to send the
    // whole form back to its design density.
    const Size client = scale_(Size{desc_.clientWidth, desc_.clientHeight});
    const Rect workArea = Screen->WorkAreaRect();
    if (client.width > workArea.Width() || client.height > workArea.Height()) {
      ScaleTo(desc_.pixelsPerInch);
    }
  }
  ApplyTabOrder();
}

ScaledFont TForm::FontAt(const FontDesc& font) const {
  // Negative heights stay negative and round away from zero: -11 designed at 96 becomes -14 at 120
  // (-13.75 rounded).
  return {font.name, MulDiv(font.height, dpi_, desc_.pixelsPerInch), font.bold};
}

// Starts from the design bounds each time, not from the current ones, so repeated density changes
// add up no rounding errors.
void TForm::ScaleTo(int dpi) {
  dpi_ = dpi;
  const int32_t textHeight = peer_->TextHeight(FontAt(desc_.font));
  // The layout follows the measured height of the form's font against its design height, not the
  // ratio of densities; fonts alone use that ratio, in FontAt.
  scale_ = LayoutScale(textHeight, desc_.textHeight);
  peer_->SetClientSize(scale_(Size{desc_.clientWidth, desc_.clientHeight}));
  for (TControl* control : controls_) {
    if (dynamic_cast<TBoundLabel*>(control) != nullptr) continue;  // placed by its edit
    control->Peer().SetFont(FontAt(control->Font()));
    if (auto* edit = dynamic_cast<TLMDLabeledEdit*>(control)) {
      TBoundLabel* label = edit->EditLabel();
      // The loop skips bound labels, so their font is set here, along with the edit that places
      // them.
      label->Peer().SetFont(FontAt(label->Font()));
      edit->Place(scale_(edit->DesignBounds()), scale_(label->DesignBounds().Extent()));
    } else if (auto* label = dynamic_cast<TLabel*>(control); label && label->AutoSize()) {
      const Point at = scale_(label->DesignBounds()).TopLeft();
      // Measured after the font was set above, because the label's size comes from its text; only
      // its position is scaled from the design.
      const Size fit = label->Peer().TextExtent();
      label->SetBoundsRect(Rect::FromXywh(at.x, at.y, fit.width, fit.height));
    } else {
      control->SetBoundsRect(scale_(control->DesignBounds()));
    }
  }
}

// Orders the peers by tab order, each placed after the one before. Controls with a negative tab
// order are left where they are.
void TForm::ApplyTabOrder() {
  std::vector<TControl*> order;
  for (TControl* c : controls_) {
    if (c->TabOrder() >= 0) order.push_back(c);
  }
  // Stable, so controls with equal tab orders keep their order in controls_.
  std::stable_sort(order.begin(), order.end(), [](const TControl* a, const TControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
  // Null until the first peer is placed, as nothing comes before it.
  ControlPeer* previous = nullptr;
  for (TControl* control : order) {
    // A field's label goes just before it, so that a screen reader pairs them.
    if (auto* edit = dynamic_cast<TLMDLabeledEdit*>(control)) {
      edit->EditLabel()->Peer().PlaceAfter(previous);
      previous = &edit->EditLabel()->Peer();
    }
    control->Peer().PlaceAfter(previous);
    previous = &control->Peer();
  }
}

void TForm::Show() {
  // Only the first Show places the form; showing it again later leaves it where it was moved.
  if (!placed_) {
    placed_ = true;
    PlaceAsDescribed();
  }
  peer_->Show();
}

void TForm::PlaceAsDescribed() {
  if (desc_.position != TPosition::poScreenCenter) return;
  // Centred by the outer size, frame included, so the result changes once the frame is known;
  // FrameAdded repeats it for that reason.
  peer_->MoveTo(ScreenCenterPlacement(peer_->WindowRect().Extent(), Screen->WorkAreaRect(),
                                      {Screen->DesktopLeft(), Screen->DesktopTop()}));
}

// The first placement, again with the outer size the frame gave.
void TForm::FrameAdded() { PlaceAsDescribed(); }

// Returns the position the window should take: the proposed one unchanged, unless snapping is
// switched on and applies to this move.
Point TForm::AdjustMove(Point proposed, bool sizeUnchanged, Size outer,
                        const Rect& monitorWorkArea) {
  if (!desc_.screenSnap || !SnapApplies(proposed, sizeUnchanged)) return proposed;
  return SnapToWorkArea(proposed, outer, monitorWorkArea, desc_.snapBuffer);
}

// Gives focus to the control with the lowest tab order, but only if none of the form's controls
// has it already.
void TForm::Activated() {
  TControl* first = nullptr;
  for (TControl* c : controls_) {
    if (c->Peer().Focused()) return;
    // The strict comparison lets the earlier control win a tie; with tab orders 2, 0 and 0 the
    // second control is chosen.
    if (c->TabOrder() >= 0 && (first == nullptr || c->TabOrder() < first->TabOrder())) first = c;
  }
  if (first != nullptr) first->Peer().SetFocus();
}

// Only the suggested corner is used; the size comes from ScaleTo, which measures the text at the
// new density.
void TForm::DpiChanged(int dpi, const Rect& suggested) {
  ScaleTo(dpi);
  peer_->MoveTo(suggested.TopLeft());
}

void TForm::Destroyed() { Application->FormClosed(this); }

}  // namespace vcl
