// The bilinear filter of four samples, from their settled taps. The fetch path decides how the
// texels are loaded and never changes a value.
#pragma once

#include "multi/fetch.h"
#include "record/layouts.h"
#include "single/axis.h"

namespace vorsa {
namespace {

// The taps of four samples of a 2D image.
struct Footprint {
  Taps columns, rows;

  bool touches_border() const { return any(columns.either_outside() | rows.either_outside()); }
  bool wholly_outside() const { return all(columns.both_outside() | rows.both_outside()); }

  bool shared_row_test() const {
    return all(follows_first(rows.first) & follows_first(rows.second));
  }

  bool consecutive_test(Int4 lanes) const {
    return all(follows_first(columns.first, lanes) & follows_first(columns.second, lanes));
  }

  bool pair_test(Int4 lanes) const {
    return all(follows_first(columns.first, lanes + lanes) & columns.adjacent());
  }
};

template <Sampler sampler>
Footprint footprint(Float4 x, Float4 y, Axis x_axis, Axis y_axis) {
  return {linear_taps<sampler>(x, x_axis), linear_taps<sampler>(y, y_axis)};
}

// Blends `value_at(first tap)` with `value_at(second tap)`, which is neither loaded nor blended
// when the axis is collapsed in all lanes. A lane that is collapsed alone gets the weight 0: its
// own may be NaN, and its value must not depend on whether the other lanes let the blend be
// skipped.
template <class Layout, class ValueAt>
Group blend_taps(const Taps& taps, ValueAt value_at) {
  const Int4 collapsed = taps.collapsed_axis();
  const Group first = value_at(taps.first);
  if (all(collapsed)) return first;
  const Float4 weights = select(collapsed, Float4{}, taps.axis_fraction);
  return lerp(first, value_at(taps.second), Layout::spread(weights));
}

// For a path that loads one tap at a time: `fetch(columns, rows)` gives a TexelQuad.
template <class Layout, class Fetch>
Group blend_quads(const Layout& layout, const Footprint& at, Fetch fetch) {
  return blend_taps<Layout>(at.rows, [&](Int4 rows) {
    return blend_taps<Layout>(at.columns,
                              [&](Int4 columns) { return layout.unpack(fetch(columns, rows)); });
  });
}

template <class Layout>
Group blend_pair(const Layout& layout, TapQuads texels, Group weights) {
  return lerp(layout.unpack(texels.first), layout.unpack(texels.second), weights);
}

// For a path that loads adjacent column taps together: `fetch(rows)` gives TapQuads.
template <class Layout, class Fetch>
Group blend_pairs(const Layout& layout, const Footprint& at, Fetch fetch) {
  const Group weights = Layout::spread(at.columns.axis_fraction);
  return blend_taps<Layout>(at.rows,
                            [&](Int4 rows) { return blend_pair(layout, fetch(rows), weights); });
}

// The general path, for taps that are all inside.
template <class Layout>
Group gather_bilinear(const Layout& layout, const Image& image, const Footprint& at) {
  if (all(at.columns.adjacent())) {
    return blend_pairs(layout, at, [&](Int4 rows) {
      return gather_pairs(Texels{image, at.columns.first, rows});
    });
  }
  return blend_quads(layout, at, [&](Int4 columns, Int4 rows) {
    return gather(Texels{image, columns, rows});
  });
}

// The general path, for taps that may be outside.
template <class Layout>
Group masked_bilinear(const Layout& layout, const Image& image, const Footprint& at) {
  return blend_quads(layout, at, [&](Int4 columns, Int4 rows) {
    return masked_gather({image, columns, rows});
  });
}

// Chooses the path. The tests see the settled taps, so a wide load covers taps and nothing else,
// and a second row that `clamp_repeat` wrapped is simply row 0.
template <class Layout, AddressMode mode>
Group bilinear(const image_record* record, const Footprint& at) {
  const Layout layout(record);
  const Image image(record);
  if (mode == clamp && at.touches_border()) return masked_bilinear(layout, image, at);
  if (at.shared_row_test()) {
    if (at.consecutive_test(lane_numbers(record))) {
      return blend_quads(layout, at, [&](Int4 columns, Int4 rows) {
        return row_fetch(Texels{image, columns, rows}(0));
      });
    }
    if (at.pair_test(lane_numbers(record))) {
      return blend_pairs(layout, at, [&](Int4 rows) {
        return pair_fetch(Texels{image, at.columns.first, rows}(0));
      });
    }
  }
  return gather_bilinear(layout, image, at);
}

}  // namespace
}  // namespace vorsa
