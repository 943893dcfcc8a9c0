#include "platform/x11/compositor_area.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vcl::x11 {

namespace {

// A reader of the one JSON text it is given, in place: it keeps nothing but where it is, and
// goes no deeper than kMostDepth.
class Json {
 public:
  static constexpr int kMostDepth = 8;
  explicit Json(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Take(char c) {
    Space();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool AtEnd() {
    Space();
    return p_ == end_;
  }
  // A string's raw contents (escapes checked, not decoded).
  bool String(std::string_view& out) {
    if (!Take('"')) return false;
    const char* start = p_;
    while (p_ != end_ && *p_ != '"') {
      if (static_cast<unsigned char>(*p_) < 0x20) return false;
      if (*p_ != '\\') {
        ++p_;
      } else if (!Escape()) {
        return false;
      }
    }
    if (p_ == end_) return false;
    out = std::string_view(start, size_t(p_ - start));
    ++p_;
    return true;
  }
  // A whole number within 32 bits.
  bool Integer(int32_t& out) {
    Space();
    const bool negative = p_ != end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
    int64_t value = 0;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
      value = value * 10 + (*p_++ - '0');
      if (value > int64_t(INT32_MAX) + 1) return false;
    }
    if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    value = negative ? -value : value;
    if (value > INT32_MAX) return false;
    out = int32_t(value);
    return true;
  }
  bool Literal(std::string_view word) {
    Space();
    if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }
  // Any value, passed over.
  bool Skip(int depth) {
    if (depth > kMostDepth) return false;
    Space();
    if (p_ == end_) return false;
    std::string_view ignored;
    switch (*p_) {
      case '"':
        return String(ignored);
      case '{':
        return Members(depth, [&](std::string_view) { return Skip(depth + 1); });
      case '[':
        return Elements(depth, [&] { return Skip(depth + 1); });
      case 't':
        return Literal("true");
      case 'f':
        return Literal("false");
      case 'n':
        return Literal("null");
      default:
        return Number();
    }
  }
  // An object, each member's value read by `member(key)`.
  template <typename Member>
  bool Members(int depth, Member member) {
    if (depth > kMostDepth || !Take('{')) return false;
    if (Take('}')) return true;
    do {
      std::string_view key;
      if (!String(key) || !Take(':') || !member(key)) return false;
    } while (Take(','));
    return Take('}');
  }
  template <typename Element>
  bool Elements(int depth, Element element) {
    if (depth > kMostDepth || !Take('[')) return false;
    if (Take(']')) return true;
    do {
      if (!element()) return false;
    } while (Take(','));
    return Take(']');
  }

 private:
  void Space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool Escape() {
    if (end_ - p_ < 2) return false;
    const char c = p_[1];
    if (std::strchr("\"\\/bfnrt", c) != nullptr && c != '\0') {
      p_ += 2;
      return true;
    }
    if (c != 'u' || end_ - p_ < 6) return false;
    for (int i = 2; i < 6; ++i) {
      if (std::strchr("0123456789abcdefABCDEF", p_[i]) == nullptr || p_[i] == '\0') return false;
    }
    p_ += 6;
    return true;
  }
  bool Digits() {
    const char* start = p_;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ != start;
  }
  bool Number() {
    if (p_ != end_ && *p_ == '-') ++p_;
    if (!Digits()) return false;
    if (p_ != end_ && *p_ == '.' && (++p_, !Digits())) return false;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!Digits()) return false;
    }
    return true;
  }

  const char* p_;
  const char* end_;
};

struct Workspace {
  bool visible = false;
  std::optional<Rect> rect;
};

bool ReadRect(Json& json, std::optional<Rect>& out) {
  int32_t x = 0, y = 0, width = -1, height = -1;
  const bool read = json.Members(2, [&](std::string_view key) {
    if (key == "x") return json.Integer(x);
    if (key == "y") return json.Integer(y);
    if (key == "width") return json.Integer(width);
    if (key == "height") return json.Integer(height);
    return json.Skip(3);
  });
  if (read && width >= 0 && height >= 0) out = Rect::FromXywh(x, y, width, height);
  return read;
}

bool ReadWorkspace(Json& json, Workspace& out) {
  return json.Members(1, [&](std::string_view key) {
    if (key == "visible") {
      out.visible = json.Literal("true");
      return out.visible || json.Literal("false");
    }
    if (key == "rect") return ReadRect(json, out.rect);
    return json.Skip(2);
  });
}

// The i3 protocol's message: its magic, the payload's length and the message's type, in the
// machine's byte order.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr uint32_t kGetWorkspaces = 1;
constexpr size_t kHeader = sizeof kMagic + 2 * sizeof(uint32_t);

// The socket SWAYSOCK names, if it is one of this user's.
int Connected(const char* path, std::chrono::steady_clock::time_point deadline, bool& late) {
  sockaddr_un address{};
  const size_t length = path != nullptr ? strnlen(path, sizeof address.sun_path) : 0;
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
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (errno != EINPROGRESS && errno != EAGAIN) {
      close(fd);
      return -1;
    }
    const int polled = poll(&ready, 1, int(std::max<int64_t>(0, left.count())));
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
bool Whole(int fd, short events, size_t size, std::chrono::steady_clock::time_point deadline,
           bool& late, Step step) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = step(done);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, events, 0};
    const int polled = left.count() > 0 ? poll(&ready, 1, int(left.count())) : 0;
    if (polled != 1) {
      late = polled == 0;
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<VisibleWorkspaces> VisibleWorkspacesIn(std::string_view reply) {
  Json json(reply);
  VisibleWorkspaces found;
  const bool read = json.Elements(0, [&] {
    Workspace workspace;
    if (!ReadWorkspace(json, workspace)) return false;
    if (workspace.visible && workspace.rect && !IsEmpty(*workspace.rect) &&
        found.count < found.rects.size()) {
      found.rects[found.count++] = *workspace.rect;
    }
    return true;
  });
  if (!read || !json.AtEnd()) return std::nullopt;
  return found;
}

std::optional<VisibleWorkspaces> CompositorWorkspaces(std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  // What the compositor said last, for a read where it is late (a busy compositor should not
  // make the values jump for a tick); never older than kKept.
  static std::optional<VisibleWorkspaces> last;
  static Clock::time_point lastAt;
  constexpr auto kKept = std::chrono::seconds(5);
  const auto deadline = Clock::now() + wait;
  const char* path = std::getenv("SWAYSOCK");
  if (path == nullptr) return std::nullopt;
  bool late = false;
  const int fd = Connected(path, deadline, late);
  std::array<char, kHeader> head{};
  std::memcpy(head.data(), kMagic, sizeof kMagic);
  const uint32_t ask[2] = {0, kGetWorkspaces};
  std::memcpy(head.data() + sizeof kMagic, ask, sizeof ask);
  static std::array<char, kMostCompositorReply> reply;
  uint32_t answer[2] = {};
  const bool asked = fd >= 0 && Whole(fd, POLLOUT, kHeader, deadline, late, [&](size_t done) {
                       return send(fd, head.data() + done, kHeader - done, MSG_NOSIGNAL);
                     });
  const bool headed = asked && Whole(fd, POLLIN, kHeader, deadline, late, [&](size_t done) {
                        return recv(fd, head.data() + done, kHeader - done, 0);
                      });
  if (headed) std::memcpy(answer, head.data() + sizeof kMagic, sizeof answer);
  const bool sound = headed && std::memcmp(head.data(), kMagic, sizeof kMagic) == 0 &&
                     answer[1] == kGetWorkspaces && answer[0] <= reply.size();
  const bool whole = sound && Whole(fd, POLLIN, answer[0], deadline, late, [&](size_t done) {
                       return recv(fd, reply.data() + done, answer[0] - done, 0);
                     });
  if (fd >= 0) close(fd);
  const Clock::time_point now = Clock::now();
  if (whole) {
    last = VisibleWorkspacesIn(std::string_view(reply.data(), answer[0]));
    lastAt = now;
    return last;
  }
  if (late && last && now - lastAt < kKept) return last;
  last.reset();
  return std::nullopt;
}

}  // namespace vcl::x11
