// The signatures of the entries, and what their callers must keep to.
//
// Channel values are not normalized: they run from 0 to 255 in every type. An entry checks nothing,
// keeps no state and expects the default rounding mode. No coordinate makes a read load outside
// the image. Writes do no bounds handling: the caller keeps every written pixel inside.
//
// A read promises no value for a coordinate that is not finite under the repeating modes, nor near
// the far end of an axis of more than 2^23 texels. There a nearest read can give a texel some way
// before the last one, up to 126 texels before it on the longest axes. An axis that has at least
// 2^31 - 64 texels has the extent 2^31, where the taps of a linear read do not fit 32 bits: at its
// far edge a linear `clamp_edge` or `clamp_mirrored_repeat` read gives the axis's first texel.
// Making up for that would slow those reads by a few percent.
//
// Entries of several samples or pixels come in two layouts. `plain` is pixel-major: R, G, B, A of
// sample 0, then of sample 1. `transposed` is channel-major: R of every sample, then G, B, A.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vorsa/image_record.h"
#include "vorsa/vectors.h"

namespace vorsa {

// Fills the slots of the samplers that a member does not serve. It raises the invalid-instruction
// trap, and its symbol names the broken rule.
using TrapEntry = void();

// One sample at (x, y, z or layer). A layer is rounded and clamped, never scaled or blended.
template <class Value, class Coordinate>
using Read = Value(const image_record*, Coordinate);

// Four or eight samples, one in each lane of the coordinates, each equal to the single-sample read.
// The exception is linear `clamp`, where a NaN coordinate always gives NaN, as does one in 3D that
// is infinite once scaled.
struct Samples8 {
  alignas(16) float values[32];
};
using Read4_2d = Float16(const image_record*, Float4 x, Float4 y);
using Read4_3d = Float16(const image_record*, Float4 x, Float4 y, Float4 z);
using Read8 = Samples8(const image_record*, Float8 x, Float8 y);

// Samples along a line: item i lies at array_step * (start_index + i) + array_origin. Returns 0,
// always: like every entry it checks nothing, so it has nothing to report.
//
// The caller keeps to these limits. Beyond the last two the values are not promised, but a call
// still writes only its groups and loads nothing outside the image.
// - The buffers are 16-byte aligned, do not overlap the image, and hold `item_count` rounded up to
//   a whole group of four items. The extra items are written too.
// - Lanes 2 and 3 of the origin and the step are 0.
// - Item numbers stay below 2^24 in magnitude, and the origin and the step are finite.
// - For unnormalized linear `clamp` and `clamp_edge`, `start_index` is not negative, the origin
//   lies within 2^30 of 0, and the columns and rows of all items fit 32 bits.
//
// An item equals the single-sample read at its position, except on these fast paths:
// - Unnormalized linear `clamp` and `clamp_edge` with whole-texel steps blend the items inside the
//   image with the weights of the origin. Where a position rounds, the last places differ. With a
//   step of (1, 0) or (-1, 0) the transposed layout may treat one more group so than the plain one.
// - Unnormalized nearest `clamp` with a step of (1, 0) copies consecutive texels, also where a
//   position rounds up into the next one. The transposed layout carries its positions by addition,
//   so near an edge it can differ from the plain one by a texel.
// - Unnormalized linear `clamp` gives `border_color` throughout, for the extra items as well, when
//   the requested items lie beyond one edge. That test looks at all four lanes.
template <class... Buffers>
using ReadArrayInto = int(const image_record*, std::int32_t start_index, std::size_t item_count,
                          Buffers..., Float4 array_origin, Float4 array_step);
using ReadArray = ReadArrayInto<float*>;
using ReadArrayTransposed = ReadArrayInto<float*, float*, float*, float*>;

// One pixel at (x, y, z). Values saturate to 0..255; floats round to even, and NaN stores 0.
template <class Value>
using Write = void(const image_record*, Value color, Int4 coordinates);

// Four or eight pixels of a row, from (x, y) on. An eight-pixel write is the four-pixel write of
// the colors' low halves at x and of their high halves at x + 4, so its plain color k holds pixels
// k and k + 4.
using Write4 = void(const image_record*, Float4, Float4, Float4, Float4, Int4 coordinates);
using Write8 = void(Float8, Float8, Float8, Float8, const image_record*, Int4 coordinates);

// A run of pixels of a row, from 16-byte aligned buffers. Returns 1, always.
template <class... Buffers>
using WriteArrayFrom = int(const image_record*, std::intptr_t x, std::intptr_t y,
                           std::size_t pixel_count, Buffers...);
using WriteArray = WriteArrayFrom<const float*>;
using WriteArrayTransposed = WriteArrayFrom<const float*, const float*, const float*, const float*>;

// Writes nothing and returns 1.
using Write8Array = int();

// Four unsigned channel values, saturated, to the four bytes of a pixel. No alignment is needed.
using ConvertPixel = void(const std::uint32_t* channels, void* pixel);

}  // namespace vorsa
