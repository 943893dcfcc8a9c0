#include "base/mul_div.h"

#include <cstdlib>

namespace vcl {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;  // what the platform answers, rather than a division fault
  const int64_t product = int64_t(a) * b;
  const int64_t half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  return int32_t(negative ? -magnitude : magnitude);
}

}  // namespace vcl
