/*
 * Checks an image's shape and address, and builds from them the record that the table entries
 * take, along with the constant blocks it refers to. `make_record` works outward from sizes to row
 * pitch, slice pitch and total bytes, and each step relies on the limits checked before it.
 * Whatever fails a check throws std::invalid_argument, with the offending value in the message
 * where there is one.
 */
#include "record.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

namespace vorsa::host {
namespace {

void require(bool holds, const std::string& complaint) {
  if (!holds) throw std::invalid_argument(complaint);
}

std::int32_t checked_size(const std::string& name, std::int64_t size) {
  // The size arrives in 64 bits, so one that is too large is reported here before it is narrowed.
  require(size >= 1 && size <= std::numeric_limits<std::int32_t>::max(),
          name + " must be from 1 to 2^31 - 1, not " + std::to_string(size));
  return static_cast<std::int32_t>(size);
}

// An address as a debugger shows it.
std::string hex(std::uintptr_t value) {
  // Two digits for each byte is the most a value can need. `to_chars` adds no terminator, so the
  // string is built from the end it returns.
  char digits[2 * sizeof value];
  char* end = std::to_chars(std::begin(digits), std::end(digits), value, 16).ptr;
  return "0x" + std::string(digits, end);
}

// The distance between `count` rows or slices of `size` bytes each, which is `packed` unless one is
// given. No entry reads the pitch of a single row or slice, so then any pitch that a record can
// hold will do, and none is needed.
std::uint64_t checked_pitch(const std::string& name, std::uint64_t pitch, std::uint64_t packed,
                            std::uint64_t size, std::int32_t count) {
  if (pitch == 0 && count == 1) return 0;
  const bool given = pitch != 0;
  if (!given) pitch = packed;
  require(count == 1 || pitch >= size,
          name + " must be at least " + std::to_string(size) + ", not " + std::to_string(pitch));
  require(pitch <= std::numeric_limits<std::uint32_t>::max(),
          name + " must be below 2^32, not " + std::to_string(pitch) +
              (given ? "" : ", the packed pitch that 0 stands for"));
  return pitch;
}

}  // namespace

Constants::Constants(unsigned char unused) {
  std::memset(const_block_, unused, const_size);
  std::memset(aux_block_, unused, aux_size);
  const auto in_const = [&](int offset, auto vector) {
    std::memcpy(&const_block_[offset], &vector, sizeof vector);
  };
  const auto in_aux = [&](int offset, auto vector) {
    // Offsets in the auxiliary block are counted from `write_max`, its first member here, and so
    // are rebased.
    std::memcpy(&aux_block_[offset - aux_offset::write_max], &vector, sizeof vector);
  };

  // Adding a scalar to a zero vector sets every lane, where `Int4{0xFF}` would set only the first.
  in_const(const_offset::low_byte_mask, Int4{} + 0xFF);
  in_const(const_offset::half_texel, Float4{} + 0.5F);
  in_const(const_offset::unit_vector, Float4{} + 1.0F);
  in_const(const_offset::rint_limit, Float4{} + 0x1p23F);
  for (int channel = 0; channel < 4; ++channel) {
    // Lane i holds 0x80808000 + 4 * i + channel. Channel 1 in lane 2 is 0x80808009, which SSSE3's
    // byte shuffle reads as byte 9 followed by three zeros.
    in_const(const_offset::channel_masks + 16 * channel,
             Uint4{0, 4, 8, 12} + (0x80808000U + channel));
  }
  in_const(const_offset::lane_numbers, Int4{0, 1, 2, 3});
  in_const(const_offset::group_advance, Float4{} + 4.0F);
  in_aux(aux_offset::write_max, Float4{} + 255.0F);
  in_aux(aux_offset::abs_mask, Int4{} + 0x7FFFFFFF);
}

const Constants& default_constants() {
  // Built once, on the first call, even if several threads make it, and kept until the program
  // ends.
  static const Constants constants;
  return constants;
}

image_record make_record(const ImageShape& shape, void* pixels, const Constants& constants) {
  require(pixels != nullptr, "the image has no pixels");
  const Int4 size{checked_size("width", shape.width), checked_size("height", shape.height),
                  checked_size("depth", shape.depth), 1};
  // Widened before it is used, as four times the largest width does not fit in 32 bits.
  const std::uint64_t row_size = 4 * static_cast<std::uint64_t>(size[0]);
  const std::uint64_t row_pitch =
      checked_pitch("row_pitch", shape.row_pitch, row_size, row_size, size[1]);
  // The last row counts without its padding: 8 by 8 texels with a pitch of 40 take 40 * 7 + 32 =
  // 312 bytes.
  const std::uint64_t slice_size = row_pitch * (size[1] - 1) + row_size;
  // A single row may have a pitch of 0, so the packed slice falls back on the row's size: 2000 by
  // 1 by 2 gives 8000.
  const std::uint64_t slice_pitch =
      checked_pitch("slice_pitch", shape.slice_pitch, std::max(row_pitch, row_size) * size[1],
                    slice_size, size[2]);
  const std::uint64_t image_size = slice_pitch * (size[2] - 1) + slice_size;
  // The last byte may be the last address. An image is at least one texel, so no term wraps.
  const auto address = reinterpret_cast<std::uintptr_t>(pixels);
  require(image_size - 1 <= std::numeric_limits<std::uintptr_t>::max() - address,
          "the image of " + std::to_string(image_size) + " bytes at " + hex(address) +
              " does not fit the address space");
  // The fourth size is 1, so the last index in that lane is 0. The record keeps `pixels` without
  // owning them.
  return {size - 1,
          __builtin_convertvector(size, Float4),
          row_pitch,
          slice_pitch,
          pixels,
          constants.const_table(),
          constants.aux_table()};
}

}  // namespace vorsa::host
