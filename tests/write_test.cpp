#include <algorithm>
#include <cstring>

#include "support/fixture.h"

namespace vorsa::test {
namespace {

using Bytes = std::array<unsigned char, 4>;

// Writes into an image whose rows start at every alignment, and checks all of its memory.
class Writes : public EachBuild {
 protected:
  static constexpr int row_pitch = 4 * 32 + 1;
  static constexpr int slice_pitch = 16 * row_pitch + 5;

  void expect_at(Int4 at, Bytes bytes) {
    std::copy(bytes.begin(), bytes.end(),
              &expected[4 * at[0] + row_pitch * at[1] + slice_pitch * at[2]]);
  }

  // The colors of `count` pixels from `at` on, each channel at `position(pixel, channel)`.
  template <class Position>
  void draw_colors(Int4 at, int count, Position position) {
    for (int pixel = 0; pixel < count; ++pixel) {
      Bytes bytes;
      for (int c = 0; c < 4; ++c) {
        const float value =
            random.one_in(5) ? random.extreme() : static_cast<float>(random.between(-40, 1100)) / 4;
        colors[position(pixel, c)] = value;
        bytes[c] = reference_byte(value);
      }
      expect_at(Int4{at[0] + pixel, at[1]}, bytes);
    }
  }

  std::string name(const std::string& member, Layout layout = Layout::transposed) const {
    return entry_name(GetParam(), layout, member);
  }

  Float4 color(std::size_t k) const {
    return Float4{colors[4 * k], colors[4 * k + 1], colors[4 * k + 2], colors[4 * k + 3]};
  }

  std::vector<unsigned char> memory =
      std::vector<unsigned char>(std::size_t{3} * slice_pitch, 0x5A);
  std::vector<unsigned char> expected = memory;
  const image_record record = host::make_record({32, 16, 3, row_pitch, slice_pitch}, memory.data());
  alignas(16) std::array<float, 80> colors{};
};
FOR_EACH_BUILD(Writes);

TEST_P(Writes, SinglePixelsRoundAndSaturate) {
  const auto check = [&](const std::string& type, auto write_2d, auto write_3d, auto value,
                         Bytes bytes) {
    const Int4 at{random.between(0, 31), random.between(0, 15), random.between(1, 2), -9};
    write_2d(&record, value, at);
    write_3d(&record, value, at);
    expect_at(Int4{at[0], at[1]}, bytes);
    expect_at(at, bytes);
    EXPECT_EQ(memory, expected) << name("write_2d_" + type) << " and " << name("write_3d_" + type)
                                << " writing " << show(value);
  };
#define CHECK(type, ...) check(#type, table().write_2d_##type, table().write_3d_##type, __VA_ARGS__)
  CHECK(fi, Float4{0.5, 1.5, 2.5, 254.5}, {0, 2, 2, 254});
  CHECK(fi, Float4{-0.6, -1e9, -inf, nan}, {0, 0, 0, 0});
  CHECK(fi, Float4{254.6, 255.4, 1e30, inf}, {255, 255, 255, 255});
  CHECK(ii, Int4{-1, 256, INT32_MAX, INT32_MIN}, {0, 255, 255, 0});
  CHECK(ii, Int4{7, 128, 65536, -65535}, {7, 128, 255, 0});
  CHECK(ui, Uint4{200, 256, UINT32_MAX, 1U << 31}, {200, 255, 255, 255});
}

TEST_P(Writes, ConvertPixelSaturatesUnsignedValues) {
  alignas(16) const std::uint32_t channels[]{0, 300, 0, UINT32_MAX, 128};
  table().convert_pixel(&channels[1], &memory[row_pitch]);
  expect_at(Int4{0, 1}, {255, 0, 255, 128});
  EXPECT_EQ(memory, expected) << name("convert_pixel");
}

TEST_P(Writes, FourAndEightPixelsStoreWhatSinglePixelsWould) {
  for (int round = 0; round < 100; ++round) {
    const Layout layout = layouts[round % 2];
    const bool is_plain = layout == Layout::plain;
    const Int4 at{random.between(0, 24), random.between(0, 15), 2, -9};

    draw_colors(at, 4, [&](int pixel, int c) { return place(layout, 4, pixel, c); });
    (is_plain ? plain().write4_2d_fi : table().write4_2d_fi)(&record, color(0), color(1), color(2),
                                                             color(3), at);
    ASSERT_EQ(memory, expected) << name("write4_2d_fi", layout) << ", round " << round;

    // A plain color k holds pixels k and k + 4.
    draw_colors(at, 8, [&](int pixel, int c) {
      return place(layout, 8, is_plain ? pixel % 4 * 2 + pixel / 4 : pixel, c);
    });
    library().wide_calls().write8(is_plain ? plain().write8_2d_fi : table().write8_2d_fi,
                                  colors.data(), &record, at);
    ASSERT_EQ(memory, expected) << name("write8_2d_fi", layout) << ", round " << round;
  }
}

TEST_P(Writes, ArraysOfEveryLengthAndAlignmentTouchOnlyTheirRun) {
  const float* from = colors.data();
  const std::string plain_name = name("write_array_2d_fi", Layout::plain);
  const std::string transposed_name = name("write_array_2d_fi");
  for (int count = 0; count <= 20; ++count) {
    for (int y = 0; y < 16; ++y) {
      const Int4 at{random.between(0, 12), y};
      draw_colors(at, count, [](int pixel, int c) { return place(Layout::plain, 20, pixel, c); });
      ASSERT_EQ(plain().write_array_2d_fi(&record, at[0], y, count, from), 1) << plain_name;
      ASSERT_EQ(memory, expected) << plain_name << ", " << count << " pixels in row " << y;

      draw_colors(at, count,
                  [](int pixel, int c) { return place(Layout::transposed, 20, pixel, c); });
      ASSERT_EQ(table().write_array_2d_fi(&record, at[0], y, count, from, from + 20, from + 40,
                                          from + 60),
                1)
          << transposed_name;
      ASSERT_EQ(memory, expected) << transposed_name << ", " << count << " pixels in row " << y;
    }
  }
  EXPECT_EQ(table().write8_array_2d_fi(), 1) << name("write8_array_2d_fi");
}

}  // namespace
}  // namespace vorsa::test
