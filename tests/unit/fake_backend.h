#pragma once
// A backend that records what the class library asks of the platform, so that its decisions can
// be checked without one. One world per test; reset it in SetUp.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "metrics/metrics_source.h"
#include "vcl/peers.h"

namespace fake {

struct Metrics final : vcl::MetricsSource {
  std::map<int, int32_t> values;
  vcl::Rect workArea;
  bool offersMonitorInfo = true;
  mutable std::vector<std::wstring>* log = nullptr;  // what was read, in order

  int32_t SystemMetric(int index) const override;
  vcl::Rect WorkArea() const override;
  bool OffersMonitorInfo() const override;
};

struct Control final : vcl::ControlPeer {
  vcl::ControlKind kind;
  std::wstring text;
  int writes = 0;
  vcl::Rect bounds;
  vcl::ScaledFont font;
  Control* after = nullptr;  // what PlaceAfter put it behind
  Control* names = nullptr;  // the field LabelFor bound it to
  bool placed = false;
  std::vector<std::wstring>* log = nullptr;

  explicit Control(vcl::ControlKind k) : kind(k) {}
  size_t TextLength() const override { return text.size(); }
  size_t ReadText(std::span<wchar_t> out) const override;
  void WriteText(std::wstring_view t) override;
  void SetBounds(const vcl::Rect& b) override { bounds = b; }
  void SetFont(const vcl::ScaledFont& f) override { font = f; }
  vcl::Size TextExtent() const override;
  void SetFocus() override;
  bool Focused() const override;
  void PlaceAfter(vcl::ControlPeer* previous) override;
  void LabelFor(vcl::ControlPeer& field) override { names = static_cast<Control*>(&field); }
};

struct Form final : vcl::FormPeer {
  vcl::FormEvents& events;
  std::wstring caption;
  vcl::Rect rect;  // the outer rectangle
  vcl::Size client;
  int dpi = 96;
  bool visible = false;
  std::vector<Control*> controls;

  explicit Form(vcl::FormEvents& e) : events(e) {}
  ~Form() override;
  void SetCaption(std::wstring_view c) override { caption = c; }
  void SetClientSize(vcl::Size s) override;
  vcl::Rect WindowRect() const override { return rect; }
  void MoveTo(vcl::Point p) override;
  int Dpi() const override { return dpi; }
  int32_t TextHeight(const vcl::ScaledFont& font) const override;
  void Show() override { visible = true; }
  void Close() override;
  std::unique_ptr<vcl::ControlPeer> CreateControl(vcl::ControlKind kind) override;
};

struct Timer final : vcl::TimerPeer {
  vcl::TTimer& owner;
  uint32_t interval = 0;
  bool armed = false;
  explicit Timer(vcl::TTimer& t) : owner(t) {}
  ~Timer() override;
  bool Arm(uint32_t ms) override;
  void Disarm() override { armed = false; }
};

struct Box {
  std::wstring title;
  std::wstring text;
  bool ownedByForm = false;
};

struct World {
  Metrics metrics;
  int dpi = 96;
  int frame = 4;  // border width on each side; the caption adds 20 more on top
  std::function<int32_t(const vcl::ScaledFont&)> textHeight;
  bool refuseTimers = false;
  std::vector<Form*> forms;
  std::vector<Timer*> timers;
  Control* focused = nullptr;
  std::vector<Box> boxes;
  std::vector<Box> lastResortBoxes;
  std::function<void(const Box&)> whileBoxOpen;
  std::function<void()> duringLoop;  // runs inside the message loop; the loop ends after it
  bool quitPosted = false;
};

World& TheWorld();
// A fresh world: one 1280 x 1024 monitor, its work area the whole screen.
void ResetWorld();

}  // namespace fake
