#pragma once
// SIGTERM and SIGINT, as a logout or a terminal sends them, close the main window as its close
// button would.

#include <memory>

class QSocketNotifier;

namespace vcl::qt {

// First thing at start: from then on an end signal is noted, to be acted on once the event loop
// runs. A signal that was ignored on entry (as `cmd &` ignores SIGINT) stays ignored. An end
// asked for while the program still waits for its server (stopped, or an authority file that
// never ends) ends the program shortly after, all the same.
void CatchEndSignals() noexcept;

// Once Qt runs: each noted end closes the main window. Null when no end can be noted.
std::unique_ptr<QSocketNotifier> CloseOnEndRequests();

}  // namespace vcl::qt
