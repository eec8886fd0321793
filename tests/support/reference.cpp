#include "reference.h"

#include <algorithm>
#include <cmath>

namespace vorsa::test {
namespace {

using enum AddressMode;

// Along one axis: two taps, equal if there is nothing to blend, and the weight of the second.
struct Span {
  std::int64_t first = 0, second = 0;
  float weight = 0;
};

using Spans = std::array<Span, 3>;

float in_texels(Sampler sampler, float s, float extent) {
  const float period = sampler.normalized_coords ? 1 : extent;
  if (sampler.address_mode == clamp_edge) s = s < period ? std::max(s, 0.0F) : period;
  if (sampler.address_mode == clamp_repeat) s -= std::floor(s);
  if (sampler.address_mode == clamp_mirrored_repeat)
    s = std::fabs(s - 2 * std::nearbyint(0.5F * s));
  return sampler.normalized_coords ? s * extent : s;
}

std::optional<Span> nearest(AddressMode mode, float u, int size) {
  const auto extent = static_cast<float>(size);
  if (mode == clamp && !(u >= 0 && u < extent)) return Span{-1, -1};
  if (mode == clamp_none ? u <= -1 : std::isnan(u)) return {};
  const int index = u < extent ? static_cast<int>(u) : mode == clamp_repeat ? 0 : size - 1;
  return Span{index, index};
}

Span unsettled(float u) {
  const float v = u - 0.5F;
  if (std::isnan(v)) return {-3, -2, v};
  if (std::fabs(v) >= 0x1p31F) return {-2, -2};
  const auto first = static_cast<std::int64_t>(std::floor(v));
  return {first, v == std::floor(v) ? first : first + 1, v - std::floor(v)};
}

Span clamped(Span span, std::int64_t size) {
  return {std::clamp<std::int64_t>(span.first, 0, size - 1),
          std::clamp<std::int64_t>(span.second, 0, size - 1), span.weight};
}

std::optional<Span> linear(AddressMode mode, float u, int size) {
  const Span span = unsettled(u);
  if (mode == clamp) return span;
  if (std::isnan(u) || (mode == clamp_none && (span.first < 0 || span.second >= size))) return {};
  if (mode == clamp_repeat)
    return Span{(span.first + size) % size, span.second % size, span.weight};
  return clamped(span, size);
}

Pixel blend(const FencedImage& image, const Spans& spans, int axis = 2,
            std::array<std::int64_t, 3> at = {}) {
  if (axis < 0) {
    const unsigned char* texel = image.texel(at[0], at[1], at[2]);
    Pixel pixel;
    std::copy_n(texel, 4, pixel.begin());
    return pixel;
  }
  const auto value = [&](std::int64_t tap) {
    at[axis] = tap;
    return tap < 0 || tap >= image.size(axis) ? Pixel{} : blend(image, spans, axis - 1, at);
  };
  Pixel p = value(spans[axis].first);
  if (spans[axis].first == spans[axis].second) return p;
  const Pixel q = value(spans[axis].second);
  for (int c = 0; c < 4; ++c) p[c] += spans[axis].weight * (q[c] - p[c]);
  return p;
}

}  // namespace

std::optional<Pixel> reference_read(const FencedImage& image, Kind kind, Sampler sampler,
                                    Float4 at) {
  const bool filtered = sampler.filter_mode == FilterMode::linear;
  const bool own_1d_rule = kind.axes == 1 && filtered && sampler.address_mode == clamp;
  if (own_1d_rule && std::isnan(at[0])) return Pixel{};
  Spans spans;
  for (int axis = 0; axis < (own_1d_rule ? 1 : std::max(kind.axes, 2)); ++axis) {
    const float u = in_texels(sampler, at[axis], image.record.extent[axis]);
    const auto span = (filtered ? linear : nearest)(sampler.address_mode, u, image.size(axis));
    if (!span) return {};
    spans[axis] = *span;
  }
  if (kind.layered) {
    const float last = image.record.extent[2] - 1;
    const float rounded = std::nearbyint(at[2]);
    spans[2].first = spans[2].second =
        static_cast<int>(rounded < last ? std::max(rounded, 0.0F) : last);
  }
  return blend(image, spans);
}

std::optional<Pixel> reference_read(const FencedImage& image, Kind kind, Sampler sampler, Int4 at) {
  Spans spans;
  for (int axis = 0; axis < kind.axes + (kind.layered ? 1 : 0); ++axis) {
    const Span span{at[axis], at[axis]};
    const Span inside = clamped(span, image.size(axis));
    const AddressMode mode = axis == kind.axes ? clamp_edge : sampler.address_mode;
    if (mode == clamp_none && inside.first != span.first) return {};
    spans[axis] = mode == clamp ? span : inside;
  }
  return blend(image, spans);
}

Pixel reference_moved_read(const FencedImage& image, Sampler sampler, Float4 origin,
                           Int4 moved_by) {
  Spans spans;
  for (int axis = 0; axis < 2; ++axis) {
    const Span from = unsettled(origin[axis]);
    const Span moved{from.first + moved_by[axis], from.second + moved_by[axis], from.weight};
    spans[axis] = sampler.address_mode == clamp ? moved : clamped(moved, image.size(axis));
  }
  return blend(image, spans);
}

unsigned char reference_byte(float channel) {
  return channel > 0 ? static_cast<unsigned char>(std::nearbyint(std::min(channel, 255.0F))) : 0;
}

}  // namespace vorsa::test
