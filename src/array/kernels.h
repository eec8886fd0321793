// The inner groups of the row and diagonal runs. Their items lie a fixed number of bytes apart and
// share the origin's weights, so nothing is computed per item but the blends.
//
// A kernel is called for one group after another, with the address of the group's first tap, and
// gives the group's values along one row of taps. `blends` says that x lies between two columns.
#pragma once

#include "array/plan.h"
#include "multi/bilinear.h"

namespace vorsa {
namespace {

struct InnerGroups {
  Stretch stretch;
  std::ptrdiff_t item_stride;
  Float4 axis_fraction;  // fx and fy
  bool two_columns, two_rows;
  // The first item's first column tap in each of its rows; null for a row outside the image.
  const Byte* first_row;
  const Byte* second_row;
};

// Any step: one load per item.
template <class Layout, bool blends>
auto strided_kernel(const Layout& layout, std::ptrdiff_t item_stride, Group fx) {
  return [=](const Byte* first) {
    const auto texel = [&](int item) { return first + item * item_stride; };
    return blends ? blend_pair(layout, gather_pairs(texel), fx) : layout.unpack(gather(texel));
  };
}

// A short step backward loads its group from the last item's address, and turns it round.
template <int dx>
const Byte* leftmost(const Byte* first) {
  return dx < 0 ? first + 3 * texel_size * dx : first;
}

template <int dx>
TexelQuad in_item_order(TexelQuad texels) {
  return dx < 0 ? reversed(texels) : texels;
}

// dx = 2 or -2: two loads cover the group.
template <class Layout, bool blends, int dx>
auto double_step_kernel(const Layout& layout, Group fx) {
  return [=](const Byte* first) {
    const Byte* from = leftmost<dx>(first);
    if constexpr (blends) {
      const TapQuads pairs = pair_fetch(from);
      return blend_pair(layout, {in_item_order<dx>(pairs.first), in_item_order<dx>(pairs.second)},
                        fx);
    } else {
      // The loads overlap, because the column after the last item may lie outside.
      return layout.unpack(in_item_order<dx>(
          __builtin_shufflevector(row_fetch(from), row_fetch(from + 3 * texel_size), 0, 2, 5, 7)));
    }
  };
}

// dx = 1 or -1: one load covers the group. With a blend, an item's rear tap is the front tap of the
// item before, so it is carried over and every texel is fetched and converted once.
template <class Layout, bool blends, int dx>
auto unit_step_kernel(const Layout& layout, Group fx, const Byte* start) {
  constexpr std::ptrdiff_t to_front = blends && dx > 0 ? texel_size : 0;
  constexpr std::ptrdiff_t to_rear = blends && dx < 0 ? texel_size : 0;
  return [=,
          before = Layout::repeat(load_texel<Float4>(start + to_rear))](const Byte* first) mutable {
    const Group front = layout.unpack(in_item_order<dx>(row_fetch(leftmost<dx>(first) + to_front)));
    if constexpr (!blends) return front;
    const Group rear = Layout::slide(before, front);
    before = front;
    return dx > 0 ? lerp(rear, front, fx) : lerp(front, rear, fx);
  };
}

// The `row_pass` stores the first row's values, and the `blend_pass` blends the second row's into
// them. `kernel_at(row)` makes the kernel for a pass that starts at that address.
template <class Layout, class KernelAt>
void two_passes(ArrayCall<Layout> call, InnerGroups inner, KernelAt kernel_at) {
  const auto pass = [&](const Byte* row, auto use) {
    const auto [begin, end] = inner.stretch;
    if (row == nullptr) {
      for (std::size_t g = begin; g < end; ++g) use(g, border_color<Group>);
      return;
    }
    auto kernel = kernel_at(row);
    // A step that serves a whole group inside the image is too short to wrap here.
    const std::size_t group_stride = 4 * static_cast<std::size_t>(inner.item_stride);
#pragma unroll 2
    for (std::size_t g = begin; g < end; ++g) {
      use(g, kernel(row + static_cast<std::ptrdiff_t>((g - begin) * group_stride)));
    }
  };
  const Group fy = repeat_whole(splat_lane<1>(inner.axis_fraction));
  const auto row_pass = [&](std::size_t g, Group values) { call.store(g, values); };
  const auto blend_pass = [&](std::size_t g, Group values) {
    call.store(g, lerp(call.stored(g), values, fy));
  };

  pass(inner.first_row, row_pass);
  if (inner.two_rows) pass(inner.second_row, blend_pass);
}

template <bool blends, class Layout>
void run_kernel(const ArrayCall<Layout>& call, const InnerGroups& inner, std::int32_t row_step) {
  const Layout layout(call.record);
  const Group fx = repeat_whole(splat_lane<0>(inner.axis_fraction));
  const auto run = [&](auto kernel_at) { two_passes(call, inner, kernel_at); };
  switch (row_step) {
    case 1:
      return run(
          [&](const Byte* row) { return unit_step_kernel<Layout, blends, 1>(layout, fx, row); });
    case -1:
      return run(
          [&](const Byte* row) { return unit_step_kernel<Layout, blends, -1>(layout, fx, row); });
    case 2:
      return run([&](const Byte*) { return double_step_kernel<Layout, blends, 2>(layout, fx); });
    case -2:
      return run([&](const Byte*) { return double_step_kernel<Layout, blends, -2>(layout, fx); });
    default:
      return run([&](const Byte*) {
        return strided_kernel<Layout, blends>(layout, inner.item_stride, fx);
      });
  }
}

// Writes the groups of `stretch`, whose column taps are all inside the image. `rows` are the
// settled row taps of its first item. Out of line, so that the runs of both address modes share one
// copy.
template <class Layout>
[[gnu::noinline]] void inner_groups(const ArrayCall<Layout>& call, const RunPlan& plan,
                                    Stretch stretch, std::int32_t first_row,
                                    std::int32_t second_row) {
  const Image image(call.record);
  const std::int32_t dx = plan.integer_step[0];
  const std::int32_t dy = plan.integer_step[1];
  const Walk columns = plan.walk<0>(call);
  const auto start_in = [&](std::int32_t row) {
    return row < 0 ? nullptr : image.texel(columns.first_tap_of(stretch.begin), row);
  };
  const InnerGroups inner{stretch,
                          image.texel_offset(dx, dy),
                          plan.taps.axis_fraction,
                          columns.tap_step != 0,
                          first_row != second_row,
                          start_in(first_row),
                          start_in(second_row)};
  const std::int32_t row_step = dy == 0 ? dx : 0;
  inner.two_columns ? run_kernel<true>(call, inner, row_step)
                    : run_kernel<false>(call, inner, row_step);
}

}  // namespace
}  // namespace vorsa
