// Calls of the entries that pass wide vectors, for code that must run with and without AVX.
//
// Those entries can only be called from a unit compiled for their build. These functions are such
// units' front doors: they take and give the wide values in memory.
#pragma once

#include "vorsa/slot.h"

namespace vorsa::host {

struct WideCalls {
  // Sixteen floats to `result`.
  void (*read4_2d)(Slot<Read4_2d>, const image_record*, Float4 x, Float4 y, float* result);
  void (*read4_3d)(Slot<Read4_3d>, const image_record*, Float4 x, Float4 y, Float4 z,
                   float* result);
  // Eight floats from each of `x` and `y`.
  Samples8 (*read8)(Slot<Read8>, const image_record*, const float* x, const float* y);
  // Four colors of eight floats from `colors`.
  void (*write8)(Slot<Write8>, const float* colors, const image_record*, Int4 coordinates);
};

extern const WideCalls sse_calls;
extern const WideCalls avx_calls;

}  // namespace vorsa::host
