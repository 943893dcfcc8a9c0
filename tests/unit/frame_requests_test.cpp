#include "platform/x11/frame_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vcl::Point;
using vcl::x11::FrameRequests;
using Landing = FrameRequests::Landing;

constexpr Point kClient{2, 22};  // the client's top-left in its frame, as i3 frames it

// A window manager as the program meets it: where it puts a frame asked for at a position.
struct Manager {
  const char* name;
  Point (*puts)(Point asked);
};

const Manager kManagers[] = {
    {"honours gravity", [](Point p) { return p; }},
    {"ignores gravity (i3)",
     [](Point p) {
       return Point{p.x - kClient.x, p.y - kClient.y};
     }},
};

// Each move the program makes lands where it was aimed, in one step once the manager's way is
// known, and the landing itself is never a new move.
TEST(FrameRequests, EveryRequestLandsWhereItWasAimed) {
  for (const Manager& m : kManagers) {
    FrameRequests requests;
    int again = 0;
    for (const Point target : {Point{0, 300}, Point{718, 0}, Point{0, 0}}) {
      Point at = m.puts(requests.Ask(target));
      for (auto o = requests.Rested(at, kClient); o.landing != Landing::kLanded;
           o = requests.Rested(at, kClient)) {
        ASSERT_EQ(o.landing, Landing::kAskAgain) << m.name;
        at = m.puts(o.askAt);
        ++again;
      }
      EXPECT_EQ(at, target) << m.name;
      EXPECT_EQ(requests.Rested(at, kClient).landing, Landing::kNotAsked) << m.name;
    }
    const int once = m.puts({0, 0}) == Point{0, 0} ? 0 : 1;  // the first move only
    EXPECT_EQ(again, once) << m.name << ": asked again";
  }
}

TEST(FrameRequests, ALandingOfAnyOtherKindTeachesNothing) {
  const struct {
    const char* what;
    std::vector<Point> landings;  // where each request for (0, 300) landed
    std::vector<Landing> outcomes;
  } cases[] = {
      {"held where the user drags it", {{5, 300}}, {Landing::kMissed}},
      {"kept 30 px lower", {{0, 330}}, {Landing::kMissed}},
      {"off by the client's offset, twice",
       {{-2, 278}, {-2, 278}},
       {Landing::kAskAgain, Landing::kMissed}},
      {"at the range's end", {{INT32_MIN, INT32_MAX}}, {Landing::kMissed}},
  };
  for (const auto& c : cases) {
    FrameRequests requests;
    requests.Ask({0, 300});
    for (size_t i = 0; i < c.landings.size(); ++i) {
      EXPECT_EQ(requests.Rested(c.landings[i], kClient).landing, c.outcomes[i]) << c.what << i;
    }
    EXPECT_EQ(requests.Rested({5, 5}, kClient).landing, Landing::kNotAsked) << c.what;
    // Nothing learned from a miss: the next request goes where it is aimed, or by the offset.
    const Point next = requests.Ask({0, 0});
    EXPECT_TRUE(next == Point{} || next == kClient) << c.what;
  }
}

}  // namespace
