// One call of an array read, and the two things that every path does with its groups: fill them
// with one value, or hand them to the four-sample read.
#pragma once

#include <cstddef>

#include "record/layouts.h"

namespace vorsa {
namespace {

// The groups from `begin` up to `end`. It is empty if `end` is not the greater.
struct Stretch {
  std::size_t begin, end;

  bool empty() const { return end <= begin; }
};

// The positions of one group after another. They are computed from the item numbers each time, so
// that no rounding error builds up.
struct Items {
  Float4 array_origin, array_step, group_advance;
  Float4 numbers;

  template <int axis>
  Float4 position() const {
    return splat_lane<axis>(array_step) * numbers + splat_lane<axis>(array_origin);
  }

  Float4 x() const { return position<0>(); }
  Float4 y() const { return position<1>(); }
  void advance() { numbers += group_advance; }
};

// Whatever loops takes this by value, which lets it live in registers across the stores.
template <class Layout>
struct ArrayCall {
  const image_record* record;
  std::int32_t start_index;
  std::size_t item_count;
  typename Layout::template Buffer<float> output;
  Float4 array_origin, array_step;
  Read4_2d* read4;  // of the same sampler and layout

  std::size_t groups() const { return (item_count + 3) / 4; }

  // Item numbers wrap at 32 bits.
  std::int32_t item_number(std::size_t item) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(start_index) + item);
  }

  // All four lanes of one item's position.
  Float4 position_of(std::size_t item) const {
    return array_step * static_cast<float>(item_number(item)) + array_origin;
  }

  Items items_from(std::size_t group) const {
    return {array_origin, array_step, group_advance(record),
            to_float(item_number(4 * group) + lane_numbers(record))};
  }

  void store(std::size_t group, Group values) const { output.set_group(4 * group, values); }
  Group stored(std::size_t group) const { return output.group(4 * group); }
};

template <class Layout>
void fill(ArrayCall<Layout> call, Stretch stretch, Float4 pixel) {
  const Group values = Layout::repeat(pixel);
  for (std::size_t g = stretch.begin; g < stretch.end; ++g) call.store(g, values);
}

template <class Layout>
void border_fill(const ArrayCall<Layout>& call, Stretch stretch) {
  fill(call, stretch, border_color<Float4>);
}

// Stores `read(x, y)` of each group's own positions.
template <class Layout, class ReadGroup>
void read_groups(ArrayCall<Layout> call, Stretch stretch, ReadGroup read) {
  if (stretch.empty()) return;
  Items items = call.items_from(stretch.begin);
  for (std::size_t g = stretch.begin; g < stretch.end; ++g, items.advance()) {
    call.store(g, read(items.x(), items.y()));
  }
}

// The whole read for most samplers, and the groups across the image's edges for the fast paths.
template <class Layout>
void group_loop(ArrayCall<Layout> call, Stretch stretch) {
  read_groups(call, stretch, [&](Float4 x, Float4 y) { return call.read4(call.record, x, y); });
}

// The fraction below which a position stays short of the next texel over `items` roundings. It is
// an estimate: where it is wrong, the fast path's values hold.
inline Float4 drift_limit(const image_record* record, std::int32_t items) {
  return unit_vector(record) - abs(to_float(splat(items)) * 0x1p-23F, abs_mask(record));
}

inline Float4 fraction_of(Float4 position) { return position - floor(position); }

}  // namespace
}  // namespace vorsa
