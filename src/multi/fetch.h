// The ways to load the texels of four samples. None touches a byte that is not one of those texels.
#pragma once

#include "record/channels.h"
#include "record/image.h"

namespace vorsa {
namespace {

// The first and the second column tap of four samples.
struct TapQuads {
  TexelQuad first, second;
};

inline TapQuads split_pairs(Int4 low_pairs, Int4 high_pairs) {
  return {__builtin_shufflevector(low_pairs, high_pairs, 0, 2, 4, 6),
          __builtin_shufflevector(low_pairs, high_pairs, 1, 3, 5, 7)};
}

// Four consecutive texels of a row.
inline TexelQuad row_fetch(const Byte* first) { return load<TexelQuad>(first); }

// Eight consecutive texels of a row, as four pairs of taps.
inline TapQuads pair_fetch(const Byte* first) {
  return split_pairs(row_fetch(first), row_fetch(first + 4 * texel_size));
}

// The gathers take the address of each lane's texel from `texel(lane)`.
template <class Locate>
TexelQuad gather(Locate texel) {
  return TexelQuad{load<std::int32_t>(texel(0)), load<std::int32_t>(texel(1)),
                   load<std::int32_t>(texel(2)), load<std::int32_t>(texel(3))};
}

// Each lane's texel together with its right neighbour, in one load.
template <class Locate>
TapQuads gather_pairs(Locate texel) {
  return split_pairs(load_pairs(texel(0), texel(1)), load_pairs(texel(2), texel(3)));
}

// The texels of four samples, by their indices.
struct Texels {
  const Image& image;
  Int4 x, y, z = {};

  Int4 outside() const { return x | y | z; }

  // No index that is loaded from is negative, and widening an unsigned one is free.
  const Byte* operator()(int lane) const {
    return image.texel(static_cast<std::uint32_t>(x[lane]), static_cast<std::uint32_t>(y[lane]),
                       static_cast<std::uint32_t>(z[lane]));
  }
};

// A lane with a negative index reads `border_color`, and its address is never formed.
inline TexelQuad masked_gather(Texels texels) {
  const unsigned skipped = sign_bits(texels.outside());
  const auto word = [&](int lane) {
    return (skipped >> lane & 1) != 0 ? 0 : load<std::int32_t>(texels(lane));
  };
  return TexelQuad{word(0), word(1), word(2), word(3)};
}

// The lanes that lie `offsets` beyond lane 0.
inline Int4 follows_first(Int4 index, Int4 offsets = {}) {
  return index - offsets == splat_lane<0>(index);
}

}  // namespace
}  // namespace vorsa
