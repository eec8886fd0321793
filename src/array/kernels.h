// The row kernels. Their items lie a fixed number of bytes apart and share the weight `fx`, so
// nothing is computed per item but the blend.
//
// A kernel is called for one group after another, with the address of the group's first tap, and
// gives the group's values along one row of taps. `blends` says that x lies between two columns.
#pragma once

#include "multi/bilinear.h"

namespace vorsa {
namespace {

// Any step: one load per item.
template <bool blends, class Layout>
auto strided_kernel(const Layout& layout, Group fx, std::size_t item_stride) {
  return [=](const Byte* first) {
    const auto texel = [&](int item) { return moved_by(first, item * item_stride); };
    return blends ? blend_pair(layout, gather_pairs(texel), fx) : layout.unpack(gather(texel));
  };
}

// A short step backward loads its group from the last item's address, and turns it round.
template <int dx>
constexpr std::ptrdiff_t to_leftmost = (dx < 0 ? 3 * dx : 0) * texel_size;

template <int dx>
const Byte* leftmost(const Byte* first) {
  return first + to_leftmost<dx>;
}

template <int dx>
TexelQuad in_item_order(TexelQuad texels) {
  return dx < 0 ? reversed(texels) : texels;
}

// dx = 2 or -2: two loads cover the group.
template <bool blends, int dx, class Layout>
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

// Whether a row run of a unit step takes a far-end group, a group whose last tap is one column
// beyond the image, and what that tap reads: the edge column, or the border.
enum class FarEnd { none, edge_column, border };

// dx = 1 or -1: one load covers the group. With a blend, an item's rear tap is the front tap of the
// item before, so it is carried over and every texel is fetched and converted once.
template <bool blends, int dx, class Layout>
class UnitStepKernel {
  static constexpr std::ptrdiff_t to_front = blends && dx > 0 ? texel_size : 0;
  static constexpr std::ptrdiff_t to_rear = blends && dx < 0 ? texel_size : 0;

 public:
  UnitStepKernel(const Layout& layout, Group fx, const Byte* start)
      : layout_(layout), fx_(fx), before_(Layout::repeat(load_texel<Float4>(start + to_rear))) {}

  Group operator()(const Byte* first) {
    const Group front = fetch(leftmost<dx>(first) + to_front);
    if constexpr (!blends) return front;
    const Group rear = Layout::slide(before_, front);
    before_ = front;
    return blend(rear, front);
  }

  // The group whose last front tap is one column beyond the image. Its rear taps are the last four
  // columns, so they are loaded instead, and the front taps are those moved on by one item.
  // Leftward, the last item's address is that column beyond, where no pointer may be formed, so
  // the offsets are summed first.
  Group far_end(const Byte* first, FarEnd beyond) const {
    constexpr std::ptrdiff_t to_rear_taps = to_leftmost<dx> + to_front - dx * texel_size;
    const Group rear = fetch(moved_by(first, static_cast<std::size_t>(to_rear_taps)));
    const Group edge = beyond == FarEnd::edge_column ? rear : border_color<Group>;
    return blend(rear, Layout::advance(rear, edge));
  }

 private:
  Group fetch(const Byte* leftmost) const {
    return layout_.unpack(in_item_order<dx>(row_fetch(leftmost)));
  }

  // Along x, from the first tap to the second.
  Group blend(Group rear, Group front) const {
    return dx > 0 ? lerp(rear, front, fx_) : lerp(front, rear, fx_);
  }

  Layout layout_;
  Group fx_;
  Group before_;
};

// Stands for dx when the step has no kernel of its own: a longer one, or one across rows.
constexpr int any_step = 0;

// The kernel for a pass whose first tap is at `start`.
template <bool blends, int dx, class Layout>
auto row_kernel(const Layout& layout, Group fx, const Byte* start, std::size_t item_stride) {
  if constexpr (dx == any_step) {
    return strided_kernel<blends>(layout, fx, item_stride);
  } else if constexpr (dx == 1 || dx == -1) {
    return UnitStepKernel<blends, dx, Layout>(layout, fx, start);
  } else {
    return double_step_kernel<blends, dx>(layout, fx);
  }
}

}  // namespace
}  // namespace vorsa
