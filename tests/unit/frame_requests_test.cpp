#include "platform/x11/frame_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vcl::Point;
using vcl::x11::FrameRequests;
using Landing = FrameRequests::Landing;

// A window manager as the program meets it: where it puts a frame asked for at a position.
struct Manager {
  const char* name;
  Point (*puts)(Point asked);
};

const Manager kManagers[] = {
    {"honours gravity", [](Point p) { return p; }},
    // i3: the client where asked, the frame 2 px left of it and 22 px above.
    {"ignores gravity",
     [](Point p) {
       return Point{p.x - 2, p.y - 22};
     }},
};

// Each move the program makes lands where it was aimed, in one step once the manager's way is
// known, and the landing itself is never a new move.
TEST(FrameRequests, EveryRequestLandsWhereItWasAimed) {
  for (const Manager& m : kManagers) {
    FrameRequests requests;
    int steps = 0;
    for (const Point target : {Point{0, 300}, Point{718, 0}, Point{0, 0}}) {
      Point at = m.puts(requests.Ask(target));
      for (auto o = requests.Rested(at); o.landing != Landing::kLanded; o = requests.Rested(at)) {
        ASSERT_EQ(o.landing, Landing::kAskAgain) << m.name;
        at = m.puts(o.askAt);
        ++steps;
      }
      EXPECT_EQ(at, target) << m.name;
      EXPECT_EQ(requests.Rested(at).landing, Landing::kNotAsked) << m.name << ": landed twice";
    }
    const int once = m.puts({0, 0}) == Point{0, 0} ? 0 : 1;  // the first move only
    EXPECT_EQ(steps, once) << m.name << ": asked again";
  }
}

TEST(FrameRequests, AManagerThatKeepsTheWindowElsewhereHasTheLastWord) {
  const struct {
    const char* manager;
    std::vector<Point> landings;  // where each request landed
    std::vector<Landing> outcomes;
  } cases[] = {
      {"ignores the request", {{300, 300}}, {Landing::kLeft}},
      {"keeps it 30 px lower each time", {{0, 30}, {0, 30}}, {Landing::kAskAgain, Landing::kLeft}},
      {"off by more than a frame", {{0, 100}}, {Landing::kLeft}},
  };
  for (const auto& c : cases) {
    FrameRequests requests;
    requests.Ask({0, 0});
    for (size_t i = 0; i < c.landings.size(); ++i) {
      EXPECT_EQ(requests.Rested(c.landings[i]).landing, c.outcomes[i]) << c.manager << " " << i;
    }
    EXPECT_EQ(requests.Rested({5, 5}).landing, Landing::kNotAsked) << c.manager;
  }
  // What was learned stays bounded, however often a manager keeps a window off.
  FrameRequests requests;
  for (int i = 0; i < 100; ++i) {
    const Point asked = requests.Ask({0, 0});
    EXPECT_LE(asked.y, FrameRequests::kMostMiss);
    requests.Rested({asked.x, asked.y - 30});
    requests.Rested({asked.x, asked.y - 30});
  }
  EXPECT_EQ(requests.Ask({INT32_MAX, INT32_MIN}).x, INT32_MAX) << "no overflow at the range's end";
}

}  // namespace
