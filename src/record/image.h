// Where an image's texels lie.
#pragma once

#include <cstddef>

#include "simd/bytes.h"
#include "vorsa/image_record.h"

namespace vorsa {
namespace {

struct ImageKind {
  int axes;      // the lanes that the sampler addresses and filters
  bool layered;  // lane 2 picks a layer
};

constexpr ImageKind image_1d{1, false};
constexpr ImageKind image_1d_array{1, true};
constexpr ImageKind image_2d{2, false};
constexpr ImageKind image_2d_array{2, true};
constexpr ImageKind image_3d{3, false};

constexpr std::ptrdiff_t texel_size = 4;

// Offsets wrap at the pointer width: a step backward is a large one, and a 32-bit image may span
// more than pointer arithmetic allows.
template <class Pointer>
Pointer moved_by(Pointer address, std::size_t offset) {
  return reinterpret_cast<Pointer>(reinterpret_cast<std::uintptr_t>(address) + offset);
}

// A copy of the record's addressing fields. The compiler must assume that a store changes the
// record, but not a copy, so loops keep these in registers.
struct Image {
  Byte* pixels;
  std::size_t row_pitch;
  std::size_t slice_pitch;

  explicit Image(const image_record* record)
      : pixels(static_cast<Byte*>(record->pixels)),
        row_pitch(static_cast<std::size_t>(record->row_pitch)),
        slice_pitch(static_cast<std::size_t>(record->slice_pitch)) {}

  std::size_t texel_offset(std::size_t x, std::size_t y, std::size_t z = 0) const {
    return x * texel_size + y * row_pitch + z * slice_pitch;
  }

  Byte* texel(std::size_t x, std::size_t y, std::size_t z = 0) const {
    return moved_by(pixels, texel_offset(x, y, z));
  }

  template <ImageKind kind>
  Byte* texel(Int4 index) const {
    return texel(index[0], index[1], kind.axes == 3 || kind.layered ? index[2] : 0);
  }
};

}  // namespace
}  // namespace vorsa
