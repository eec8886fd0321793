// The nearest `clamp` array read, which copies a row when the step is one texel along it.
#pragma once

#include <strings.h>

#include "array/call.h"
#include "array/fill_word32.h"
#include "multi/read.h"

namespace vorsa {
namespace {

// The x positions of the row path. The layouts round them differently, and callers can tell.
template <class Layout>
class RowCursor;

// Takes the items' own positions, and copies every group that they put inside the row.
template <>
class RowCursor<Plain> {
 public:
  explicit RowCursor(const ArrayCall<Plain>& call) : items_(call.items_from(0)) {}

  Float4 x() const { return items_.x(); }
  void advance(std::size_t groups) {
    items_.numbers += static_cast<float>(groups) * items_.group_advance;
  }

  // Positions only grow, so testing back from the end spares the copy a test in every group.
  std::size_t copy_run_count(Float4 width, std::size_t most) const {
    for (; most > 0; --most) {
      RowCursor last = *this;
      last.advance(most - 1);
      if (all(last.x() < width)) break;
    }
    return most;
  }

 private:
  Items items_;
};

// Carries the positions by addition, and counts the run from the smallest of them.
template <>
class RowCursor<Transposed> {
 public:
  explicit RowCursor(const ArrayCall<Transposed>& call) : x_(call.items_from(0).x()) {}

  Float4 x() const { return x_; }
  void advance(std::size_t groups) { x_ += static_cast<float>(groups) * 4.0F; }

  std::size_t copy_run_count(Float4 width, std::size_t most) const {
    const Int4 count = truncate(((width + 0.5F) - x_) * 0.25F);
    return min<std::size_t>(max(count[0], 0), most);
  }

 private:
  Float4 x_;
};

// Consecutive texels from `first` on, whatever the later positions round to.
template <class Layout>
void copy_run(ArrayCall<Layout> call, Stretch stretch, const Byte* first) {
  const Layout layout(call.record);
#pragma unroll 4
  for (std::size_t g = stretch.begin; g < stretch.end; ++g, first += 4 * texel_size) {
    call.store(g, layout.unpack(row_fetch(first)));
  }
}

// For a row inside the image: fill, straddle, copy, straddle, fill.
template <class Layout>
void row_path(ArrayCall<Layout> call) {
  const Axis columns = one_axis<0>(call.record);
  const Float4 y = splat_lane<1>(call.array_origin);
  const std::size_t groups = call.groups();
  RowCursor<Layout> cursor(call);
  std::size_t g = 0;
  const auto straddle_group = [&] {
    call.store(g++, call.read4(call.record, cursor.x(), y));
    cursor.advance(1);
  };

  for (; g < groups && !any(cursor.x() >= 0.0F); ++g) cursor.advance(1);
  border_fill(call, {0, g});
  if (g < groups && !all(cursor.x() >= 0.0F)) straddle_group();

  // On a long row the positions are too coarse to bound a load: the integer column does that.
  const std::int32_t column = truncate(cursor.x())[0];
  const std::int32_t last_column = columns.max_index[0];
  if (column >= 0 && column <= last_column) {
    const std::size_t fitting = (static_cast<std::size_t>(last_column - column) + 1) / 4;
    const std::size_t count = cursor.copy_run_count(columns.extent, min(fitting, groups - g));
    copy_run(call, {g, g + count}, Image(call.record).texel(column, truncate(y)[0]));
    g += count;
    cursor.advance(count);
  }

  // One group, unless the column ended the copy well before the positions would have.
  while (g < groups && any(cursor.x() < columns.extent)) straddle_group();
  border_fill(call, {g, groups});
}

inline void clear_output(const ArrayCall<Plain>& call) { border_fill(call, {0, call.groups()}); }

inline void clear_output(const ArrayCall<Transposed>& call) {
  const std::size_t length = call.groups() * sizeof(Float4);
  const float alpha = border_color<Float4>[3];
  bzero(call.output.r, length);
  bzero(call.output.g, length);
  bzero(call.output.b, length);
  fill_word32(call.output.a, &alpha, length);
}

template <Sampler sampler, class Layout>
void inline_group_loop(const ArrayCall<Layout>& call) {
  const Layout layout(call.record);
  const Image image(call.record);
  const Axis x_axis = one_axis<0>(call.record);
  const Axis y_axis = one_axis<1>(call.record);
  read_groups(call, {0, call.groups()}, [&](Float4 x, Float4 y) {
    return layout.unpack(fetch_nearest_2d<sampler>(image, x, y, x_axis, y_axis));
  });
}

template <Sampler sampler, class Layout>
void read_nearest_border(const ArrayCall<Layout>& call) {
  const image_record* record = call.record;
  // NaN in the step fails this test, so that such a call reads every item at its own position.
  const bool unit_step = call.array_step[0] == unit_vector(record)[0] && call.array_step[1] == 0;
  const auto last_item = static_cast<std::int32_t>(call.item_count - 1);
  // A NaN or infinite x has a NaN fraction, which passes: every item of such a line is outside,
  // and the paths below find that without a four-sample read.
  const float fraction = fraction_of(call.array_origin)[0];
  if (unit_step && !(fraction >= drift_limit(record, last_item)[0])) {
    // A normalized y that fails this test unscaled is outside as well.
    const float y = call.array_origin[1];
    if (!(y >= 0 && y < record->extent[1])) return clear_output(call);
    if constexpr (!sampler.normalized_coords) return row_path(call);
  }
  inline_group_loop<sampler>(call);
}

}  // namespace
}  // namespace vorsa
