// Whole-texel steps along a level line.
#pragma once

#include "array/inner_groups.h"

namespace vorsa {
namespace {

using ReadSample = Read<Float4, Float4>;

// Every item lies at the origin.
template <class Layout>
void constant_run(const ArrayCall<Layout>& call, ReadSample* read) {
  fill(call, {0, call.groups()}, read(call.record, call.array_origin));
}

// Groups wholly beyond an edge have one value: `border_color`, or the edge column's, read at x.
template <AddressMode mode, class Layout>
void fill_beyond_edge(const ArrayCall<Layout>& call, Stretch stretch, float x, ReadSample* read) {
  if constexpr (mode == clamp) {
    border_fill(call, stretch);
  } else if (!stretch.empty()) {
    fill(call, stretch, read(call.record, Float4{x, call.array_origin[1]}));
  }
}

// With a step of one texel and an x blend, the transposed layout gives the origin's weights to one
// more group: the one whose last tap is a single column beyond the exit edge. Going backward it
// does so only after an even number of inner groups. Callers can see which weights a group got.
template <class Layout>
constexpr bool takes_far_end_group = false;
template <>
constexpr bool takes_far_end_group<Transposed> = true;

inline bool far_end_group_follows(const Walk& columns, Stretch inner) {
  if (columns.tap_step == 0) return false;
  const std::int64_t column = columns.first_tap_of(inner.end);
  if (columns.integer_step == 1) return column + 3 == columns.max_index;
  return columns.integer_step == -1 && column == 2 && (inner.end - inner.begin) % 2 == 0;
}

template <AddressMode mode, class Layout>
void row_run(const ArrayCall<Layout>& call, const RunPlan& plan, ReadSample* read) {
  const std::size_t groups = call.groups();
  const Walk columns = plan.walk<0>(call);
  const Crossing marks = columns.crossing(groups);
  const Taps rows = settle<mode>(plan.rows(), one_axis<1>(call.record));
  const float entry_edge = columns.backward() ? call.record->extent[0] : 0;
  Stretch inner{marks.entered, max(marks.entered, marks.leaves)};

  fill_beyond_edge<mode>(call, {0, marks.touches}, entry_edge, read);
  group_loop(call, {marks.touches, inner.begin});
  if (!inner.empty()) {
    const bool far_end =
        takes_far_end_group<Layout> && inner.end < groups && far_end_group_follows(columns, inner);
    const FarEnd beyond = mode == clamp ? FarEnd::border : FarEnd::edge_column;
    inner_groups(call, plan, inner, rows.first[0], rows.second[0], far_end ? beyond : FarEnd::none);
    inner.end += far_end;
  }
  group_loop(call, {inner.end, marks.gone});
  fill_beyond_edge<mode>(call, {marks.gone, groups}, call.position_of(4 * marks.gone)[0], read);
}

}  // namespace
}  // namespace vorsa
