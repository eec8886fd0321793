// What the host tells an entry about an image, and the constants that the host lends it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vorsa/vectors.h"

namespace vorsa {

// Texel (x, y, z) is the four bytes R, G, B, A at pixels + 4 x + y row_pitch + z slice_pitch.
// Neither the pixels nor the pitches need any alignment. No entry writes or checks the record.
//
// The row_pitch of an image of one row is never read, nor the slice_pitch of one of one slice or
// layer: an entry multiplies a pitch only by the row or slice of a texel that it loads, or by a
// step between two such, and those are all 0 there. Any value below 2^32, 0 included, will do.
//
// Most 1D entries are the 2D ones, so give a 1D image height 1 and read it at y = 0.5.
struct alignas(16) image_record {
  Int4 max_index;             // width - 1, height - 1, depth or layer count - 1; none negative
  Float4 extent;              // max_index + 1; the unused lanes are not negative either
  std::uint64_t row_pitch;    // bytes, below 2^32
  std::uint64_t slice_pitch;  // bytes between slices or layers, below 2^32
  void* pixels;
  const void* const_table;  // 16-byte aligned
  const void* aux_table;    // 16-byte aligned
};

static_assert(offsetof(image_record, max_index) == 0);
static_assert(offsetof(image_record, extent) == 16);
static_assert(offsetof(image_record, row_pitch) == 32);
static_assert(offsetof(image_record, slice_pitch) == 40);
static_assert(offsetof(image_record, pixels) == 48);
static_assert(offsetof(image_record, const_table) == (sizeof(void*) == 8 ? 56 : 52));
static_assert(offsetof(image_record, aux_table) == (sizeof(void*) == 8 ? 64 : 56));

// Byte offsets from `const_table` of the 16-byte vectors that entries read. They read no others.
namespace const_offset {
constexpr int low_byte_mask = 0x20;   // 0x000000FF in every lane
constexpr int half_texel = 0x30;      // 0.5f in every lane
constexpr int unit_vector = 0x60;     // 1.0f in every lane
constexpr int rint_limit = 0x70;      // a float from 2^23 to 2^31 in every lane
constexpr int channel_masks = 0x80;   // four vectors: lane k of mask c is 0x80808000 + 4 k + c
constexpr int lane_numbers = 0xC0;    // the integers 0, 1, 2, 3
constexpr int group_advance = 0x100;  // 4.0f in every lane
}  // namespace const_offset

// The same for `aux_table`, which points into the middle of its block.
namespace aux_offset {
constexpr int write_max = -112;  // 255.0f in every lane
constexpr int abs_mask = 160;    // 0x7FFFFFFF in every lane
}  // namespace aux_offset

}  // namespace vorsa
