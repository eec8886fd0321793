// Single-sample reads. The lanes of a vector are the sample's axes.
#pragma once

#include <type_traits>

#include "record/channels.h"
#include "record/image.h"
#include "single/axis.h"

namespace vorsa {
namespace {

template <ImageKind kind, Sampler sampler, class Value, class Coordinate>
Value read_nearest(const image_record* record, Coordinate coordinate) {
  Int4 index;
  if constexpr (std::is_same_v<Coordinate, Int4>) {
    index = settle<sampler.address_mode>(coordinate, every_axis(record));
  } else {
    index = nearest_index<sampler>(coordinate, every_axis(record));
  }
  if (sampler.address_mode == clamp && any<kind.axes>(index)) return border_color<Value>;
  if constexpr (kind.layered) index[2] = layer_index(coordinate, record);
  return load_texel<Value>(Image(record).texel<kind>(index));
}

// Blends the first `axes` axes from the texel, row or slice at `base`: along x, then y, then z.
// A collapsed axis is read once. A row or slice outside is `border_color` as a whole, whatever the
// weights within it, which decides where a NaN coordinate shows in the result.
template <int axes, bool may_be_outside>
Float4 blend_axes(const Image& image, const Byte* base, const Taps& taps) {
  if constexpr (axes == 0) {
    return load_texel<Float4>(base);
  } else {
    constexpr int lane = axes - 1;
    const auto value_at = [&](std::int32_t tap) {
      if (may_be_outside && tap < 0) return border_color<Float4>;
      const std::size_t stride = image.texel_offset(lane == 0, lane == 1, lane == 2);
      return blend_axes<lane, may_be_outside>(image, moved_by(base, tap * stride), taps);
    };
    const Float4 first = value_at(taps.first[lane]);
    if (taps.first[lane] == taps.second[lane]) return first;
    return lerp(first, value_at(taps.second[lane]), splat_lane<lane>(taps.axis_fraction));
  }
}

template <ImageKind kind, Sampler sampler>
Float4 read_linear(const image_record* record, Float4 coordinate) {
  const Image image(record);
  const Taps taps = linear_taps<sampler>(coordinate, every_axis(record));
  const Byte* base = image.texel(0, 0, kind.layered ? layer_index(coordinate, record) : 0);
  if (sampler.address_mode == clamp && any<kind.axes>(taps.either_outside())) {
    // A 1D read does not blend two outside taps, so its NaN gives `border_color`.
    if (kind.axes == 1 && any<1>(taps.both_outside())) return border_color<Float4>;
    return blend_axes<kind.axes, true>(image, base, taps);
  }
  return blend_axes<kind.axes, false>(image, base, taps);
}

template <ImageKind kind, Sampler sampler, class Value, class Coordinate>
Value read(const image_record* record, Coordinate coordinate) {
  if constexpr (sampler.filter_mode == FilterMode::linear) {
    return read_linear<kind, sampler>(record, coordinate);
  } else {
    return read_nearest<kind, sampler, Value>(record, coordinate);
  }
}

}  // namespace
}  // namespace vorsa
