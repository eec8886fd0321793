// The inner groups of the row and diagonal runs: those whose column taps are all inside the image.
#pragma once

#include "array/kernels.h"
#include "array/plan.h"

namespace vorsa {
namespace {

struct Passes {
  Stretch stretch;
  std::size_t item_stride;
  Float4 axis_fraction;  // fx and fy
  // The first item's first column tap in each of its rows; null for a row outside the image.
  const Byte* first_row;
  const Byte* second_row;
  bool two_rows;
  FarEnd far_end;  // for the group after `stretch`
};

// How many groups ahead a strided pass asks for the texels of its items, which are all inside the
// image. Across rows each item lies in a cache line of its own, and a line read after its neighbour
// needs a few of them anew: on a diagonal one in sixteen items, each in another page. No hardware
// prefetcher foresees those, and unasked they would come from memory one after another.
constexpr std::size_t prefetch_groups = 4;

// The `row_pass` stores the first row's values, and the `blend_pass` blends the second row's into
// them. Two groups a step let a kernel keep what it carries in place.
template <bool blends, int dx, class Layout>
void run_passes(ArrayCall<Layout> call, Passes passes) {
  const Layout layout(call.record);
  const Group fx = repeat_whole(splat_lane<0>(passes.axis_fraction));
  const Group fy = repeat_whole(splat_lane<1>(passes.axis_fraction));
  const std::size_t begin = passes.stretch.begin;
  const std::size_t end = passes.stretch.end;
  const bool far_end = passes.far_end != FarEnd::none;
  const auto pass = [&](const Byte* row, auto use, auto use_outside) {
    if (row == nullptr) {
      for (std::size_t g = begin; g < end + far_end; ++g) use_outside(g);
      return;
    }
    const auto first_of = [&](std::size_t g) {
      return moved_by(row, 4 * (g - begin) * passes.item_stride);
    };
    auto kernel = row_kernel<blends, dx>(layout, fx, row, passes.item_stride);
#pragma unroll 2
    for (std::size_t g = begin; g < end; ++g) {
      if (dx == any_step && g + prefetch_groups < end) {
        const Byte* later = first_of(g + prefetch_groups);
        for (int i = 0; i < 4; ++i) __builtin_prefetch(moved_by(later, i * passes.item_stride));
      }
      use(g, kernel(first_of(g)));
    }
    if constexpr (blends && (dx == 1 || dx == -1)) {
      if (far_end) use(end, kernel.far_end(first_of(end), passes.far_end));
    }
  };
  const auto row_pass = [&](std::size_t g, Group values) { call.store(g, values); };
  const auto blend_pass = [&](std::size_t g, Group values) {
    call.store(g, lerp(call.stored(g), values, fy));
  };
  // Toward a row of `border_color`: the blend with nothing left of it but the scaling.
  const auto blend_outside = [&](std::size_t g) {
    const Group out = call.stored(g);
    call.store(g, out - fy * out);
  };

  pass(passes.first_row, row_pass, [&](std::size_t g) { call.store(g, border_color<Group>); });
  if (passes.two_rows) pass(passes.second_row, blend_pass, blend_outside);
}

template <bool blends, class Layout>
void pick_kernel(const ArrayCall<Layout>& call, const Passes& passes, Int4 integer_step) {
  switch (integer_step[1] == 0 ? integer_step[0] : any_step) {
    case 1:
      return run_passes<blends, 1>(call, passes);
    case -1:
      return run_passes<blends, -1>(call, passes);
    case 2:
      return run_passes<blends, 2>(call, passes);
    case -2:
      return run_passes<blends, -2>(call, passes);
    default:
      return run_passes<blends, any_step>(call, passes);
  }
}

// The rows are the settled row taps of the first item of `stretch`, which is not empty.
// Out of line, so that the runs of both address modes share one copy of the kernels.
template <class Layout>
[[gnu::noinline]] void inner_groups(const ArrayCall<Layout>& call, const RunPlan& plan,
                                    Stretch stretch, std::int32_t first_row,
                                    std::int32_t second_row, FarEnd far_end = FarEnd::none) {
  const Image image(call.record);
  const Walk columns = plan.walk<0>(call);
  const auto start_in = [&](std::int32_t row) {
    return row < 0 ? nullptr : image.texel(columns.first_tap_of(stretch.begin), row);
  };
  const Passes passes{.stretch = stretch,
                      .item_stride = image.texel_offset(plan.integer_step[0], plan.integer_step[1]),
                      .axis_fraction = plan.taps.axis_fraction,
                      .first_row = start_in(first_row),
                      .second_row = start_in(second_row),
                      .two_rows = first_row != second_row,
                      .far_end = far_end};
  if (columns.tap_step != 0) return pick_kernel<true>(call, passes, plan.integer_step);
  pick_kernel<false>(call, passes, plan.integer_step);
}

}  // namespace
}  // namespace vorsa
