#pragma once
// When something the program cannot run without is lost (its connection to the X server), it
// ends at once with exit code 1 after saying why; nothing is left to unwind into, and nothing
// that owns a window or a connection is destroyed on the way out. And the last-resort text as
// a terminal shows it, for when there is no window system to show it on.

#include <exception>
#include <string>
#include <string_view>

namespace vcl {

// How the error is told before the end. The platform's run-time installs its own; until then
// its message goes to standard error as a last-resort line.
using FatalReport = void (*)(std::exception_ptr error) noexcept;
void SetFatalReport(FatalReport report) noexcept;

[[noreturn]] void EndAfterFatalError(std::exception_ptr error) noexcept;

// "TITLE: TEXT" in UTF-8, with the line ends a terminal on Linux takes (LF alone).
std::string LastResortLines(std::wstring_view title, std::wstring_view text);
// Writes them to standard error.
void WriteLastResortLines(std::wstring_view title, std::wstring_view text) noexcept;

}  // namespace vcl
