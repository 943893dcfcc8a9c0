/*
 * Stands in for the platform beneath the class library, so unit tests run without a window system.
 * Everything hangs on one global world: tests set its metrics, density and refusals, the fakes
 * read them, and what the library does is recorded there. Forms and timers enter themselves in its
 * lists when created through the factories and leave them when destroyed. Nothing happens by
 * itself: hooks in the world stand for what a user or the system would do.
 */
#include "fake_backend.h"

#include <algorithm>

#include "metrics/screen.h"
#include "vcl/scaling.h"
#include "vcl/vcl.h"

namespace fake {

namespace {
// Defined before the screen, which is handed its metrics; within one file, globals are constructed
// in order.
World world;
vcl::TScreen screen(world.metrics);
}  // namespace

World& TheWorld() { return world; }

// Sets everything back except the lists of live forms and timers, which their destructors keep up
// to date.
void ResetWorld() {
  world.metrics.values = {{0, 1280}, {1, 1024}, {76, 0}, {77, 0}, {78, 1280}, {79, 1024}};
  world.metrics.workArea = {0, 0, 1280, 1024};
  world.metrics.offersMonitorInfo = true;
  world.metrics.log = nullptr;
  world.dpi = 96;
  world.frame = 4;
  // Character height 11 at 96 dpi measures 13, as Tahoma does.
  world.textHeight = [](const vcl::ScaledFont& f) { return vcl::MulDiv(-f.height, 13, 11); };
  world.refuseTimers = false;
  world.focused = nullptr;
  world.boxes.clear();
  world.lastResortBoxes.clear();
  world.whileBoxOpen = nullptr;
  world.duringLoop = nullptr;
  world.quitPosted = false;
}

int32_t Metrics::SystemMetric(int index) const {
  // Logging is optional; with a log set, a test can check which queries were made and in what
  // order.
  if (log != nullptr) log->push_back(L"metric " + std::to_wstring(index));
  const auto it = values.find(index);
  // An index the test did not set reads as 0.
  return it == values.end() ? 0 : it->second;
}

vcl::Rect Metrics::WorkArea() const {
  if (log != nullptr) log->push_back(L"workarea");
  return workArea;
}

bool Metrics::OffersMonitorInfo() const {
  if (log != nullptr) log->push_back(L"lookup");
  return offersMonitorInfo;
}

size_t Control::ReadText(std::span<wchar_t> out) const {
  if (out.empty()) return 0;
  // Keeps one place for the terminator: with room for 4, "12345" is cut to "123" and 3 is
  // returned.
  const size_t n = std::min(out.size() - 1, text.size());
  std::copy_n(text.begin(), n, out.begin());
  out[n] = L'\0';
  return n;
}

void Control::WriteText(std::wstring_view t) {
  text = t;
  // Counts every write, also one that leaves the text as it was, so needless writes show up.
  ++writes;
  if (log != nullptr) log->push_back(L"write " + text);
}

vcl::Size Control::TextExtent() const {
  // Six pixels a character, the font's measured height.
  return {int32_t(text.size()) * 6, world.textHeight(font)};
}

void Control::SetFocus() { world.focused = this; }
bool Control::Focused() const { return world.focused == this; }

void Control::PlaceAfter(vcl::ControlPeer* previous) {
  // Every control peer in these tests comes from CreateControl below, so the cast holds; null
  // stays null.
  after = static_cast<Control*>(previous);
  placed = true;
}

Form::~Form() { std::erase(world.forms, this); }

void Form::SetClientSize(vcl::Size s) {
  client = s;
  // Adds the frame on both sides and 20 for the caption: with a frame of 4, a client of 100 x 50
  // gives a window of 108 x 78.
  rect = vcl::Rect::FromXywh(rect.left, rect.top, s.width + 2 * world.frame,
                             s.height + 2 * world.frame + 20);
}

void Form::MoveTo(vcl::Point p) {
  // A move asks the form first, as the platform's "about to move" notice does.
  const vcl::Point at = events.AdjustMove(p, true, rect.Extent(), world.metrics.workArea);
  rect = vcl::Rect::FromXywh(at.x, at.y, rect.Width(), rect.Height());
}

int32_t Form::TextHeight(const vcl::ScaledFont& font) const { return world.textHeight(font); }

void Form::Close() {
  visible = false;
  events.Destroyed();
}

std::unique_ptr<vcl::ControlPeer> Form::CreateControl(vcl::ControlKind kind) {
  auto control = std::make_unique<Control>(kind);
  // The caller owns the control; this list only lets tests find it.
  controls.push_back(control.get());
  return control;
}

Timer::~Timer() { std::erase(world.timers, this); }

bool Timer::Arm(uint32_t ms) {
  // A refusal leaves the interval and the armed flag as they were.
  if (world.refuseTimers) return false;
  interval = ms;
  armed = true;
  return true;
}

class Application final : public vcl::ApplicationPeer {
 public:
  void RunMessageLoop(vcl::FormPeer*) override {
    // Cleared on entry, so a Quit made during the hook can still be read after the loop returns.
    // The loop itself ends as soon as the hook does.
    world.quitPosted = false;
    if (world.duringLoop) world.duringLoop();
  }
  void Quit() override { world.quitPosted = true; }
  void ShowErrorBox(std::wstring_view title, std::wstring_view text,
                    vcl::FormPeer* owner) override {
    // Recorded before the hook runs, so the hook already sees this box in the list.
    world.boxes.push_back({std::wstring(title), std::wstring(text), owner != nullptr});
    if (world.whileBoxOpen) world.whileBoxOpen(world.boxes.back());
  }
};

}  // namespace fake

namespace vcl {

TScreen* Screen = &fake::screen;

std::unique_ptr<FormPeer> CreateFormPeer(FormEvents& events, const FormStyle&) {
  auto form = std::make_unique<fake::Form>(events);
  // Taken at creation: a later change of the world's density does not alter this field in existing
  // forms.
  form->dpi = fake::world.dpi;
  fake::world.forms.push_back(form.get());
  return form;
}

std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) {
  auto peer = std::make_unique<fake::Timer>(timer);
  fake::world.timers.push_back(peer.get());
  return peer;
}

std::unique_ptr<ApplicationPeer> CreateApplicationPeer() {
  return std::make_unique<fake::Application>();
}

std::wstring ModuleFileNameOf(const void*) { return L"Orvik_Panomet.exe"; }

void ShowLastResortBox(std::wstring_view title, std::wstring_view text) {
  // Kept apart from the ordinary boxes, so a test can tell which way an error was reported.
  fake::world.lastResortBoxes.push_back({std::wstring(title), std::wstring(text)});
}

}  // namespace vcl
