#pragma once
// Between the class library's wide strings and Qt's.

#include <QString>
#include <string_view>

#include "platform/errors.h"
#include "platform/vcl.h"

namespace vcl::qt {

inline QString ToQString(std::wstring_view text) {
  return QString::fromWCharArray(text.data(), qsizetype(text.size()));
}

// Runs a handler from a Qt callback: no error ever leaves it into Qt; it goes to the
// application object's handler instead.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    Application->HandleException(std::current_exception());
  }
}

}  // namespace vcl::qt
