// Writes. None of them handles bounds, and none reads the image.
#pragma once

#include <type_traits>

#include "record/image.h"
#include "record/layouts.h"

namespace vorsa {
namespace {

// Only `Float4` colours take the image's `write_max`; the other value types go through the
// one-argument `storable`, with no per-image limit.
template <ImageKind kind, class Value>
void write(const image_record* record, Value color, Int4 coordinates) {
  Byte* texel = Image(record).texel<kind>(coordinates);
  if constexpr (std::is_same_v<Value, Float4>) {
    store_texel(texel, storable(color, write_max(record)));
  } else {
    store_texel(texel, storable(color));
  }
}

inline void convert(const std::uint32_t* channels, void* pixel) {
  store_texel(pixel, storable(load<Uint4>(channels)));
}

template <class Layout>
void write4(const image_record* record, Float4 a, Float4 b, Float4 c, Float4 d, Int4 coordinates) {
  store(Image(record).texel<image_2d>(coordinates),
        Layout::pack(join(a, b, c, d), write_max(record)));
}

template <class Layout>
void write8(Float8 a, Float8 b, Float8 c, Float8 d, const image_record* record, Int4 coordinates) {
  write4<Layout>(record, low(a), low(b), low(c), low(d), coordinates);
  // The high halves hold pixels 4 to 7 of the run, so the column moves by 4 and the other lanes
  // stay.
  write4<Layout>(record, high(a), high(b), high(c), high(d), coordinates + Int4{4, 0, 0, 0});
}

// Single pixels up to a 16-byte boundary, whole groups, then single pixels again.
template <class Layout>
void write_array(const image_record* record, std::intptr_t x, std::intptr_t y,
                 std::size_t pixel_count, typename Layout::template Buffer<const float> colors) {
  Byte* const run = Image(record).texel(x, y);
  const Float4 limit = write_max(record);
  const auto at = [&](std::size_t i) { return run + i * texel_size; };
  const auto write_pixel = [&](std::size_t i) {
    store_texel(at(i), storable(colors.pixel(i), limit));
  };

  std::size_t i = 0;
  // A run whose pixels never meet a boundary is written wholly by this loop, and a count of zero
  // ends it before any store.
  for (; i < pixel_count && reinterpret_cast<std::uintptr_t>(at(i)) % 16 != 0; ++i) write_pixel(i);
  // `i` never passes `pixel_count`, so the subtraction cannot wrap, as `i + 4` could for a huge
  // count. With 10 pixels and a boundary at the fourth, pixels 0 to 2 go singly, 3 to 6 as a group
  // and 7 to 9 singly.
  for (; pixel_count - i >= 4; i += 4) store(at(i), Layout::pack(colors.group(i), limit));
  for (; i < pixel_count; ++i) write_pixel(i);
}

}  // namespace
}  // namespace vorsa
