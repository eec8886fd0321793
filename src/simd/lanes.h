// Moving lanes about, and masks. A mask is all ones or all zeros in each lane; the tests below look
// at the sign bits only, so they also tell which indices are negative.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "vorsa/vectors.h"

// Everything in src/ has internal linkage. The same code is compiled for three instruction sets,
// and the linker would otherwise keep one copy of each function for all of them.
namespace vorsa {
namespace {

inline Float4 splat(float value) { return Float4{value, value, value, value}; }
inline Int4 splat(std::int32_t value) { return Int4{value, value, value, value}; }

template <int lane, class Vector>
Vector splat_lane(Vector v) {
  return __builtin_shufflevector(v, v, lane, lane, lane, lane);
}

inline Int4 reversed(Int4 v) { return __builtin_shufflevector(v, v, 3, 2, 1, 0); }

inline Int4 bits_of(Float4 v) { return __builtin_bit_cast(Int4, v); }
inline Float4 from_bits(Int4 v) { return __builtin_bit_cast(Float4, v); }

// Bit k is the sign of lane k.
inline unsigned sign_bits(Int4 mask) { return _mm_movemask_ps(from_bits(mask)); }

template <int lanes = 4>
bool any(Int4 mask) {
  return (sign_bits(mask) & ((1U << lanes) - 1)) != 0;
}

inline bool all(Int4 mask) { return sign_bits(mask) == 0xF; }

inline Int4 select(Int4 mask, Int4 yes, Int4 no) { return (mask & yes) | (~mask & no); }

inline Float4 select(Int4 mask, Float4 yes, Float4 no) {
  return from_bits(select(mask, bits_of(yes), bits_of(no)));
}

inline Int4 one_where(Int4 mask) { return -mask; }

// A Float16 is four xmm registers or two ymm registers, and so is its arithmetic.
inline Float8 join(Float4 a, Float4 b) {
  return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7);
}

template <class Vector>
auto join(Vector a, Vector b, Vector c, Vector d) {
  return __builtin_shufflevector(__builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7),
                                 __builtin_shufflevector(c, d, 0, 1, 2, 3, 4, 5, 6, 7),  //
                                 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

template <int k>
Float4 quarter(Float16 v) {
  return __builtin_shufflevector(v, v, 4 * k, 4 * k + 1, 4 * k + 2, 4 * k + 3);
}

// Hides a shuffle's control from the compiler, which would trade the one shuffle for two or three
// that need no control.
template <class Vector>
Vector opaque(Vector control) {
  asm("" : "+x"(control));
  return control;
}

// a, b, c, d becomes aaaa bbbb cccc dddd.
inline Float16 repeat_each(Float4 v) {
#ifdef __AVX__
  const Float8 ab =
      _mm256_permutevar_ps(join(v, v), opaque(_mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1)));
  const Float8 cd =
      _mm256_permutevar_ps(join(v, v), opaque(_mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3)));
  return join(low(ab), high(ab), low(cd), high(cd));
#else
  return join(splat_lane<0>(v), splat_lane<1>(v), splat_lane<2>(v), splat_lane<3>(v));
#endif
}

// a, b, c, d becomes abcd abcd abcd abcd.
inline Float16 repeat_whole(Float4 v) { return join(v, v, v, v); }

// The last quarter of `before`, then the first three of `v`.
inline Float16 slide_quarters(Float16 before, Float16 v) {
  return join(quarter<3>(before), quarter<0>(v), quarter<1>(v), quarter<2>(v));
}

// In every quarter, the last lane of `before`, then the first three of `v`.
inline Float16 slide_lanes(Float16 before, Float16 v) {
  return __builtin_shufflevector(before, v, 3, 16, 17, 18, 7, 20, 21, 22,  //
                                 11, 24, 25, 26, 15, 28, 29, 30);
}

// The last three quarters of `v`, then the last quarter of `after`.
inline Float16 advance_quarters(Float16 v, Float16 after) {
  return join(quarter<1>(v), quarter<2>(v), quarter<3>(v), quarter<3>(after));
}

// In every quarter, the last three lanes of `v`, then the last lane of `after`.
inline Float16 advance_lanes(Float16 v, Float16 after) {
  return __builtin_shufflevector(v, after, 1, 2, 3, 19, 5, 6, 7, 23,  //
                                 9, 10, 11, 27, 13, 14, 15, 31);
}

}  // namespace
}  // namespace vorsa
