/*
 * Checks the entries that read four or eight samples at once, lane by lane, in both table layouts.
 * Randomly drawn coordinates go through a four-sample read, and each lane is compared with the
 * reference read of the same point, or with a read of four equal lanes where the reference
 * promises nothing. The remaining tests compare the library with itself: under altered records,
 * against a single read at the end of very long axes, and eight samples against two reads of four.
 * Failures name the entry concerned.
 */
#include "support/fixture.h"

namespace vorsa::test {
namespace {

class MultiRead : public EachBuild {
 protected:
  // The two tables have different types but the same member names, so a generic lambda serves
  // both. pixels_from then undoes the layout, and callers can compare results without regard to
  // it. With two axes, z is ignored.
  std::vector<Pixel> read4(const image_record& record, Layout layout, int axes, unsigned sampler,
                           Float4 x, Float4 y, Float4 z = {}) {
    const auto call = [&](const auto& from, float* values) {
      if (axes == 2)
        return library().wide_calls().read4_2d(from.read4_2d_ff[sampler], &record, x, y, values);
      library().wide_calls().read4_3d(from.read4_3d_ff[sampler], &record, x, y, z, values);
    };
    float values[16];
    layout == Layout::plain ? call(plain(), values) : call(table(), values);
    return pixels_from(values, layout, 4);
  }

  // Must choose the member by the same rule as read4, or a failure would name the wrong entry.
  std::string read4_name(Layout layout, int axes, unsigned sampler) const {
    return entry_name(GetParam(), layout, axes == 2 ? "read4_2d_ff" : "read4_3d_ff", sampler);
  }

  // Random lanes almost never take a fast path, so most draws are evenly spaced lanes that do, some
  // of them at an end of the axis and some with one lane spoiled.
  Float4 lanes(int size, bool normalized, int spacing) {
    // The start that puts the fourth lane on the last texel: for size 8 and spacing 2 it is 8 - 1
    // - 6 = 1, giving texels 1, 3, 5 and 7. On a short axis it is negative, and lanes fall
    // outside, which is wanted too.
    const int last_start = size - 1 - 3 * spacing;
    const int start = random.pick({-1, 0, last_start - 1, last_start, random.between(0, size)});
    // Zero puts the lanes on texel centres, and -1 is a marker that makes each lane draw its own
    // fraction.
    const float shared = random.pick({0.0F, random.fraction(), -1.0F});
    const bool scattered = random.one_in(6);
    // Only 0 to 3 name a lane; a greater draw spoils none.
    const int spoiled = random.between(0, 15);
    Float4 result;
    for (int k = 0; k < 4; ++k) {
      // With start 2, spacing 1 and a shared fraction of 0, lane 1 is at 3.5 texels, or 0.4375
      // when normalized over 8.
      const float texels = static_cast<float>(start + k * spacing) + 0.5F +
                           (shared < 0 ? random.fraction() : shared);
      result[k] = normalized ? texels / static_cast<float>(size) : texels;
      if (scattered || k == spoiled) result[k] = random.coordinate(size, normalized);
    }
    return result;
  }

  void check(const FencedImage& image, int axes, unsigned index) {
    const Sampler sampler = sampler_at(index);
    const bool normalized = sampler.normalized_coords;
    // Repeated values in the lists weight the draw. Spacing 0 puts the lanes at one start, which y
    // mostly gets and z gets whenever it is used.
    const Float4 x = lanes(image.size(0), normalized, random.pick({0, 1, 1, 2, 2, 3}));
    const Float4 y = lanes(image.size(1), normalized, random.pick({0, 0, 0, 1}));
    const Float4 z = axes == 3 ? lanes(image.size(2), normalized, 0) : Float4{};
    for (const Layout layout : layouts) {
      const std::vector<Pixel> samples = read4(image.record, layout, axes, index, x, y, z);
      for (int k = 0; k < 4; ++k) {
        const Float4 at{x[k], y[k], z[k]};
        std::optional<Pixel> expected = reference_read(image, {axes}, sampler, at);
        // For this pair of modes the expected value is fixed here, whatever the reference says:
        // NaN on one axis makes the whole pixel NaN, and in 3D so does infinity. The test is on
        // the coordinate in texels because scaling a large finite one can overflow: 1e38 times 19
        // exceeds the range of float.
        if (sampler.address_mode == clamp && sampler.filter_mode == FilterMode::linear) {
          for (int axis = 0; axis < axes; ++axis) {
            const float u = normalized ? at[axis] * image.record.extent[axis] : at[axis];
            if (std::isnan(u) || (axes == 3 && std::isinf(u))) expected = Pixel{nan, nan, nan, nan};
          }
        }
        // Even a value that is not promised must not depend on the other lanes.
        if (!expected) {
          // Adding a scalar to a zero vector copies it to all lanes, so lane 0 of this read saw
          // nothing but the point of lane k.
          expected = read4(image.record, layout, axes, index, Float4{} + x[k], Float4{} + y[k],
                           Float4{} + z[k])[0];
        }
        ASSERT_TRUE(same(samples[k], expected))
            << read4_name(layout, axes, index) << ", lane " << k << " of " << show(x) << show(y)
            << show(z) << " in " << show(image.record.extent);
      }
    }
  }

  void check_every_sampler(const FencedImage& image, int axes, int rounds) {
    // Each of the 16 samplers gets `rounds` draws. An ASSERT in check leaves only check, so
    // HasFailure is what ends the loop, and it also empties the loops of later calls in the same
    // test.
    for (int i = 0; i < 16 * rounds && !HasFailure(); ++i)
      check(image, axes, float_samplers[i % 16]);
  }
};
FOR_EACH_BUILD(MultiRead);

TEST_P(MultiRead, FourSamplesIn2dEqualTheReference) {
  for (const Size size : {Size{1, 1}, Size{4, 2}, Size{8, 4}, Size{19, 5}}) {
    for (const Fence fence : fences) check_every_sampler(FencedImage(size, fence), 2, 200);
  }
}

TEST_P(MultiRead, FourSamplesIn3dEqualTheReference) {
  for (const Size size : {Size{1, 1, 1}, Size{8, 4, 2}, Size{11, 3, 5}}) {
    for (const Fence fence : fences) check_every_sampler(FencedImage(size, fence), 3, 60);
  }
}

TEST_P(MultiRead, ReachesRowsBeyondFourGigabytes) {
  if (sizeof(void*) == 4) GTEST_SKIP() << "needs a 64-bit address space";
  // Row 2 starts at 2 * 0x80001000 = 0x100002000, which 32 bits would cut to 0x2000. Row 1 already
  // starts beyond the range of a signed 32-bit offset.
  const FencedImage image({9, 3}, Fence::after_rows, 0x8000'1000);
  for (const int axes : {2, 3}) check_every_sampler(image, axes, 60);
}

// The record claims a column and a row more than can be read, and the samples stop just short.
TEST_P(MultiRead, LoadsNothingButTaps) {
  const FencedImage image({8, 2}, Fence::after_rows);
  const image_record larger =
      host::make_record({9, 3, 1, image.record.row_pitch}, image.record.pixels);
  // The centre of row 1, where linear filtering gives row 2 no weight. Likewise 7.5 is the centre
  // of column 7. Loading the weightless neighbour would reach outside the real image, though the
  // larger record allows it.
  const Float4 y = Float4{} + 1.5F;
  for (const Float4 x : {Float4{4.5, 5.5, 6.5, 7.5}, Float4{4, 5, 6, 7}, Float4{1, 3, 5, 7},
                         Float4{1.5, 3.5, 5.5, 7.5}, Float4{5, 6, 7, 7.5}}) {
    for (const unsigned sampler : {0, 1, 2, 16, 17, 18}) {
      for (const Layout layout : layouts) {
        EXPECT_EQ(read4(larger, layout, 2, sampler, x, y),
                  read4(image.record, layout, 2, sampler, x, y))
            << read4_name(layout, 2, sampler) << " at " << show(x);
      }
    }
  }
}

TEST_P(MultiRead, PlainNearestReadsNeedNeitherMaxIndexNorConstants) {
  const FencedImage image({8, 4, 2}, Fence::after_rows);
  image_record bare = image.record;
  // An entry that used these fields would clamp to texel 0 or follow a null pointer. The
  // coordinate 9 lies beyond every extent, so addressing has work to do without them.
  bare.max_index = Int4{};
  bare.const_table = bare.aux_table = nullptr;
  const Float4 at{0.3, 0.9, 1.5, 9};
  for (int i = 0; i < 16; ++i) {
    const auto read = [&](const image_record& record) {
      // i / 8 chooses two or three axes and i % 8 the sampler, so i = 11 reads in 3D with the
      // fourth sampler of the list.
      return read4(record, Layout::plain, 2 + i / 8, float_samplers[i % 8], at, at, at);
    };
    EXPECT_EQ(read(bare), read(image.record))
        << read4_name(Layout::plain, 2 + i / 8, float_samplers[i % 8]);
  }
}

TEST_P(MultiRead, StaysInsideLongAxes) {
  // From 2^23 floats are whole numbers, so texel centres cannot be represented, and from 2^24 they
  // are 2 apart: 16777219 lies between 16777218 and 16777220. Rounding could therefore carry an
  // index past the last texel.
  for (const int width : {(1 << 23) + 2, (1 << 24) + 3}) {
    const FencedImage image({width}, Fence::after_rows);
    for (const unsigned index : float_samplers) {
      const float extent = image.record.extent[0];
      // Lane 3 lands exactly on the extent, or on 1 when normalized, just past the last texel. The
      // single read at that point supplies the expected value.
      const Float4 x =
          (extent - Float4{3, 2, 1, 0}) / (sampler_at(index).normalized_coords ? extent : 1);
      // One half is both the centre of an axis of one texel and its normalized middle, so it suits
      // both kinds of sampler.
      const Float4 centre = Float4{} + 0.5F;
      const Pixel last = pixel_from(table().read_2d_ff[index](&image.record, Float4{x[3], 0.5}));
      for (const int axes : {2, 3}) {
        EXPECT_TRUE(
            same(read4(image.record, Layout::plain, axes, index, x, centre, centre)[3], last))
            << read4_name(Layout::plain, axes, index);
      }
    }
  }
}

TEST_P(MultiRead, EightSamplesAreTwoReadsOfFour) {
  const FencedImage image({19, 5}, Fence::after_rows);
  for (int i = 0; i < 16 * 20; ++i) {
    const unsigned index = float_samplers[i % 16];
    const bool normalized = sampler_at(index).normalized_coords;
    // Two groups of four lie one after the other, so sample 6 is lane 2 of the second group. Their
    // spacings differ, so the halves take different steps along the row.
    const std::array x{lanes(19, normalized, 1), lanes(19, normalized, 2)};
    const std::array y{lanes(5, normalized, 0), lanes(5, normalized, 0)};
    for (const Layout layout : layouts) {
      const Samples8 values = library().wide_calls().read8(
          (layout == Layout::plain ? plain().read8_2d_ff : table().read8_2d_ff)[index],
          &image.record, std::bit_cast<std::array<float, 8>>(x).data(),
          std::bit_cast<std::array<float, 8>>(y).data());
      const std::vector<Pixel> samples = pixels_from(values.values, layout, 8);
      for (int k = 0; k < 8; ++k) {
        ASSERT_TRUE(
            same(samples[k], read4(image.record, layout, 2, index, x[k / 4], y[k / 4])[k % 4]))
            << entry_name(GetParam(), layout, "read8_2d_ff", index) << ", sample " << k;
      }
    }
  }
}

}  // namespace
}  // namespace vorsa::test
