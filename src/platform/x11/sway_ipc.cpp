/*
 * Sends one request to the compositor and reads one reply, on a fresh socket closed before
 * returning. AskSway turns the wait into a single deadline that connecting, sending, and reading
 * header and body all draw on, so a slow step leaves less for the next. Connected yields a checked
 * descriptor or -1, and Whole carries each transfer through partial reads and writes. Each stage
 * runs only if the one before it succeeded, and the reply is set only after the last.
 */
#include "platform/x11/sway_ipc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vcl::x11 {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
// The magic is a list of characters with no terminating zero, so the header is 6 + 2 * 4 = 14
// bytes.
constexpr size_t kHeader = sizeof kMagic + 2 * sizeof(uint32_t);
// A command is a line the program writes itself; nothing longer is sent.
constexpr size_t kMostPayload = 256;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // A passed deadline becomes 0, since poll takes a negative timeout as a wait without end.
  return int(std::clamp<int64_t>(left, 0, 60'000));
}

// The socket SWAYSOCK names, if it is one of this user's.
int Connected(const char* path, Clock::time_point deadline, bool& late) {
  sockaddr_un address{};
  const size_t length = path != nullptr ? strnlen(path, sizeof address.sun_path) : 0;
  // A length equal to the array's size means no terminating zero was found in that many bytes; a
  // shorter path leaves at least one zero after it in the cleared address.
  if (length == 0 || length >= sizeof address.sun_path || path[0] != '/') return -1;
  struct stat status {};
  if (lstat(path, &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != geteuid()) {
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path, length);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    pollfd ready{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    if (errno != EINPROGRESS && errno != EAGAIN) {
      close(fd);
      return -1;
    }
    const int polled = poll(&ready, 1, MillisecondsLeft(deadline));
    late = polled == 0;
    if (polled != 1 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
      close(fd);
      return -1;
    }
  }
  // The one listening there is of this user too.
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid()) {
    close(fd);
    return -1;
  }
  return fd;
}

// Moves `size` bytes in or out by `step` (a read or a write), waiting for `events` until the
// deadline.
template <typename Step>
bool Whole(int fd, short events, size_t size, Clock::time_point deadline, bool& late, Step step) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = step(done);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    // Zero from recv means the other end closed before all bytes came, so that is a failure and
    // not lateness.
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) return false;
    const int left = MillisecondsLeft(deadline);
    pollfd ready{fd, events, 0};
    const int polled = left > 0 ? poll(&ready, 1, left) : 0;
    if (polled != 1) {
      late = polled == 0;
      return false;
    }
  }
  return true;
}

}  // namespace

SwayAnswer AskSway(SwayMessage type, std::string_view payload, std::span<char> buffer,
                   std::chrono::milliseconds wait) {
  SwayAnswer answer;
  const auto deadline = Clock::now() + wait;
  if (payload.size() > kMostPayload) return answer;
  const int fd = Connected(std::getenv("SWAYSOCK"), deadline, answer.late);
  if (fd < 0) return answer;
  answer.asked = true;
  std::array<char, kHeader + kMostPayload> message{};
  std::memcpy(message.data(), kMagic, sizeof kMagic);
  const uint32_t head[2] = {uint32_t(payload.size()), uint32_t(type)};
  std::memcpy(message.data() + sizeof kMagic, head, sizeof head);
  std::memcpy(message.data() + kHeader, payload.data(), payload.size());
  const size_t sent = kHeader + payload.size();
  std::array<char, kHeader> replyHead{};
  uint32_t said[2] = {};
  bool& late = answer.late;
  const bool asked = Whole(fd, POLLOUT, sent, deadline, late, [&](size_t done) {
    // With MSG_NOSIGNAL a peer that has closed gives an error here instead of a SIGPIPE, which by
    // default ends the program.
    return send(fd, message.data() + done, sent - done, MSG_NOSIGNAL);
  });
  const bool headed = asked && Whole(fd, POLLIN, kHeader, deadline, late, [&](size_t done) {
                        return recv(fd, replyHead.data() + done, kHeader - done, 0);
                      });
  if (headed) std::memcpy(said, replyHead.data() + sizeof kMagic, sizeof said);
  // The announced length must be checked before the body is read, as recv is then given that many
  // bytes to write into the buffer.
  const bool sound = headed && std::memcmp(replyHead.data(), kMagic, sizeof kMagic) == 0 &&
                     said[1] == uint32_t(type) && said[0] <= buffer.size();
  // For a length of 0 Whole returns true without calling recv, so the reply is an empty view,
  // distinct from no reply.
  const bool whole = sound && Whole(fd, POLLIN, said[0], deadline, late, [&](size_t done) {
                       return recv(fd, buffer.data() + done, said[0] - done, 0);
                     });
  close(fd);
  if (whole) answer.reply = std::string_view(buffer.data(), said[0]);
  return answer;
}

}  // namespace vcl::x11
