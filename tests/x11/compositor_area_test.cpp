// The work areas a compositor tells over its socket: what a reply says, and what a socket that
// is not the compositor's, a compositor that never answers or one that answers wrongly, tell.

#include "platform/x11/compositor_area.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fake_compositor.h"

namespace vcl::x11 {
namespace {

// Writes one workspace as a JSON object, its rect and visibility from the arguments and the other
// members fixed. Members such as num and urgent stand around the ones under test, so the reader
// has to pass over what it has no use for.
std::string Workspace(bool visible, int x, int y, int width, int height) {
  return R"({"num":1,"name":"1","visible":)" + std::string(visible ? "true" : "false") +
         R"(,"focused":false,"rect":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
         R"(,"width":)" + std::to_string(width) + R"(,"height":)" + std::to_string(height) +
         R"(},"output":"HEADLESS-1","urgent":false})";
}

// The rects are compared in order, and only where understood is true. A reply understood to hold
// no workspace is not the same as a refused one: an empty array gives a count of 0, an object
// gives no value at all.
struct ReplyCase {
  const char* what;
  std::string reply;
  bool understood;
  std::vector<Rect> rects;
};

TEST(CompositorArea, ReadsTheVisibleWorkspacesAndRefusesWhatIsNoReply) {
  std::string many = "[";
  std::vector<Rect> kept;
  // Stepping x by 100 gives each workspace its own rect (i = 3 starts at 300), so the comparison
  // shows which entries were kept and in what order, not just how many.
  for (int i = 0; i < 20; ++i) {
    many += (i ? "," : "") + Workspace(true, i * 100, 0, 100, 50);
    // Entries past kMost are dropped without the reply being refused: the first ones stand.
    if (size_t(i) < VisibleWorkspaces::kMost) kept.push_back(Rect::FromXywh(i * 100, 0, 100, 50));
  }
  many += "]";
  // As sway 1.7 answers with its bar at the bottom of a 1280 x 720 output.
  const std::string sway = R"json(
[
 {
  "id": 4,
  "type": "workspace",
  "orientation": "horizontal",
  "percent": null,
  "urgent": false,
  "marks": [],
  "layout": "splith",
  "border": "none",
  "current_border_width": 0,
  "rect": {
   "x": 0,
   "y": 0,
   "width": 1280,
   "height": 690
  },
  "deco_rect": {
   "x": 0,
   "y": 0,
   "width": 0,
   "height": 0
  },
  "window_rect": {
   "x": 0,
   "y": 0,
   "width": 0,
   "height": 0
  },
  "geometry": {
   "x": 0,
   "y": 0,
   "width": 0,
   "height": 0
  },
  "name": "1",
  "window": null,
  "nodes": [],
  "floating_nodes": [],
  "focus": [],
  "fullscreen_mode": 1,
  "sticky": false,
  "num": 1,
  "output": "HEADLESS-1",
  "representation": null,
  "focused": true,
  "visible": true
 }
]
)json";
  // The hidden workspace has the same rect as the visible one beside it, so a count of 1 shows
  // that it was left out. A negative width drops that workspace alone, while a number that is no
  // 32-bit integer, such as 4294967296 (2 to the 32nd) or 1.5, refuses the whole reply.
  const ReplyCase cases[] = {
      {"as sway answers", sway, true, {Rect::FromXywh(0, 0, 1280, 690)}},
      {"the bar at the bottom",
       "[" + Workspace(true, 0, 0, 1280, 994) + "," + Workspace(false, 0, 0, 1280, 994) + "]",
       true,
       {Rect::FromXywh(0, 0, 1280, 994)}},
      {"two outputs",
       "[" + Workspace(true, 0, 30, 1280, 994) + "," + Workspace(true, 1280, 0, 1024, 738) + "]",
       true,
       {Rect::FromXywh(0, 30, 1280, 994), Rect::FromXywh(1280, 0, 1024, 738)}},
      {"no workspace", " [ ] ", true, {}},
      {"names with escapes",
       R"([{"name":"1:\u00e4\"\\x","visible":true,"rect":{"height":994,"width":1280,"x":0,"y":0},"focus":[1,2.5e3,-0.5],"x":null}])",
       true,
       {Rect::FromXywh(0, 0, 1280, 994)}},
      {"a rect of negative size", "[" + Workspace(true, 0, 0, -5, 994) + "]", true, {}},
      {"more than are kept", many, true, kept},
      {"cut short", R"([{"visible":true,"rect":{"x":0)", false, {}},
      {"something after it", "[] x", false, {}},
      {"an object", "{}", false, {}},
      {"a number past 32 bits",
       R"([{"visible":true,"rect":{"x":0,"y":0,"width":4294967296,"height":9}}])",
       false,
       {}},
      {"a fraction for a size",
       R"([{"visible":true,"rect":{"x":0,"y":0,"width":1.5,"height":9}}])",
       false,
       {}},
      {"deeper than read", R"([{"a":[[[[[[[[[[[1]]]]]]]]]]]}])", false, {}},
      {"a control character in a string", "[{\"name\":\"a\x01\"}]", false, {}},
      {"a bad escape", R"([{"name":"\q"}])", false, {}},
      {"a bare word", "[{\"visible\":yes}]", false, {}},
  };
  for (const ReplyCase& c : cases) {
    const auto found = VisibleWorkspacesIn(c.reply);
    ASSERT_EQ(found.has_value(), c.understood) << c.what;
    if (!found) continue;
    // The counts have to agree before the loop, which indexes the found rects by the length of the
    // expected list.
    ASSERT_EQ(found->count, c.rects.size()) << c.what;
    for (size_t i = 0; i < c.rects.size(); ++i) EXPECT_EQ(found->rects[i], c.rects[i]) << c.what;
  }
}

// Long enough for the test's compositor to answer on a busy machine; short for one that will not.
constexpr std::chrono::milliseconds kAnswering{5000}, kSilent{50};

// The order of the steps matters: an answer is remembered from one call to the next, so what a
// late compositor is taken to say depends on the calls before it.
TEST(CompositorArea, AsksTheCompositorAndTrustsNothingElse) {
  const std::string workspaces = "[" + Workspace(true, 0, 0, 1280, 994) + "]";
  {
    FakeCompositor sway(FakeCompositor::Message(1, workspaces));
    const auto found = CompositorWorkspaces(kAnswering);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->count, 1u);
    EXPECT_EQ(found->rects[0], Rect::FromXywh(0, 0, 1280, 994));
  }
  // Late, it is taken to say what it said last (for a few seconds); wrong, nothing.
  {
    // This compositor sends nothing, so the rect can only be the one remembered from the block
    // above; run alone, this block would find no value.
    FakeCompositor late("", true);
    const auto found = CompositorWorkspaces(kSilent);
    ASSERT_TRUE(found.has_value()) << "late after an answer";
    EXPECT_EQ(found->rects[0], Rect::FromXywh(0, 0, 1280, 994));
  }
  struct Wrong {
    const char* what;
    std::string answer;
    bool silent;
  };
  // Each answer is wrong in one respect. The overlong one is valid JSON after its leading spaces,
  // so its length alone refuses it. The late case has to stay last: it shows that a wrong answer
  // also wipes out what was remembered from the good one.
  const Wrong wrongs[] = {
      {"a reply longer than is read",
       FakeCompositor::Message(1, std::string(kMostCompositorReply, ' ') + workspaces), false},
      {"another magic", FakeCompositor::Message(1, workspaces, "i4-ipc"), false},
      {"another message's reply", FakeCompositor::Message(4, workspaces), false},
      {"cut short", FakeCompositor::Message(1, workspaces).substr(0, 40), false},
      {"not JSON", FakeCompositor::Message(1, "[{]"), false},
      {"late after a wrong answer", "", true},
  };
  for (const Wrong& w : wrongs) {
    FakeCompositor sway(w.answer, w.silent);
    // A silent compositor gets the short wait, since the call has to run into its limit; the
    // others get the long one, so that a busy machine is not mistaken for a refusal.
    EXPECT_FALSE(CompositorWorkspaces(w.silent ? kSilent : kAnswering).has_value()) << w.what;
  }
  EXPECT_FALSE(CompositorWorkspaces().has_value()) << "no SWAYSOCK";
  // A relative path, a file that is no socket and a path with nothing behind it each have to end
  // in no value.
  for (const char* path : {"relative/ipc.sock", "/etc/hostname", "/nonexistent/ipc.sock", ""}) {
    setenv("SWAYSOCK", path, 1);
    EXPECT_FALSE(CompositorWorkspaces().has_value()) << path;
  }
  // The path is 201 characters long, more than the 108 bytes a Unix socket address holds on Linux,
  // so it has to be refused and not cut to fit.
  setenv("SWAYSOCK", ("/" + std::string(200, 'a')).c_str(), 1);
  EXPECT_FALSE(CompositorWorkspaces().has_value()) << "a path longer than a socket's";
  // The environment belongs to the whole process, so a path left here would reach the tests that
  // run later.
  unsetenv("SWAYSOCK");
}

}  // namespace
}  // namespace vcl::x11
