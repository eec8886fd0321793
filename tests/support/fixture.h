// What the tests share: a fixture for each build, the samplers, and seeded awkward numbers.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "entry_names.h"
#include "library.h"
#include "reference.h"

namespace vorsa::test {

using enum AddressMode;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

constexpr std::array float_samplers{0U,  1U,  2U,  8U,  9U,  10U, 11U, 12U,
                                    16U, 17U, 18U, 24U, 25U, 26U, 27U, 28U};
constexpr Sampler nearest_border{clamp};
constexpr Sampler linear_border{clamp, false, FilterMode::linear};
constexpr Sampler linear_edge{clamp_edge, false, FilterMode::linear};

// Where a channel of one of `items` items lies among their floats.
inline std::size_t place(Layout layout, std::size_t items, std::size_t item, std::size_t channel) {
  return layout == Layout::plain ? 4 * item + channel : channel * items + item;
}

inline std::vector<Pixel> pixels_from(const float* values, Layout layout, std::size_t items) {
  std::vector<Pixel> pixels(items);
  for (std::size_t i = 0; i < 4 * items; ++i)
    pixels[i / 4][i % 4] = values[place(layout, items, i / 4, i % 4)];
  return pixels;
}

template <class Vector>
Pixel pixel_from(Vector value) {
  return std::bit_cast<Pixel>(__builtin_convertvector(value, Float4));
}

template <class Vector>
std::string show(Vector v) {
  std::ostringstream text;
  text.precision(9);
  text << '(' << v[0] << ", " << v[1] << ", " << v[2] << ", " << v[3] << ')';
  return text.str();
}

// Bit for bit, but any NaN stands for any other. An empty `expected` accepts anything.
inline testing::AssertionResult same(const Pixel& actual, const std::optional<Pixel>& expected) {
  for (int c = 0; expected && c < 4; ++c) {
    if (std::isnan(actual[c]) && std::isnan((*expected)[c])) continue;
    if (std::bit_cast<int>(actual[c]) != std::bit_cast<int>((*expected)[c])) {
      return testing::AssertionFailure() << show(actual) << " is not " << show(*expected);
    }
  }
  return testing::AssertionSuccess();
}

class Random {
 public:
  int between(int low, int high) { return low + static_cast<int>(engine_() % (high - low + 1)); }
  bool one_in(int n) { return between(1, n) == 1; }
  float fraction() { return static_cast<float>(engine_() >> 8) * 0x1p-24F; }

  template <class T>
  T pick(std::initializer_list<T> choices) {
    return choices.begin()[engine_() % choices.size()];
  }

  float extreme() {
    return pick({1.0F, -1.0F}) * pick({0.0F, 1e-40F, 1e-9F, 0x1p23F - 0.5F, 0x1p23F + 1, 0x1p24F,
                                       0x1p30F, 0x1p31F - 128, 0x1p31F, 0x1p32F, 3e38F, inf, nan});
  }

  // Favours the edges, texel centres and boundaries, their neighbouring floats, and extremes.
  float coordinate(int size, bool normalized) {
    if (one_in(10)) return extreme();
    const int reach = one_in(4) ? 2 * size : 0;
    const int texel = one_in(3) ? pick({-1, 0, size - 1, size}) : between(-reach, size - 1 + reach);
    float s = static_cast<float>(texel) + pick({0.0F, 0.5F, fraction(), fraction()});
    if (normalized) s /= static_cast<float>(size);
    return one_in(5) ? std::nextafter(s, pick({inf, -inf})) : s;
  }

  int index(int size) {
    if (one_in(10))
      return pick({std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1 << 30});
    return between(-2, size + 1);
  }

 private:
  std::mt19937 engine_;
};

// The library under test: the one built beside the tests, or the release build that the environment
// names, which a sanitized host then calls.
struct LibraryUnderTest {
  std::string path;
  bool sanitized;
};

inline LibraryUnderTest library_under_test() {
  if (const char* release = std::getenv("VORSA_RELEASE_LIBRARY")) return {release, false};
  return {VORSA_LIBRARY, VORSA_SANITIZED};
}

class EachBuild : public testing::TestWithParam<host::Build> {
 protected:
  void SetUp() override {
    if (!host::processor_supports(GetParam())) GTEST_SKIP() << "the processor lacks this build";
    library_.emplace(library_under_test().path, GetParam());
  }

  const host::Library& library() const { return *library_; }
  const FunctionTable& plain() const { return library_->plain(); }
  const FunctionTableTransposed& table() const { return library_->transposed(); }

  Random random;

 private:
  std::optional<host::Library> library_;
};

}  // namespace vorsa::test

#define FOR_EACH_BUILD(Suite)                                               \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(vorsa::host::builds), \
                           [](const auto& test) { return name_of(test.param); })
