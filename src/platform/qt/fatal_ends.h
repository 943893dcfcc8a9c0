#pragma once
// How the program ends when something it cannot run without fails under it: an exception that
// escapes a thread, Qt's fatal messages, and above all its X server gone, whichever of Qt, Xlib
// and XCB finds it so. Each ends with the last-resort text on standard error and exit code 1.

class QString;

namespace vcl::qt {

// From the first step of the start: an exception that escapes any thread (Qt's own among them)
// ends the program as one that escapes start-up does; a fatal error is told on the terminal.
void EndUncaughtExceptionsAsFatal() noexcept;

// Before Qt connects: a server that goes ends the program in its words, not in Qt's or Xlib's,
// and a crash with the server gone as a lost connection; any other crash stays a crash.
void EndLostConnectionsInOurWords();

// Qt ends the process with abort() after a fatal message, as when its own connection to the X
// server fails during start-up: the program ends it first, saying why in its words.
[[noreturn]] void EndOnQtsFatalError(const QString& message);

// The run-time has finished: an exit from now on is the one planned.
void MarkEndingAsPlanned() noexcept;

}  // namespace vcl::qt
