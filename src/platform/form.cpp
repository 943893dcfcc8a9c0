#include <algorithm>

#include "metrics/screen.h"
#include "platform/placement.h"
#include "platform/vcl.h"

namespace vcl {

namespace {
Rect DesignRect(const PartDesc& part) {
  return Rect::FromBounds(part.left, part.top, part.width, part.height);
}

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
  peer_ = CreateFormPeer(*this, {.dialogFrame = desc_.borderStyle == TBorderStyle::bsDialog,
                                 .ownsTaskbarButton = Application->MainFormOnTaskBar()});
  peer_->SetCaption(desc_.caption);
  for (const PartDesc& part : description.parts) {
    switch (part.kind) {
      case PartKind::kLabel: {
        auto* label = new TLabel(this);
        label->SetName(part.name);
        label->SetDesignBounds(DesignRect(part));
        label->SetFont(part.font != nullptr ? *part.font : desc_.font);
        label->SetCaption(part.caption);
        break;
      }
      case PartKind::kLabeledEdit: {
        auto* edit = new TLMDLabeledEdit(this);
        edit->SetName(part.name);
        edit->SetDesignBounds(DesignRect(part));
        edit->SetFont(part.font != nullptr ? *part.font : desc_.font);
        edit->SetTabOrder(part.tabOrder);
        edit->SetLabelSpacing(part.labelSpacing);
        TBoundLabel* label = edit->EditLabel();
        label->SetDesignBounds(Rect::FromBounds(0, 0, part.labelWidth, part.labelHeight));
        label->SetFont(edit->Font());
        label->SetCaption(part.labelCaption);
        break;
      }
      case PartKind::kTimer: {
        auto* timer = new TTimer(this);
        timer->SetName(part.name);
        timer->SetInterval(part.interval);
        timer->SetEnabled(part.enabled);
        if (part.onTimer != nullptr) timer->SetOnTimer(Resolve(events, part.onTimer));
        break;
      }
    }
  }
  ScaleTo(peer_->Dpi());
  ApplyTabOrder();
}

FontSpec TForm::SpecFor(const FontDesc& font) const {
  return {font.name, MulDiv(font.height, dpi_, desc_.pixelsPerInch), font.bold};
}

void TForm::ScaleTo(int dpi) {
  dpi_ = dpi;
  const int32_t textHeight = peer_->TextHeight(SpecFor(desc_.font));
  scale_ = LayoutScale(textHeight, desc_.textHeight);
  client_ = scale_(Size{desc_.clientWidth, desc_.clientHeight});
  peer_->SetClientSize(client_);
  for (TControl* control : controls_) {
    if (dynamic_cast<TBoundLabel*>(control) != nullptr) continue;  // placed by its edit
    control->Peer().SetFont(SpecFor(control->Font()));
    if (auto* edit = dynamic_cast<TLMDLabeledEdit*>(control)) {
      TBoundLabel* label = edit->EditLabel();
      label->Peer().SetFont(SpecFor(label->Font()));
      edit->Place(scale_(edit->DesignBounds()), scale_(label->DesignBounds().Extent()));
    } else if (auto* label = dynamic_cast<TLabel*>(control); label && label->AutoSize()) {
      const Point at = scale_(label->DesignBounds()).TopLeft();
      const Size fit = label->Peer().TextExtent();
      label->SetBoundsRect(Rect::FromBounds(at.x, at.y, fit.width, fit.height));
    } else {
      control->SetBoundsRect(scale_(control->DesignBounds()));
    }
  }
}

void TForm::ApplyTabOrder() {
  std::vector<TControl*> order;
  for (TControl* c : controls_) {
    if (c->TabOrder() >= 0) order.push_back(c);
  }
  std::stable_sort(order.begin(), order.end(), [](const TControl* a, const TControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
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
  if (!placed_) {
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
    if (c->Peer().Focused()) return;
    if (c->TabOrder() >= 0 && (first == nullptr || c->TabOrder() < first->TabOrder())) first = c;
  }
  if (first != nullptr) first->Peer().SetFocus();
}

void TForm::DpiChanged(int dpi, const Rect& suggested) {
  ScaleTo(dpi);
  peer_->MoveTo(suggested.TopLeft());
}

void TForm::Destroyed() { Application->FormClosed(this); }

}  // namespace vcl
