#pragma once
// The class library the program is written against: components owned by components, a form read
// from its description, labels, labelled edits, a timer and the application object.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/geometry.h"
#include "vcl/form_description.h"
#include "vcl/peers.h"
#include "vcl/placement.h"
#include "vcl/scaling.h"

namespace vcl {

class TObject {
 public:
  virtual ~TObject() = default;
};

// An owner destroys what it owns, newest first.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::wstring& Name() const { return name_; }
  void SetName(std::wstring_view name) { name_ = name; }
  TComponent* FindComponent(std::wstring_view name) const;
  std::span<TComponent* const> Components() const { return components_; }
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
  std::wstring name_;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TForm;

class TControl : public TComponent {
 public:
  TControl(TForm* form, ControlKind kind);
  ~TControl() override;
  // Bounds at the design density; the form scales them.
  const Rect& DesignBounds() const { return design_; }
  void SetDesignBounds(const Rect& bounds) { design_ = bounds; }
  const Rect& BoundsRect() const { return bounds_; }
  virtual void SetBoundsRect(const Rect& bounds);
  // Takes the form's current density and scale: its font, then its place.
  virtual void Rescale(const TForm& form);
  // Goes into the tab order after `previous`; returns the peer that the next control follows.
  virtual ControlPeer* FollowInTabOrder(ControlPeer* previous);
  const FontDesc& Font() const { return font_; }
  void SetFont(const FontDesc& font) { font_ = font; }
  int32_t TabOrder() const { return tabOrder_; }
  void SetTabOrder(int32_t order) { tabOrder_ = order; }
  ControlPeer& Peer() const { return *peer_; }

 private:
  TForm* form_;
  std::unique_ptr<ControlPeer> peer_;
  Rect design_;
  Rect bounds_;
  FontDesc font_;
  int32_t tabOrder_ = -1;
};

class TLabel : public TControl {
 public:
  explicit TLabel(TForm* form, ControlKind kind = ControlKind::kLabel) : TControl(form, kind) {}
  void SetCaption(std::wstring_view caption) { AssignText(Peer(), caption); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on) { autoSize_ = on; }
  // An auto-sized label keeps its scaled top-left and takes the size its text needs.
  void Rescale(const TForm& form) override;

 private:
  bool autoSize_ = true;
};

// The label that goes with a labelled edit and follows it.
class TBoundLabel : public TLabel {
 public:
  explicit TBoundLabel(TForm* form) : TLabel(form, ControlKind::kBoundLabel) { SetAutoSize(false); }
  // Its edit scales and places it.
  void Rescale(const TForm&) override {}
};

class TLMDLabeledEdit : public TControl {
 public:
  explicit TLMDLabeledEdit(TForm* form);
  TBoundLabel* EditLabel() const { return label_; }
  void SetLabelSpacing(int32_t spacing) { spacing_ = spacing; }
  // Writes only a text that differs from what the field holds.
  void SetText(std::wstring_view text) { AssignText(Peer(), text); }
  std::wstring Text() const;
  void SetBoundsRect(const Rect& bounds) override;
  // Places the field and, beside it, its label at the given size: one move each.
  void Place(const Rect& field, Size label);
  void Rescale(const TForm& form) override;
  // Its label goes just before it, so that a screen reader pairs them.
  ControlPeer* FollowInTabOrder(ControlPeer* previous) override;

 private:
  TBoundLabel* label_;
  int32_t spacing_ = kLabelSpacing;
};

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t ms);
  void SetEnabled(bool on);
  void SetOnTimer(TNotifyEvent handler);
  // Called by the backend at each tick; errors go to the application object, never to the caller.
  void Fire() noexcept;

 private:
  void UpdateTimer();
  std::unique_ptr<TimerPeer> peer_;
  uint32_t interval_ = 1000;
  bool enabled_ = true;
  bool armed_ = false;
  TNotifyEvent onTimer_;
};

// A form event handler the description can name.
struct EventBinding {
  const wchar_t* name;
  TNotifyEvent handler;
};

class TForm : public TComponent, public FormEvents {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  FormPeer& Peer() const { return *peer_; }
  int CurrentDpi() const { return dpi_; }
  const LayoutScale& Scale() const { return scale_; }
  // A designed font at the form's current density.
  ScaledFont FontAt(const FontDesc& font) const;
  void Show();
  void Close() { peer_->Close(); }

  template <class T>
  T* Find(std::wstring_view name) const;

 protected:
  // Builds the components the description lists, in its order, and attaches the named handlers.
  void ReadDescription(const FormDescription& description, std::span<const EventBinding> events);

 private:
  friend class TControl;
  void AdoptControl(TControl* control) { controls_.push_back(control); }
  void ReleaseControl(TControl* control) { std::erase(controls_, control); }
  void CreateComponent(const ComponentDesc& component, std::span<const EventBinding> events);
  void LayOutAtScreenDensity();
  void ScaleTo(int dpi);
  Size DesignClientSize() const { return {desc_.clientWidth, desc_.clientHeight}; }
  void ApplyTabOrder();
  void PlaceAsDescribed();

  Point AdjustMove(Point proposed, bool sizeUnchanged, Size outer,
                   const Rect& monitorWorkArea) override;
  void Activated() override;
  void FrameAdded() override;
  void DpiChanged(int dpi, const Rect& suggested) override;
  void Destroyed() override;

  std::unique_ptr<FormPeer> peer_;
  FormDesc desc_;
  std::vector<TControl*> controls_;
  int dpi_ = kDesignDpi;
  LayoutScale scale_{1, 1};
  bool placed_ = false;
};

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Where a program starts the application; nothing here needs setting up before the forms.
  void Initialize() {}
  bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
  void SetMainFormOnTaskBar(bool on) { mainFormOnTaskBar_ = on; }
  const std::wstring& Title() const { return title_; }
  void SetTitle(std::wstring_view title) { title_ = title; }
  TForm* MainForm() const { return mainForm_; }

  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    if (mainForm_ == nullptr) mainForm_ = form;
  }
  // Shows the main form and runs the message loop until the main form is gone.
  void Run();
  void Terminate();
  // Shows an error in the error box, titled with the title; while one box is open, others are
  // dropped rather than stacked.
  void HandleException(std::exception_ptr error) noexcept;
  // The main form's window is gone: the loop ends.
  void FormClosed(TForm* form);
  // The form object itself is gone.
  void FormReleased(TForm* form);

 private:
  ApplicationPeer& Peer();
  std::unique_ptr<ApplicationPeer> peer_;
  bool mainFormOnTaskBar_ = false;
  std::wstring title_;
  TForm* mainForm_ = nullptr;
  bool errorBoxOpen_ = false;
};

extern TApplication* Application;

// The run-time's last resort for an error that escaped start-up, and its text.
void ShowLastResortError(std::exception_ptr error) noexcept;
std::wstring LastResortTextOf(std::exception_ptr error);

template <class T>
T* TForm::Find(std::wstring_view name) const {
  auto* found = dynamic_cast<T*>(FindComponent(name));
  if (found == nullptr) throw Exception(L"Komponente " + std::wstring(name) + L" nicht gefunden");
  return found;
}

}  // namespace vcl
