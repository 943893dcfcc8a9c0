#pragma once
// What a backend (Win32, Qt, or the unit tests' recording fake) provides under the class library.
// The class library decides; a peer only carries the decision to the platform and reports back.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "vcl/text_field.h"

namespace vcl {

struct ScaledFont {
  std::wstring name;
  int32_t height = 0;
  bool bold = false;
  friend bool operator==(const ScaledFont&, const ScaledFont&) = default;
};

enum class ControlKind { kLabel, kBoundLabel, kEdit };

class ControlPeer : public TextHolder {
 public:
  virtual ~ControlPeer() = default;
  virtual void SetBounds(const Rect& bounds) = 0;
  virtual void SetFont(const ScaledFont& font) = 0;
  // The extent of the control's text in its font, for labels that size to fit.
  virtual Size TextExtent() const = 0;
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
  // Puts the control right after `previous` in the order Tab walks (first when null).
  virtual void PlaceAfter(ControlPeer* previous) = 0;
  // This label names `field` (for screen readers and the field's shortcut).
  virtual void LabelFor(ControlPeer& field) = 0;
};

// What a form hears from its peer.
class FormEvents {
 public:
  // The window is about to move to `proposed`; returns where it goes instead.
  virtual Point AdjustMove(Point proposed, bool sizeUnchanged, Size outer,
                           const Rect& monitorWorkArea) = 0;
  virtual void Activated() = 0;
  // A window manager framed the window after it was first placed, where it still stands: its
  // outer size has only now become known.
  virtual void FrameAdded() = 0;
  virtual void DpiChanged(int dpi, const Rect& suggested) = 0;
  virtual void Destroyed() = 0;

 protected:
  ~FormEvents() = default;
};

struct FormStyle {
  bool ownsTaskbarButton = true;
};

class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void SetCaption(std::wstring_view caption) = 0;
  virtual void SetClientSize(Size client) = 0;
  virtual Rect WindowRect() const = 0;
  virtual void MoveTo(Point topLeft) = 0;
  virtual int Dpi() const = 0;
  // The height of "0" in the font, as the form's scaling measures it.
  virtual int32_t TextHeight(const ScaledFont& font) const = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
  virtual std::unique_ptr<ControlPeer> CreateControl(ControlKind kind) = 0;
};

class TTimer;
class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  // false when the platform has no timer to give.
  virtual bool Arm(uint32_t intervalMs) = 0;
  virtual void Disarm() = 0;
};

class ApplicationPeer {
 public:
  virtual ~ApplicationPeer() = default;
  // Runs until Quit is called.
  virtual void RunMessageLoop(FormPeer* dialogNavigation) = 0;
  virtual void Quit() = 0;
  // A modal error box with the error icon.
  virtual void ShowErrorBox(std::wstring_view title, std::wstring_view text, FormPeer* owner) = 0;
};

// Provided by the backend.
std::unique_ptr<FormPeer> CreateFormPeer(FormEvents& events, const FormStyle& style);
std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer);
std::unique_ptr<ApplicationPeer> CreateApplicationPeer();
// The file name (no folder) of the module that holds `address`.
std::wstring ModuleFileNameOf(const void* address);
// The run-time's last-resort box, shown when nothing else is left to show errors.
void ShowLastResortBox(std::wstring_view title, std::wstring_view text);

}  // namespace vcl
