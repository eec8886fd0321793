/*
 * Checks reads of a whole line of texels against single reads, in each build of the library. A
 * `Line` says where the items lie; `read_array` makes the call, checks that it wrote its groups
 * and nothing around them, and returns the items. Most tests then compare each item with a
 * reference read at its own position, on random lines or on tables of chosen ones. Where positions
 * round, the tables record which of the possible results each layout gives. Tests on extreme lines
 * look only at what was written and leave stray loads to the image's fence.
 */
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "support/fixture.h"

// The library's `bzero` is this one, so that a test can count the whole-buffer fills.
int bzero_calls = 0;
extern "C" void bzero(void* buffer, std::size_t length) noexcept {
  ++bzero_calls;
  std::memset(buffer, 0, length);
}

namespace vorsa::test {
namespace {

// Item i lies at `origin + step * (start_index + i)`, so the start number moves the line too. With
// origin 0.3, step 1 and start 2, the first item is at 2.3.
struct Line {
  Float4 origin, step;
  int start_index;
  std::size_t item_count;

  // The sum is unsigned and wraps, and the cast brings it back to a signed number: start -11 and
  // item 3 give -8. Near INT32_MAX the numbers go on from INT32_MIN.
  int number(std::size_t item) const { return static_cast<int>(start_index + item); }
  Float4 position(std::size_t item) const {
    // The number becomes a float before it is multiplied, so beyond 2^24 neighbouring items can
    // share a position: 2^24 + 1 rounds to 2^24.
    return step * static_cast<float>(number(item)) + origin;
  }
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << line.item_count << " items from number " << line.start_index << ", origin "
             << show(line.origin) << ", step " << show(line.step);
}

std::string array_read_name(host::Build build, Layout layout, Sampler sampler) {
  return entry_name(build, layout, "read_array_2d_ff", sampler_index(sampler));
}

// Also checks the result, that every item is written, and that the floats around are not.
std::vector<Pixel> read_array(const host::Library& library, Layout layout, const FencedImage& image,
                              Sampler sampler, const Line& line) {
  constexpr float unwritten = -1;
  constexpr std::size_t guard = 8;
  // The reads write whole groups of four, so 5 items need room for 8. A count within 2 of SIZE_MAX
  // wraps here to no items at all.
  const std::size_t items = (line.item_count + 3) / 4 * 4;
  const std::size_t padded = items + 2 * guard;
  // Every float starts as -1, and the check below takes any -1 for a float that was not written.
  // The images must therefore hold no such value.
  std::vector<Float4> memory(padded, Float4{} + unwritten);
  auto* values = reinterpret_cast<float*>(memory.data());
  const auto buffer = [&](int channel) { return values + place(layout, padded, guard, channel); };

  const unsigned index = sampler_index(sampler);
  // Called only when a check fails, so that passing reads do not build the name.
  const auto entry = [&] { return array_read_name(library.build(), layout, sampler); };
  const auto [origin, step, start, count] = line;
  EXPECT_EQ(0, layout == Layout::plain ? library.plain().read_array_2d_ff[index](
                                             &image.record, start, count, buffer(0), origin, step)
                                       : library.transposed().read_array_2d_ff[index](
                                             &image.record, start, count, buffer(0), buffer(1),
                                             buffer(2), buffer(3), origin, step))
      << entry() << ", " << line;

  const std::vector<Pixel> all = pixels_from(values, layout, padded);
  for (std::size_t i = 0; i < padded; ++i) {
    // A guard place must keep all four of its -1 values and an item must have none left, so a
    // pixel written in part fails on either side.
    const bool is_guard = i < guard || i >= guard + items;
    if (std::ranges::count(all[i], unwritten) != (is_guard ? 4 : 0))
      ADD_FAILURE() << entry() << ", place " << i << " of " << line;
  }
  // The extra items of the last group are returned as well: a line of 5 items gives 8 pixels.
  // Callers go by the size of the result, not by `item_count`.
  return {all.begin() + guard, all.end() - guard};
}

class ArrayRead : public EachBuild {
 protected:
  std::vector<Pixel> read(Layout layout, const FencedImage& image, Sampler sampler,
                          const Line& line) {
    return read_array(library(), layout, image, sampler, line);
  }

  std::string name(Layout layout, Sampler sampler) const {
    return array_read_name(GetParam(), layout, sampler);
  }

  // Compares the extra items of the last group too. A failed ASSERT leaves only this function,
  // which is why the callers' loops also look at `HasFailure()`.
  void expect_own_positions(const FencedImage& image, Sampler sampler, const Line& line) {
    // The items lie on a straight line, so its two ends tell whether all of it is past one edge.
    // Half a texel out, both linear taps are outside: on an axis of 5, position 5.5 has its centre
    // at column 5. With no items the result does not matter, as nothing is compared.
    const auto requested_beyond_edge = [&](int axis) {
      const float first = line.position(0)[axis];
      const float last = line.position(line.item_count - 1)[axis];
      return std::max(first, last) <= -0.5 || std::min(first, last) >= image.size(axis) + 0.5;
    };
    // A linear border line that misses the image is border colour in every group, even where an
    // extra item falls inside. One item at x -0.6 with step 1 has its first extra at 0.4, and that
    // must be border too.
    const bool all_border = sampler_index(sampler) == sampler_index(linear_border) &&
                            (requested_beyond_edge(0) || requested_beyond_edge(1));
    for (const Layout layout : layouts) {
      const std::vector<Pixel> items = read(layout, image, sampler, line);
      for (std::size_t i = 0; i < items.size(); ++i) {
        ASSERT_TRUE(same(
            items[i], all_border ? Pixel{} : reference_read(image, {2}, sampler, line.position(i))))
            << name(layout, sampler) << ", item " << i << " of " << line << " in "
            << show(image.record.extent);
      }
    }
  }

  // A line of multiples of 1/8, so that no position rounds, through a point in or near the image.
  Line exact_line(const FencedImage& image) {
    const auto eighths = [&](int low, int high) {
      return static_cast<float>(random.between(8 * low, 8 * high)) / 8;
    };
    // The repeated 1.0 makes unit steps come up more often than the others.
    const auto step = [&] {
      return random.pick({1.0F, -1.0F}) *
             random.pick({0.0F, 1.0F, 1.0F, 1.0F, 2.0F, 3.0F, 7.0F, eighths(0, 2)});
    };
    // One draw in three is moved to a texel centre, as 3.375 to 3.5, where a linear filter has a
    // single tap on that axis.
    const auto point = [&](int axis) {
      return random.one_in(3) ? std::floor(eighths(-1, image.size(axis) + 1)) + 0.5F
                              : eighths(-1, image.size(axis) + 1);
    };
    Line line{{},
              {step(), random.one_in(2) ? 0 : step()},
              random.pick({0, random.between(-30, 30)}),
              static_cast<std::size_t>(random.between(0, 50))};
    // The origin is still zero here, so `position` gives only the steps taken. With step 1, start
    // 4 and item 3, that is 7; a point at 2.5 makes the origin -4.5, and item 3 lands on the
    // point. The chosen item may lie past the end of the line.
    line.origin = Float4{point(0), point(1)} - line.position(random.between(0, 30));
    return line;
  }

  Sampler fast_sampler() {
    return random.pick({nearest_border, linear_border, linear_border, linear_edge, linear_edge});
  }
};
FOR_EACH_BUILD(ArrayRead);

TEST_P(ArrayRead, EveryPathEqualsSingleReadsWhereNoPositionRounds) {
  for (const Size size : {Size{1, 1}, Size{5, 3}, Size{16, 16}, Size{37, 26}}) {
    for (const Fence fence : fences) {
      const FencedImage image(size, fence);
      for (int i = 0; i < 1500 && !HasFailure(); ++i)
        expect_own_positions(image, fast_sampler(), exact_line(image));
      // Takes each of the 16 float samplers ten times.
      for (int i = 0; i < 16 * 10 && !HasFailure(); ++i) {
        const Sampler sampler = sampler_at(float_samplers[i % 16]);
        Line line = exact_line(image);
        // Division by a power of two is exact, so the positions still do not round. The comma puts
        // both changes under the condition.
        if (sampler.normalized_coords) line.origin /= 16, line.step /= random.pick({1.0F, 16.0F});
        expect_own_positions(image, sampler, line);
      }
    }
  }
}

TEST_P(ArrayRead, FractionalStepsKeepTheItemsOwnPositions) {
  const FencedImage image({37, 26}, Fence::after_rows);
  for (int i = 0; i < 1000 && !HasFailure(); ++i) {
    Line line = exact_line(image);
    line.origin += Float4{random.fraction(), random.fraction()};
    // With `fraction()` below 1 this adds less than 1/8 to a multiple of 1/8, so the x step is
    // never a whole number of texels and no group may share the origin's weights.
    line.step[0] += 0.01F + random.fraction() / 10;
    expect_own_positions(image, fast_sampler(), line);
  }
}

TEST_P(ArrayRead, ReachesRowsBeyondFourGigabytes) {
  if (sizeof(void*) == 4) GTEST_SKIP() << "needs a 64-bit address space";
  // Row 4 starts 4 * 0x50001000 = 0x140004000 bytes in, so an offset cut to 32 bits would land in
  // an earlier row.
  const FencedImage image({20, 5}, Fence::after_rows, 0x5000'1000);
  for (int i = 0; i < 1000 && !HasFailure(); ++i)
    expect_own_positions(image, fast_sampler(), exact_line(image));
}

// Where positions round, the values tell how each group was computed: 'W' with the weights of the
// origin, 'P' at the items' own positions, '.' either way alike.
TEST_P(ArrayRead, RowAndDiagonalRunsGiveTheirInnerGroupsTheOriginsWeights) {
  // Each string has one letter for each group of four. In the first case the fifth group spans x
  // 17.3 to 20.3, across the edge at 20: the plain layout computes it at the items' own positions,
  // the transposed one with the origin's weights. The sixth is wholly outside, where both ways
  // agree.
  const struct {
    Size size;
    Line line;
    const char* plain;
    const char* transposed = plain;
  } cases[] = {
      // Unit steps, where the layouts differ about the far-end group.
      {{20, 4}, {{0.3, 1.7}, {1}, 1, 24}, "WWWWP.", "WWWWW."},
      {{20, 4}, {{0.3, 3.7}, {1}, 1, 24}, "WWWWP.", "WWWWW."},  // second row outside
      {{20, 4}, {{0.3, 0.2}, {1}, 1, 24}, "WWWWP.", "WWWWW."},  // first row outside
      {{20, 4}, {{0.3, 1.7}, {1}, 17, 8}, "P."},                // no inner group before it
      {{20, 4}, {{0.3, 1.7}, {1}, 2, 24}, "WWWWP."},
      {{20, 4}, {{0.3, 1.7}, {-1}, -11, 16}, "WWP.", "WWW."},
      {{20, 4}, {{0.3, 1.7}, {-1}, -15, 20}, "WWWP."},  // an odd number of inner groups
      {{20, 4}, {{0.3, 1.7}, {-1}, -12, 12}, "WWW"},    // the last one just fits
      // Other steps.
      {{30, 4}, {{0.3, 1.7}, {2}, 2, 20}, "WWWP."},
      {{30, 4}, {{0.3, 1.7}, {-2}, -16, 16}, "PWWW"},
      {{39, 4}, {{0.3, 1.7}, {3}, 2, 16}, "WWP."},
      {{40, 4}, {{0.3, 1.7}, {-5}, -9, 8}, "PW"},
      // The four quadrants, and a column.
      {{16, 16}, {{0.3, 0.3}, {1, 1}, 2, 16}, "WWWP"},
      {{16, 16}, {{17.3, 0.3}, {-1, 1}, 1, 20}, "PWWP."},
      {{16, 16}, {{0.3, 17.3}, {1, -1}, 1, 20}, "PWWP."},
      {{16, 16}, {{0.3, 0.3}, {-1, -1}, -17, 16}, "PWWW"},
      {{16, 16}, {{5.5, 0.3}, {0, 1}, 2, 16}, "WWWP"},
      // The drift test passes for four items and fails for five.
      {{16, 4}, {{6.5 - 0x1p-21, 1.5}, {1}, 0, 4}, "W"},
      {{16, 4}, {{6.5 - 0x1p-21, 1.5}, {1}, 0, 5}, "PP"},
  };
  for (const auto& [size, line, plain_groups, transposed_groups] : cases) {
    const FencedImage image(size, Fence::after_rows);
    for (const Sampler sampler : {linear_border, linear_edge}) {
      for (const Layout layout : layouts) {
        const std::vector<Pixel> items = read(layout, image, sampler, line);
        std::string groups;
        for (std::size_t group = 0; 4 * group < items.size(); ++group) {
          bool own = true;
          bool shared = true;
          for (std::size_t i = 4 * group; i < 4 * group + 4; ++i) {
            // The steps in the table are whole numbers, so the conversion loses nothing and this
            // is the exact distance in texels from the origin.
            const Int4 moved_by = __builtin_convertvector(line.step, Int4) * line.number(i);
            own = own && same(items[i], reference_read(image, {2}, sampler, line.position(i)));
            shared = shared &&
                     same(items[i], reference_moved_read(image, sampler, line.origin, moved_by));
          }
          // A group that matches neither way gives '?', which no expected string contains.
          groups += own && shared ? '.' : own ? 'P' : shared ? 'W' : '?';
        }
        EXPECT_EQ(groups, layout == Layout::plain ? plain_groups : transposed_groups)
            << name(layout, sampler) << ", " << line;
      }
    }
  }
}

// From 6 - 2^-21 by unit steps, item 3 should be at 9 - 2^-21, but floats above 8 are 2^-20 apart
// and it rounds to 9. Its own position thus selects column 9, while a copied run goes on from 5,
// 6, 7 to 8. The first case expects the run, the second, one item longer, the positions.
TEST_P(ArrayRead, TheCopyRunTakesConsecutiveColumnsWherePositionsDrift) {
  // Read as an index, -1 is outside the image, so the reference gives border colour for it.
  constexpr int border = -1;
  const struct {
    int width;
    Line line;
    std::vector<int> plain;
    std::vector<int> transposed = plain;
  } cases[] = {
      {16, {{6 - 0x1p-21}, {1}, 0, 4}, {5, 6, 7, 8}},
      {16, {{6 - 0x1p-21}, {1}, 0, 5}, {5, 6, 7, 9, 10}},  // fails the drift test
      {10,
       {{1 - 0x1p-21 - 0x1p-24}, {1}, 3, 5},
       {3, 4, 5, 6, 7, 8, 9, border},
       {3, 4, 5, 6, 7, 9, border, border}},
      // The column, not the extent, says where a long row ends.
      {(1 << 24) + 4,
       {{0x1p24}, {1}, 0, 4},
       {1 << 24, 1 << 24, (1 << 24) + 2, border},
       {1 << 24, (1 << 24) + 1, (1 << 24) + 2, (1 << 24) + 3}},
      {68,
       {{14 - 5 * 0x1p-20}, {1}, 44, 11},
       {57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67},
       {57, 58, 59, 60, 61, 62, 63, 64, 66, 67, border}},
  };
  for (const auto& [width, line, plain_columns, transposed_columns] : cases) {
    const FencedImage image({width}, Fence::after_rows);
    for (const Layout layout : layouts) {
      const std::vector<Pixel> items = read(layout, image, nearest_border, line);
      const std::vector<int>& columns =
          layout == Layout::plain ? plain_columns : transposed_columns;
      // Only the listed columns are compared, so a list may leave out extra items of the last
      // group, but it must not be longer than the result.
      for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_TRUE(same(items[i], reference_read(image, {2}, nearest_border, Int4{columns[i]})))
            << name(layout, nearest_border) << ", item " << i << " of " << line;
      }
    }
  }
}

TEST_P(ArrayRead, BorderLinesThatMissTheImageAreBorderColorThroughout) {
  const FencedImage image({12, 6}, Fence::before_rows);
  // In the last line y is just above -0.5, so the line does not count as missing the image. Taking
  // 0.5 from it rounds to exactly -1, which leaves both row taps at -1.
  for (const Line& line : {
           Line{{-0.6, 2.2}, {1}, 0, 1},          // the extra items lie inside
           Line{{3, 2, -1}, {1}, 0, 8},           // lane 2 takes part in the test
           Line{{1, -0.5 + 0x1p-25}, {1}, 0, 8},  // fails the test, but its one row is -1
       }) {
    for (const Layout layout : layouts) {
      for (const Pixel& item : read(layout, image, linear_border, line))
        EXPECT_TRUE(same(item, Pixel{})) << name(layout, linear_border) << ", " << line;
    }
  }
}

// A unit step from an x that is not finite has no item inside. Off the image's rows the transposed
// layout clears its R, G and B buffers with one `bzero` each, and fills A with the pattern 0.0.
TEST_P(ArrayRead, UnitStepsFromANonFiniteXAreBorderColor) {
  const FencedImage image({12, 6}, Fence::after_rows);
  for (const Sampler sampler : {nearest_border, Sampler{clamp, true}}) {
    for (const float x : {nan, inf, -inf}) {
      for (const float y : {2.5F, -0.5F, 6.0F, nan}) {
        for (const Layout layout : layouts) {
          const Line line{{x, y}, {1}, 0, 10};
          // The counter is never reset, so only its change over one read says anything.
          const int calls = bzero_calls;
          for (const Pixel& item : read(layout, image, sampler, line))
            EXPECT_TRUE(same(item, Pixel{})) << name(layout, sampler) << ", " << line;
          // Written as a negated range so that a NaN row counts as off the image.
          const bool fills = layout == Layout::transposed && !(y >= 0 && y < 6);
          EXPECT_EQ(bzero_calls - calls, fills ? 3 : 0) << name(layout, sampler) << ", " << line;
        }
      }
    }
  }
}

// Item 4 is 4 * 2^28 = 2^30 texels to the left of the origin. From 2^31 as given it would still be
// far to the right and take the last column; column 0 shows that the origin was brought nearer
// before the steps were added.
TEST_P(ArrayRead, TheOriginOfAClampedLineIsCapped) {
  const FencedImage image({12, 6}, Fence::after_rows);
  for (const float x : {0x1p31F, inf, nan}) {
    for (const Layout layout : layouts) {
      const Pixel item = read(layout, image, linear_edge, {{x, 1.5}, {-0x1p28}, 4, 1})[0];
      EXPECT_TRUE(same(item, reference_read(image, {2}, linear_edge, Float4{0, 1.5})))
          << name(layout, linear_edge) << " from x " << x;
    }
  }
}

TEST_P(ArrayRead, ColumnsThatWouldWrapAt32BitsStayOutside) {
  const FencedImage image({12, 6}, Fence::after_rows);
  for (const Sampler sampler : {linear_border, linear_edge}) {
    // Four steps of 2^30 make 2^32, which is 0 in 32 bits: a wrapped column would put item 4 back
    // at the origin, inside the image.
    for (const Float4 step : {Float4{0x1p30}, Float4{-0x1p31}, Float4{0x1p20}, Float4{1, 0x1p30}}) {
      for (const int start : {0, 4, 1 << 11}) {
        expect_own_positions(image, sampler, {{2.25, 1.25}, step, start, 12});
      }
    }
  }
  // The origin's own column does not fit, and item 4 comes back to the image.
  expect_own_positions(image, linear_border, {{0x1p32, 1.25}, {-0x1p30}, 0, 8});
}

TEST_P(ArrayRead, HostileLinesWriteOnlyTheirGroupsAndLoadOnlyTheImage) {
  for (const Fence fence : fences) {
    const FencedImage image({21, 9}, fence);
    for (int i = 0; i < 4000 && !HasFailure(); ++i) {
      Line line = exact_line(image);
      if (random.one_in(2)) line.origin[random.between(0, 1)] = random.extreme();
      if (random.one_in(2)) line.step[random.between(0, 1)] = random.extreme();
      if (random.one_in(3))
        line.start_index = random.pick({INT32_MIN, INT32_MAX - 2, -(1 << 24), 1 << 22, 1 << 25});
      // Takes the start number's share out again, so that lines with a huge start can still begin
      // near the drawn origin.
      if (random.one_in(3)) line.origin -= line.step * static_cast<float>(line.start_index);
      if (random.one_in(50)) line.item_count = SIZE_MAX - random.between(0, 2);  // no groups
      // The values are not compared. `read_array` still checks the return value, the guards and
      // that each item was written.
      read(layouts[i % 2], image,
           random.one_in(4) ? sampler_at(float_samplers[random.between(0, 15)]) : fast_sampler(),
           line);
    }
  }
}

// Here the floats near the end of a row cannot tell its columns apart.
TEST_P(ArrayRead, StaysInsideLongRows) {
  // From 2^23 on, floats have no fractions, and from 2^24 on they skip the odd columns, so a
  // position can round onto or past the end of the row.
  for (const int width : {(1 << 23) + 3, (1 << 24) + 3, (1 << 24) + 4, (1 << 25) + 7}) {
    const FencedImage image({width}, Fence::after_rows);
    for (int i = 0; i < 600; ++i) {
      const auto x = static_cast<float>(width - random.between(0, 40));
      const Line line{{x, 0.5},
                      {random.pick({1.0F, 1.0F, -1.0F, 0.7F, -0.7F, 2.0F})},
                      random.between(0, 5),
                      48};
      read(layouts[i % 2], image, fast_sampler(), line);
    }
  }
}

TEST_P(ArrayRead, AgreesWithTheFirstBuildWherePositionsRound) {
  if (GetParam() == host::builds[0]) GTEST_SKIP() << "this is the first build";
  const host::Library first(library_under_test().path, host::builds[0]);
  const FencedImage image({37, 26}, Fence::odd_pitches);
  for (int i = 0; i < 4000; ++i) {
    Line line = exact_line(image);
    // The origin was a multiple of 1/8, so taking off 2^-19 puts positions just below texel edges
    // and centres, where a different order of roundings would pick other texels or weights.
    line.origin += Float4{random.pick({random.fraction(), -0x1p-19F}), random.fraction()};
    const Sampler sampler = fast_sampler();
    // Compares whole results, extra items included. No reference read is involved: where positions
    // round, the builds must agree with each other.
    ASSERT_EQ(read(layouts[i % 2], image, sampler, line),
              read_array(first, layouts[i % 2], image, sampler, line))
        << name(layouts[i % 2], sampler) << ", " << line;
  }
}

}  // namespace
}  // namespace vorsa::test
