#pragma once
// What Qt says on standard error while the program runs. Lines that only say in Qt's words what
// the program says in its own are left out; a fatal message ends the program in its words.

namespace vcl::qt {

// Before Qt starts: from now on Qt's lines are held back, so that a start that fails says why
// in the program's one line (Qt's "could not connect" lines would say it first, in other words).
void HoldQtMessages();
// Qt has started: the lines held are told, and later ones as they come.
void TellHeldQtMessages();

}  // namespace vcl::qt
