#pragma once
// What the process was handed by whoever started it, made sound before anything opens a file or
// a connection: closed standard descriptors, a signal mask and dispositions, soft limits, a
// session bus or runtime folder that is not there.

namespace vcl::qt {

// Opens /dev/null on each closed standard descriptor, so that nothing the program opens takes
// their numbers (Qt writes its warnings to descriptor 2, whatever holds it).
void OpenClosedStandardDescriptors() noexcept;

// A write to a server that has gone fails with EPIPE, which XCB reports as a broken connection,
// rather than killing the program with SIGPIPE.
void IgnoreBrokenPipes() noexcept;

// An end signal that the starting process held back comes through now; once its handler is in
// place (see CatchEndSignals), so that it closes the window rather than kill the program.
void LetHeldEndSignalsThrough() noexcept;

// Raises each soft limit to its hard one; throws when what is allowed stays below what the
// program needs, before Qt can abort for want of it.
void RaiseLimits();

// A session bus only where one is given: none is autolaunched, no runtime folder is made on the
// program's behalf, and no session manager is spoken to.
void StartNothingOnOurBehalf() noexcept;

}  // namespace vcl::qt
