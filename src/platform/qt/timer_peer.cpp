// A timer ticks on a hidden object of its own, through Qt's event loop.

#include <QObject>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>

#include "platform/qt/give_memory_back.h"
#include "platform/qt/key_budget.h"
#include "platform/qt/system_calls.h"
#include "vcl/vcl.h"

namespace vcl::qt {

namespace {

int armedTimers = 0;
int keysSinceTick = 0;

class QtTimerPeer final : public QObject, public TimerPeer {
 public:
  explicit QtTimerPeer(TTimer& timer) : timer_(timer) {}
  ~QtTimerPeer() override { Disarm(); }

  bool Arm(uint32_t intervalMs) override {
    Disarm();
    id_ = Calls().startTimer(*this, int(std::min<uint32_t>(intervalMs, INT32_MAX)));
    ++generation_;
    if (id_ != 0) ++armedTimers;
    return id_ != 0;
  }
  void Disarm() override {
    if (id_ != 0) {
      killTimer(id_);
      --armedTimers;
    }
    id_ = 0;
    ++generation_;
  }

 protected:
  // Qt holds back a timer's next event until its handler returns, so a tick whose error box
  // were open inside the handler would stop the ticks. The tick runs as a posted call instead,
  // as the system's timer messages reach a box's own loop.
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != id_) return;
    QMetaObject::invokeMethod(
        this,
        [this, armed = generation_] {
          if (armed != generation_) return;
          keysSinceTick = 0;
          timer_.Fire();
        },
        Qt::QueuedConnection);
  }

 private:
  TTimer& timer_;
  int id_ = 0;
  uint64_t generation_ = 0;  // a tick posted before a re-arm or disarm is dropped
};

}  // namespace

bool KeyWelcome() {
  if (keysSinceTick < kMostKeysPerTick) {
    ++keysSinceTick;
    return true;
  }
  return armedTimers == 0;
}

void DroppedKey() {
  static QTimer* quiet = [] {
    auto* timer = new QTimer;  // kept to the end, as the application object is
    timer->setSingleShot(true);
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, [] { GiveMemoryBack(); });
    return timer;
  }();
  quiet->start();
}

}  // namespace vcl::qt

namespace vcl {

std::unique_ptr<TimerPeer> CreateTimerPeer(TTimer& timer) {
  return std::make_unique<qt::QtTimerPeer>(timer);
}

}  // namespace vcl
