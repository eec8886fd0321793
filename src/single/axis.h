// The per-axis sampling rules: from a coordinate to the texels that it selects.
//
// A rule works on four lanes, and does not care whether they are the axes of one sample or one axis
// of four samples. Whatever the coordinate, every index but those of `raw_taps` is inside the
// image, or, in `clamp` mode only, negative to say that it is outside.
#pragma once

#include "record/constants.h"
#include "simd/arithmetic.h"
#include "vorsa/sampler.h"

namespace vorsa {
namespace {

using enum AddressMode;

struct Axis {
  Float4 extent;
  Int4 max_index;
};

inline Axis every_axis(const image_record* record) { return {record->extent, record->max_index}; }

template <int lane>
Axis one_axis(const image_record* record) {
  return {splat_lane<lane>(record->extent), splat_lane<lane>(record->max_index)};
}

// The coordinate in texel units, after the address mode's mapping.
template <Sampler sampler>
Float4 to_texels(Float4 s, Axis axis) {
  if constexpr (sampler.address_mode == clamp_edge) {
    s = clamp_from_zero(s, sampler.normalized_coords ? splat(1.0F) : axis.extent);
  } else if constexpr (sampler.address_mode == clamp_repeat) {
    s = s - floor(s);
  } else if constexpr (sampler.address_mode == clamp_mirrored_repeat) {
    const Float4 periods = round_even(0.5F * s);
    s = abs(s - (periods + periods));
  }
  return sampler.normalized_coords ? s * axis.extent : s;
}

// The texel that holds u, or the nearest one; NaN gives the last. The bound is not extent - 1,
// which rounds back up to the extent on an axis of more than 2^24 texels.
inline Int4 texel_holding(Float4 u, Axis axis) {
  return truncate(clamp_from_zero(u, just_below(axis.extent)));
}

// The nearest rules need only the extent.
template <Sampler sampler>
Int4 nearest_index(Float4 coordinate, Axis axis) {
  const Float4 u = to_texels<sampler>(coordinate, axis);
  if constexpr (sampler.address_mode == clamp) {
    return truncate(u) | ~((u >= 0.0F) & (u < axis.extent));
  } else if constexpr (sampler.address_mode == clamp_repeat) {
    // A tiny negative coordinate rounds up to the end of the period, which is texel 0 again.
    return truncate(u) & (u < axis.extent);
  } else {
    return texel_holding(u, axis);
  }
}

// Lane 2 is a layer number for every sampler: never scaled, blended or outside. The first bound
// holds when the layer count is not a whole number, the second when it is above 2^24.
inline std::int32_t layer_index(Float4 coordinate, const image_record* record) {
  const Float4 layer = min(round_even(coordinate, rint_limit(record)), record->extent - 1.0F);
  return texel_holding(layer, every_axis(record))[2];
}

inline std::int32_t layer_index(Int4 coordinate, const image_record* record) {
  return clamp_from_zero(coordinate, record->max_index)[2];
}

// An index that may lie outside, by a mode that does not repeat it. `clamp_none` promises no value
// out there, but it must not load there either.
template <AddressMode mode>
Int4 settle(Int4 index, Axis axis) {
  if constexpr (mode == clamp) {
    return index | (index > axis.max_index);
  } else {
    return clamp_from_zero(index, axis.max_index);
  }
}

// The two texels that a linear filter blends along one axis, and the weight of the second.
struct Taps {
  Int4 first, second;
  Float4 axis_fraction;

  Int4 collapsed_axis() const { return first == second; }
  Int4 adjacent() const { return second - first == 1; }
  Int4 either_outside() const { return first | second; }
  Int4 both_outside() const { return first & second; }

  // For taps that are not settled yet: negative where either lies outside, as those of NaN do.
  Int4 beyond(Axis axis) const { return first | (second > axis.max_index); }
};

// The taps around a position in texel units, wherever that is.
inline Taps raw_taps(Float4 u) {
  const Float4 centre = u - 0.5F;
  const Float4 whole = floor(centre);
  const Int4 first = truncate(whole);
  // On a texel centre both taps are the same texel, so its neighbour is never touched.
  const Int4 tap_step = one_where(whole != centre);
  return {first, first + tap_step, centre - whole};
}

template <AddressMode mode>
Taps settle(Taps taps, Axis axis) {
  if constexpr (mode == clamp_repeat) {
    // A finite coordinate leaves only at the seam, between the last texel and the first.
    const auto outside = [&](Int4 tap) { return (tap < 0) | (tap > axis.max_index); };
    return {select(outside(taps.first), axis.max_index, taps.first),
            select(outside(taps.second), Int4{}, taps.second), taps.axis_fraction};
  } else {
    return {settle<mode>(taps.first, axis), settle<mode>(taps.second, axis), taps.axis_fraction};
  }
}

template <Sampler sampler>
Taps linear_taps(Float4 coordinate, Axis axis) {
  return settle<sampler.address_mode>(raw_taps(to_texels<sampler>(coordinate, axis)), axis);
}

}  // namespace
}  // namespace vorsa
