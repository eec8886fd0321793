// The host's side of an image: the two constant tables, and a checked way to fill a record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vorsa/image_record.h"

namespace vorsa::host {

class Constants {
 public:
  static constexpr std::size_t const_size = const_offset::group_advance + 16;
  static constexpr std::size_t aux_size = aux_offset::abs_mask + 16 - aux_offset::write_max;

  // No entry reads the bytes between the constants. They are set to `unused`.
  explicit Constants(unsigned char unused = 0);

  const void* const_table() const { return const_block_; }
  const void* aux_table() const { return aux_block_ - aux_offset::write_max; }

 private:
  alignas(16) unsigned char const_block_[const_size];
  alignas(16) unsigned char aux_block_[aux_size];
};

const Constants& default_constants();

struct ImageShape {
  std::int64_t width = 1;
  std::int64_t height = 1;
  std::int64_t depth = 1;         // slices or layers
  std::uint64_t row_pitch = 0;    // 0: the rows are packed; for one row, any value below 2^32
  std::uint64_t slice_pitch = 0;  // 0: the slices are packed; for one slice, likewise
};

// Throws std::invalid_argument for a shape that breaks the record's invariants. The pixels and the
// constants must outlive the record.
image_record make_record(const ImageShape& shape, void* pixels,
                         const Constants& constants = default_constants());
image_record make_record(const ImageShape&, void*, const Constants&&) = delete;

}  // namespace vorsa::host
