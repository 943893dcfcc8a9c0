/*
 * Checks the rules that need no window: density and layout arithmetic, window and label placement,
 * the write-only-if-different text rule, error texts and UTF-8 conversion. Nearly all are plain
 * functions tested from tables of inputs and expected results, with the boundary cases next to
 * each other. The text rule works on an object, so Holder takes the place of a real field and
 * counts the reads and writes made on it. The figures are those of the form: 13 is the design text
 * height, 17 the one at 120 dpi.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/errors.h"
#include "base/fatal.h"
#include "base/utf8.h"
#include "vcl/placement.h"
#include "vcl/scaling.h"
#include "vcl/text_field.h"

namespace {

using vcl::Point;
using vcl::Rect;
using vcl::Size;

// Both ends of 48 to 480 are accepted; one step outside, zero or a negative density falls back to
// 96.
TEST(Scaling, ADensityOutsideWhatScreensHaveIsNotBelieved) {
  const struct {
    int dpi, believed;
  } cases[] = {{96, 96}, {120, 120}, {48, 48},  {480, 480}, {47, 96},    {481, 96},
               {1, 96},  {0, 96},    {-96, 96}, {9600, 96}, {100000, 96}};
  for (const auto& c : cases) EXPECT_EQ(vcl::BelievableDpi(c.dpi), c.believed) << c.dpi;
}

// Sizes and frames come from properties any client may write: the maths pulls to the end of the
// 32-bit range rather than wrapping around (UBSan, on in this build, would stop at a wrap).
TEST(Geometry, SumsAndDifferencesStayInTheRange) {
  constexpr int32_t kMost = INT32_MAX, kLeast = INT32_MIN;
  // The right edge would be five past the maximum and is held at it.
  EXPECT_EQ(Rect::FromXywh(kMost - 5, 0, 10, 10).right, kMost);
  EXPECT_EQ(Rect::FromXywh(kLeast, kLeast, -10, -10), (Rect{kLeast, kLeast, kLeast, kLeast}));
  EXPECT_EQ((Rect{kLeast, 0, kMost, 1}).Width(), kMost);
  EXPECT_EQ((Rect{kMost, 0, kLeast, 1}).Width(), kLeast);
  EXPECT_EQ((Rect{0, kMost, 1, kLeast}).Height(), kLeast);
  const Rect work{0, 0, 1280, 1024};
  // The window's right and bottom edges are held at the maximum, far from the work area's, so no
  // edge snaps and the position comes back unchanged.
  EXPECT_EQ(vcl::SnapToWorkArea({kMost - 3, kMost - 3}, {kMost, kMost}, work),
            (vcl::Point{kMost - 3, kMost - 3}));
  // Here the sum does fit: the right edge comes out at 1281, one pixel past the work area, and is
  // pulled back to 1280.
  EXPECT_EQ(vcl::SnapToWorkArea({-kMost + 1281, 0}, {kMost, 10}, work),
            (vcl::Point{1280 - kMost, 0}));
  // The work area's width is itself held at the maximum, which equals the window's, so the centre
  // is 0 and not half of a wrapped difference.
  EXPECT_EQ(vcl::ScreenCenterPlacement({kMost, kMost}, {kLeast, kLeast, kMost, kMost}, {0, 0}),
            (vcl::Point{0, 0}));
}

TEST(MulDiv, RoundsHalfAwayFromZero) {
  const struct {
    int32_t a, b, c, result;
  } cases[] = {
      {562, 17, 13, 735},           {122, 17, 13, 160}, {-11, 120, 96, -14}, {-16, 120, 96, -20},
      {-11, 144, 96, -17},          {3, 1, 2, 2},       {-3, 1, 2, -2},      {5, 2, -4, -3},
      {INT32_MAX, 2, 2, INT32_MAX}, {7, 7, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vcl::MulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
  }
}

TEST(LayoutScale, ScalesLeftTopWidthHeightEachOnItsOwn) {
  // Equal text heights give a factor of one, which must leave a rectangle exactly as it was.
  const vcl::LayoutScale same(13, vcl::kDesignTextHeight);
  EXPECT_TRUE(same.IsIdentity());
  EXPECT_EQ(same(Rect::FromXywh(144, 32, 100, 21)), Rect::FromXywh(144, 32, 100, 21));

  const vcl::LayoutScale larger(17, vcl::kDesignTextHeight);
  EXPECT_EQ(larger(Size{562, 122}), (Size{735, 160}));
  EXPECT_EQ(larger(Rect::FromXywh(144, 32, 100, 21)), Rect::FromXywh(188, 42, 131, 27));
}

// The client size is the one at the wanted density, 120; if it exceeds the work area in either
// direction the answer is the design density, 96. Equal sizes still fit. Width and height are
// compared, not edges: a work area from 40 to 200 is 160 tall, so 161 is too much although it is
// below 200. Empty or reversed areas hold nothing.
TEST(Scaling, AFormThatWouldNotFitItsWorkAreaIsLaidOutAsDesigned) {
  const struct {
    const char* what;
    Size client;
    Rect workArea;
    int laidOutAt;
  } cases[] = {
      {"fits", {735, 160}, {0, 0, 1280, 994}, 120},
      {"fits exactly", {1280, 994}, {0, 0, 1280, 994}, 120},
      {"fits a work area that does not start at 0", {735, 160}, {-800, 30, 0, 230}, 120},
      {"one pixel too wide", {1281, 160}, {0, 0, 1280, 994}, 96},
      {"one pixel too tall", {735, 161}, {0, 40, 1280, 200}, 96},
      {"an empty work area", {735, 160}, {0, 0, 0, 0}, 96},
      {"a work area turned inside out", {735, 160}, {1280, 994, 0, 0}, 96},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vcl::DensityToLayOutAt(120, 96, c.client, c.workArea), c.laidOutAt) << c.what;
  }
}

// Each coordinate is half the difference between work area and window size, with the fraction
// dropped toward zero, then raised to the desktop's corner if it lies below. For example (1024 -
// 151) / 2 = 436.5 gives 436, and (800 - 901) / 2 = -50.5 gives -50, which becomes 0 on a desktop
// that starts at 0.
TEST(ScreenCenter, CentresOnTheWorkAreaSizeAndClampsToTheDesktop) {
  const struct {
    const char* what;
    Size outer;
    Rect workArea;
    Point desktopTopLeft;
    Point expected;
  } cases[] = {
      {"plain", {568, 151}, {0, 0, 1280, 1024}, {0, 0}, {356, 436}},
      {"odd remainder truncates", {567, 150}, {0, 0, 1280, 1023}, {0, 0}, {356, 436}},
      {"left and top of the work area are not added",
       {568, 151},
       {60, 30, 1280, 1024},
       {0, 0},
       {326, 421}},
      {"negative centre truncates toward zero",
       {901, 701},
       {0, 0, 800, 600},
       {-1024, -100},
       {-50, -50}},
      {"clamped to the desktop's left and top", {901, 701}, {0, 0, 800, 600}, {0, 0}, {0, 0}},
      {"clamped to a desktop that starts lower",
       {568, 151},
       {0, 0, 1280, 100},
       {-1024, 10},
       {356, 10}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vcl::ScreenCenterPlacement(c.outer, c.workArea, c.desktopTopLeft), c.expected)
        << c.what;
  }
}

// The distance counts on both sides of an edge, inside and beyond, and the two axes are handled
// independently. For the right and bottom edges the window's size is taken off: 1280 - 568 = 712
// and 1000 - 151 = 849 are the snapped positions.
TEST(ScreenSnap, PullsEdgesWithinNinePixelsOntoTheWorkArea) {
  const Size outer{568, 151};
  const Rect work{60, 0, 1280, 1000};  // taskbar on the left
  const struct {
    const char* what;
    Point proposed;
    Point expected;
  } cases[] = {
      {"left 9 px off snaps", {69, 400}, {60, 400}},
      {"left 10 px off stays", {70, 400}, {70, 400}},
      {"left 9 px beyond snaps", {51, 400}, {60, 400}},
      {"top 9 px off snaps", {300, 9}, {300, 0}},
      {"top 10 px off stays", {300, 10}, {300, 10}},
      {"right 9 px off snaps", {1280 - 568 - 9, 400}, {712, 400}},
      {"right 10 px off stays", {1280 - 568 - 10, 400}, {702, 400}},
      {"bottom 9 px beyond snaps", {300, 1000 - 151 + 9}, {300, 849}},
      {"bottom 10 px off stays", {300, 1000 - 151 - 10}, {300, 839}},
      {"corner snaps both ways", {65, 995 - 151}, {60, 849}},
      {"in the middle nothing happens", {400, 400}, {400, 400}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vcl::SnapToWorkArea(c.proposed, outer, work), c.expected) << c.what;
  }
}

TEST(ScreenSnap, ALaterStepOverridesAnEarlierOne) {
  // A work area barely wider than the window: both the left and the right rule apply.
  const Rect work{0, 0, 575, 158};
  // The left rule would give 0, but the right one comes later and wins with 575 - 568 = 7.
  // Vertically the bottom does the same to the top: 158 - 151 = 7.
  EXPECT_EQ(vcl::SnapToWorkArea({3, 4}, {568, 151}, work), (Point{7, 7}));
}

// The second argument says whether the size is unchanged. Only the exact origin is exempt: a
// window at x 0 and y 3 may still snap.
TEST(ScreenSnap, OnlyMovesThatKeepTheSizeAwayFromTheOrigin) {
  EXPECT_TRUE(vcl::SnapApplies({5, 5}, true));
  EXPECT_FALSE(vcl::SnapApplies({5, 5}, false));
  EXPECT_FALSE(vcl::SnapApplies({0, 0}, true));
  EXPECT_TRUE(vcl::SnapApplies({0, 3}, true));
}

// The label's left is the field's left less the gap and its own width, 144 - 3 - 97 = 44. Its top
// is the field's, without vertical centring, though it is the shorter of the two.
TEST(LabelPlacement, LeftOfTheFieldWithThreePixelsBetween) {
  EXPECT_EQ(vcl::LeftLabelBounds(Rect::FromXywh(144, 32, 100, 21), {97, 15}),
            Rect::FromXywh(44, 32, 97, 15));
  EXPECT_EQ(vcl::LeftLabelBounds(Rect::FromXywh(440, 59, 100, 21), {118, 15}),
            Rect::FromXywh(319, 59, 118, 15));
}

// An in-memory text field that counts how AssignText uses it, so that tests can check the number
// and size of the accesses as well as the result.
class Holder final : public vcl::TextHolder {
 public:
  std::wstring text;
  int writes = 0;
  int reads = 0;
  size_t mostAsked = 0;  // the largest buffer a read offered
  size_t TextLength() const override { return text.size(); }
  // Copies as much as fits, ends it with a NUL and returns the count without the NUL. The buffer
  // must hold at least one character, because size() - 1 would wrap around on an empty one.
  size_t ReadText(std::span<wchar_t> out) const override {
    // ReadText is const in the interface, yet has to count. Casting const away is allowed because
    // the tests declare their Holder objects non-const.
    auto& self = *const_cast<Holder*>(this);
    ++self.reads;
    self.mostAsked = std::max(mostAsked, out.size());
    const size_t n = std::min(out.size() - 1, text.size());
    text.copy(out.data(), n);
    out[n] = L'\0';
    return n;
  }
  void WriteText(std::wstring_view t) override {
    text = t;
    ++writes;
  }
};

TEST(TextRule, OnlyADifferentTextIsWritten) {
  Holder field;
  EXPECT_TRUE(vcl::AssignText(field, L"1280"));
  EXPECT_FALSE(vcl::AssignText(field, L"1280"));
  EXPECT_EQ(field.writes, 1);
  EXPECT_EQ(field.reads, 2);  // one read a comparison: each is a window message on Windows
  // A read cut to three characters would see "128" and take the texts for equal; the room for one
  // character more is what reveals the longer text.
  EXPECT_TRUE(vcl::AssignText(field, L"128"));   // held "1280": longer by one
  EXPECT_TRUE(vcl::AssignText(field, L"1281"));  // same length, other digits
  EXPECT_TRUE(vcl::AssignText(field, L""));
  // Empty over empty counts as no change, so the total below stays at four writes: "1280", "128",
  // "1281" and the empty text.
  EXPECT_FALSE(vcl::AssignText(field, L""));
  EXPECT_EQ(field.writes, 4);
}

TEST(TextRule, AHugeTypedTextIsReplacedWithoutReadingIt) {
  Holder field;
  field.text.assign(1 << 20, L'x');
  EXPECT_TRUE(vcl::AssignText(field, L"0"));
  EXPECT_LE(field.mostAsked, 3u);  // what "0" needs, a character more and the NUL
  EXPECT_EQ(field.text, L"0");
  // Texts longer than the rule's own buffer are still compared in full.
  const std::wstring longer(100, L'7');
  field.text = longer;
  EXPECT_FALSE(vcl::AssignText(field, longer));
  // The texts differ only in the hundredth character, so a comparison that stopped early would
  // miss it.
  EXPECT_TRUE(vcl::AssignText(field, std::wstring(99, L'7') + L'8'));
}

TEST(Errors, LastResortTextFollowsItsTemplate) {
  // The address is made from a plain number; it is only printed, as upper-case hexadecimal padded
  // with zeros to two digits for each byte of a pointer. A null address therefore prints as zeros
  // only.
  const vcl::ErrorReport report{L"EOutOfResources", L"Nicht genügend Timer verfügbar",
                                reinterpret_cast<const void*>(uintptr_t(0x4A2F10))};
  const std::wstring address = sizeof(void*) == 8 ? L"00000000004A2F10" : L"004A2F10";
  EXPECT_EQ(vcl::LastResortText(report, L"Orvik_Panomet.exe"),
            L"Exception EOutOfResources in Modul Orvik_Panomet.exe bei " + address +
                L".\r\nNicht genügend Timer verfügbar.\r\n");
  // A message that ends with a full stop gets no second one.
  EXPECT_EQ(vcl::LastResortText({L"Exception", L"Kaputt.", nullptr}, L"a.exe"),
            L"Exception Exception in Modul a.exe bei " + std::wstring(2 * sizeof(void*), L'0') +
                L".\r\nKaputt.\r\n");
}

// The result is the title, a colon and the text in UTF-8, with CR LF turned into LF and a single
// CR or LF left as it is. The expected literal is split after \xA4 because a hex escape takes in
// every hex digit that follows, and the c of "che" is one.
TEST(Errors, TheLastResortLinesOnATerminal) {
  const struct {
    const wchar_t* text;
    const char* lines;
  } cases[] = {
      {L"Exception E in Modul a bei 00.\r\nKaputt.\r\n",
       "Anwendungsfehler: Exception E in Modul a bei 00.\nKaputt.\n"},
      {L"Nur eine Zeile.\n", "Anwendungsfehler: Nur eine Zeile.\n"},
      {L"CR allein\rbleibt\r",
       "Anwendungsfehler: CR allein\rbleibt\r"},  // only CR LF is a line end
      {L"Arbeitsfläche ∑ 😀",
       "Anwendungsfehler: Arbeitsfl\xC3\xA4"
       "che \xE2\x88\x91 \xF0\x9F\x98\x80"},
      {L"", "Anwendungsfehler: "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vcl::LastResortLines(vcl::kLastResortTitle, c.text), c.lines) << c.lines;
  }
}

TEST(Errors, EveryKindOfErrorIsDescribed) {
  // Runs the thrower and describes whatever it throws. If nothing were thrown, the empty report
  // returned at the end would fail the expectations.
  const auto describe = [](auto&& raise) {
    try {
      raise();
    } catch (...) {
      return vcl::DescribeError(std::current_exception());
    }
    return vcl::ErrorReport{};
  };
  const auto ours = describe([] { throw vcl::EOutOfResources(L"Nicht genügend Timer verfügbar"); });
  EXPECT_EQ(ours.className, L"EOutOfResources");
  EXPECT_EQ(ours.message, L"Nicht genügend Timer verfügbar");
  EXPECT_NE(ours.address, nullptr);
  // Foreign exceptions are mapped: what() becomes the message, bad_alloc gets a class name of its
  // own, and a thrown value that is no exception object is reported under the general name.
  EXPECT_EQ(describe([] { throw std::runtime_error("disk"); }).message, L"disk");
  EXPECT_EQ(describe([] { throw std::bad_alloc(); }).className, L"EOutOfMemory");
  EXPECT_EQ(describe([] { throw 42; }).className, L"Exception");
  EXPECT_EQ(vcl::WithFullStop(L"Fehler"), L"Fehler.");
  EXPECT_EQ(vcl::WithFullStop(L"Fehler."), L"Fehler.");
  // An empty message stays empty and does not turn into a lone full stop.
  EXPECT_EQ(vcl::WithFullStop(L""), L"");
}

// Wide texts of 32-bit characters, as on Linux, where the codec is used.
TEST(Utf8, CharactersBothWaysAndEachBadByteAsOneReplacement) {
  // U+FFFD, the replacement character; its UTF-8 form is the EF BF BD expected below.
  const std::wstring bad(1, wchar_t(0xFFFD));
  const struct {
    const char* what;
    std::wstring text;
    std::string bytes;
  } both[] = {
      {"ASCII", L"Modul 7", "Modul 7"},
      {"ä, two bytes", L"\u00E4", "\xC3\xA4"},
      {"€, three bytes", L"\u20AC", "\xE2\x82\xAC"},
      {"𝄞, four bytes", L"\U0001D11E", "\xF0\x9D\x84\x9E"},
      {"the highest character", L"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : both) {
    EXPECT_EQ(vcl::Utf8(c.text), c.bytes) << c.what;
    EXPECT_EQ(vcl::FromUtf8(c.bytes), c.text) << c.what;
  }
  // Encoding only: surrogates and values past U+10FFFF have no valid UTF-8 form, so the original
  // cannot be recovered from the bytes.
  const struct {
    const char* what;
    std::wstring text;
    std::string bytes;
  } encoded[] = {
      {"a lone surrogate", std::wstring(1, wchar_t(0xD800)), "\xEF\xBF\xBD"},
      {"beyond U+10FFFF", std::wstring(1, wchar_t(0x110000)), "\xEF\xBF\xBD"},
  };
  for (const auto& c : encoded) EXPECT_EQ(vcl::Utf8(c.text), c.bytes) << c.what;
  // Decoding only. Each byte of a malformed sequence gets its own replacement, and reading resumes
  // at the next byte, so the b after a cut-off C3 survives. C0 AF would spell a slash in two bytes
  // and is refused, as is F4 90 80 80, which would be 0x110000. Literals are split where a hex
  // digit follows an escape.
  const struct {
    const char* what;
    std::string bytes;
    std::wstring text;
  } decoded[] = {
      {"an encoded surrogate", "\xED\xA0\x80", bad + bad + bad},
      {"an overlong slash", "\xC0\xAF", bad + bad},
      {"an overlong three-byte form", "\xE0\x80\xAF", bad + bad + bad},
      {"a sequence cut off at the end", "a\xE2\x82", L"a" + bad + bad},
      {"a cut-off sequence before a character",
       "\xC3"
       "b",
       bad + L"b"},
      {"a lone continuation byte",
       "\x80"
       "c",
       bad + L"c"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
      {"a five-byte lead", "\xF8\x88\x80\x80\x80", bad + bad + bad + bad + bad},
  };
  for (const auto& c : decoded) EXPECT_EQ(vcl::FromUtf8(c.bytes), c.text) << c.what;
}

}  // namespace
