// Bounds, roundings and conversions, with the same results in every instruction set.
#pragma once

#include <concepts>

#include "simd/lanes.h"

namespace vorsa {
namespace {

// Both give `b` when either operand is NaN. Callers order the operands to decide where NaN goes.
inline Float4 min(Float4 a, Float4 b) { return _mm_min_ps(a, b); }
inline Float4 max(Float4 a, Float4 b) { return _mm_max_ps(a, b); }

// One instruction where the set has it, a comparison and a select in SSE2.
inline Int4 min(Int4 a, Int4 b) { return __builtin_elementwise_min(a, b); }
inline Int4 max(Int4 a, Int4 b) { return __builtin_elementwise_max(a, b); }

template <std::integral T>
T min(T a, T b) {
  return a < b ? a : b;
}

template <std::integral T>
T max(T a, T b) {
  return a > b ? a : b;
}

// The upper bound comes first, so NaN goes to it.
template <class Vector>
Vector clamp_from_zero(Vector v, Vector upper) {
  return max(min(v, upper), Vector{});
}

inline Float4 abs(Float4 v, Int4 abs_mask = splat(0x7FFFFFFF)) {
  return from_bits(bits_of(v) & abs_mask);
}

// The largest float below a positive one.
inline Float4 just_below(Float4 v) { return from_bits(bits_of(v) - 1); }

// NaN and whatever does not fit give -2^31, where a cast would be undefined.
inline Int4 truncate(Float4 v) { return __builtin_bit_cast(Int4, _mm_cvttps_epi32(v)); }
inline Int4 round_to_int(Float4 v) { return __builtin_bit_cast(Int4, _mm_cvtps_epi32(v)); }

inline Float4 to_float(Int4 v) { return __builtin_convertvector(v, Float4); }

inline Float16 to_float(Int4 a, Int4 b, Int4 c, Int4 d) {
  return __builtin_convertvector(join(a, b, c, d), Float16);
}

// Every float of this magnitude or more is a whole number.
constexpr Float4 whole_from = {0x1p23F, 0x1p23F, 0x1p23F, 0x1p23F};

#ifdef __SSE4_1__

inline Float4 floor(Float4 v) { return _mm_round_ps(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }

inline Float4 round_even(Float4 v, const Float4& /*rint_limit*/ = whole_from) {
  return _mm_round_ps(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

#else

// SSE2 rounds by way of an integer, and passes on the large values that need no rounding. A zero
// result may lose its sign, which no index or weight depends on.
inline Float4 floor(Float4 v) {
  const Int4 toward_zero = truncate(v);
  const Int4 below = toward_zero - one_where(v < to_float(toward_zero));
  return select(abs(v) < whole_from, to_float(below), v);
}

inline Float4 round_even(Float4 v, const Float4& rint_limit = whole_from) {
  return select(abs(v) < rint_limit, to_float(round_to_int(v)), v);
}

#endif

// Three roundings, in this order: callers see every one of them.
template <class Vector>
Vector lerp(Vector p, Vector q, Vector t) {
  return p + t * (q - p);
}

}  // namespace
}  // namespace vorsa
