/*
 * Keeps the one table of replaceable platform calls, built on first use.
 */
#include "platform/win32/system_calls.h"

namespace vcl::win32 {

SystemCalls& Calls() {
  static SystemCalls calls;
  return calls;
}

}  // namespace vcl::win32
