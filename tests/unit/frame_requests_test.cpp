#include "platform/x11/frame_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vcl::Point;
using vcl::x11::FrameRequests;
using Landing = FrameRequests::Landing;
using Look = FrameRequests::Look;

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
    Point at{300, 300};
    for (const Point target : {Point{0, 300}, Point{718, 0}, Point{0, 0}}) {
      at = m.puts(requests.Ask(target, at));
      for (auto o = requests.Rested(at, kClient, Look::kAtRest); o.landing != Landing::kLanded;
           o = requests.Rested(at, kClient, Look::kAtRest)) {
        ASSERT_EQ(o.landing, Landing::kAskAgain) << m.name;
        at = m.puts(o.askAt);
        ++again;
      }
      EXPECT_EQ(at, target) << m.name;
      EXPECT_EQ(requests.Rested(at, kClient, Look::kAtRest).landing, Landing::kNotAsked) << m.name;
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
      {"dragged on by the user", {{200, 300}}, {Landing::kMissed}},
      {"kept 30 px lower", {{0, 330}}, {Landing::kMissed}},
      {"off by the client's offset, then kept there, then moved on",
       {{-2, 278}, {-2, 278}, {40, 40}},
       {Landing::kAskAgain, Landing::kWait, Landing::kMissed}},
      {"at the range's end", {{INT32_MIN, INT32_MAX}}, {Landing::kMissed}},
  };
  for (const auto& c : cases) {
    FrameRequests requests;
    requests.Ask({0, 300}, {5, 300});
    for (size_t i = 0; i < c.landings.size(); ++i) {
      EXPECT_EQ(requests.Rested(c.landings[i], kClient, Look::kAtRest).landing, c.outcomes[i])
          << c.what << i;
    }
    EXPECT_EQ(requests.Rested({5, 5}, kClient, Look::kAtRest).landing, Landing::kNotAsked)
        << c.what;
    // Nothing learned from a miss: the next request goes where it is aimed, or by the offset.
    const Point next = requests.Ask({0, 0}, {5, 5});
    EXPECT_TRUE(next == Point{} || next == kClient) << c.what;
  }
}

// A compositor dragging the window refuses each snap and keeps the window where the user holds
// it, or nudges it a pixel up and left (Mutter): the snap worked out from where the user left it
// is asked again as it was, never worked out afresh from the nudged place, only when the window
// is looked at again (each ask may nudge it), and lands as it was aimed once the user lets go.
TEST(FrameRequests, ARefusedSnapIsAskedAgainAsItWasAimed) {
  const struct {
    const char* what;
    Point (*refuses)(Point at);
  } compositors[] = {
      {"keeps it", [](Point at) { return at; }},
      {"nudges it",
       [](Point at) {
         return Point{at.x - 1, at.y - 1};
       }},
  };
  const Point held{5, 300}, snapped{0, 300};
  for (const auto& c : compositors) {
    for (const bool honoursTheLastAsk : {false, true}) {
      FrameRequests requests;
      Point asked = requests.Ask(snapped, held);
      Point at = held;
      for (int refusal = 0; refusal < 5; ++refusal) {
        at = c.refuses(at);
        EXPECT_EQ(requests.Rested(at, kClient, Look::kAtRest).landing, Landing::kWait) << c.what;
        const auto outcome = requests.Rested(at, kClient, Look::kAgain);
        ASSERT_EQ(outcome.landing, Landing::kAskAgain) << c.what << refusal;
        asked = outcome.askAt;
        EXPECT_EQ(asked, snapped) << c.what;
      }
      // Let go: the compositor takes the last request, or puts the window back where the user
      // let go of it, a new place to snap from.
      const auto let_go = requests.Rested(honoursTheLastAsk ? asked : held, kClient, Look::kAtRest);
      const bool nudgedAway = c.refuses(held) != held;
      const Landing expected = honoursTheLastAsk ? Landing::kLanded
                               : nudgedAway      ? Landing::kMissed
                                                 : Landing::kWait;
      EXPECT_EQ(let_go.landing, expected) << c.what << honoursTheLastAsk;
    }
  }
}

// A compositor that refuses for good is asked a bounded number of times, however often the
// window is looked at, and so is a manager that puts the window back after every snap; once the
// window stands where it should, or someone else moves it, the count starts again.
TEST(FrameRequests, AsksAreBoundedUntilTheWindowStandsWhereItShould) {
  const Point held{5, 300}, snapped{0, 300};
  FrameRequests refused;
  ASSERT_TRUE(refused.Snap(snapped, held));
  int asks = 1;
  for (int look = 0; look < 100; ++look) {
    const auto o = refused.Rested(held, kClient, Look::kAgain);
    if (o.landing == Landing::kGivenUp) break;
    ASSERT_EQ(o.landing, Landing::kAskAgain) << look;
    ++asks;
  }
  EXPECT_EQ(asks, FrameRequests::kMostAsks);
  EXPECT_EQ(refused.Rested(held, kClient, Look::kAgain).landing, Landing::kNotAsked);
  EXPECT_TRUE(refused.Snap(snapped, held)) << "someone else's move starts a new count";

  for (const bool standsBetween : {false, true}) {
    FrameRequests fought;
    int snaps = 0;
    while (snaps < 100 && fought.Snap(snapped, held)) {
      ++snaps;
      ASSERT_EQ(fought.Rested({200, 200}, kClient, Look::kAtRest).landing, Landing::kMissed);
      if (standsBetween) fought.StandsWhereItShould();
    }
    EXPECT_EQ(snaps, standsBetween ? 100 : FrameRequests::kMostAsks) << standsBetween;
  }
}

}  // namespace
