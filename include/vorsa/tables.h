// The library's whole boundary: two tables for each of the builds `SSE3` (needs SSE2 only), `SSE41`
// (SSSE3 and SSE4.1) and `AVX10` (AVX), exported as
//
//   __FunctionTable_<build>   and   __FunctionTableTransposed_<build>
//
// The last two letters of a member are its value type (float, signed, unsigned) and its coordinate
// type (float, integer). A read's entry is `member[sampler_index(sampler)]`. Integer coordinates
// take only unnormalized nearest samplers that do not repeat, and integer values only nearest ones;
// every other slot traps.
#pragma once

#include <cstddef>

#include "vorsa/entries.h"
#include "vorsa/sampler.h"
#include "vorsa/slot.h"

namespace vorsa {

template <class Signature>
struct Member {
  Slot<Signature> slots[sampler_count];

  [[gnu::always_inline]] const Slot<Signature>& operator[](unsigned index) const {
    return slots[index];
  }
};

// The operations on several samples or pixels, in the plain layout.
struct FunctionTable {
  Member<Read4_2d> read4_2d_ff;
  Member<Read4_3d> read4_3d_ff;
  Slot<Write4> write4_2d_fi;
  Member<ReadArray> read_array_2d_ff;
  Slot<WriteArray> write_array_2d_fi;
  Member<Read8> read8_2d_ff;
  Slot<Write8> write8_2d_fi;
};

// The same in the transposed layout, and the operations that have no layout.
struct FunctionTableTransposed {
  Member<Read<Float4, Float4>> read_1d_ff;
  Member<Read<Float4, Int4>> read_2d_fi;
  Member<Read<Float4, Float4>> read_2d_ff;
  Member<Read4_2d> read4_2d_ff;
  Member<Read<Float4, Int4>> read_3d_fi;
  Member<Read<Float4, Float4>> read_3d_ff;
  Member<Read4_3d> read4_3d_ff;
  Member<Read<Float4, Float4>> read_1d_arr_ff;
  Member<Read<Float4, Int4>> read_2d_arr_fi;
  Member<Read<Float4, Float4>> read_2d_arr_ff;
  Slot<Write<Float4>> write_2d_fi;
  Slot<Write4> write4_2d_fi;
  Slot<Write<Float4>> write_3d_fi;
  Member<ReadArrayTransposed> read_array_2d_ff;
  Slot<WriteArrayTransposed> write_array_2d_fi;
  Member<Read<Int4, Int4>> read_2d_ii;
  Member<Read<Int4, Float4>> read_2d_if;
  Member<Read<Int4, Int4>> read_3d_ii;
  Member<Read<Int4, Float4>> read_3d_if;
  Member<Read<Int4, Int4>> read_2d_arr_ii;
  Member<Read<Int4, Float4>> read_2d_arr_if;
  Slot<Write<Int4>> write_2d_ii;
  Slot<Write<Int4>> write_3d_ii;
  Member<Read<Uint4, Int4>> read_2d_ui;
  Member<Read<Uint4, Float4>> read_2d_uf;
  Member<Read<Uint4, Int4>> read_3d_ui;
  Member<Read<Uint4, Float4>> read_3d_uf;
  Member<Read<Uint4, Int4>> read_2d_arr_ui;
  Member<Read<Uint4, Float4>> read_2d_arr_uf;
  Slot<Write<Uint4>> write_2d_ui;
  Slot<Write<Uint4>> write_3d_ui;
  Slot<ConvertPixel> convert_pixel;
  Member<Read8> read8_2d_ff;
  Slot<Write8> write8_2d_fi;
  Slot<Write8Array> write8_array_2d_fi;
};

// The first slot of every member, for a host that takes a table as an array of addresses.
constexpr std::size_t slot_size = sizeof(void*);

static_assert(offsetof(FunctionTable, read4_2d_ff) == 0 * slot_size);
static_assert(offsetof(FunctionTable, read4_3d_ff) == 256 * slot_size);
static_assert(offsetof(FunctionTable, write4_2d_fi) == 512 * slot_size);
static_assert(offsetof(FunctionTable, read_array_2d_ff) == 513 * slot_size);
static_assert(offsetof(FunctionTable, write_array_2d_fi) == 769 * slot_size);
static_assert(offsetof(FunctionTable, read8_2d_ff) == 770 * slot_size);
static_assert(offsetof(FunctionTable, write8_2d_fi) == 1026 * slot_size);
static_assert(sizeof(FunctionTable) == 1027 * slot_size);

static_assert(offsetof(FunctionTableTransposed, read_1d_ff) == 0 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_fi) == 256 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_ff) == 512 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read4_2d_ff) == 768 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_3d_fi) == 1024 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_3d_ff) == 1280 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read4_3d_ff) == 1536 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_1d_arr_ff) == 1792 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_fi) == 2048 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_ff) == 2304 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write_2d_fi) == 2560 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write4_2d_fi) == 2561 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write_3d_fi) == 2562 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_array_2d_ff) == 2563 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write_array_2d_fi) == 2819 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_ii) == 2820 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_if) == 3076 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_3d_ii) == 3332 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_3d_if) == 3588 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_ii) == 3844 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_if) == 4100 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write_2d_ii) == 4356 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write_3d_ii) == 4357 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_ui) == 4358 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_uf) == 4614 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_3d_ui) == 4870 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_3d_uf) == 5126 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_ui) == 5382 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read_2d_arr_uf) == 5638 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write_2d_ui) == 5894 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write_3d_ui) == 5895 * slot_size);
static_assert(offsetof(FunctionTableTransposed, convert_pixel) == 5896 * slot_size);
static_assert(offsetof(FunctionTableTransposed, read8_2d_ff) == 5897 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write8_2d_fi) == 6153 * slot_size);
static_assert(offsetof(FunctionTableTransposed, write8_array_2d_fi) == 6154 * slot_size);
static_assert(sizeof(FunctionTableTransposed) == 6155 * slot_size);

}  // namespace vorsa
