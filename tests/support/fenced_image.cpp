#include "fenced_image.h"

#include <sys/mman.h>

#include <random>
#include <stdexcept>

namespace vorsa::test {
namespace {

constexpr std::size_t page = 4096;

std::size_t whole_pages(std::size_t bytes) { return (bytes + page - 1) / page * page; }

// Noise at both ends is enough for a very long row, whose middle then needs no memory.
void fill_row(unsigned char* row, std::size_t bytes, std::minstd_rand& noise) {
  constexpr std::size_t end_size = 16 * page;
  for (std::size_t i = 0; i < bytes; ++i) {
    if (i == end_size && bytes > 2 * end_size) i = bytes - end_size;
    row[i] = static_cast<unsigned char>(noise() >> 8);
  }
}

}  // namespace

FencedImage::FencedImage(Size size, Fence fence, std::size_t row_pitch) {
  const bool odd = fence == Fence::odd_pitches;
  const std::size_t row_size = 4 * static_cast<std::size_t>(size.width);
  if (row_pitch == 0) row_pitch = odd ? row_size + 3 : whole_pages(row_size) + page;
  const std::size_t slice_pitch = size.depth == 1 ? 0 : row_pitch * size.height + (odd ? 2 : page);
  const std::size_t image_size =
      slice_pitch * (size.depth - 1) + row_pitch * (size.height - 1) + row_size;

  // The margins also catch a load from a few rows before or after the image.
  const std::size_t margin = 64 * page;
  mapping_size_ = whole_pages(image_size) + 2 * margin;
  mapping_ =
      mmap(nullptr, mapping_size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping_ == MAP_FAILED) throw std::runtime_error("cannot map a test image");
  const std::size_t slack = fence == Fence::before_rows ? 0 : whole_pages(image_size) - image_size;

  static const host::Constants noisy_constants(0xA7);
  record =
      host::make_record({size.width, size.height, size.depth, row_pitch, slice_pitch},
                        static_cast<unsigned char*>(mapping_) + margin + slack, noisy_constants);
  record.max_index[3] = -77;

  std::minstd_rand noise(size.width + 100 * size.height);
  for (int z = 0; z < size.depth; ++z) {
    for (int y = 0; y < size.height; ++y) {
      unsigned char* row = texel(0, y, z);
      const std::size_t into_page = reinterpret_cast<std::uintptr_t>(row) % page;
      if (mprotect(row - into_page, into_page + row_size, PROT_READ | PROT_WRITE) != 0) {
        throw std::runtime_error("cannot open a row of a test image");
      }
      fill_row(row, row_size, noise);
    }
  }
}

FencedImage::~FencedImage() { munmap(mapping_, mapping_size_); }

unsigned char* FencedImage::texel(std::int64_t x, std::int64_t y, std::int64_t z) const {
  return static_cast<unsigned char*>(record.pixels) + 4 * x + y * record.row_pitch +
         z * record.slice_pitch;
}

}  // namespace vorsa::test
