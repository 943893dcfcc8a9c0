#include "platform/qt/end_requests.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

#include "vcl/vcl.h"

namespace vcl::qt {

namespace {

// A signal handler may only write to a pipe; the event loop reads it.
int endPipe[2] = {-1, -1};

// How long an end may wait for a loop to read the pipe before it ends the program outright.
constexpr unsigned kEndGraceSeconds = 2;

extern "C" void EndNow(int) { _exit(0); }

extern "C" void RequestEnd(int) {
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = write(endPipe[1], &byte, 1);
  alarm(kEndGraceSeconds);
}

}  // namespace

void CatchEndSignals() noexcept {
  if (pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  std::signal(SIGALRM, EndNow);
  for (int signal : {SIGTERM, SIGINT}) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) continue;
    struct sigaction end {};
    end.sa_handler = RequestEnd;
    sigemptyset(&end.sa_mask);
    end.sa_flags = SA_RESTART;
    sigaction(signal, &end, nullptr);
  }
}

std::unique_ptr<QSocketNotifier> CloseOnEndRequests() {
  if (endPipe[0] < 0) return nullptr;
  auto notifier = std::make_unique<QSocketNotifier>(endPipe[0], QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
    char bytes[16];
    while (read(endPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (TForm* form = Application->MainForm()) form->Close();
  });
  return notifier;
}

}  // namespace vcl::qt
