/*
 * Checks ownership, timers and error reporting of the class library against a fake platform. No
 * message loop runs: a test calls Fire where the system would tick, then reads from the shared
 * fake world what the library asked of the platform. That world is global, so the fixture resets
 * it before each test.
 */
#include <gtest/gtest.h>

#include "fake_backend.h"
#include "vcl/vcl.h"

namespace {

class ClassLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { fake::ResetWorld(); }
  fake::World& world() { return fake::TheWorld(); }
};

// Logs its id when destroyed. The log is held by reference and must outlive the component.
struct Tracked : vcl::TComponent {
  Tracked(vcl::TComponent* owner, std::vector<int>& log, int id)
      : vcl::TComponent(owner), log_(log), id_(id) {}
  ~Tracked() override { log_.push_back(id_); }
  std::vector<int>& log_;
  int id_;
};

TEST_F(ClassLibraryTest, AnOwnerDestroysWhatItOwnsNewestFirst) {
  std::vector<int> destroyed;
  {
    vcl::TComponent root(nullptr);
    auto* a = new Tracked(&root, destroyed, 1);
    new Tracked(a, destroyed, 11);
    auto* b = new Tracked(&root, destroyed, 2);
    b->SetName(L"B");
    EXPECT_EQ(root.FindComponent(L"B"), b);
    EXPECT_EQ(root.FindComponent(L"C"), nullptr);
    delete new Tracked(&root, destroyed, 3);  // one destroyed early leaves its owner's list
    // Only a and b: the component with id 11 belongs to a and is not counted here.
    EXPECT_EQ(root.Components().size(), 2u);
  }
  // An owner's own destructor body runs before what it owns is released.
  EXPECT_EQ(destroyed, (std::vector<int>{3, 2, 1, 11}));
}

TEST_F(ClassLibraryTest, ATimerIsArmedOnlyWithHandlerIntervalAndEnabled) {
  vcl::TComponent owner(nullptr);
  auto* timer = new vcl::TTimer(&owner);
  // The newest entry is the peer of the timer just constructed.
  fake::Timer* peer = world().timers.back();
  EXPECT_FALSE(peer->armed);  // no handler yet
  int ticks = 0;
  timer->SetOnTimer([&](vcl::TObject* sender) {
    EXPECT_EQ(sender, timer);
    ++ticks;
  });
  EXPECT_TRUE(peer->armed);
  // The interval a timer has when none was set.
  EXPECT_EQ(peer->interval, 1000u);
  timer->SetEnabled(false);
  EXPECT_FALSE(peer->armed);
  // Enabled again first, so that the zero interval alone disarms it below.
  timer->SetEnabled(true);
  timer->SetInterval(0);
  EXPECT_FALSE(peer->armed);
  timer->SetInterval(250);
  EXPECT_TRUE(peer->armed);
  EXPECT_EQ(peer->interval, 250u);
  timer->Fire();
  EXPECT_EQ(ticks, 1);
}

TEST_F(ClassLibraryTest, ARefusedSystemTimerRaisesOutOfResources) {
  world().refuseTimers = true;
  vcl::TTimer timer(nullptr);
  try {
    // Arming happens here, not in the constructor, which has no handler yet; so only this call can
    // raise.
    timer.SetOnTimer([](vcl::TObject*) {});
    FAIL() << "no error raised";
  } catch (const vcl::EOutOfResources& e) {
    EXPECT_EQ(e.Message(), L"Nicht genügend Timer verfügbar");
    EXPECT_STREQ(e.ClassName(), L"EOutOfResources");
  }
}

TEST_F(ClassLibraryTest, AFailingTickGoesToTheErrorBoxAndTheTimerStaysArmed) {
  vcl::Application->SetTitle(L"Orvik Panomet");
  vcl::TTimer timer(nullptr);
  int ticks = 0;
  timer.SetOnTimer([&](vcl::TObject*) {
    // Ticks 1 and 2 throw and tick 3 passes: three ticks, two boxes.
    if (++ticks <= 2) throw vcl::Exception(L"Lesefehler");
  });
  timer.Fire();
  timer.Fire();
  timer.Fire();
  ASSERT_EQ(world().boxes.size(), 2u);
  EXPECT_EQ(world().boxes[0].title, L"Orvik Panomet");
  EXPECT_EQ(world().boxes[0].text, L"Lesefehler.");
  EXPECT_TRUE(world().timers.back()->armed);
  EXPECT_EQ(ticks, 3);
}

TEST_F(ClassLibraryTest, WhileAnErrorBoxIsOpenFurtherErrorsOpenNoOther) {
  vcl::TTimer timer(nullptr);
  timer.SetOnTimer([](vcl::TObject*) { throw vcl::Exception(L"Lesefehler"); });
  // The box's own message loop keeps the timer ticking; those ticks fail as well.
  int nestedTicks = 0;
  world().whileBoxOpen = [&](const fake::Box&) {
    // If a failing tick opened another box, this hook would run again inside it. The limit of 50
    // ends that recursion, so the test would fail and not overflow the stack.
    if (nestedTicks++ < 50) timer.Fire();
  };
  timer.Fire();
  EXPECT_EQ(world().boxes.size(), 1u);
  EXPECT_EQ(nestedTicks, 1);
  // Otherwise the next box would tick the timer again.
  world().whileBoxOpen = nullptr;
  timer.Fire();  // once the box is closed the next error is shown again
  EXPECT_EQ(world().boxes.size(), 2u);
}

}  // namespace
