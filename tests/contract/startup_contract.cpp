// The program's start and end, run against each backend through its probe: a start that cannot
// get a timer ends with the last-resort box and exit code 1; closing the window ends it with 0.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "../common/no_timer_text.h"
#include "app/orvik_panomet.h"
#include "ui/panomet.h"
#include "window_probe.h"

namespace {

using panomet_test::Probe;

struct Boxes {
  int shown = 0;
  std::wstring title, text;
};

class StartUpContract : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes = {};
    Probe().ReplaceErrorBox([](const std::wstring& title, const std::wstring& text) {
      ++boxes.shown;
      boxes.title = title;
      boxes.text = text;
    });
  }
  void TearDown() override { Probe().RestoreSystemCalls(); }
  static inline Boxes boxes;
};

TEST_F(StartUpContract, WithoutATimerStartUpFailsWithTheLastResortBoxAndExitCodeOne) {
  Probe().RefuseTimers();
  EXPECT_EQ(panomet::OrvikPanomet(), 1);
  ASSERT_EQ(boxes.shown, 1);
  EXPECT_EQ(boxes.title, L"Anwendungsfehler");
  // The address is where the error was raised: inside the program's image.
  std::uintptr_t address = 0;
  ASSERT_TRUE(panomet_test::IsNoTimerText(boxes.text, Probe().ProgramFileName(), &address))
      << boxes.text.c_str();
  EXPECT_TRUE(Probe().InsideTheProgram(address)) << boxes.text.c_str();
  EXPECT_FALSE(Probe().FormWindowExists()) << "a window outlived the failure";
  EXPECT_EQ(panomet::Form1, nullptr);
}

TEST_F(StartUpContract, ClosingTheWindowEndsTheProgramWithExitCodeZero) {
  Probe().LayOutDesk();
  const auto platform = Probe().PlatformTexts();
  for (int way = 0; way < Probe().CloseWays(); ++way) {
    SCOPED_TRACE("way of closing " + std::to_string(way));
    std::wstring seenWidth;
    int shown = 0;
    // Inside the program's loop: once the first tick has shown a value (on a busy machine it
    // may come well after a second), the window is closed as the user would.
    const auto started = std::chrono::steady_clock::now();
    Probe().RepeatInLoop([&] {
      const bool waitedLongEnough =
          std::chrono::steady_clock::now() - started > std::chrono::seconds(10);
      if (panomet::Form1 == nullptr) return waitedLongEnough;
      seenWidth = Probe().TextOf(*panomet::Form1->EditSDesktopWidth);
      if (seenWidth.empty() && !waitedLongEnough) return false;
      shown = Probe().ShownTopLevelWindows();
      Probe().CloseAsUser(*panomet::Form1, way);
      return true;
    });
    EXPECT_EQ(panomet::OrvikPanomet(), 0);
    EXPECT_EQ(seenWidth, platform[2]);
    EXPECT_EQ(shown, 1) << "one window, and so one taskbar button";
    EXPECT_EQ(boxes.shown, 0) << boxes.text.c_str();
    EXPECT_EQ(panomet::Form1, nullptr);
  }
  Probe().RemoveDesk();
}

}  // namespace
