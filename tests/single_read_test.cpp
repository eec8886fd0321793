#include "support/fixture.h"

namespace vorsa::test {
namespace {

class SingleRead : public EachBuild {
 protected:
  // The member's first `samplers` legal samplers, against the reference.
  template <class Value, class Coordinate>
  void check(const char* name, const Member<Read<Value, Coordinate>>& member,
             const FencedImage& image, Kind kind, int samplers) {
    for (int i = 0; i < 150 * samplers; ++i) {
      const unsigned index = float_samplers[i % samplers];
      const Sampler sampler = sampler_at(index);
      Coordinate at;
      for (int lane = 0; lane < 4; ++lane) {
        const int size = image.size(lane % 3);
        if constexpr (std::is_same_v<Coordinate, Int4>) {
          at[lane] = random.index(size);
        } else {
          at[lane] =
              random.coordinate(size, sampler.normalized_coords && lane < std::max(kind.axes, 2));
        }
      }
      ASSERT_TRUE(same(pixel_from(member[index](&image.record, at)),
                       reference_read(image, kind, sampler, at)))
          << name << ", " << entry_name(GetParam(), Layout::transposed, name, index) << " at "
          << show(at) << " of " << show(image.record.extent);
    }
  }

  void check_every_member(const FencedImage& image, bool layered = true) {
#define CHECK(member, ...) check(#member, table().member, image, __VA_ARGS__)
    CHECK(read_1d_ff, {1}, 16);
    if (layered) CHECK(read_1d_arr_ff, {1, true}, 16);
#define CHECK_KIND(dimensions, ...)               \
  CHECK(read_##dimensions##_ff, __VA_ARGS__, 16); \
  CHECK(read_##dimensions##_if, __VA_ARGS__, 8);  \
  CHECK(read_##dimensions##_uf, __VA_ARGS__, 8);  \
  CHECK(read_##dimensions##_fi, __VA_ARGS__, 3);  \
  CHECK(read_##dimensions##_ii, __VA_ARGS__, 3);  \
  CHECK(read_##dimensions##_ui, __VA_ARGS__, 3)
    CHECK_KIND(2d, {2});
    if (layered) {
      CHECK_KIND(2d_arr, {2, true});
    }
    CHECK_KIND(3d, {3});
  }
};
FOR_EACH_BUILD(SingleRead);

TEST_P(SingleRead, EqualsTheReferenceAndStaysInside) {
  for (const Size size : {Size{1, 1, 1}, Size{4, 2, 8}, Size{13, 7, 3}, Size{300, 1, 2}}) {
    for (const Fence fence : fences) check_every_member(FencedImage(size, fence));
  }
}

// A host can leave out both constant tables for these, which is what the README's call does.
TEST_P(SingleRead, ReadsOfImagesWithoutLayersNeedNoConstants) {
  FencedImage image({13, 7, 3}, Fence::odd_pitches);
  image.record.const_table = image.record.aux_table = nullptr;
  check_every_member(image, false);
}

TEST_P(SingleRead, ReachesRowsBeyondFourGigabytes) {
  if (sizeof(void*) == 4) GTEST_SKIP() << "needs a 64-bit address space";
  check_every_member(FencedImage({5, 3}, Fence::after_rows, 0x8000'1000));
}

// Along x of a row whose R values are 10, 20, 40, 80. These pin the reference too.
TEST_P(SingleRead, GivesTheWorkedValues) {
  const FencedImage image({4}, Fence::after_rows);
  for (int x = 0; x < 4; ++x) image.texel(x)[0] = 10 << x;
  const struct {
    unsigned sampler;
    float x, red;
  } cases[] = {
      {0, 4, 80},         {0, -0.5, 10},        {0, nan, 80},
      {1, -0.0, 10},      {1, -0.25, 0},        {1, 3.999, 80},
      {1, 4, 0},          {1, nan, 0},          {2, 2.999, 40},
      {10, 1, 80},        {10, -0.3, 10},       {10, nan, 80},
      {11, -0.25, 80},    {11, 1, 10},          {11, -1e-9, 10},
      {11, 0x1p31, 10},   {12, 1, 80},          {12, 1.25, 80},
      {12, 2.5, 40},      {12, -0.25, 20},      {12, 0x1p32, 10},
      {16, 2, 30},        {16, 2.5, 40},        {17, 0.25, 7.5},
      {17, 4.25, 20},     {17, inf, 0},         {17, nan, nan},
      {18, 0.25, 10},     {18, 3.75, 80},       {18, nan, 80},
      {27, 0.0625, 27.5}, {27, 0.9375, 62.5},   {27, 0.875, 80},
      {28, 1.25, 60},     {28, 0x1p23 + 1, 80},
  };
  for (const auto [sampler, x, red] : cases) {
    const Float4 at{x, 0.5};
    const Pixel expected = reference_read(image, {2}, sampler_at(sampler), at).value();
    const std::string entry = entry_name(GetParam(), Layout::transposed, "read_2d_ff", sampler);
    EXPECT_TRUE(same({expected[0]}, Pixel{red})) << "the reference for " << entry << " at " << x;
    EXPECT_TRUE(same(pixel_from(table().read_2d_ff[sampler](&image.record, at)), expected))
        << entry << " at " << x;
  }
}

TEST_P(SingleRead, BlendsAlongXThenYThenZ) {
  std::array<unsigned char, 32> pixels{255};
  const image_record record = host::make_record({2, 2, 2}, pixels.data());
  EXPECT_EQ(table().read_2d_ff[18](&record, Float4{0.6, 0.9})[0], 137.70001220703125F)
      << entry_name(GetParam(), Layout::transposed, "read_2d_ff", 18);
  EXPECT_EQ(table().read_3d_ff[18](&record, Float4{0.6, 0.6, 0.9})[0], 123.93000030517578125F)
      << entry_name(GetParam(), Layout::transposed, "read_3d_ff", 18);
}

// On these axes extent - 0.5, and then extent - 1, round up to the extent or beyond the last texel.
TEST_P(SingleRead, StaysInsideLongAxes) {
  for (const int width : {(1 << 23) + 2, (1 << 24) + 3, (1 << 24) + 4}) {
    FencedImage image({width}, Fence::after_rows);
    std::fill(image.texel(width - 4), image.texel(width), 99);
    for (const unsigned index : float_samplers) {
      const Sampler sampler = sampler_at(index);
      const float end = sampler.normalized_coords ? 1 : image.record.extent[0];
      for (const float x : {end, std::nextafter(end, 0.0F), -1e-9F, inf, nan}) {
        const Float4 value = table().read_2d_ff[index](&image.record, Float4{x, 0.5});
        if (sampler.address_mode == clamp_edge && x > 0)
          EXPECT_EQ(value[0], 99) << entry_name(GetParam(), Layout::transposed, "read_2d_ff", index)
                                  << " at " << x;
      }
    }
    // The same memory as a stack of layers.
    image.record = host::make_record({1, 1, width}, image.record.pixels);
    EXPECT_EQ(table().read_2d_arr_ff[2](&image.record, Float4{0, 0, inf})[0], 99)
        << entry_name(GetParam(), Layout::transposed, "read_2d_arr_ff", 2);
  }
}

}  // namespace
}  // namespace vorsa::test
