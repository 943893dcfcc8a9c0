/*
 * Drives a platform timer from three settings: interval, enabled state and handler. Each setter
 * ends in UpdateTimer, which disarms a running timer and arms it again only if all three allow it.
 */
#include "vcl/exception_barrier.h"
#include "vcl/vcl.h"

namespace vcl {

TTimer::TTimer(TComponent* owner) : TComponent(owner), peer_(CreateTimerPeer(*this)) {}

TTimer::~TTimer() {
  if (armed_) peer_->Disarm();
}

void TTimer::SetInterval(uint32_t ms) {
  if (ms == interval_) return;
  interval_ = ms;
  UpdateTimer();
}

void TTimer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (armed_) {
    peer_->Disarm();
    armed_ = false;
  }
  if (interval_ == 0 || !enabled_ || !onTimer_) return;
  // On failure armed_ is still false, so the destructor does not disarm.
  if (!peer_->Arm(interval_)) throw EOutOfResources(L"Nicht genügend Timer verfügbar");
  armed_ = true;
}

void TTimer::Fire() noexcept {
  Guarded([this] {
    if (onTimer_) onTimer_(this);
  });
}

}  // namespace vcl
