/*
 * Checks the program's main form, from its creation to its release, against the fake platform. A
 * test starts from a reset world, sets what the platform will report, calls Create or runs the
 * whole program, then raises form events or fires the timer by hand and reads the outcome from the
 * fake peers. No test waits for real time: Fire stands in for the timer's interval running out.
 * Density and timer refusal have to be set before the form is made, because they take effect while
 * it is being built. The pixel figures follow from a 562 x 122 client at 96 dpi and the fake's
 * frame.
 */
#include <gtest/gtest.h>

#include "../common/no_timer_text.h"
#include "app/orvik_panomet.h"
#include "fake_backend.h"
#include "ui/panomet.h"

namespace {

using panomet::Form1;
using vcl::Rect;

// The downcast is unchecked. It holds because the peers here come from the fake backend, and the
// control must already have its peer when this is called.
fake::Control& PeerOf(const vcl::TControl* control) {
  return static_cast<fake::Control&>(control->Peer());
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { fake::ResetWorld(); }
  // Takes the form down at the end of the test, so that it does not live on into the fresh world
  // of the next SetUp.
  void TearDown() override { vcl::Application->DestroyComponents(); }
  // Returns void because ASSERT_NE can only be used in such a function; tests reach the new form
  // through Form1 or form().
  void Create() {
    vcl::Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
  }
  fake::World& world() { return fake::TheWorld(); }
  fake::Form& form() { return static_cast<fake::Form&>(Form1->Peer()); }
  // The order is desktop left, height, width, then work area left, height, width. Tables that are
  // indexed alongside it must keep to that order.
  std::array<vcl::TLMDLabeledEdit*, 6> fields() { return panomet::ShownFields(*Form1); }
};

TEST_F(MainWindowTest, ComponentsComeInTheirDeclaredOrder) {
  Create();
  std::vector<std::wstring> named;
  for (const vcl::TComponent* c : Form1->Components()) {
    // Components without a name are passed over, so only the named ones are held to the order.
    if (!c->Name().empty()) named.push_back(c->Name());
  }
  const std::vector<std::wstring> expected = {L"EditSDesktopLeft",
                                              L"Timer1",
                                              L"EditSDesktopHigh",
                                              L"EditSDesktopWidth",
                                              L"Label1",
                                              L"EditWorkAreaLeft",
                                              L"EditWorkAreaHeight",
                                              L"EditWorkAreaWidth",
                                              L"Label2"};
  EXPECT_EQ(named, expected);
  EXPECT_EQ(form().caption,
            L"Morvane  Anzeige der Monitor-Daten/-Bereiche    V1.00   www.morvane.example");
  EXPECT_EQ(Form1->Timer1->Interval(), 1000u);
  // The timer runs as soon as the form exists; Show has not been called here.
  EXPECT_TRUE(world().timers.back()->armed);
}

// One field with its label, in pixels at 96 dpi. The label ends three pixels before the field: 44
// + 97 = 141 = 144 - 3.
struct FieldRow {
  const wchar_t* label;
  Rect field;
  Rect labelBounds;
};

TEST_F(MainWindowTest, LayoutAtTheDesignDensity) {
  Create();
  EXPECT_EQ(form().client, (vcl::Size{562, 122}));
  const FieldRow rows[] = {
      {L"Screen.DesktopLeft", Rect::FromXywh(144, 32, 100, 21), Rect::FromXywh(44, 32, 97, 15)},
      {L"Screen.DesktopHeight", Rect::FromXywh(144, 59, 100, 21), Rect::FromXywh(32, 59, 109, 15)},
      {L"Screen.DesktopWidth", Rect::FromXywh(144, 86, 100, 21), Rect::FromXywh(35, 86, 106, 15)},
      {L"Screen.WorkAreaLeft", Rect::FromXywh(440, 32, 100, 21), Rect::FromXywh(331, 32, 106, 15)},
      {L"Screen.WorkAreaHeight", Rect::FromXywh(440, 59, 100, 21),
       Rect::FromXywh(319, 59, 118, 15)},
      {L"Screen.WorkAreaWidth", Rect::FromXywh(440, 86, 100, 21), Rect::FromXywh(322, 86, 115, 15)},
  };
  for (size_t i = 0; i < fields().size(); ++i) {
    const vcl::TLMDLabeledEdit* edit = fields()[i];
    EXPECT_EQ(PeerOf(edit).bounds, rows[i].field) << i;
    // Still empty, because the values are first written by a tick.
    EXPECT_EQ(PeerOf(edit).text, L"") << i;
    EXPECT_EQ(PeerOf(edit).font, (vcl::ScaledFont{L"Tahoma", -11, false})) << i;
    EXPECT_EQ(PeerOf(edit->EditLabel()).text, rows[i].label);
    EXPECT_EQ(PeerOf(edit->EditLabel()).bounds, rows[i].labelBounds) << i;
    EXPECT_EQ(PeerOf(edit->EditLabel()).kind, vcl::ControlKind::kBoundLabel);
  }
  // Headings size to fit their text (the fake measures six pixels a character).
  const fake::Control& heading1 = PeerOf(Form1->Label1);
  EXPECT_EQ(heading1.text, L"Komplette Arbeitsfläche (Desktop)");
  EXPECT_EQ(heading1.font, (vcl::ScaledFont{L"Tahoma", -16, true}));
  EXPECT_EQ(heading1.bounds, Rect::FromXywh(8, 8, 33 * 6, 19));
  EXPECT_EQ(PeerOf(Form1->Label2).text, L"Monitorbereich (Workarea)");
  EXPECT_EQ(PeerOf(Form1->Label2).bounds.TopLeft(), (vcl::Point{320, 7}));
}

TEST_F(MainWindowTest, ScalesFontsByDensityThenLayoutByTextHeight) {
  world().dpi = 120;  // Tahoma at -14 measures 17
  Create();
  // Layout follows the ratio of text heights, 17 / 13, and not that of the densities, which would
  // turn 13 into 16. So 562 becomes 734.9, rounded to 735, and 122 becomes 159.5, rounded to 160.
  EXPECT_EQ(Form1->Scale()(13), 17);
  EXPECT_EQ(form().client, (vcl::Size{735, 160}));
  // Fonts do follow the density: -11 * 120 / 96 = -13.75 rounds to -14, and -16 gives exactly -20.
  EXPECT_EQ(PeerOf(Form1->EditSDesktopLeft).font.height, -14);
  EXPECT_EQ(PeerOf(Form1->Label1).font.height, -20);
  EXPECT_EQ(PeerOf(Form1->EditSDesktopLeft).bounds, Rect::FromXywh(188, 42, 131, 27));
  // The label keeps its own scaled size and stays three pixels left of its field.
  EXPECT_EQ(PeerOf(Form1->EditSDesktopLeft->EditLabel()).bounds, Rect::FromXywh(58, 42, 127, 20));
  // Top and height are rounded separately: 86 becomes 112 and 21 becomes 27, so the field ends at
  // 139. Scaling the bottom edge, 107, would have given 140.
  EXPECT_EQ(PeerOf(Form1->EditWorkAreaWidth).bounds, Rect::FromXywh(575, 112, 131, 27));
}

TEST_F(MainWindowTest, AFormThatWouldNotFitItsWorkAreaAtItsDensityIsShownAsDesigned) {
  const struct {
    int dpi;
    vcl::Rect workArea;
    vcl::Size client;
  } cases[] = {
      {480, {0, 0, 1280, 1024}, {562, 122}},  // 5 x: 2810 wide
      {480, {0, 0, 3840, 2160}, {2810, 610}},
      {144, {0, 0, 800, 600}, {562, 122}},  // 843 wide
      {144, {0, 0, 1280, 1024}, {vcl::MulDiv(562, 20, 13), vcl::MulDiv(122, 20, 13)}},
      {96, {0, 0, 400, 120}, {562, 122}},  // too big as designed, and shown so: nothing smaller
  };
  // The world is not reset between cases, so each one drops the previous form and sets both
  // density and work area before creating the next.
  for (const auto& c : cases) {
    vcl::Application->DestroyComponents();
    world().dpi = c.dpi;
    world().metrics.workArea = c.workArea;
    Create();
    EXPECT_EQ(form().client, c.client) << c.dpi << " dpi on " << c.workArea.Width();
  }
}

TEST_F(MainWindowTest, ADensityChangeRescalesAndTakesTheSuggestedPlace) {
  Create();
  // The suggested rectangle is 800 x 250, but only its top-left corner is taken. The client size
  // comes from the form's own scale, here 20 / 13.
  static_cast<vcl::FormEvents&>(*Form1).DpiChanged(144, Rect{100, 50, 900, 300});
  EXPECT_EQ(form().client, (vcl::Size{vcl::MulDiv(562, 20, 13), vcl::MulDiv(122, 20, 13)}));
  EXPECT_EQ(form().rect.TopLeft(), (vcl::Point{100, 50}));
  EXPECT_EQ(PeerOf(Form1->EditSDesktopLeft).font.height, -17);
}

TEST_F(MainWindowTest, TabWalksTheLeftColumnThenTheRightWithEachLabelBeforeItsField) {
  Create();
  const fake::Control* previous = nullptr;
  for (const vcl::TLMDLabeledEdit* edit : fields()) {
    // The chain starts with null for the first label; each later label goes behind the field
    // before it, which ties the six pairs into one tab order.
    EXPECT_EQ(PeerOf(edit->EditLabel()).after, previous);
    EXPECT_EQ(PeerOf(edit).after, &PeerOf(edit->EditLabel()));
    previous = &PeerOf(edit);
  }
}

TEST_F(MainWindowTest, ATickReadsAndWritesTheSixValuesStrictlyInTurn) {
  world().metrics.values = {{76, -1024}, {77, 0}, {78, 2304}, {79, 1024}};
  world().metrics.workArea = {60, 0, 1280, 994};
  Create();
  std::vector<std::wstring> log;
  // Attached only after Create, so that reads made while the form is built stay out of the log.
  world().metrics.log = &log;
  for (auto* edit : fields()) PeerOf(edit).log = &log;
  Form1->Timer1->Fire();
  // Each value is written before the next is read. The lookup precedes the first metric only,
  // while the work area is fetched again for each of its three values: 1280 - 60 = 1220 comes
  // last.
  const std::vector<std::wstring> expected = {
      L"lookup",    L"metric 76",  L"write -1024", L"metric 79", L"write 1024",
      L"metric 78", L"write 2304", L"workarea",    L"write 60",  L"workarea",
      L"write 994", L"workarea",   L"write 1220"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(world().boxes.empty());
}

TEST_F(MainWindowTest, OnlyFieldsWhoseTextChangedAreWritten) {
  Create();
  for (auto* edit : fields()) EXPECT_EQ(PeerOf(edit).writes, 0);
  Form1->Timer1->Fire();
  // The second tick finds the same values in the fields and must add no write.
  Form1->Timer1->Fire();
  for (auto* edit : fields()) EXPECT_EQ(PeerOf(edit).writes, 1);

  world().metrics.workArea = {0, 0, 1280, 994};      // only the height changed
  PeerOf(Form1->EditSDesktopWidth).text = L"typed";  // the user typed into one field
  Form1->Timer1->Fire();
  // Index 2 is the desktop width, put back over the typed text; index 4 is the work area height.
  // The comparison is with what the field holds now, not with the value last written.
  const int expectedWrites[] = {1, 1, 2, 1, 2, 1};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(PeerOf(fields()[i]).writes, expectedWrites[i]) << i;
  EXPECT_EQ(Form1->EditSDesktopWidth->Text(), L"1280");
  EXPECT_EQ(Form1->EditWorkAreaHeight->Text(), L"994");
}

TEST_F(MainWindowTest, FirstShownInTheMiddleOfTheWorkAreaThenSnapsWhenMoved) {
  world().metrics.workArea = {60, 0, 1280, 1024};
  Create();
  // The fake frame adds 4 on each side and 20 for the caption: 562 + 8 = 570 and 122 + 8 + 20 =
  // 150.
  ASSERT_EQ(form().rect.Extent(), (vcl::Size{570, 150}));
  Form1->Show();
  EXPECT_TRUE(form().visible);
  // The centre is taken from the work area's size alone: its left edge, 60, is not added to 325.
  EXPECT_EQ(form().rect.TopLeft(), (vcl::Point{(1220 - 570) / 2, (1024 - 150) / 2}));
  // Nine pixels from the left edge still snaps; ten, in the next move, does not.
  form().MoveTo({69, 300});
  EXPECT_EQ(form().rect.TopLeft(), (vcl::Point{60, 300}));
  form().MoveTo({70, 300});
  EXPECT_EQ(form().rect.TopLeft(), (vcl::Point{70, 300}));
  form().MoveTo({0, 0});  // never snapped, though the work area starts at 60
  EXPECT_EQ(form().rect.TopLeft(), (vcl::Point{0, 0}));
}

TEST_F(MainWindowTest, AFrameAddedAfterTheFirstPlacementCentresTheWindowAgain) {
  Create();
  Form1->Show();
  ASSERT_EQ(form().rect.TopLeft(), (vcl::Point{(1280 - 570) / 2, (1024 - 150) / 2}));
  // A window manager's frame: 1 pixel on the sides and bottom, a 20-pixel title bar.
  form().rect = vcl::Rect::FromXywh(form().rect.left, form().rect.top, 572, 171);
  // The larger frame shifts the centre from (355, 437) to (354, 426), the half pixel of 853 / 2
  // being dropped.
  static_cast<vcl::FormEvents&>(*Form1).FrameAdded();
  EXPECT_EQ(form().rect.TopLeft(), (vcl::Point{(1280 - 572) / 2, (1024 - 171) / 2}));
}

TEST_F(MainWindowTest, ActivationFocusesTheFirstFieldUnlessOneHasTheFocus) {
  Create();
  auto& events = static_cast<vcl::FormEvents&>(*Form1);
  events.Activated();
  EXPECT_EQ(world().focused, &PeerOf(Form1->EditSDesktopLeft));
  PeerOf(Form1->EditWorkAreaLeft).SetFocus();
  events.Activated();
  EXPECT_EQ(world().focused, &PeerOf(Form1->EditWorkAreaLeft));
}

TEST_F(MainWindowTest, TheProgramRunsUntilItsWindowIsClosedAndEndsWithZero) {
  // Shows that the callback ran at all; without it, the expectations inside would be skipped
  // unnoticed if the loop were never entered.
  bool ran = false;
  world().duringLoop = [&] {
    ran = true;
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(vcl::Application->Title(), L"Orvik Panomet");
    EXPECT_TRUE(vcl::Application->MainFormOnTaskBar());
    EXPECT_EQ(vcl::Application->MainForm(), Form1);
    EXPECT_TRUE(form().visible);
    Form1->Timer1->Fire();
    EXPECT_EQ(Form1->EditSDesktopWidth->Text(), L"1280");
    Form1->Close();
    // Checked here because the fake loop ends after this callback anyway, so a normal return would
    // not prove that closing the window asks to quit.
    EXPECT_TRUE(world().quitPosted);
  };
  EXPECT_EQ(panomet::OrvikPanomet(), 0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(Form1, nullptr);  // released with the application
  EXPECT_TRUE(world().lastResortBoxes.empty());
}

TEST_F(MainWindowTest, NoTimerMeansStartUpFailsWithTheLastResortBoxAndOne) {
  world().refuseTimers = true;
  bool ran = false;
  world().duringLoop = [&] { ran = true; };
  EXPECT_EQ(panomet::OrvikPanomet(), 1);
  EXPECT_FALSE(ran);
  // Must stop the test on failure, since the lines below index the first box.
  ASSERT_EQ(world().lastResortBoxes.size(), 1u);
  const std::wstring& text = world().lastResortBoxes[0].text;
  EXPECT_EQ(world().lastResortBoxes[0].title, L"Anwendungsfehler");
  EXPECT_TRUE(panomet_test::IsNoTimerText(text, L"Orvik_Panomet.exe")) << text.c_str();
  EXPECT_TRUE(world().forms.empty());  // the half-made window is gone
  EXPECT_EQ(vcl::Application->MainForm(), nullptr);
}

}  // namespace
