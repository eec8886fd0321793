// The samplers that a member does not serve. A trap entry's name is the only word on which rule
// was broken.
#pragma once

#include "vorsa/entries.h"
#include "vorsa/sampler.h"

namespace vorsa {
namespace {

// The function is declared first because an asm label is not accepted on a definition. `#rule`
// turns the name into the symbol, such as `__illegal_sampler_mode__unknown_mip_mode`, so renaming
// a rule changes what a stack trace can show.
#define VORSA_TRAP(rule)                                    \
  inline void rule() asm("__illegal_sampler_mode__" #rule); \
  inline void rule() { __builtin_trap(); }

VORSA_TRAP(linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
VORSA_TRAP(anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0)
VORSA_TRAP(unknown_mip_mode)
VORSA_TRAP(anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0)
VORSA_TRAP(unknown_filter_mode)
VORSA_TRAP(unknown_address_mode)
VORSA_TRAP(clamp_repeat_must_use_normalized_coords)
VORSA_TRAP(clamp_mirrored_repeat_must_use_normalized_coords)
VORSA_TRAP(integer_coords_may_not_use_clamp_repeat)
VORSA_TRAP(integer_coords_may_not_use_clamp_mirrored_repeat)
VORSA_TRAP(integer_coords_may_not_use_normalized_coords)
VORSA_TRAP(integer_coords_must_use_nearest_filter_mode)
VORSA_TRAP(read_imagei_and_read_imageu_must_use_nearest_filter_mode)

enum class MemberKind { float_results, integer_results, integer_coordinates };

// The first rule that the sampler breaks, or null if it breaks none.
constexpr TrapEntry* trap_for(MemberKind kind, Sampler sampler) {
  // The names bind by position and must keep the order of Sampler's fields.
  const auto [address, normalized, filter, mip] = sampler;
  const bool repeat = address == AddressMode::clamp_repeat;
  const bool mirrored = address == AddressMode::clamp_mirrored_repeat;
  const bool linear = filter == FilterMode::linear;

  // The order of the tests decides which rule is reported when several are broken: mip mode, then
  // filter, then address, then the rules that depend on the kind.
  if (mip == MipMode::linear) return linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
  if (mip == MipMode::anisotropic) return anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
  if (mip == MipMode::unknown) return unknown_mip_mode;
  if (filter == FilterMode::anisotropic)
    return anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0;
  if (filter == FilterMode::unknown) return unknown_filter_mode;
  // Relies on `clamp_mirrored_repeat` being the highest known mode.
  if (address > AddressMode::clamp_mirrored_repeat) return unknown_address_mode;
  // Whatever passes this block is unnormalized, nearest and not repeating, so the later tests
  // cannot fire for it.
  if (kind == MemberKind::integer_coordinates) {
    if (repeat) return integer_coords_may_not_use_clamp_repeat;
    if (mirrored) return integer_coords_may_not_use_clamp_mirrored_repeat;
    if (normalized) return integer_coords_may_not_use_normalized_coords;
    if (linear) return integer_coords_must_use_nearest_filter_mode;
  }
  if (kind == MemberKind::integer_results && linear) {
    return read_imagei_and_read_imageu_must_use_nearest_filter_mode;
  }
  // Reached by float coordinates alone. Integer results with linear filtering have already been
  // reported above, even if the repeat is unnormalized too.
  if (repeat && !normalized) return clamp_repeat_must_use_normalized_coords;
  if (mirrored && !normalized) return clamp_mirrored_repeat_must_use_normalized_coords;
  // Null tells `slot_or_trap` to install the real entry.
  return nullptr;
}

}  // namespace
}  // namespace vorsa
