// The main window's contract, run against each backend's real window through its probe: what a
// user sees and does is the same on every platform.

#include <gtest/gtest.h>

#include <array>

#include "../common/designed_fields.h"
#include "../common/edge_moves.h"
#include "../common/scripted_screen.h"
#include "metrics/screen.h"
#include "shown_main_window.h"
#include "vcl/design.h"
#include "vcl/placement.h"

namespace {

using namespace std::chrono_literals;
using panomet::Form1;
using panomet_test::kDesignedFields;
using panomet_test::Probe;

// The fixture creates and shows Form1 anew for each test and destroys it afterwards, so a test may
// move the window or change its timer without affecting the next one.
class MainWindowContract : public panomet_test::ShownMainWindow {};

TEST_F(MainWindowContract, FieldsAreEmptyUntilTheTimerTicksThenHoldThePlatformsValues) {
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Shown(i), L"") << i;
  // The real timer, armed while the window was created, fills them about a second later.
  ASSERT_TRUE(Probe().PumpUntil(Filled, 5000ms));
  // Read after the fields have filled, and from the platform rather than through the program, so
  // that an error in the program's own reading cannot cancel itself out.
  const auto expected = Probe().PlatformTexts();
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Shown(i), expected[i]) << i;
}

TEST_F(MainWindowContract, AnUnchangedFieldIsNotRepaintedAndKeepsItsSelection) {
  // Calling the handler directly avoids waiting for the timer. This first call fills the field, so
  // the second one below finds the same value already there.
  Form1->Timer1Timer(nullptr);
  const vcl::TLMDLabeledEdit& width = *Form1->EditSDesktopWidth;
  // Start 1 and length 2: the value must have at least three characters for this selection to fit.
  Probe().Select(width, 1, 2);
  Probe().ForgetPaints(width);
  Form1->Timer1Timer(nullptr);
  EXPECT_FALSE(Probe().Repainted(width)) << "the tick repainted an unchanged field";
  EXPECT_EQ(Probe().Selection(width), std::make_pair(1, 2));

  // Typed text stays until the next tick, which puts the value back and shows it.
  const std::wstring value = Probe().TextOf(width);
  Probe().Type(width, L"getippt");
  EXPECT_EQ(Probe().TextOf(width), L"getippt");
  // Typing may itself have painted the field, so those paints are dropped before the tick that has
  // to cause a new one.
  Probe().ForgetPaints(width);
  Form1->Timer1Timer(nullptr);
  EXPECT_EQ(Probe().TextOf(width), value);
  EXPECT_TRUE(Probe().Repainted(width));
}

TEST_F(MainWindowContract, AFieldTakesNoMoreThanItsBound) {
  for (const vcl::TLMDLabeledEdit* field : Fields()) {
    // The limit is measured on the real control and compared with the program's constant, field by
    // field.
    EXPECT_EQ(Probe().MostItTakes(*field), vcl::kMostFieldChars) << field->Name().c_str();
  }
}

TEST_F(MainWindowContract, TheCaptionAndAClientAreaAtTheFormsScale) {
  EXPECT_EQ(Probe().CaptionOf(*Form1),
            L"Morvane  Anzeige der Monitor-Daten/-Bereiche    V1.00   www.morvane.example");
  const vcl::LayoutScale& scale = Form1->Scale();
  // Both sides are scaled separately from the designed 562 by 122, so rounding may differ slightly
  // between them.
  EXPECT_EQ(Probe().ClientSize(*Form1), (vcl::Size{scale(562), scale(122)}));
}

TEST_F(MainWindowContract, ComponentsSitWhereTheFormsScalePutsThem) {
  using panomet_test::kFieldHeight, panomet_test::kFieldWidth, panomet_test::kLabelHeight;
  const vcl::LayoutScale& scale = Form1->Scale();
  const int dpi = Form1->CurrentDpi();
  for (size_t i = 0; i < 6; ++i) {
    const vcl::TLMDLabeledEdit& field = *Fields()[i];
    const vcl::Rect r = Probe().BoundsOf(field);
    EXPECT_EQ(r, vcl::Rect::FromXywh(scale(kDesignedFields[i].left), scale(kDesignedFields[i].top),
                                     scale(kFieldWidth), scale(kFieldHeight)))
        << i;
    const vcl::TBoundLabel& label = *field.EditLabel();
    EXPECT_EQ(Probe().TextOf(label), kDesignedFields[i].label);
    const int labelWidth = scale(kDesignedFields[i].labelWidth);
    // The label ends 3 pixels left of its field. That gap is not scaled, while the label's width
    // and height are.
    EXPECT_EQ(Probe().BoundsOf(label),
              vcl::Rect::FromXywh(r.left - labelWidth - 3, r.top, labelWidth, scale(kLabelHeight)))
        << i;
    const panomet_test::FontSeen font = Probe().FontOf(field);
    EXPECT_EQ(font.family, L"Tahoma") << i;
    // Font heights follow the density directly, not the form's layout scale: 11 pixels at 96 dpi
    // become 22 at 192.
    EXPECT_EQ(font.pixelHeight, vcl::MulDiv(11, dpi, 96)) << i;
    EXPECT_FALSE(font.bold) << i;
  }
  for (const vcl::TLabel* heading : {Form1->Label1, Form1->Label2}) {
    const panomet_test::FontSeen font = Probe().FontOf(*heading);
    EXPECT_EQ(font.family, L"Tahoma");
    EXPECT_EQ(font.pixelHeight, vcl::MulDiv(16, dpi, 96));
    EXPECT_TRUE(font.bold);
  }
  EXPECT_EQ(Probe().BoundsOf(*Form1->Label2).TopLeft(), (vcl::Point{scale(320), scale(7)}));
  EXPECT_EQ(Probe().TextOf(*Form1->Label1), L"Komplette Arbeitsfläche (Desktop)");
  EXPECT_EQ(Probe().TextOf(*Form1->Label2), L"Monitorbereich (Workarea)");
}

TEST_F(MainWindowContract, FocusStartsOnTheFirstFieldAndTabWalksBothColumns) {
  Probe().Activate(*Form1);
  ASSERT_TRUE(Probe().PumpUntil([] { return Probe().HasFocus(*Form1->EditSDesktopLeft); }, 3000ms));
  const auto all = Fields();
  // Counting from 1 with the remainder makes the sixth Tab expect field 0 again, so the
  // wrap-around is covered too.
  for (size_t i = 1; i <= all.size(); ++i) {
    Probe().PressTab(*Form1);
    EXPECT_TRUE(Probe().HasFocus(*all[i % all.size()])) << i;
  }
}

TEST_F(MainWindowContract, FirstShownInTheMiddleOfTheWorkArea) {
  const vcl::Rect r = Probe().WindowRect(*Form1);
  // The expected spot comes from the placement function, given the real outer size, so this checks
  // that the window received that result, not the arithmetic behind it.
  const vcl::Point expected =
      vcl::ScreenCenterPlacement(r.Extent(), vcl::Screen->WorkAreaRect(),
                                 {vcl::Screen->DesktopLeft(), vcl::Screen->DesktopTop()});
  EXPECT_EQ(r.TopLeft(), expected);
}

TEST_F(MainWindowContract, AMoveSnapsWithinNinePixelsOfTheWorkAreasEdges) {
  const vcl::Rect work = Probe().WorkAreaOfItsMonitor(*Form1);
  const vcl::Size outer = Probe().WindowRect(*Form1).Extent();
  const panomet_test::EdgeMoveOn on{work.left,   work.top,    work.right,
                                    work.bottom, outer.width, outer.height};
  // The expected spot is handed to the probe as well, because the probe waits for the window to
  // come to rest there before it reports the position.
  const auto moved = [&](panomet_test::Spot to, panomet_test::Spot expected) {
    const vcl::Point at = Probe().MoveFromOutside(*Form1, {int32_t(to.x), int32_t(to.y)},
                                                  {int32_t(expected.x), int32_t(expected.y)});
    return panomet_test::Spot{at.x, at.y};
  };
  for (const panomet_test::EdgeMove& m : panomet_test::kEdgeMoves) {
    // The coordinate along the edge: a y of 200 for the left and right edges, an x of 300 for the
    // other two.
    const long across =
        m.edge == panomet_test::Edge::kLeft || m.edge == panomet_test::Edge::kRight ? 200 : 300;
    const panomet_test::Spot to = on.To(m, across), expected = on.Expected(m, across);
    const panomet_test::Spot at = moved(to, expected);
    EXPECT_EQ(at, expected) << on.Name(m) << ": moved to " << to.x << "," << to.y << ", ended at "
                            << at.x << "," << at.y;
  }
  EXPECT_EQ(moved({0, 0}, {0, 0}), (panomet_test::Spot{0, 0})) << "the origin is left alone";
}

// Shared by the box function and the tick handler below; the test resets the counters before it
// starts the failing ticks.
int boxesShown = 0;
int boxesOpen = 0;
int mostBoxesOpen = 0;
int failingTicks = 0;
std::wstring lastBoxTitle, lastBoxText;

// A real box runs its own loop, in which the timer goes on ticking.
void BoxThatStaysOpenAWhile(const std::wstring& title, const std::wstring& text) {
  ++boxesShown;
  mostBoxesOpen = std::max(mostBoxesOpen, ++boxesOpen);
  lastBoxTitle = title;
  lastBoxText = text;
  const int before = failingTicks;
  // Pumping here lets ticks arrive while the box is open. If the box opens at failing tick 1, it
  // closes once tick 4 has been counted, or after 3 seconds.
  Probe().PumpUntil([&] { return failingTicks >= before + 3; }, 3000ms);
  --boxesOpen;
}

TEST_F(MainWindowContract, AFailingTickShowsOneBoxAtATimeAndTheTimerGoesOn) {
  panomet_test::ScriptedScreen screen;
  screen.script.value = 42;
  screen.script.failing = true;
  Probe().ReplaceErrorBox(BoxThatStaysOpenAWhile);
  boxesShown = boxesOpen = mostBoxesOpen = failingTicks = 0;
  Form1->Timer1->SetInterval(50);
  Form1->Timer1->SetOnTimer([](vcl::TObject* sender) {
    // Counted before the real handler runs, because that handler throws while the script is
    // failing.
    ++failingTicks;
    Form1->Timer1Timer(sender);
  });
  const bool twoBoxes = Probe().PumpUntil([] { return boxesShown >= 2; }, 5000ms);
  // Restored before the assertion, since a failing ASSERT_TRUE leaves the test at once and would
  // otherwise leave the replacement box in place.
  Probe().RestoreSystemCalls();
  ASSERT_TRUE(twoBoxes);
  EXPECT_EQ(mostBoxesOpen, 1) << "boxes were stacked";
  // Each box waits for three more failing ticks, so two boxes need at least six.
  EXPECT_GE(failingTicks, 3 * boxesShown) << "ticks went on while a box was open";
  EXPECT_EQ(lastBoxTitle, L"Orvik Panomet");
  // The script's exception text has no full stop; the box adds it.
  EXPECT_EQ(lastBoxText, L"Bildschirmdaten nicht lesbar.");

  // The first good tick after the failures fills every field.
  screen.script.failing = false;
  ASSERT_TRUE(Probe().PumpUntil([] { return Shown(0) == L"42"; }, 5000ms));
  // The scripted work area runs from 42 to 42 across and 0 to 0 down, so its left is 42 while its
  // height and width, fields 4 and 5, are 0.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Shown(i), L"42") << i;
  EXPECT_EQ(Shown(4), L"0");
  EXPECT_EQ(Shown(5), L"0");
}

}  // namespace
