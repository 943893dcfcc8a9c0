#pragma once
// When something the program cannot run without is lost (its connection to the X server), it
// ends at once with exit code 1 after saying why; nothing is left to unwind into, and nothing
// that owns a window or a connection is destroyed on the way out.

#include <exception>

namespace vcl {

// How the error is told before the end. The platform's run-time installs its own; until then it
// goes to standard error.
using FatalReport = void (*)(std::exception_ptr error) noexcept;
void SetFatalReport(FatalReport report) noexcept;

[[noreturn]] void EndAfterFatalError(std::exception_ptr error) noexcept;

}  // namespace vcl
