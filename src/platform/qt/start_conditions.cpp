#include "platform/qt/start_conditions.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/errors.h"

namespace vcl::qt {

namespace {

constexpr uint64_t kMegabyte = 1024 * 1024;

// What the program needs, with room to spare: it holds about a dozen descriptors (two X
// connections, Qt's wake-up pipes and event descriptors) and maps about 120 MB of address space
// (Qt, its plugins, fonts and three threads' stacks); below that Qt aborts or hangs.
struct Floor {
  int resource;
  rlim_t least;
  uint64_t unit;  // 1 for a count, kMegabyte for memory
  const wchar_t* what;
};
constexpr Floor kFloors[] = {
    {RLIMIT_NOFILE, 32, 1, L"Zu wenige Dateideskriptoren erlaubt"},
    {RLIMIT_AS, 256 * kMegabyte, kMegabyte, L"Zu wenig Adressraum erlaubt"},
    {RLIMIT_DATA, 256 * kMegabyte, kMegabyte, L"Zu wenig Datenspeicher erlaubt"},
};

std::wstring Amount(rlim_t value, uint64_t unit) {
  std::wstring text = std::to_wstring(uint64_t(value) / unit);
  if (unit == kMegabyte) text += L" MB";
  return text;
}

// A runtime folder as Qt takes one: a folder of the user's own that no one else may enter. Qt
// rejects any other and makes one of its own under the temporary folder, left behind after.
bool IsRuntimeFolder(const char* path) {
  struct stat info {};
  return path != nullptr && *path != '\0' && stat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

}  // namespace

void OpenClosedStandardDescriptors() noexcept {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is the closed one.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) close(opened);
  }
}

void IgnoreBrokenPipes() noexcept { std::signal(SIGPIPE, SIG_IGN); }

void LetHeldEndSignalsThrough() noexcept {
  sigset_t ends;
  sigemptyset(&ends);
  sigaddset(&ends, SIGTERM);
  sigaddset(&ends, SIGINT);
  pthread_sigmask(SIG_UNBLOCK, &ends, nullptr);
}

void RaiseLimits() {
  // The floors below judge only descriptors and memory; the stack (the main thread's, whose
  // size Qt's threads also take) and the number of processes (Qt starts threads, each counted
  // as one) are raised too, as a soft limit below the hard one can only hurt a start.
  for (int resource : {RLIMIT_NOFILE, RLIMIT_AS, RLIMIT_DATA, RLIMIT_STACK, RLIMIT_NPROC}) {
    struct rlimit limit {};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == limit.rlim_max) continue;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(resource, &limit);  // where it is refused, the floors below still judge
  }
  for (const Floor& floor : kFloors) {
    struct rlimit limit {};
    if (getrlimit(floor.resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) continue;
    if (limit.rlim_cur >= floor.least) continue;
    throw Exception(std::wstring(floor.what) + L" (" + Amount(limit.rlim_cur, floor.unit) +
                    L", nötig sind " + Amount(floor.least, floor.unit) + L")");
  }
}

void StartNothingOnOurBehalf() noexcept {
  // libdbus would otherwise start a bus of its own through the X server (dbus-launch), which
  // outlives the program.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus == nullptr || *bus == '\0') setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  // Without a runtime folder it takes, Qt makes one under the temporary folder; with none to make
  // it in, it makes none. The program writes no files, temporary or not.
  if (!IsRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"))) setenv("TMPDIR", "/dev/null", 1);
  // The program has nothing to save: Qt would register with the desktop's session manager over
  // ICE while the application is made, and wait without a limit for one that never answers.
  unsetenv("SESSION_MANAGER");
}

}  // namespace vcl::qt
