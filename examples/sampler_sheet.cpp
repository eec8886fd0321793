// Draws a small test card through a write entry, and samples it in every address mode (left to
// right) with both filters (nearest above, linear below).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "library.h"
#include "record.h"

using namespace vorsa;

namespace {

constexpr int card_size = 8;
constexpr int tile_size = 150;
constexpr int gap = 10;
constexpr int sheet_width = gap + 5 * (tile_size + gap);
constexpr int sheet_height = gap + 2 * (tile_size + gap);

// A white F, which shows mirroring, on a ramp of colors.
void draw_card(const FunctionTableTransposed& table, const image_record& card) {
  for (int y = 0; y < card_size; ++y) {
    for (int x = 0; x < card_size; ++x) {
      const bool letter = (x == 2 && y >= 1 && y <= 6) || (y == 1 && x >= 2 && x <= 5) ||
                          (y == 3 && x >= 2 && x <= 4);
      const Float4 ramp{36.0F * static_cast<float>(x), 30.0F * static_cast<float>(y), 170, 255};
      table.write_2d_fi(&card, letter ? Float4{255, 255, 255, 255} : ramp, Int4{x, y});
    }
  }
}

void draw_tile(const FunctionTableTransposed& table, const image_record& card, Sampler sampler,
               const image_record& sheet, Int4 corner) {
  const auto read = table.read_2d_ff[sampler_index(sampler)];
  // A tile shows the card and its surroundings, but `clamp_none` must stay between texel centres.
  const float from = sampler.address_mode == AddressMode::clamp_none ? 0.5F / card_size : -1;
  const float span = 1 - 2 * from;
  for (int y = 0; y < tile_size; ++y) {
    for (int x = 0; x < tile_size; ++x) {
      const Float4 centre = Float4{static_cast<float>(x), static_cast<float>(y)} + 0.5F;
      table.write_2d_fi(&sheet, read(&card, from + span * centre / tile_size), corner + Int4{x, y});
    }
  }
}

// C's streams, unlike C++'s, leave in errno why they failed. A buffered write can fail as late as
// the close, as on a full disk, so that is checked too.
void save_ppm(const char* path, const std::vector<char>& rgba) {
  std::string ppm =
      "P6\n" + std::to_string(sheet_width) + ' ' + std::to_string(sheet_height) + "\n255\n";
  for (std::size_t i = 0; i < rgba.size(); i += 4) ppm.append(&rgba[i], 3);
  int error = 0;
  if (std::FILE* file = std::fopen(path, "wb"); file == nullptr) {
    error = errno;
  } else {
    if (std::fwrite(ppm.data(), 1, ppm.size(), file) != ppm.size()) error = errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
  }
  if (error != 0) {
    throw std::runtime_error(std::string("cannot write ") + path + ": " + std::strerror(error));
  }
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 3) throw std::runtime_error("usage: sampler_sheet LIBRARY PICTURE.ppm");
  const host::Library library(argv[1]);

  std::vector<char> card_pixels(std::size_t{4} * card_size * card_size);
  std::vector<char> sheet_pixels(std::size_t{4} * sheet_width * sheet_height, 120);
  const image_record card = host::make_record({card_size, card_size}, card_pixels.data());
  const image_record sheet = host::make_record({sheet_width, sheet_height}, sheet_pixels.data());

  draw_card(library.transposed(), card);
  for (int filter = 0; filter < 2; ++filter) {
    for (int mode = 0; mode < 5; ++mode) {
      const Sampler sampler{static_cast<AddressMode>(mode), true, static_cast<FilterMode>(filter)};
      draw_tile(library.transposed(), card, sampler, sheet,
                gap + Int4{mode, filter} * (tile_size + gap));
    }
  }
  save_ppm(argv[2], sheet_pixels);
  std::cout << "Wrote " << argv[2] << " with the " << name_of(library.build()) << " build.\n";
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
