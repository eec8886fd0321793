// The loops that are timed. Each handles one line of items, as a host would.
#pragma once

#include "vorsa/tables.h"

namespace vorsa::bench {

struct Line {
  const FunctionTable* plain;  // null for the transposed layout
  const FunctionTableTransposed* table;
  const image_record* image;
  unsigned sampler;
  Float4 origin, step;
  int items;      // a multiple of 8
  float* values;  // four floats for each item
};

using Loop = void (*)(const Line&);

struct Loops {
  Loop read_2d, read_2d_integer, read_2d_array, read_3d, read4_2d, read4_3d, read8, read_array;
  Loop write, write4, write8, write_array;
};

// One set for each way of passing wide vectors.
extern const Loops sse_loops;
extern const Loops avx_loops;

// Bilinear clamp-to-edge reads as a host would write them without the library. Needs AVX.
void baseline(const Line& line);

}  // namespace vorsa::bench
