/*
 * Checks the number formatting and the screen values the form displays. TScreen and SystemMetrics
 * are run over the fake metrics, whose log shows which platform reads were made and in what order.
 * The values are never cached, but the answer to whether monitor information is offered is kept by
 * each SystemMetrics, so a test must set that flag before the first metric is read.
 */
#include <gtest/gtest.h>

#include <climits>

#include "fake_backend.h"
#include "metrics/int_to_str.h"
#include "metrics/screen.h"

namespace {

// INT32_MIN is the hard case: its magnitude does not fit in an int32_t, so negating it first would
// overflow.
TEST(IntToStr, DecimalTextOverTheWholeRange) {
  const struct {
    int32_t value;
    const wchar_t* text;
  } cases[] = {
      {0, L"0"},
      {7, L"7"},
      {-1, L"-1"},
      {1280, L"1280"},
      {-1024, L"-1024"},
      {1000000, L"1000000"},
      {INT32_MAX, L"2147483647"},
      {INT32_MIN, L"-2147483648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vcl::IntToStr(c.value).View(), c.text) << c.value;
  }
}

TEST(IntToStr, IgnoresTheLocale) {
  std::locale::global(std::locale("C.UTF-8"));
  EXPECT_EQ(vcl::IntToStr(1234567).Str(), L"1234567");
  // The global locale belongs to the whole process, so it is put back for the tests that follow.
  std::locale::global(std::locale::classic());
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::ResetWorld();
    // The desktop values differ from each other and from the 800 x 600 primary screen, so a
    // mixed-up index shows.
    metrics().values = {{0, 800}, {1, 600}, {76, -1024}, {77, -200}, {78, 2304}, {79, 1224}};
    metrics().workArea = {60, 0, 1280, 1000};
  }
  fake::Metrics& metrics() { return fake::TheWorld().metrics; }
};

TEST_F(ScreenTest, SixValuesFromTheirPlatformSources) {
  vcl::TScreen screen(metrics());
  EXPECT_EQ(screen.DesktopLeft(), -1024);
  EXPECT_EQ(screen.DesktopTop(), -200);
  EXPECT_EQ(screen.DesktopWidth(), 2304);
  EXPECT_EQ(screen.DesktopHeight(), 1224);
  EXPECT_EQ(screen.WorkAreaLeft(), 60);
  EXPECT_EQ(screen.WorkAreaWidth(), 1220);
  EXPECT_EQ(screen.WorkAreaHeight(), 1000);
}

TEST_F(ScreenTest, EveryReadAsksThePlatformAfresh) {
  std::vector<std::wstring> log;
  metrics().log = &log;
  vcl::TScreen screen(metrics());
  EXPECT_EQ(screen.WorkAreaWidth(), 1220);
  metrics().workArea = {0, 0, 1280, 1024};  // the taskbar moved away
  metrics().values[76] = 0;                 // the left monitor was unplugged
  EXPECT_EQ(screen.WorkAreaWidth(), 1280);
  EXPECT_EQ(screen.DesktopLeft(), 0);
  EXPECT_EQ(screen.WorkAreaLeft(), 0);
  EXPECT_EQ(screen.WorkAreaHeight(), 1024);
  // The work area is fetched once per value; the monitor-information lookup happens once.
  const std::vector<std::wstring> expected = {L"workarea",  L"workarea", L"lookup",
                                              L"metric 76", L"workarea", L"workarea"};
  EXPECT_EQ(log, expected);
}

TEST_F(ScreenTest, TheIndirectionIsSettledOnFirstUse) {
  std::vector<std::wstring> log;
  metrics().log = &log;
  vcl::SystemMetrics real(metrics());
  EXPECT_EQ(real.Get(76), -1024);
  // Were the flag asked again, the next read would give the primary screen's 800 instead of 2304.
  metrics().offersMonitorInfo = false;  // asked once only: the answer is kept
  EXPECT_EQ(real.Get(78), 2304);
  EXPECT_EQ(std::count(log.begin(), log.end(), L"lookup"), 1);
}

TEST_F(ScreenTest, WithoutMonitorInformationTheDesktopIsThePrimaryScreen) {
  metrics().offersMonitorInfo = false;
  metrics().values[42] = 17;
  vcl::SystemMetrics emulated(metrics());
  const struct {
    int index;
    int32_t value;
  } cases[] = {{76, 0}, {77, 0}, {78, 800}, {79, 600}, {80, 1}, {81, 1}, {0, 800}, {42, 17}};
  // The desktop starts at 0, 0 and takes its size from metrics 0 and 1; 80 and 81 answer 1
  // although the fake holds no value for them. Other indexes, such as 42, pass straight through.
  for (const auto& c : cases) EXPECT_EQ(emulated.Get(c.index), c.value) << "index " << c.index;

  vcl::TScreen screen(metrics());
  EXPECT_EQ(screen.DesktopLeft(), 0);
  EXPECT_EQ(screen.DesktopWidth(), 800);
  EXPECT_EQ(screen.DesktopHeight(), 600);
}

}  // namespace
