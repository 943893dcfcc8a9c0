#pragma once
// The barrier at every callback from a platform (a window procedure, a timer, a Qt slot): no
// error ever unwinds into the platform's code; it goes to the application object's handler, and
// the platform's loop goes on.

#include <exception>

#include "vcl/vcl.h"

namespace vcl {

template <class Handler>
void Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    Application->HandleException(std::current_exception());
  }
}

}  // namespace vcl
