#pragma once
// Texts another process sends a window (WM_SETTEXT, EM_REPLACESEL). Under Wine the whole text is
// copied onto the receiving thread's stack before the window procedure sees it: a text longer
// than the stack fails in Wine itself, which then neither answers the sender nor frees what it
// read. So the program's stack is reserved large (an address range, taken only as it is used),
// and the pages a long text took on it are handed back once the stack is shallow again.

#include <windows.h>

namespace vcl::win32 {

// Whether a sent text is longer than kMostFieldChars (read no further than one past it); one
// that is leaves the stack's pages it took to be given back.
bool LongTextCame(LPARAM text);

// Where the stack is shallow (the message loop): hands back the pages below the caller's frame
// that a long text took, if one came.
void GiveTheStackBack();

}  // namespace vcl::win32
