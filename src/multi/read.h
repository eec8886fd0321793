// Four- and eight-sample reads. The lanes of a vector are the samples.
#pragma once

#include "multi/bilinear.h"

namespace vorsa {
namespace {

template <Sampler sampler>
TexelQuad fetch_nearest_2d(const Image& image, Float4 x, Float4 y, Axis x_axis, Axis y_axis) {
  const Texels texels{image, nearest_index<sampler>(x, x_axis), nearest_index<sampler>(y, y_axis)};
  // This must come before the wide load and the plain gather, which form addresses without looking
  // at the sign of an index. Other address modes skip the test at compile time.
  if (sampler.address_mode == clamp && any(texels.outside())) return masked_gather(texels);
  // Equal rows and columns 5, 6, 7, 8 leave 5 in each lane once 0, 1, 2, 3 are subtracted, so one
  // load serves all four. Columns 5, 6, 8, 9 leave 5, 5, 6, 6 and fall through to the gather.
  if (all(follows_first(texels.y) & follows_first(texels.x, Int4{0, 1, 2, 3}))) {
    return row_fetch(texels(0));
  }
  return gather(texels);
}

template <class Layout, Sampler sampler>
Group read4_2d(const image_record* record, Float4 x, Float4 y) {
  const Axis x_axis = one_axis<0>(record);
  const Axis y_axis = one_axis<1>(record);
  if constexpr (sampler.filter_mode == FilterMode::linear) {
    // The taps are settled before `bilinear` picks a way to load them, so its choice rests on
    // final indices.
    return bilinear<Layout, sampler.address_mode>(record, footprint<sampler>(x, y, x_axis, y_axis));
  } else {
    return Layout(record).unpack(fetch_nearest_2d<sampler>(Image(record), x, y, x_axis, y_axis));
  }
}

template <class Layout, Sampler sampler>
Group nearest_3d(const image_record* record, Float4 x, Float4 y, Float4 z) {
  const Image image(record);
  const Texels texels{image, nearest_index<sampler>(x, one_axis<0>(record)),
                      nearest_index<sampler>(y, one_axis<1>(record)),
                      nearest_index<sampler>(z, one_axis<2>(record))};
  // Masking is used only if some lane is outside; then the whole quad takes the masked path, and
  // its inside lanes still load their own texels.
  const bool masked = sampler.address_mode == clamp && any(texels.outside());
  return Layout(record).unpack(masked ? masked_gather(texels) : gather(texels));
}

// One fixed shape: eight gathers and seven blends, none skipped. So in `clamp` mode the NaN weight
// of a coordinate that is not finite always reaches the result.
template <class Layout, Sampler sampler>
Group trilinear(const image_record* record, Float4 x, Float4 y, Float4 z) {
  const Layout layout(record);
  const Image image(record);
  const Taps columns = linear_taps<sampler>(x, one_axis<0>(record));
  const Taps rows = linear_taps<sampler>(y, one_axis<1>(record));
  const Taps slices = linear_taps<sampler>(z, one_axis<2>(record));
  // Unlike `blend_taps`, this has no test for a collapsed axis, so the second tap is always loaded
  // and blended.
  const auto along = [](const Taps& taps, auto value_at) {
    return lerp(value_at(taps.first), value_at(taps.second), Layout::spread(taps.axis_fraction));
  };
  // Slices are outermost and columns innermost: four blends along x, two along y and one along z.
  return along(slices, [&](Int4 slice) {
    return along(rows, [&](Int4 row) {
      return along(columns, [&](Int4 column) {
        const Texels texels{image, column, row, slice};
        // The mode alone decides here, not where the taps fall, so `clamp` masks even when all of
        // them are inside.
        return layout.unpack(sampler.address_mode == clamp ? masked_gather(texels)
                                                           : gather(texels));
      });
    });
  });
}

template <class Layout, Sampler sampler>
Group read4_3d(const image_record* record, Float4 x, Float4 y, Float4 z) {
  if constexpr (sampler.filter_mode == FilterMode::linear) {
    return trilinear<Layout, sampler>(record, x, y, z);
  } else {
    return nearest_3d<Layout, sampler>(record, x, y, z);
  }
}

// Each half goes through `read4` separately and may take a different load path. `concatenate` then
// restores the layout over eight samples: `Plain` puts the second group after the first, while
// `Transposed` joins them channel by channel, so that R of all eight comes first.
template <class Layout, Read4_2d* read4>
Samples8 read8(const image_record* record, Float8 x, Float8 y) {
  const Group first = read4(record, low(x), low(y));
  const Group second = read4(record, high(x), high(y));
  return Layout::concatenate(first, second);
}

}  // namespace
}  // namespace vorsa
