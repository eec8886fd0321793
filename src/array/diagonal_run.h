// Whole-texel steps along both axes. Each axis knows its own entry and exit edge, so one walk
// serves all four quadrants.
#pragma once

#include "array/inner_groups.h"

namespace vorsa {
namespace {

template <AddressMode mode, class Layout>
void diagonal_run(const ArrayCall<Layout>& call, const RunPlan& plan) {
  const std::size_t groups = call.groups();
  const Walk columns = plan.walk<0>(call);
  const Walk rows = plan.walk<1>(call);
  const Crossing x = columns.crossing(groups);
  const Crossing y = rows.crossing(groups);
  const std::size_t entered = max(x.entered, y.entered);
  const Stretch inner{entered, max(entered, min(x.leaves, y.leaves))};

  // Beyond an edge a clamped line still moves along the other axis, so only the border is filled.
  Stretch read{0, groups};
  if constexpr (mode == clamp) {
    read = {max(x.touches, y.touches), max(x.gone, y.gone)};
    // Leftward, both axes move by at least a texel, and a single group covers the way out.
    if (columns.backward()) read.end = min(read.end, inner.end + 1);
  }

  border_fill(call, {0, read.begin});
  group_loop(call, {read.begin, inner.begin});
  if (!inner.empty()) {
    const auto row = static_cast<std::int32_t>(rows.first_tap_of(inner.begin));
    inner_groups(call, plan, inner, row, row + rows.tap_step);
  }
  group_loop(call, {inner.end, read.end});
  border_fill(call, {read.end, groups});
}

}  // namespace
}  // namespace vorsa
