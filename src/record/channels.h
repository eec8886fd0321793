// Stored bytes to channel values and back. Nothing is scaled: a value is its byte.
#pragma once

#include "simd/bytes.h"

namespace vorsa {
namespace {

// Four stored texels, one in each lane. A texel of `border_color` is four zero bytes.
using TexelQuad = Int4;

template <class Value>
constexpr Value border_color = {};

template <class Value>
Value load_texel(const Byte* texel) {
  return __builtin_convertvector(widen_word<0>(TexelQuad{load<std::int32_t>(texel)}), Value);
}

// The three value types as signed lanes, which `narrow` saturates to the stored bytes.

// The bound is the first operand so that NaN gets past it, converts to -2^31 and stores 0.
inline Int4 storable(Float4 color, Float4 limit) { return round_to_int(min(limit, color)); }

inline Int4 storable(Int4 color) { return color; }

inline Int4 storable(Uint4 color) {
  const auto lanes = __builtin_bit_cast(Int4, color);
  return select(lanes < 0, splat(0x7FFFFFFF), lanes);
}

inline void store_texel(void* texel, Int4 channels) {
  store<std::int32_t>(texel, narrow(channels, channels, channels, channels)[0]);
}

}  // namespace
}  // namespace vorsa
