// The sampling rules in plain scalar code, which shares nothing with the library.
#pragma once

#include <array>
#include <optional>

#include "fenced_image.h"
#include "vorsa/sampler.h"

namespace vorsa::test {

using Pixel = std::array<float, 4>;

struct Kind {
  int axes;
  bool layered = false;
};

// Empty where no value is promised.
std::optional<Pixel> reference_read(const FencedImage& image, Kind kind, Sampler sampler,
                                    Float4 at);
std::optional<Pixel> reference_read(const FencedImage& image, Kind kind, Sampler sampler, Int4 at);

// A bilinear read with the weights of `origin`, and with its taps moved by whole texels.
Pixel reference_moved_read(const FencedImage& image, Sampler sampler, Float4 origin, Int4 moved_by);

unsigned char reference_byte(float channel);

}  // namespace vorsa::test
