// Compiled twice: with AVX and without.
#include "loops.h"

#include <cstring>

namespace vorsa::bench {
namespace {

// Needs a variable named `line` in scope. It serves the entries that take the same arguments in
// both tables; the array entries do not, so they branch on `line.plain` themselves.
#define IN_LAYOUT(member) (line.plain != nullptr ? line.plain->member : line.table->member)

// The copy asks for no alignment of `from` beyond a float's, which dereferencing a pointer to a
// vector would.
template <class T>
T get(const float* from) {
  T value;
  std::memcpy(&value, from, sizeof value);
  return value;
}

// Calls `body(item numbers, their values)` for `count` items at a time.
template <int count, class Numbers, class Body>
void for_items(const Line& line, Numbers numbers, Body body) {
  // The loop stops only on reaching `end` exactly, so `items` must be a multiple of `count`, or it
  // would run past the buffer. For 1024 items, 8 at a time, it makes 128 passes of 32 floats.
  float* const end = line.values + std::ptrdiff_t{4} * line.items;
  for (float* values = line.values; values != end;
       values += std::ptrdiff_t{4} * count, numbers += count)
    body(numbers, values);
}

// Stores `read(item numbers)`.
template <int count, class Numbers, class Read>
void read_items(const Line& line, Numbers numbers, Read read) {
  // The result is stored in whatever layout the entry returns. It has to fill 16 * count bytes, or
  // passes would overlap or leave gaps.
  for_items<count>(line, numbers, [=](Numbers n, float* values) {
    const auto result = read(n);
    std::memcpy(values, &result, sizeof result);
  });
}

// Truncates toward zero: 20.23 becomes 20, and a step of 0.7 becomes 0, so the integer read needs
// whole steps.
Int4 whole(Float4 v) { return __builtin_convertvector(v, Int4); }

template <auto member>
void read_single(const Line& line) {
  // The entry is looked up once, outside the loop. Adding `count` to a vector adds it to every
  // lane, so all lanes of `n` hold the same item number.
  read_items<1>(line, Float4{}, [line, read = (line.table->*member)[line.sampler]](Float4 n) {
    return read(line.image, line.step * n + line.origin);
  });
}

void read_integer(const Line& line) {
  read_items<1>(line, Int4{}, [line, read = line.table->read_2d_ui[line.sampler]](Int4 n) {
    return read(line.image, whole(line.step) * n + whole(line.origin));
  });
}

// For the reads that take one vector for each of these axes.
template <int... axis, class Read, class Numbers>
void read_lanes(const Line& line, Read read, Numbers first) {
  // The number of lanes sets the items in each call: 16 / 4 = 4 for Float4, 32 / 4 = 8 for Float8.
  read_items<sizeof first / sizeof(float)>(line, first, [line, read](Numbers n) {
    // Expands to one vector for each axis. With a step of 0.7 from 20.23, the first four x are
    // 20.23, 20.93, 21.63 and 22.33, and the next call starts at item 4.
    return read(line.image, (line.step[axis] * n + line.origin[axis])...);
  });
}

void read4_2d(const Line& line) {
  read_lanes<0, 1>(line, IN_LAYOUT(read4_2d_ff)[line.sampler], Float4{0, 1, 2, 3});
}
void read4_3d(const Line& line) {
  read_lanes<0, 1, 2>(line, IN_LAYOUT(read4_3d_ff)[line.sampler], Float4{0, 1, 2, 3});
}
void read8(const Line& line) {
  read_lanes<0, 1>(line, IN_LAYOUT(read8_2d_ff)[line.sampler], Float8{0, 1, 2, 3, 4, 5, 6, 7});
}

// The transposed array entries keep each channel in a run of its own within the same buffer: with
// 1024 items, channel 2 starts at float 2048.
float* channel(const Line& line, std::ptrdiff_t c) { return line.values + c * line.items; }

void read_array(const Line& line) {
  if (line.plain != nullptr) {
    line.plain->read_array_2d_ff[line.sampler](line.image, 0, line.items, line.values, line.origin,
                                               line.step);
  } else {
    line.table->read_array_2d_ff[line.sampler](line.image, 0, line.items, channel(line, 0),
                                               channel(line, 1), channel(line, 2), channel(line, 3),
                                               line.origin, line.step);
  }
}

// `Int4{item}` sets the first lane alone, so x advances and y stays; `line.step` plays no part in
// writes. From an origin of (20.23, 10.3), item 4 goes to (24, 10).
Int4 pixel(const Line& line, int item) { return whole(line.origin) + Int4{item}; }

void write(const Line& line) {
  for_items<1>(line, 0, [line, write = line.table->write_2d_fi](int item, const float* v) {
    write(line.image, get<Float4>(v), pixel(line, item));
  });
}

void write4(const Line& line) {
  for_items<4>(line, 0, [line, write = IN_LAYOUT(write4_2d_fi)](int item, const float* v) {
    write(line.image, get<Float4>(v), get<Float4>(v + 4), get<Float4>(v + 8), get<Float4>(v + 12),
          pixel(line, item));
  });
}

void write8(const Line& line) {
  for_items<8>(line, 0, [line, write = IN_LAYOUT(write8_2d_fi)](int item, const float* v) {
    // Unlike in `write4`, the vectors come before the image here.
    write(get<Float8>(v), get<Float8>(v + 8), get<Float8>(v + 16), get<Float8>(v + 24), line.image,
          pixel(line, item));
  });
}

void write_array(const Line& line) {
  const Int4 at = pixel(line, 0);
  if (line.plain != nullptr) {
    line.plain->write_array_2d_fi(line.image, at[0], at[1], line.items, line.values);
  } else {
    line.table->write_array_2d_fi(line.image, at[0], at[1], line.items, channel(line, 0),
                                  channel(line, 1), channel(line, 2), channel(line, 3));
  }
}

// Filled by position, and every field has the same type, so an entry out of order would compile
// and time the wrong loop. The order must follow the fields of `Loops`.
constexpr Loops loops{read_single<&FunctionTableTransposed::read_2d_ff>,
                      read_integer,
                      read_single<&FunctionTableTransposed::read_2d_arr_ff>,
                      read_single<&FunctionTableTransposed::read_3d_ff>,
                      read4_2d,
                      read4_3d,
                      read8,
                      read_array,
                      write,
                      write4,
                      write8,
                      write_array};

}  // namespace

#ifdef __AVX__
// Each compilation defines one of the two names, so both objects link together. `constinit` rules
// out start-up code, which in the AVX object could run before `main` has checked the processor.
constinit const Loops avx_loops = loops;
#else
constinit const Loops sse_loops = loops;
#endif

}  // namespace vorsa::bench
