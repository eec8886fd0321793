// Samplers, and the index that picks a sampler's entry within a table member.
#pragma once

namespace vorsa {

enum class AddressMode {
  // The caller keeps every tap inside the image. A read that does not still loads nothing outside,
  // but its value is not promised.
  clamp_none,
  clamp,  // outside the image lies `border_color`: 0 in all four channels
  clamp_edge,
  clamp_repeat,           // normalized coordinates only
  clamp_mirrored_repeat,  // normalized coordinates only
};

enum class FilterMode { nearest, linear, anisotropic, unknown };
enum class MipMode { none, linear, anisotropic, unknown };

struct Sampler {
  AddressMode address_mode = AddressMode::clamp_none;
  bool normalized_coords = false;
  FilterMode filter_mode = FilterMode::nearest;  // only nearest and linear are served
  MipMode mip_mode = MipMode::none;              // only none is served
};

constexpr unsigned sampler_count = 256;

constexpr unsigned sampler_index(Sampler sampler) {
  return static_cast<unsigned>(sampler.address_mode) + (sampler.normalized_coords ? 8 : 0) +
         16 * static_cast<unsigned>(sampler.filter_mode) +
         64 * static_cast<unsigned>(sampler.mip_mode);
}

constexpr Sampler sampler_at(unsigned index) {
  return {static_cast<AddressMode>(index % 8), index / 8 % 2 == 1,
          static_cast<FilterMode>(index / 16 % 4), static_cast<MipMode>(index / 64)};
}

static_assert(sampler_index({AddressMode::clamp_edge, true, FilterMode::linear}) == 26);

}  // namespace vorsa
