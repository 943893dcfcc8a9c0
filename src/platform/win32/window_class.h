#pragma once
// Our window classes: each window keeps the object that handles it, and no C++ error ever leaves
// a window procedure (the class library's exception barrier takes it).

#include <windows.h>

namespace vcl::win32 {

class MessageHandler {
 public:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~MessageHandler() = default;
};

// Whether the message was the look, once a message from another thread that told a window of
// its end is over, at whether it really ended; if it did, its handler is told as of any end.
// The message loop gives it every thread message first.
bool TookLookAgain(const MSG& msg);

// Registers the class once; windows of it pass `handler` as the creation parameter.
const wchar_t* RegisterHandlerClass(const wchar_t* name, HICON icon, HICON smallIcon,
                                    HBRUSH background);

}  // namespace vcl::win32
