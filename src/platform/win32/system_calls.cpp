#include "platform/win32/system_calls.h"

namespace vcl::win32 {

SystemCalls& Calls() {
  static SystemCalls calls;
  return calls;
}

HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

}  // namespace vcl::win32
