// Between memory, packed bytes and 32-bit lanes. No access here needs any alignment.
#pragma once

#include "simd/arithmetic.h"

namespace vorsa {
namespace {

using Byte = unsigned char;

template <class T>
T load(const void* from) {
  T value;
  __builtin_memcpy(&value, from, sizeof value);
  return value;
}

template <class T>
void store(void* to, T value) {
  __builtin_memcpy(to, &value, sizeof value);
}

// Two words from each address.
inline Int4 load_pairs(const void* first, const void* second) {
  using Pairs = std::int64_t __attribute__((vector_size(16)));
  return __builtin_bit_cast(Int4, Pairs{load<std::int64_t>(first), load<std::int64_t>(second)});
}

#ifdef __SSSE3__
inline Int4 shuffle_bytes(Int4 words, Int4 control) {
  return __builtin_bit_cast(Int4, _mm_shuffle_epi8(__builtin_bit_cast(__m128i, words),
                                                   __builtin_bit_cast(__m128i, control)));
}
#endif

// The four bytes of one word, a lane each.
template <int word>
Int4 widen_word(Int4 words) {
#ifdef __SSSE3__
  // A negative control byte gives zero. Word 0 has an instruction of its own.
  if (word > 0) return shuffle_bytes(words, opaque(Int4{0, 1, 2, 3} + (4 * word - 0x100)));
#endif
  const __m128i bytes = __builtin_bit_cast(__m128i, words);
  const __m128i zero{};
  const __m128i pair = word < 2 ? _mm_unpacklo_epi8(bytes, zero) : _mm_unpackhi_epi8(bytes, zero);
  return __builtin_bit_cast(
      Int4, word % 2 == 0 ? _mm_unpacklo_epi16(pair, zero) : _mm_unpackhi_epi16(pair, zero));
}

// Takes the same byte of all four words. Each instruction set keeps the masks that it can use.
class BytePicker {
 public:
#ifdef __SSSE3__
  BytePicker(const Int4& /*low_byte_mask*/, const Int4* shuffles)
      : shuffles_{shuffles[0], shuffles[1], shuffles[2], shuffles[3]} {}

  template <int byte>
  Int4 pick(Int4 words) const {
    return shuffle_bytes(words, shuffles_[byte]);
  }

 private:
  Int4 shuffles_[4];
#else
  BytePicker(const Int4& low_byte_mask, const Int4* /*shuffles*/) : low_byte_mask_(low_byte_mask) {}

  template <int byte>
  Int4 pick(Int4 words) const {
    const auto shifted = __builtin_bit_cast(Int4, __builtin_bit_cast(Uint4, words) >> (8 * byte));
    return byte == 3 ? shifted : shifted & low_byte_mask_;
  }

 private:
  Int4 low_byte_mask_;
#endif
};

// Sixteen signed lanes to sixteen bytes, saturated to 0..255.
inline Int4 narrow(Int4 a, Int4 b, Int4 c, Int4 d) {
  const auto halve = [](Int4 first, Int4 second) {
    return _mm_packs_epi32(__builtin_bit_cast(__m128i, first), __builtin_bit_cast(__m128i, second));
  };
  return __builtin_bit_cast(Int4, _mm_packus_epi16(halve(a, b), halve(c, d)));
}

}  // namespace
}  // namespace vorsa
