// Array reads: which path a sampler takes, and which run a bilinear call takes.
#pragma once

#include "array/diagonal_run.h"
#include "array/generic_run.h"
#include "array/nearest_border.h"
#include "array/resample_run.h"
#include "array/row_run.h"

namespace vorsa {
namespace {

// Tests run from the most demanding to the least, ending in `generic_run`, which needs nothing of
// the line. The call is a copy, since its origin may be changed below.
template <Sampler sampler, class Layout>
void read_planned(ArrayCall<Layout> call, ReadSample* read) {
  constexpr AddressMode mode = sampler.address_mode;
  if constexpr (mode == clamp) {
    if (whole_run_test(call)) return border_fill(call, {0, call.groups()});
  } else {
    // Comes before the plan, which derives its taps and exactness from this origin.
    call.array_origin = origin_cap(call.array_origin);
  }

  const RunPlan plan(call);
  const bool exact_x = plan.exact_axis[0] != 0;
  const bool exact_y = plan.exact_axis[1] != 0;
  const bool level = exact_y && plan.integer_step[1] == 0;
  if (exact_x && exact_y) {
    // Vertical lines come here too: a step of (0, 1) is exact but not level.
    if (!level) return diagonal_run<mode>(call, plan);
    if (plan.integer_step[0] == 0) return constant_run(call, read);
    return row_run<mode>(call, plan, read);
  }
  // Here x is inexact, as with a step of (0.5, 0). `resample_run` uses the row taps unsettled, so
  // a row outside the image goes to `generic_run` in either mode.
  if (level && !any(plan.rows().beyond(one_axis<1>(call.record)))) {
    return resample_run<mode>(call, plan);
  }
  generic_run<sampler>(call);
}

// `read` is the single-sample read of the same sampler.
template <Sampler sampler, ReadSample* read, class Layout>
void read_array(const ArrayCall<Layout>& call) {
  constexpr AddressMode mode = sampler.address_mode;
  constexpr bool linear = sampler.filter_mode == FilterMode::linear;
  if constexpr (!linear && mode == clamp) {
    read_nearest_border<sampler>(call);
  } else if constexpr (linear && !sampler.normalized_coords && mode != clamp_none) {
    read_planned<sampler>(call, read);
  } else {
    // Takes normalized linear reads, all `clamp_none` reads, and nearest reads in modes other than
    // `clamp`.
    group_loop(call, {0, call.groups()});
  }
}

}  // namespace
}  // namespace vorsa
