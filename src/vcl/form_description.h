#pragma once
// A form's description: the data the class library reads to build a form and its components.

#include <cstdint>
#include <span>

#include "vcl/design.h"

namespace vcl {

// Every form has the one frame the class library draws: fixed size, system menu and close
// button only.
enum class TPosition { poDesigned, poScreenCenter };

struct FontDesc {
  const wchar_t* name = L"Tahoma";
  int32_t height = -11;  // negative: character height in pixels at the design density
  bool bold = false;
};

struct FormDesc {
  const wchar_t* caption = L"";
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  FontDesc font;
  TPosition position = TPosition::poDesigned;
  bool screenSnap = false;
  int32_t snapBuffer = kDefaultSnapDistance;
  int32_t pixelsPerInch = kDesignDpi;
  int32_t textHeight = kDesignTextHeight;
};

enum class ComponentKind { kLabel, kLabeledEdit, kTimer };

struct ComponentDesc {
  ComponentKind kind;
  const wchar_t* name;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  const wchar_t* caption = L"";    // a label's text
  const FontDesc* font = nullptr;  // nullptr: the form's font
  int32_t tabOrder = -1;
  // A labelled edit's bound label, always left of it.
  const wchar_t* labelCaption = L"";
  int32_t labelWidth = 0;
  int32_t labelHeight = 0;
  int32_t labelSpacing = kLabelSpacing;
  // A timer.
  uint32_t interval = 1000;
  bool enabled = true;
  const wchar_t* onTimer = nullptr;  // name of the form's handler
};

struct FormDescription {
  FormDesc form;
  std::span<const ComponentDesc> components;
};

}  // namespace vcl
