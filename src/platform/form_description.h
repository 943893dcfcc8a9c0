#pragma once
// A form's description: the data the class library reads to build a form and its parts.

#include <cstdint>
#include <span>

namespace vcl {

enum class TBorderStyle { bsDialog };  // fixed frame, system menu and close button only
enum class TPosition { poDesigned, poScreenCenter };
enum class TColor { clBtnFace, clWindowText };
enum class TLabelPosition { lpLeft };

struct FontDesc {
  const wchar_t* name = L"Tahoma";
  int32_t height = -11;  // negative: character height in pixels at the design density
  bool bold = false;
  TColor color = TColor::clWindowText;
};

struct FormDesc {
  const wchar_t* caption = L"";
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  TBorderStyle borderStyle = TBorderStyle::bsDialog;
  TColor color = TColor::clBtnFace;
  FontDesc font;
  TPosition position = TPosition::poDesigned;
  bool screenSnap = false;
  int32_t snapBuffer = 10;
  int32_t pixelsPerInch = 96;
  int32_t textHeight = 13;
};

enum class PartKind { kLabel, kLabeledEdit, kTimer };

struct PartDesc {
  PartKind kind;
  const wchar_t* name;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  const wchar_t* caption = L"";    // a label's text
  const FontDesc* font = nullptr;  // nullptr: the form's font
  int32_t tabOrder = -1;
  // A labelled edit's bound label.
  const wchar_t* labelCaption = L"";
  int32_t labelWidth = 0;
  int32_t labelHeight = 0;
  TLabelPosition labelPosition = TLabelPosition::lpLeft;
  int32_t labelSpacing = 3;
  // A timer.
  uint32_t interval = 1000;
  bool enabled = true;
  const wchar_t* onTimer = nullptr;  // name of the form's handler
};

struct FormDescription {
  FormDesc form;
  std::span<const PartDesc> parts;
};

}  // namespace vcl
