// Filling the tables, at compile time.
#pragma once

#include <utility>

#include "interface/operations.h"
#include "vorsa/tables.h"

namespace vorsa {
namespace {

// Makes a slot with no check of the sampler. The default index 0 suits the operations without a
// sampler; one that has samplers should normally go through `slot_or_trap`.
template <class Operation, unsigned index = 0>
constexpr Slot<typename Operation::Signature> slot = {.entry = entry<Operation, index>()};

template <class Operation, unsigned index>
constexpr Slot<typename Operation::Signature> slot_or_trap() {
  // The branch not taken is discarded, so `slot` is not instantiated here for a sampler that
  // breaks a rule. For `read_2d_fi` with `clamp_repeat`, the slot holds
  // `integer_coords_may_not_use_clamp_repeat` in place of a read.
  if constexpr (constexpr TrapEntry* trap = trap_for(Operation::kind, sampler_at(index))) {
    return {.trap = trap};
  } else {
    return slot<Operation, index>;
  }
}

template <class Operation>
constexpr auto member() {
  // The position in the array is the sampler's index: slot i serves `sampler_at(i)`. The expansion
  // must stay in ascending order and cover `sampler_count` indices.
  return []<unsigned... index>(std::integer_sequence<unsigned, index...>) {
    return Member<typename Operation::Signature>{{slot_or_trap<Operation, index>()...}};
  }
  (std::make_integer_sequence<unsigned, sampler_count>{});
}

// A 1D image is read as a 2D one, except where that would blend the border in along y.
template <class Operation1d, class Operation2d>
constexpr auto member_1d() {
  // Just these two samplers differ: `clamp` is the mode that reads `border_color` outside the
  // image, and linear filtering is what blends a second row. The 1D operation filters along x
  // alone.
  constexpr unsigned unnormalized = sampler_index({clamp, false, FilterMode::linear});
  constexpr unsigned normalized = sampler_index({clamp, true, FilterMode::linear});
  auto entries = member<Operation2d>();
  // The slot is replaced without asking `trap_for`, since linear filtering with `clamp` breaks no
  // address or filter rule for float results. Both operations need the same signature for the
  // assignment to compile.
  entries.slots[unnormalized] = slot<Operation1d, unnormalized>;
  entries.slots[normalized] = slot<Operation1d, normalized>;
  return entries;
}

#if VORSA_TRANSPOSED

#define VORSA_TABLE_NAME "__FunctionTableTransposed_" VORSA_BUILD

using UnitTable = FunctionTableTransposed;

// Designated initializers must follow the order in which the struct declares its members. A member
// left out still compiles and gets its default value, so a new one has to be added here by hand.
constexpr UnitTable unit_table() {
  return {
      .read_1d_ff = member_1d<read_1d_ff, read_2d_ff>(),
      .read_2d_fi = member<read_2d_fi>(),
      .read_2d_ff = member<read_2d_ff>(),
      .read4_2d_ff = member<read4_2d_ff>(),
      .read_3d_fi = member<read_3d_fi>(),
      .read_3d_ff = member<read_3d_ff>(),
      .read4_3d_ff = member<read4_3d_ff>(),
      .read_1d_arr_ff = member_1d<read_1d_arr_ff, read_2d_arr_ff>(),
      .read_2d_arr_fi = member<read_2d_arr_fi>(),
      .read_2d_arr_ff = member<read_2d_arr_ff>(),
      .write_2d_fi = slot<write_2d_fi>,
      .write4_2d_fi = slot<write4_2d_fi>,
      .write_3d_fi = slot<write_3d_fi>,
      .read_array_2d_ff = member<read_array_2d_ff>(),
      .write_array_2d_fi = slot<write_array_2d_fi>,
      .read_2d_ii = member<read_2d_ii>(),
      .read_2d_if = member<read_2d_if>(),
      .read_3d_ii = member<read_3d_ii>(),
      .read_3d_if = member<read_3d_if>(),
      .read_2d_arr_ii = member<read_2d_arr_ii>(),
      .read_2d_arr_if = member<read_2d_arr_if>(),
      .write_2d_ii = slot<write_2d_ii>,
      .write_3d_ii = slot<write_3d_ii>,
      .read_2d_ui = member<read_2d_ui>(),
      .read_2d_uf = member<read_2d_uf>(),
      .read_3d_ui = member<read_3d_ui>(),
      .read_3d_uf = member<read_3d_uf>(),
      .read_2d_arr_ui = member<read_2d_arr_ui>(),
      .read_2d_arr_uf = member<read_2d_arr_uf>(),
      .write_2d_ui = slot<write_2d_ui>,
      .write_3d_ui = slot<write_3d_ui>,
      .convert_pixel = slot<convert_pixel>,
      .read8_2d_ff = member<read8_2d_ff>(),
      .write8_2d_fi = slot<write8_2d_fi>,
      .write8_array_2d_fi = slot<write8_array_2d_fi>,
  };
}

#else

#define VORSA_TABLE_NAME "__FunctionTable_" VORSA_BUILD

using UnitTable = FunctionTable;

// A subset of the operations in the transposed table. The names are the same, but `UnitLayout` is
// `Plain` here, so the groups they read and write are ordered by item.
constexpr UnitTable unit_table() {
  return {
      .read4_2d_ff = member<read4_2d_ff>(),
      .read4_3d_ff = member<read4_3d_ff>(),
      .write4_2d_fi = slot<write4_2d_fi>,
      .read_array_2d_ff = member<read_array_2d_ff>(),
      .write_array_2d_fi = slot<write_array_2d_fi>,
      .read8_2d_ff = member<read8_2d_ff>(),
      .write8_2d_fi = slot<write8_2d_fi>,
  };
}

#endif

}  // namespace
}  // namespace vorsa
