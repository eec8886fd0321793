// A pattern fill, which the C library here does not have.
#pragma once

#include <cstddef>

#include "simd/bytes.h"

namespace vorsa {
namespace {

// Repeats the four bytes at `pattern` over `length` bytes, a multiple of 16.
inline void fill_word32(void* buffer, const void* pattern, std::size_t length) {
  const Int4 words = splat(load<std::int32_t>(pattern));
  for (std::size_t i = 0; i < length; i += sizeof words)
    store(static_cast<Byte*>(buffer) + i, words);
}

}  // namespace
}  // namespace vorsa
