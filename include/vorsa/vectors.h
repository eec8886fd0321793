// The vector types that cross the library's boundary.
#pragma once

#include <cstdint>

namespace vorsa {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
using Uint4 = std::uint32_t __attribute__((vector_size(16)));

// How these two are passed depends on the compiler's flags: see slot.h.
using Float8 = float __attribute__((vector_size(32)));
using Float16 = float __attribute__((vector_size(64)));

[[gnu::always_inline]] inline Float4 low(const Float8& v) { return Float4{v[0], v[1], v[2], v[3]}; }
[[gnu::always_inline]] inline Float4 high(const Float8& v) {
  return Float4{v[4], v[5], v[6], v[7]};
}

}  // namespace vorsa
