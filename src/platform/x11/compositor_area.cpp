/*
 * Turns sway's workspace list into the rectangles of the visible workspaces. CompositorWorkspaces
 * asks for the list, VisibleWorkspacesIn parses the reply, and ReadWorkspace takes one array
 * element. The last answer and the reply buffer are static and unlocked, so calls must not
 * overlap.
 */
#include "platform/x11/compositor_area.h"

#include <array>
#include <chrono>
#include <cstdint>

#include "platform/x11/json_reader.h"
#include "platform/x11/sway_ipc.h"

namespace vcl::x11 {

namespace {

struct Workspace {
  bool visible = false;
  std::optional<Rect> rect;
};

bool ReadWorkspace(Json& json, Workspace& out) {
  return json.Members(1, [&](std::string_view key) {
    if (key == "visible") {
      out.visible = json.Literal("true");
      return out.visible || json.Literal("false");
    }
    if (key == "rect") return ReadRect(json, 2, out.rect);
    return json.Skip(2);
  });
}

}  // namespace

std::optional<VisibleWorkspaces> VisibleWorkspacesIn(std::string_view reply) {
  Json json(reply);
  VisibleWorkspaces found;
  const bool read = json.Elements(0, [&] {
    Workspace workspace;
    if (!ReadWorkspace(json, workspace)) return false;
    // Elements passed over here are still parsed, as are those past the sixteenth rectangle, so a
    // broken tail refuses the whole reply.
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
  static std::array<char, kMostCompositorReply> reply;
  const SwayAnswer answer = AskSway(SwayMessage::kGetWorkspaces, {}, reply, wait);
  const Clock::time_point now = Clock::now();
  if (answer.reply) {
    // A malformed reply also clears what was kept.
    last = VisibleWorkspacesIn(*answer.reply);
    lastAt = now;
    return last;
  }
  // Age counts from the last real reply: one got at 10 s still serves at 14 s, but no longer at 15
  // s.
  if (answer.late && last && now - lastAt < kKept) return last;
  last.reset();
  return std::nullopt;
}

}  // namespace vcl::x11
