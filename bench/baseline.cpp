// What a host would write without the library: one call per pixel, one channel at a time.
#include <cstdint>

#include "loops.h"

namespace vorsa::bench {
namespace {

struct Span {
  int first, second;
  float weight;
};

// Clamps the coordinate, then moves it by half a texel, as texel i has its centre at i + 0.5. With
// an extent of 2000, s = 0.3 gives u = -0.2, whole = -1 and weight 0.8.
Span span(float s, float extent, int max_index) {
  const float below_extent = s < extent ? s : extent;
  const float u = (below_extent > 0 ? below_extent : 0) - 0.5F;
  const float whole = __builtin_floorf(u);
  const int first = static_cast<int>(whole);
  // At either edge both indices name the same texel, so the weight has no effect: whole = -1 gives
  // 0 and 0, and whole = max_index gives max_index twice.
  return {first < 0 ? 0 : first, first < max_index ? first + 1 : max_index, u - whole};
}

float lerp(float p, float q, float t) { return p + t * (q - p); }

[[gnu::noinline]] void sample(const image_record& image, float x, float y, float* pixel) {
  const Span columns = span(x, image.extent[0], image.max_index[0]);
  const Span rows = span(y, image.extent[1], image.max_index[1]);
  const auto* top = static_cast<const std::uint8_t*>(image.pixels) + rows.first * image.row_pitch;
  const auto* bottom =
      static_cast<const std::uint8_t*>(image.pixels) + rows.second * image.row_pitch;
  for (int c = 0; c < 4; ++c) {
    const int left = 4 * columns.first + c;
    const int right = 4 * columns.second + c;
    pixel[c] = lerp(lerp(top[left], top[right], columns.weight),
                    lerp(bottom[left], bottom[right], columns.weight), rows.weight);
  }
}

}  // namespace

void baseline(const Line& line) {
  // `sample` is not inlined and writes floats, so fields read through `line` might need reloading
  // after each pixel. Those of a local copy can stay in registers.
  const Line copy = line;
  for (int i = 0; i < copy.items; ++i) {
    const auto n = static_cast<float>(i);
    sample(*copy.image, copy.step[0] * n + copy.origin[0], copy.step[1] * n + copy.origin[1],
           copy.values + std::ptrdiff_t{4} * i);
  }
}

}  // namespace vorsa::bench
