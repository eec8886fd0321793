// Any line: every item from its own position, without a call and without the row tests.
#pragma once

#include "array/call.h"
#include "multi/bilinear.h"

namespace vorsa {
namespace {

// In border mode the groups come in the order outside, partial, interior, partial, outside.
template <Sampler sampler, class Layout>
[[gnu::noinline]] void generic_run(const ArrayCall<Layout>& shared) {
  constexpr bool border = sampler.address_mode == clamp;
  const ArrayCall<Layout> call = shared;
  const std::size_t groups = call.groups();
  const Layout layout(call.record);
  const Image image(call.record);
  const Axis x_axis = one_axis<0>(call.record);
  const Axis y_axis = one_axis<1>(call.record);
  Items items = call.items_from(0);
  const auto taps = [&] { return footprint<sampler>(items.x(), items.y(), x_axis, y_axis); };

  std::size_t g = 0;
  for (; border && g < groups && taps().wholly_outside(); ++g) items.advance();
  border_fill(call, {0, g});
  for (; g < groups; ++g, items.advance()) {
    // No address mode changes taps that are all inside, so an interior group skips that work.
    const Footprint raw{raw_taps(items.x()), raw_taps(items.y())};
    if (!any(raw.columns.beyond(x_axis) | raw.rows.beyond(y_axis))) {
      call.store(g, gather_bilinear(layout, image, raw));
    } else if (const Footprint at = taps(); !border) {
      call.store(g, gather_bilinear(layout, image, at));
    } else if (!at.wholly_outside()) {
      call.store(g, masked_bilinear(layout, image, at));
    } else {
      break;  // a line that has left the image does not come back
    }
  }
  border_fill(call, {g, groups});
}

}  // namespace
}  // namespace vorsa
