// What the unnormalized bilinear array reads work out once per call.
#pragma once

#include "array/call.h"
#include "single/axis.h"

namespace vorsa {
namespace {

// Keeps the clamp-to-edge read's taps within 32 bits. NaN becomes the cap too.
inline Float4 origin_cap(Float4 array_origin) { return min(array_origin, splat(0x1p30F)); }

// Whether the requested items of a border read all lie beyond one edge. It looks at all four lanes,
// and not at the items past `item_count`.
template <class Layout>
bool whole_run_test(const ArrayCall<Layout>& call) {
  const Float4 first = call.position_of(0);
  const Float4 last = call.position_of(call.item_count - 1);
  const Float4 half = half_texel(call.record);
  return any((max(first, last) <= -half) | (call.record->extent <= min(first, last) - half));
}

// Where a walk meets the image along one axis, in groups. A mark that it never reaches is the
// number of groups.
struct Crossing {
  std::size_t touches;  // the first group with a tap past the entry edge
  std::size_t entered;  // the first with all its taps past it
  std::size_t leaves;   // the first with a tap beyond the exit edge
  std::size_t gone;     // the first with all its taps beyond it
};

// An exact axis: every item's taps lie a whole number of texels from those of the item before.
// The arithmetic has 64 bits, so no step or start index can wrap a far tap back into the image.
struct Walk {
  std::int64_t first_tap;  // of the call's first item
  std::int32_t integer_step;
  std::int32_t tap_step;
  std::int32_t max_index;

  bool backward() const { return integer_step < 0; }

  std::int64_t first_tap_of(std::size_t group) const {
    return first_tap + 4 * static_cast<std::int64_t>(group) * integer_step;
  }

  // A backward walk is a forward one over the mirrored axis, so all is measured from the entry
  // edge.
  Crossing crossing(std::size_t groups) const {
    const std::int64_t stride = backward() ? -std::int64_t{integer_step} : integer_step;
    const std::int64_t rear = backward() ? max_index - (first_tap + tap_step) : first_tap;
    const std::int64_t front = rear + 3 * stride + tap_step;
    const std::int64_t size = std::int64_t{max_index} + 1;
    const auto groups_to_cover = [&](std::int64_t distance) -> std::size_t {
      if (distance <= 0) return 0;
      if (stride == 0) return groups;
      return min<std::uint64_t>((distance - 1) / (4 * stride) + 1, groups);
    };
    return {groups_to_cover(-front), groups_to_cover(-rear), groups_to_cover(size - front),
            groups_to_cover(size - rear)};
  }
};

// Lanes 0 and 1 are x and y.
struct RunPlan {
  Taps taps;  // at the origin, not settled
  Int4 integer_step;
  Int4 exact_axis;

  template <class Layout>
  explicit RunPlan(const ArrayCall<Layout>& call)
      : taps(raw_taps(call.array_origin)), integer_step(round_to_int(call.array_step)) {
    const Int4 integral_axis = to_float(integer_step) == call.array_step;
    const Int4 taps_fit = abs(call.array_origin) < 0x1p31F;
    // A NaN fraction fails, so a NaN origin is never exact.
    const Float4 fraction = fraction_of(call.array_origin - half_texel(call.record));
    const Int4 drift_test =
        fraction < drift_limit(call.record, call.item_number(call.item_count - 1));
    exact_axis = integral_axis & taps_fit & drift_test;
  }

  template <int axis, class Layout>
  Walk walk(const ArrayCall<Layout>& call) const {
    return {taps.first[axis] + std::int64_t{call.start_index} * integer_step[axis],
            integer_step[axis], taps.second[axis] - taps.first[axis], call.record->max_index[axis]};
  }

  // The origin's row taps in all four lanes: those of every item when the line is level.
  Taps rows() const {
    return {splat_lane<1>(taps.first), splat_lane<1>(taps.second),
            splat_lane<1>(taps.axis_fraction)};
  }
};

}  // namespace
}  // namespace vorsa
