#pragma once
// Memory given back to the system after a burst: a paste from a clipboard of megabytes, another
// program's text over the accessibility bus. The C library keeps what it freed for the next
// request; a burst of that size will not come again soon, and the program would hold it for good.

#include <malloc.h>

namespace vcl::qt {

inline void GiveMemoryBack() { malloc_trim(0); }

}  // namespace vcl::qt
