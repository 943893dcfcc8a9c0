// A window as the compositor's tree tells it, and the compositor's move: what a tree says, what
// is refused, and what is sent.

#include "platform/x11/compositor_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_compositor.h"

namespace vcl::x11 {
namespace {

// As sway 1.7 answers GET_TREE (members that tell nothing here left out) with the program's
// window floating on a 1280 x 1024 output, its bar at the bottom.
const std::string kSwayTree =
    R"json({"id":1,"type":"root","name":"root","rect":{"x":0,"y":0,"width":1280,"height":1024},"dec)json"
    R"json(o_rect":{"x":0,"y":0,"width":0,"height":0},"window_rect":{"x":0,"y":0,"width":0,"height")json"
    R"json(:0},"window":null,"nodes":[{"id":2147483647,"type":"output","name":"__i3","rect":{"x":0,)json"
    R"json("y":0,"width":1280,"height":1024},"deco_rect":{"x":0,"y":0,"width":0,"height":0},"window)json"
    R"json(_rect":{"x":0,"y":0,"width":0,"height":0},"window":null,"nodes":[{"id":2147483646,"type")json"
    R"json(:"workspace","name":"__i3_scratch","rect":{"x":0,"y":0,"width":1280,"height":1024},"deco)json"
    R"json(_rect":{"x":0,"y":0,"width":0,"height":0},"window_rect":{"x":0,"y":0,"width":0,"height":)json"
    R"json(0},"window":null,"nodes":[],"floating_nodes":[],"focus":[],"border":"none","percent":nul)json"
    R"json(l}],"floating_nodes":[],"focus":[2147483646],"border":"none","percent":null},{"id":3,"ty)json"
    R"json(pe":"output","name":"HEADLESS-1","rect":{"x":0,"y":0,"width":1280,"height":1024},"deco_r)json"
    R"json(ect":{"x":0,"y":0,"width":0,"height":0},"window_rect":{"x":0,"y":0,"width":0,"height":0})json"
    R"json(,"window":null,"nodes":[{"id":4,"type":"workspace","name":"1","rect":{"x":0,"y":0,"width)json"
    R"json(":1280,"height":994},"deco_rect":{"x":0,"y":0,"width":0,"height":0},"window_rect":{"x":0)json"
    R"json(,"y":0,"width":0,"height":0},"window":null,"nodes":[],"floating_nodes":[{"id":5,"type":")json"
    R"json(floating_con","name":"Morvane  Anzeige der Monitor-Daten/-Bereiche    V1.00   www.morvan)json"
    R"json(e.example","rect":{"x":357,"y":436,"width":566,"height":124},"deco_rect":{"x":357,"y":41)json"
    R"json(1,"width":566,"height":25},"window_rect":{"x":2,"y":0,"width":562,"height":122},"window")json"
    R"json(:6291462,"nodes":[],"floating_nodes":[],"focus":[],"border":"normal","percent":0.0662836)json"
    R"json(3933601611,"window_properties":{"class":"orvik-panomet","instance":"orvik-panomet","titl)json"
    R"json(e":"Morvane  Anzeige der Monitor-Daten/-Bereiche    V1.00   www.morvane.example","transi)json"
    R"json(ent_for":null,"window_type":"normal"}}],"focus":[5],"border":"none","percent":null}],"fl)json"
    R"json(oating_nodes":[],"focus":[4],"border":"none","percent":1.0}],"floating_nodes":[],"focus")json"
    R"json(:[3],"border":"none","percent":null})json";

// Serves for both rect and deco_rect, which have the same four members in the tree.
std::string RectJson(int x, int y, int width, int height) {
  return R"({"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + R"(,"width":)" +
         std::to_string(width) + R"(,"height":)" + std::to_string(height) + "}";
}
// A node of the tree: a container with its rect and title bar, the X window it holds (0: none)
// and the nodes within it.
std::string Node(int id, const char* type, uint32_t window, const std::string& rect,
                 const std::string& deco, const std::vector<std::string>& nodes = {},
                 const std::vector<std::string>& floating = {}) {
  // The string starts as the opening bracket alone, so a size above 1 means that an item is
  // already in it and a comma is due. An empty list comes out as a bare pair of brackets.
  auto list = [](const std::vector<std::string>& items) {
    std::string s = "[";
    for (const std::string& item : items) s += (s.size() > 1 ? "," : "") + item;
    return s + "]";
  };
  // A container without an X window says null, as sway's own tree does, so the reader meets null
  // and a number under the same member.
  return R"({"id":)" + std::to_string(id) + R"(,"type":")" + type + R"(","rect":)" + rect +
         R"(,"deco_rect":)" + deco + R"(,"window":)" +
         (window != 0 ? std::to_string(window) : "null") + R"(,"nodes":)" + list(nodes) +
         R"(,"floating_nodes":)" + list(floating) + "}";
}
// The root's width of 2304 is that of both outputs side by side, 1280 + 1024. The trees with a
// single output use it too.
std::string Root(const std::vector<std::string>& outputs) {
  return Node(1, "root", 0, RectJson(0, 0, 2304, 1024), RectJson(0, 0, 0, 0), outputs);
}
// A title bar of no height adds nothing to the frame, so the expected frame is then the
// container's rect itself.
const std::string kNoBar = RectJson(0, 0, 0, 0);

// The expected frame is the container's rect with the title bar added on top. In sway's tree the
// rect starts at y 436 with height 124 and the bar is 25 high, so the frame starts at 411 and is
// 149 high. On the second output the bar's x of 10 counts from the workspace's 1280, which gives
// the frame's 1290.
TEST(CompositorWindow, FindsTheWindowsFrameInTheTreeAndRefusesWhatIsNoTree) {
  // The same number as the 6291462 in sway's tree, which is 0x600006 in decimal. The two have to
  // change together, or the window is no longer found there.
  constexpr uint32_t kWindow = 0x600006;
  // The second output's workspace starts at 1280: a title bar's position is told from there.
  const std::string secondOutput =
      Root({Node(3, "output", 0, RectJson(0, 0, 1280, 1024), kNoBar,
                 {Node(4, "workspace", 0, RectJson(0, 0, 1280, 994), kNoBar)}),
            Node(6, "output", 0, RectJson(1280, 0, 1024, 768), kNoBar,
                 {Node(7, "workspace", 0, RectJson(1280, 0, 1024, 738), kNoBar, {},
                       {Node(9, "floating_con", 0x1234, RectJson(1300, 100, 300, 100),
                             RectJson(20, 75, 300, 25)),
                        Node(8, "floating_con", kWindow, RectJson(1290, 60, 566, 124),
                             RectJson(10, 35, 566, 25))})})});
  // The window is a plain con among the workspace's nodes, not a floating_con among its
  // floating_nodes, and is expected back with floating false.
  const std::string tiled =
      Root({Node(3, "output", 0, RectJson(0, 0, 1280, 1024), kNoBar,
                 {Node(4, "workspace", 0, RectJson(0, 0, 1280, 994), kNoBar,
                       {Node(5, "con", kWindow, RectJson(0, 0, 1280, 994), kNoBar)})})});
  // The rect is 126 high here, and with no bar to add the frame keeps its top at 436.
  const std::string borderOnly = Root(
      {Node(3, "output", 0, RectJson(0, 0, 1280, 1024), kNoBar,
            {Node(4, "workspace", 0, RectJson(0, 0, 1280, 994), kNoBar, {},
                  {Node(5, "floating_con", kWindow, RectJson(357, 436, 566, 126), kNoBar)})})});
  // The window near the top, and beside it containers nested past what is read.
  std::string deep = Node(99, "con", 0, RectJson(0, 0, 1, 1), kNoBar);
  // Each pass wraps the container in another one, which adds an object and its nodes array, two
  // levels of JSON. Half as many passes as kMostTreeDepth therefore reach the limit together with
  // the levels around them.
  for (int i = 0; i < kMostTreeDepth / 2; ++i) {
    deep = Node(100 + i, "con", 0, RectJson(0, 0, 1, 1), kNoBar, {deep});
  }
  // The window comes before the deep containers, so it could be found before the limit is met.
  // That no window is expected shows that the tree is refused as a whole, even when the part that
  // matters was readable.
  const std::string tooDeep =
      Root({Node(3, "output", 0, RectJson(0, 0, 1280, 1024), kNoBar,
                 {Node(5, "floating_con", kWindow, RectJson(357, 436, 566, 124), kNoBar), deep})});
  // An empty found stands both for a tree that was refused and for a sound tree without the
  // window; WindowInTree gives the same result for the two.
  struct Case {
    const char* what;
    std::string tree;
    std::optional<CompositorWindow> found;
  };
  // The cut takes only the last two characters, long after the window's own node, so a tree has to
  // be complete to count. The id 4294967296 is 2 to the 32nd and would turn into 0 if it were cut
  // to 32 bits. The array holds a whole valid tree, but the outermost value has to be the root
  // object.
  const Case cases[] = {
      {"as sway answers", kSwayTree, CompositorWindow{5, Rect::FromXywh(357, 411, 566, 149), true}},
      {"on the second output, beside another window", secondOutput,
       CompositorWindow{8, Rect::FromXywh(1290, 35, 566, 149), true}},
      {"tiled", tiled, CompositorWindow{5, Rect::FromXywh(0, 0, 1280, 994), false}},
      {"a border and no title bar", borderOnly,
       CompositorWindow{5, Rect::FromXywh(357, 436, 566, 126), true}},
      {"not in the tree", Root({}), std::nullopt},
      {"nested past what is read", tooDeep, std::nullopt},
      {"cut short", kSwayTree.substr(0, kSwayTree.size() - 2), std::nullopt},
      {"a window id past 32 bits",
       R"({"id":5,"window":4294967296,"rect":{"x":0,"y":0,"width":9,"height":9}})", std::nullopt},
      {"the window without a rect", R"({"id":5,"type":"floating_con","window":6291462})",
       std::nullopt},
      {"an array", "[" + kSwayTree + "]", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto found = WindowInTree(c.tree, kWindow);
    // A mismatch ends the test here, so past the next line both sides hold a value and can be
    // dereferenced.
    ASSERT_EQ(found.has_value(), c.found.has_value()) << c.what;
    if (!found) continue;
    EXPECT_EQ(found->container, c.found->container) << c.what;
    EXPECT_EQ(found->frame, c.found->frame) << c.what;
    EXPECT_EQ(found->floating, c.found->floating) << c.what;
  }
}

// Success needs an array with at least one result, each of them saying success true. A single
// failure among several, or a result that does not mention success, makes the whole reply a
// failure.
TEST(CompositorWindow, ReadsWhetherEveryCommandSucceeded) {
  struct Case {
    const char* reply;
    bool succeeded;
  };
  // The empty array is the case to watch: a check that merely looks for a failure would pass it.
  // The number 1 does not stand for true, and text after the array spoils a reply that is
  // otherwise good.
  const Case cases[] = {
      {R"([ { "success": true } ])", true},
      {R"([{"success":true},{"success":true}])", true},
      {R"([{"success":false,"parse_error":true,"error":"Unknown/invalid command"}])", false},
      {R"([{"success":true},{"success":false}])", false},
      {R"([{"error":"no success said"}])", false},
      {"[]", false},
      {R"({"success":true})", false},
      {R"([{"success":true}] and more)", false},
      {R"([{"success":1}])", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandsSucceeded(c.reply), c.succeeded) << c.reply;
}

// Long enough for the test's compositor to answer on a busy machine; short for one that will not.
constexpr std::chrono::milliseconds kAnswering{5000}, kSilent{50};

// Covers both directions of the exchange: what is made of the answer, and the exact bytes sent to
// get it. Each compositor lives in its own scope, so that the calls between the blocks run without
// one.
TEST(CompositorWindow, AsksTheCompositorForTheTreeAndTheMove) {
  {
    // In the i3 protocol that sway speaks, type 4 asks for the tree, and the reply carries the
    // same type as the request.
    FakeCompositor sway(FakeCompositor::Message(4, kSwayTree));
    const CompositorView view = CompositorWindowOf(0x600006, kAnswering);
    EXPECT_TRUE(view.compositor);
    ASSERT_TRUE(view.window.has_value());
    EXPECT_EQ(view.window->frame, Rect::FromXywh(357, 411, 566, 149));
    // The request for the tree has no payload, so the whole message is its header.
    EXPECT_EQ(sway.Request(), FakeCompositor::Message(4, ""));
  }
  {
    // The tree answered in the block above is not used again here: a window may have moved since,
    // and a late compositor yields no window at all. The view still says that there is a
    // compositor, which sets this apart from the call below, where none is there to ask.
    FakeCompositor late("", true);
    const CompositorView view = CompositorWindowOf(0x600006, kSilent);
    EXPECT_TRUE(view.compositor) << "a compositor that is late still places the window";
    EXPECT_FALSE(view.window.has_value());
  }
  EXPECT_FALSE(CompositorWindowOf(0x600006, kSilent).compositor) << "no SWAYSOCK";

  {
    FakeCompositor sway(FakeCompositor::Message(0, R"([{"success":true}])"));
    // The 5 is the container's id in the tree, the one WindowInTree hands back, and not the X
    // window's id. The negative x has to reach the command with its sign, since a frame may start
    // left of the origin.
    EXPECT_TRUE(MoveInCompositor(5, {-3, 1000}, kAnswering));
    EXPECT_EQ(sway.Request(),
              FakeCompositor::Message(0, "[con_id=5] move absolute position -3 1000"));
  }
  // The silent flag goes to the compositor and also picks the wait, so a case that gets no answer
  // costs 50 ms and not 5 seconds.
  struct Wrong {
    const char* what;
    std::string answer;
    bool silent;
  };
  // The second answer reports success but under type 4, where a command's reply has type 0, so the
  // type is checked and not just the text. A late answer counts as a move that failed, even though
  // the command may have been received.
  const Wrong wrongs[] = {
      {"refused", FakeCompositor::Message(0, R"([{"success":false}])"), false},
      {"another message's reply", FakeCompositor::Message(4, R"([{"success":true}])"), false},
      {"late", "", true},
  };
  for (const Wrong& w : wrongs) {
    FakeCompositor sway(w.answer, w.silent);
    EXPECT_FALSE(MoveInCompositor(5, {0, 0}, w.silent ? kSilent : kAnswering)) << w.what;
  }
  // With no compositor to ask, the move reports failure, just as it does for a refusal.
  EXPECT_FALSE(MoveInCompositor(5, {0, 0}, kSilent)) << "no SWAYSOCK";
}

}  // namespace
}  // namespace vcl::x11
