#pragma once
// Inside the X11 room: one exchange with the compositor at the path SWAYSOCK names, over its IPC
// (the i3 protocol: a magic, the payload's length and the message's type, then JSON).
//
// The socket is outside input like any other: the path must name a socket of the program's own
// user, listened to by that user, and the answer is read into the caller's buffer within the
// wait; one too large for it, of another type or late is no answer.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vcl::x11 {

enum class SwayMessage : uint32_t { kRunCommand = 0, kGetWorkspaces = 1, kGetTree = 4 };

struct SwayAnswer {
  bool asked = false;  // a compositor of this user's listens there and was asked
  bool late = false;   // asked, and the wait ran out before the whole answer came
  std::optional<std::string_view> reply;  // in the caller's buffer
};

// None asked where SWAYSOCK is unset or names no such socket.
SwayAnswer AskSway(SwayMessage type, std::string_view payload, std::span<char> buffer,
                   std::chrono::milliseconds wait);

}  // namespace vcl::x11
