#pragma once

#include <cstdint>

namespace vcl {

// a * b / c rounded half away from zero, as the platform's MulDiv rounds; -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace vcl
