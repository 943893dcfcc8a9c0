// A timer ticks on a hidden object of its own, through Qt's event loop.

#include <QObject>
#include <QTimerEvent>

#include "platform/qt/qt_calls.h"
#include "platform/vcl.h"

namespace vcl::qt {

namespace {

class QtTimerPeer final : public QObject, public TimerPeer {
 public:
  explicit QtTimerPeer(TTimer& timer) : timer_(timer) {}
  ~QtTimerPeer() override { Disarm(); }

  bool Arm(uint32_t intervalMs) override {
    id_ = Calls().startTimer(*this, int(std::min<uint32_t>(intervalMs, INT32_MAX)));
    return id_ != 0;
  }
  void Disarm() override {
    if (id_ != 0) killTimer(id_);
    id_ = 0;
  }

 protected:
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() == id_) timer_.Fire();
  }

 private:
  TTimer& timer_;
  int id_ = 0;
};

}  // namespace

}  // namespace vcl::qt

namespace vcl {

std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) {
  return std::make_unique<qt::QtTimerPeer>(timer);
}

}  // namespace vcl
