#pragma once
// The rule every text field follows: a text equal to the one the field already holds is not
// written again, so the field is not repainted and its caret and selection stay.

#include <cstddef>
#include <span>
#include <string_view>

namespace vcl {

// What a backend's text field offers the rule.
class TextHolder {
 public:
  virtual size_t TextLength() const = 0;
  // Copies at most out.size() - 1 characters and a closing NUL; returns how many characters.
  virtual size_t ReadText(std::span<wchar_t> out) const = 0;
  virtual void WriteText(std::wstring_view text) = 0;
  // Whether the field surely still holds `text`, known without reading it: it is what was last
  // written, and nothing since can have changed it. A backend that cannot tell says no.
  virtual bool SurelyHolds(std::wstring_view /*text*/) const { return false; }

 protected:
  ~TextHolder() = default;
};

bool HoldsText(const TextHolder& field, std::wstring_view text);

// Returns whether the field was written.
inline bool AssignText(TextHolder& field, std::wstring_view text) {
  if (HoldsText(field, text)) return false;
  field.WriteText(text);
  return true;
}

}  // namespace vcl
