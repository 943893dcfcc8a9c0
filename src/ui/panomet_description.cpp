/*
 * Lays out the main window as data: two headings, each over a column of three labelled fields, and
 * the timer that drives the updates. Field and Heading fill in what their kind shares, so the
 * table gives only what differs. Component and event names are plain text that the form's
 * constructor repeats, so a rename must be made in both places.
 */
#include "ui/panomet_description.h"

#include <array>

namespace panomet {

using vcl::ComponentDesc;
using vcl::ComponentKind;

namespace {

// Negative heights measure the characters without the leading, as in Windows fonts: 16 pixels at
// 96 per inch are 12 points.
constexpr vcl::FontDesc kHeadingFont{.name = L"Tahoma", .height = -16, .bold = true};

// Rows are 27 apart (32, 59, 86), which leaves 6 between fields 21 high.
ComponentDesc Field(const wchar_t* name, int tabOrder, int left, int top, const wchar_t* label,
                    int labelWidth) {
  return {.kind = ComponentKind::kLabeledEdit,
          .name = name,
          .left = left,
          .top = top,
          .width = 100,
          .height = 21,
          .tabOrder = tabOrder,
          .labelCaption = label,
          .labelWidth = labelWidth,
          .labelHeight = 15};
}

// The description keeps a pointer to the font, so kHeadingFont must have static lifetime.
ComponentDesc Heading(const wchar_t* name, int left, int top, int width, const wchar_t* caption) {
  return {.kind = ComponentKind::kLabel,
          .name = name,
          .left = left,
          .top = top,
          .width = width,
          .height = 19,
          .caption = caption,
          .font = &kHeadingFont};
}

// In the order the form class declares its components.
const std::array kComponents = {
    Field(L"EditSDesktopLeft", 0, 144, 32, L"Screen.DesktopLeft", 97),
    ComponentDesc{.kind = ComponentKind::kTimer, .name = L"Timer1", .onTimer = L"Timer1Timer"},
    Field(L"EditSDesktopHigh", 1, 144, 59, L"Screen.DesktopHeight", 109),
    Field(L"EditSDesktopWidth", 2, 144, 86, L"Screen.DesktopWidth", 106),
    Heading(L"Label1", 8, 8, 284, L"Komplette Arbeitsfläche (Desktop)"),
    Field(L"EditWorkAreaLeft", 3, 440, 32, L"Screen.WorkAreaLeft", 106),
    Field(L"EditWorkAreaHeight", 4, 440, 59, L"Screen.WorkAreaHeight", 118),
    Field(L"EditWorkAreaWidth", 5, 440, 86, L"Screen.WorkAreaWidth", 115),
    Heading(L"Label2", 320, 7, 222, L"Monitorbereich (Workarea)"),
};

}  // namespace

// Must stay below kComponents in the same file: only there does definition order ensure that the
// table is initialised first.
const vcl::FormDescription kForm1Description{
    .form = {.caption =
                 L"Morvane  Anzeige der Monitor-Daten/-Bereiche    V1.00   www.morvane.example",
             .clientWidth = 562,
             .clientHeight = 122,
             .font = {.name = L"Tahoma", .height = -11},
             .position = vcl::TPosition::poScreenCenter,
             .screenSnap = true,
             .snapBuffer = 10},
    .components = kComponents,
};

}  // namespace panomet
