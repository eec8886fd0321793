// Every operation: the algorithm behind it, and the names of its entries.
#pragma once

#include <type_traits>

#include "array/read.h"
#include "interface/entry.h"
#include "interface/traps.h"
#include "multi/read.h"
#include "single/read.h"
#include "write/write.h"

namespace vorsa {
namespace {

using UnitLayout = std::conditional_t<VORSA_TRANSPOSED, Transposed, Plain>;

template <ImageKind image, class Value, class Coordinate>
struct SingleRead {
  using Signature = Read<Value, Coordinate>;
  // The coordinate type is tested first, so integer coordinates decide the kind whatever the
  // result type. `read_2d_fi` returns Float4 but takes Int4 coordinates and is
  // `integer_coordinates`, while `read_2d_if` returns Int4 from Float4 coordinates and is
  // `integer_results`. `trap_for` picks its rules by this value.
  static constexpr MemberKind kind = std::is_same_v<Coordinate, Int4>
                                         ? MemberKind::integer_coordinates
                                     : std::is_same_v<Value, Float4> ? MemberKind::float_results
                                                                     : MemberKind::integer_results;
  // The sampler is a template argument, so each one gets a function of its own with the modes
  // fixed as constants.
  template <Sampler sampler>
  static constexpr Signature* run = read<image, sampler, Value, Coordinate>;
};

#define VORSA_READ_BY_FLOAT(operation, image, Value)  \
  using operation = SingleRead<image, Value, Float4>; \
  VORSA_FLOAT_COORDINATE_ENTRIES(operation)

// Int4 is fixed here as the coordinate type, so `Value` names only the result.
#define VORSA_READ_BY_INTEGER(operation, image, Value) \
  using operation = SingleRead<image, Value, Int4>;    \
  VORSA_INTEGER_COORDINATE_ENTRIES(operation)

VORSA_READ_BY_FLOAT(read_1d_ff, image_1d, Float4)
VORSA_READ_BY_FLOAT(read_1d_arr_ff, image_1d_array, Float4)
VORSA_READ_BY_FLOAT(read_2d_ff, image_2d, Float4)
VORSA_READ_BY_FLOAT(read_2d_if, image_2d, Int4)
VORSA_READ_BY_FLOAT(read_2d_uf, image_2d, Uint4)
VORSA_READ_BY_FLOAT(read_2d_arr_ff, image_2d_array, Float4)
VORSA_READ_BY_FLOAT(read_2d_arr_if, image_2d_array, Int4)
VORSA_READ_BY_FLOAT(read_2d_arr_uf, image_2d_array, Uint4)
VORSA_READ_BY_FLOAT(read_3d_ff, image_3d, Float4)
VORSA_READ_BY_FLOAT(read_3d_if, image_3d, Int4)
VORSA_READ_BY_FLOAT(read_3d_uf, image_3d, Uint4)

VORSA_READ_BY_INTEGER(read_2d_fi, image_2d, Float4)
VORSA_READ_BY_INTEGER(read_2d_ii, image_2d, Int4)
VORSA_READ_BY_INTEGER(read_2d_ui, image_2d, Uint4)
VORSA_READ_BY_INTEGER(read_2d_arr_fi, image_2d_array, Float4)
VORSA_READ_BY_INTEGER(read_2d_arr_ii, image_2d_array, Int4)
VORSA_READ_BY_INTEGER(read_2d_arr_ui, image_2d_array, Uint4)
VORSA_READ_BY_INTEGER(read_3d_fi, image_3d, Float4)
VORSA_READ_BY_INTEGER(read_3d_ii, image_3d, Int4)
VORSA_READ_BY_INTEGER(read_3d_ui, image_3d, Uint4)

template <class Function>
struct FloatRead {
  using Signature = Function;
  // These reads take float coordinates and give floats, so `trap_for` skips the rules for integer
  // coordinates and integer results.
  static constexpr MemberKind kind = MemberKind::float_results;
};

struct read4_2d_ff : FloatRead<Read4_2d> {
  template <Sampler sampler>
  static constexpr Signature* run = read4_2d<UnitLayout, sampler>;
};
VORSA_FLOAT_COORDINATE_ENTRIES(read4_2d_ff)

struct read4_3d_ff : FloatRead<Read4_3d> {
  template <Sampler sampler>
  static constexpr Signature* run = read4_3d<UnitLayout, sampler>;
};
VORSA_FLOAT_COORDINATE_ENTRIES(read4_3d_ff)

struct read8_2d_ff : FloatRead<Read8> {
  // The four-sample entry is handed over as a template argument and must be the one for the same
  // sampler, because both halves of the eight samples are read through it.
  template <Sampler sampler>
  static constexpr Signature* run = read8<UnitLayout, entry<read4_2d_ff, sampler_index(sampler)>()>;
};
VORSA_FLOAT_COORDINATE_ENTRIES(read8_2d_ff)

// The plain table has no single-sample reads. Its array reads carry a named copy of the
// clamp-to-edge one, and compute what they need of the border one in line.
template <Sampler sampler>
constexpr ReadSample* single_read_for_arrays() {
  if constexpr (VORSA_TRANSPOSED || sampler.address_mode == clamp_edge) {
    return entry<read_2d_ff, sampler_index(sampler)>();
  } else {
    return read_2d_ff::run<sampler>;
  }
}

// The base fixes the signature: the transposed one has four output pointers and the plain one has
// a single pointer. `run` has to name the matching list of buffers.
struct read_array_2d_ff
    : FloatRead<std::conditional_t<VORSA_TRANSPOSED, ReadArrayTransposed, ReadArray>> {
  // `Buffers` stands before other parameters, where a pack cannot be deduced from a call, so `run`
  // spells it out.
  template <Sampler sampler, class... Buffers>
  static int into(const image_record* record, std::int32_t start_index, std::size_t item_count,
                  Buffers... output, Float4 array_origin, Float4 array_step) {
    constexpr Read4_2d* read4 = entry<read4_2d_ff, sampler_index(sampler)>();
    // The single-sample read is a template argument, fixed at compile time, while the four-sample
    // read travels as a value in the call. Both are for the same sampler, so an item's value
    // follows the same modes whichever of them reads it. The braces collect the one or four output
    // pointers in the order of the signature.
    read_array<sampler, single_read_for_arrays<sampler>()>(ArrayCall<UnitLayout>{
        record, start_index, item_count, {output...}, array_origin, array_step, read4});
    // A constant, not a status; `write_array_from` returns 1 instead.
    return 0;
  }

  template <Sampler sampler>
#if VORSA_TRANSPOSED
  static constexpr Signature* run = into<sampler, float*, float*, float*, float*>;
#else
  static constexpr Signature* run = into<sampler, float*>;
#endif
};
VORSA_FLOAT_COORDINATE_ENTRIES(read_array_2d_ff)

// An operation of a single slot.
template <class Function, Function* function>
struct Samplerless {
  using Signature = Function;
  // The sampler is ignored: whatever index is asked for, `run` is the same function.
  template <Sampler>
  static constexpr Signature* run = function;
};

// The signature also selects among versions of the function: `write<image_2d>` is passed for
// Float4, Int4 and Uint4 colors alike. The function comes last, as `__VA_ARGS__`, so that commas
// in its template arguments would survive the preprocessor. Index 0 is the default index of
// `slot`, which is how the tables find these entries.
#define VORSA_WRITE(operation, Signature, ...)           \
  using operation = Samplerless<Signature, __VA_ARGS__>; \
  VORSA_ENTRY(operation, 0, "_clamp_none")

// Here the pack is last, so `UnitWriteArray` alone settles how many color pointers there are,
// unlike in `read_array_2d_ff::into`.
template <class... Buffers>
int write_array_from(const image_record* record, std::intptr_t x, std::intptr_t y,
                     std::size_t pixel_count, Buffers... colors) {
  write_array<UnitLayout>(record, x, y, pixel_count, {colors...});
  return 1;
}

// Stands in the `write8_array_2d_fi` slot of the transposed table. It takes no arguments, touches
// no memory and returns the same 1 as `write_array_from`.
inline int write_nothing() { return 1; }

using UnitWriteArray = std::conditional_t<VORSA_TRANSPOSED, WriteArrayTransposed, WriteArray>;

VORSA_WRITE(write_2d_fi, Write<Float4>, write<image_2d>)
VORSA_WRITE(write_2d_ii, Write<Int4>, write<image_2d>)
VORSA_WRITE(write_2d_ui, Write<Uint4>, write<image_2d>)
VORSA_WRITE(write_3d_fi, Write<Float4>, write<image_3d>)
VORSA_WRITE(write_3d_ii, Write<Int4>, write<image_3d>)
VORSA_WRITE(write_3d_ui, Write<Uint4>, write<image_3d>)
VORSA_WRITE(write4_2d_fi, Write4, write4<UnitLayout>)
VORSA_WRITE(write8_2d_fi, Write8, write8<UnitLayout>)
VORSA_WRITE(write_array_2d_fi, UnitWriteArray, write_array_from)
VORSA_WRITE(write8_array_2d_fi, Write8Array, write_nothing)

using convert_pixel = Samplerless<ConvertPixel, convert>;
VORSA_ENTRY(convert_pixel, 0, "")

}  // namespace
}  // namespace vorsa
