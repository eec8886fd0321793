// A level line whose rows are inside the image, with any step along it. The items share their rows
// and keep their own column taps and weights.
#pragma once

#include "array/plan.h"
#include "multi/bilinear.h"

namespace vorsa {
namespace {

// Writes the groups from `g` on for as long as they are inside, and returns the first that is not.
// The integer columns decide that, since the last index of a long row is not a float.
template <class Layout>
[[gnu::noinline]] std::size_t inside_groups(const ArrayCall<Layout>& shared, const RunPlan& plan,
                                            std::size_t g) {
  const ArrayCall<Layout> call = shared;
  const Layout layout(call.record);
  const Image image(call.record);
  const Axis x_axis = one_axis<0>(call.record);
  const Taps rows = plan.rows();
  Items items = call.items_from(g);
  for (Taps next = raw_taps(items.x()); g < call.groups() && !any(next.beyond(x_axis)); ++g) {
    // The taps are worked out a group ahead, so that the loads need not wait for them.
    items.advance();
    const Taps columns = next;
    next = raw_taps(items.x());
    call.store(g, gather_bilinear(layout, image, {columns, rows}));
  }
  return g;
}

template <AddressMode mode, class Layout>
void resample_run(const ArrayCall<Layout>& call, const RunPlan& plan) {
  const std::size_t groups = call.groups();
  const Axis x_axis = one_axis<0>(call.record);
  const Float4 half = half_texel(call.record);
  const auto before_entry_edge = [&](Float4 x) {
    return all(call.array_step[0] < 0 ? x_axis.extent <= x - half : x <= -half);
  };

  Items items = call.items_from(0);
  std::size_t g = 0;
  for (; mode == clamp && g < groups && before_entry_edge(items.x()); ++g) items.advance();
  const std::size_t filled = g;
  for (; g < groups && any(raw_taps(items.x()).beyond(x_axis)); ++g) items.advance();

  border_fill(call, {0, filled});
  group_loop(call, {filled, g});
  group_loop(call, {inside_groups(call, plan, g), groups});
}

}  // namespace
}  // namespace vorsa
