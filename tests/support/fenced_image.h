// An image with unreadable pages around it, so that a load outside it ends the test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "record.h"

namespace vorsa::test {

enum class Fence {
  before_rows,  // every row starts right after an unreadable page
  after_rows,   // every row ends right before one
  odd_pitches,  // the last row ends right before one, and no row or slice is aligned
};

constexpr std::array fences{Fence::before_rows, Fence::after_rows, Fence::odd_pitches};

struct Size {
  int width = 1, height = 1, depth = 1;
};

class FencedImage {
 public:
  // The texels are seeded noise. A `row_pitch`, if given, is a multiple of the page size.
  FencedImage(Size size, Fence fence, std::size_t row_pitch = 0);
  FencedImage(const FencedImage&) = delete;
  FencedImage& operator=(const FencedImage&) = delete;
  ~FencedImage();

  unsigned char* texel(std::int64_t x, std::int64_t y = 0, std::int64_t z = 0) const;
  int size(int axis) const { return record.max_index[axis] + 1; }

  image_record record;

 private:
  void* mapping_;
  std::size_t mapping_size_;
};

}  // namespace vorsa::test
