/*
 * Finds the container that holds an X window in sway's tree, and moves a container by command.
 * CompositorWindowOf fetches the tree and WindowInTree searches it through ReadNode;
 * MoveInCompositor sends a command for a container id and CommandsSucceeded judges the answer. A
 * reply counts only if it parses to its very end.
 */
#include "platform/x11/compositor_window.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/x11/json_reader.h"
#include "platform/x11/sway_ipc.h"

namespace vcl::x11 {

namespace {

struct Node {
  int32_t id = 0;
  // Wider than an X id, so that -1 equals no uint32_t, not even 0xFFFFFFFF.
  int64_t window = -1;  // none: null
  bool floating = false;
  std::optional<Rect> rect, deco;
};

// A node and, depth first, the nodes within it, until the container of `window` is found.
bool ReadNode(Json& json, int depth, uint32_t window, std::optional<CompositorWindow>& found) {
  Node node;
  auto children = [&] {
    // Each tree level takes two JSON levels, array and object: the root's members are at 0, its
    // children's at 2, theirs at 4.
    return json.Elements(depth + 1, [&] { return ReadNode(json, depth + 2, window, found); });
  };
  const bool read = json.Members(depth, [&](std::string_view key) {
    if (key == "id") return json.Integer(node.id);
    if (key == "window") {
      int32_t id = 0;
      if (json.Literal("null")) return true;
      if (!json.Integer(id)) return false;
      node.window = id;
      return true;
    }
    if (key == "type") {
      std::string_view type;
      if (!json.String(type)) return false;
      node.floating = type == "floating_con";
      return true;
    }
    if (key == "rect") return ReadRect(json, depth + 1, node.rect);
    if (key == "deco_rect") return ReadRect(json, depth + 1, node.deco);
    if (key == "nodes" || key == "floating_nodes") return children();
    return json.Skip(depth + 1);
  });
  // Checked only once all members are read, so their order does not matter; the children are done
  // by then, and a match among them wins over this node.
  if (read && !found && node.window == int64_t(window) && node.rect) {
    // The container's rect leaves its title bar out: the frame reaches above it by the bar's
    // height (whose position is told from the workspace's corner, not the root's).
    const int32_t bar = node.deco ? node.deco->Height() : 0;
    const Rect& r = *node.rect;
    // With a top of 130 and a bar 30 high, the frame's top is 100.
    found = CompositorWindow{
        node.id, {r.left, Saturated(int64_t(r.top) - bar), r.right, r.bottom}, node.floating};
  }
  return read;
}

}  // namespace

std::optional<CompositorWindow> WindowInTree(std::string_view tree, uint32_t window) {
  Json json(tree, kMostTreeDepth);
  std::optional<CompositorWindow> found;
  // A match is thrown away if the rest of the tree is malformed.
  if (!ReadNode(json, 0, window, found) || !json.AtEnd()) return std::nullopt;
  return found;
}

// An empty array counts as failure, as does an element without a success member; one failed
// command fails the lot.
bool CommandsSucceeded(std::string_view reply) {
  Json json(reply);
  bool all = true, any = false;
  const bool read = json.Elements(0, [&] {
    bool success = false;
    any = true;
    const bool member = json.Members(1, [&](std::string_view key) {
      if (key != "success") return json.Skip(2);
      success = json.Literal("true");
      return success || json.Literal("false");
    });
    all = all && success;
    return member;
  });
  return read && json.AtEnd() && any && all;
}

bool CompositorNamed() { return std::getenv("SWAYSOCK") != nullptr; }

CompositorView CompositorWindowOf(uint32_t window, std::chrono::milliseconds wait) {
  static std::array<char, kMostCompositorTree> tree;
  const SwayAnswer answer = AskSway(SwayMessage::kGetTree, {}, tree, wait);
  // Passing on asked lets a caller tell a window not found from a question never put.
  CompositorView view{answer.asked, std::nullopt};
  if (answer.reply) view.window = WindowInTree(*answer.reply, window);
  return view;
}

bool MoveInCompositor(int32_t container, Point frameTopLeft, std::chrono::milliseconds wait) {
  std::array<char, 96> command{};
  char* p = command.data();
  char* const end = command.data() + command.size();
  auto put = [&](std::string_view text) {
    if (size_t(end - p) < text.size()) return false;
    p = std::copy(text.begin(), text.end(), p);
    return true;
  };
  auto number = [&](int32_t n) {
    const auto [next, error] = std::to_chars(p, end, n);
    if (error != std::errc()) return false;
    p = next;
    return true;
  };
  // Container 7 to (100, -20) gives "[con_id=7] move absolute position 100 -20"; the longest
  // numbers make 67 characters, within the 96.
  if (!(put("[con_id=") && number(container) && put("] move absolute position ") &&
        number(frameTopLeft.x) && put(" ") && number(frameTopLeft.y))) {
    return false;
  }
  std::array<char, 4096> reply;
  const SwayAnswer answer =
      AskSway(SwayMessage::kRunCommand,
              std::string_view(command.data(), size_t(p - command.data())), reply, wait);
  return answer.reply && CommandsSucceeded(*answer.reply);
}

}  // namespace vcl::x11
