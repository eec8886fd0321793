/*
 * Checks how the host code loads a library and describes images to it, mostly by provoking
 * refusals and comparing their messages. Libraries that are missing, lack a table, hold a wrong
 * symbol or are cut short must be refused with an exception, as must a build beyond the processor.
 * Image shapes are then tried on both sides of their limits, with the resulting pitches checked
 * where a shape is accepted. The last test goes through the tables themselves: it reads one image
 * of a single row under several pitches and requires equal values.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "support/elf_file.h"
#include "support/fixture.h"

namespace vorsa::test {
namespace {

// Images placed a few bytes below this address test the check for wrapping past the end of the
// address space.
constexpr std::uintptr_t last_address = std::numeric_limits<std::uintptr_t>::max();

// Fails both when the action returns and when the message lacks `words`. Only exceptions derived
// from std::exception are caught here; others go on to the test framework. What the action returns
// is dropped.
template <class Action>
void expect_complaint(const std::string& words, Action action) {
  try {
    action();
    ADD_FAILURE() << "no complaint about " << words;
  } catch (const std::exception& error) {
    EXPECT_PRED_FORMAT2(testing::IsSubstring, words, error.what());
  }
}

TEST(Host, ExplainsALibraryThatItCannotUse) {
  expect_complaint("no/such/library.so", [] { return host::Library("no/such/library.so"); });
  // The expected text stops before the build's name, because with no build given the choice
  // depends on the processor.
  expect_complaint("lacks the table __FunctionTable_",
                   [] { return host::Library(VORSA_OTHER_LIBRARY); });
  // A symbol of a table's name that is something else would crash the first call through it.
  const auto bytes = [](std::size_t size) { return std::to_string(size) + " bytes"; };
  // Each second string continues the path in the first, so the message must name the file directly
  // before what is wrong with it. The sizes come from the public table types and follow them when
  // they grow.
  const std::pair<std::string, std::string> impostors[] = {
      {VORSA_TABLE_IS_FUNCTION,
       " holds __FunctionTable_SSE3, but as a function rather than a table of " +
           bytes(sizeof(FunctionTable))},
      {VORSA_TABLE_OF_WRONG_SIZE, " holds __FunctionTableTransposed_SSE3, but as an object of " +
                                      bytes(sizeof(FunctionTable)) + " rather than a table of " +
                                      bytes(sizeof(FunctionTableTransposed))},
  };
  // Every processor that runs the tests has the instructions of the SSE3 build.
  for (const auto& impostor : impostors) {
    expect_complaint(impostor.first + impostor.second,
                     [&] { return host::Library(impostor.first, host::Build::SSE3); });
  }
}

// A file of the given bytes, for as long as this lives.
class TemporaryFile {
 public:
  // mkstemp replaces the six X in place, so from then on `path_` is the real name. It also creates
  // the file, and the stream reopens it by name. That stream is a temporary, which flushes and
  // closes at the end of its statement, so the bytes are in the file before a test uses the path.
  explicit TemporaryFile(const std::string& bytes) : path_(testing::TempDir() + "vorsa_XXXXXX") {
    const int descriptor = mkstemp(path_.data());
    if (descriptor == -1) throw std::runtime_error("cannot make a file like " + path_);
    close(descriptor);
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  // A copy would remove the file while the other object still names it.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { std::remove(path_.c_str()); }

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The loader maps the segments of a library without checking that the file holds them, and would
// die of SIGBUS at the first page past its end.
TEST(Host, RefusesATruncatedLibrary) {
  const ElfFile library;
  const std::string& bytes = library.bytes();
  // Where the segments to load end. What follows them, such as debugging information, is not
  // loaded.
  std::size_t loaded = 0;
  for (const auto& segment : library.segments()) {
    // The end in the file counts, hence p_filesz and not p_memsz, which also covers memory that is
    // zeroed and has no bytes in the file. Segments of 0x800 bytes at 0 and 0x300 bytes at 0x1000
    // give 0x1300, so the longest copy keeps 0x12ff bytes.
    if (segment.p_type == PT_LOAD) loaded = std::max(loaded, segment.p_offset + segment.p_filesz);
  }
  // The file ends in the program headers, in the first segment, and a byte short of the last.
  for (const std::size_t kept : {std::size_t{100}, std::size_t{1000}, loaded - 1}) {
    SCOPED_TRACE("the first " + std::to_string(kept) + " bytes");
    const TemporaryFile copy(bytes.substr(0, kept));
    // Naming the SSE3 build leaves the processor no part in the refusal.
    expect_complaint(copy.path() + " is truncated",
                     [&] { return host::Library(copy.path(), host::Build::SSE3); });
  }
}

TEST(Host, PicksTheBestBuildAndRefusesABetterOne) {
  const char* best = std::getenv("VORSA_BEST_BUILD");
  if (best == nullptr) GTEST_SKIP() << "needs a known processor";
  // The build chosen when none is asked for is the yardstick for the loop below, which relies on
  // the order of the enumerators: a greater one needs more of the processor.
  const host::Build picked = host::Library(library_under_test().path).build();
  EXPECT_EQ(name_of(picked), best);
  for (const host::Build build : host::builds) {
    if (build > picked)
      expect_complaint("processor lacks",
                       [&] { return host::Library(library_under_test().path, build); });
  }
}

// A texel takes 4 bytes, so a row of 4 needs 16 and two such rows need 32; 15 and 31 miss by one.
// A pitch of 0 asks for the packed one, which can itself be too large: 2^15 texels make a row of
// 2^17 bytes, and 2^15 rows make a slice of 2^32. The last two shapes show that a given pitch must
// fit 32 bits even where a single row or slice leaves it unused.
TEST(Host, RefusesShapesThatBreakTheRecord) {
  const std::pair<const char*, host::ImageShape> cases[] = {
      {"width", {0, 1}},
      {"height", {1, std::int64_t{1} << 31}},
      {"depth", {1, 1, -1}},
      {"row_pitch must be at least 16", {4, 2, 1, 15}},
      {"row_pitch must be below", {4, 2, 1, std::uint64_t{1} << 32}},
      {"slice_pitch must be at least 32", {4, 2, 2, 0, 31}},
      {"slice_pitch must be below 2^32, not 4294967296, the packed pitch", {1 << 15, 1 << 15, 2}},
      {"row_pitch must be below 2^32, not 4294967296, the packed pitch", {1 << 30, 2}},
      {"row_pitch must be below", {4, 1, 1, std::uint64_t{1} << 32}},
      {"slice_pitch must be below", {4, 2, 1, 0, std::uint64_t{1} << 32}},
  };
  char pixel[4];
  for (const auto& bad : cases)
    expect_complaint(bad.first, [&] { return host::make_record(bad.second, pixel); });
  expect_complaint("no pixels", [] { return host::make_record({}, nullptr); });
  std::ostringstream at;
  at << std::hex << last_address - 2;
  // The default shape is a single texel. Three of its bytes fit from here, and the fourth would
  // wrap to address 0.
  expect_complaint("the image of 4 bytes at 0x" + at.str() + " does not fit the address space",
                   [] { return host::make_record({}, reinterpret_cast<void*>(last_address - 2)); });
}

// The pitches in a case are those expected in the record, after a 0 has been replaced where a
// packed pitch is needed: two rows of 4 texels get 16. The first case points at memory that the
// test does not own, so make_record may calculate with the address but must not read there.
TEST(Host, AcceptsShapesAtTheRecordsLimits) {
  char pixels[4];
  const struct {
    host::ImageShape shape;
    void* at;
    std::uint64_t row_pitch, slice_pitch;  // the record's
  } cases[] = {
      {{}, reinterpret_cast<void*>(last_address - 3), 0, 0},  // the last byte is the last address
      {{4, 1, 2, 15}, pixels, 15, 16},  // one row: any pitch, and the slices packed after 16 bytes
      {{4, 1, 1, 0xFFFF'FFFF}, pixels, 0xFFFF'FFFF, 0},
      {{4, 2, 1, 0, 31}, pixels, 16, 31},  // one slice: its pitch is never read
      {{4, 2, 1, 16, 0xFFFF'FFFF}, pixels, 16, 0xFFFF'FFFF},
  };
  for (const auto& [shape, at, row_pitch, slice_pitch] : cases) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + " x " +
                 std::to_string(shape.depth) + ", pitches " + std::to_string(shape.row_pitch) +
                 " and " + std::to_string(shape.slice_pitch));
    // Declared outside the macro so that the checks below can see it. If make_record throws, they
    // compare against zeros.
    image_record record{};
    EXPECT_NO_THROW(record = host::make_record(shape, at));
    EXPECT_EQ(record.row_pitch, row_pitch);
    EXPECT_EQ(record.slice_pitch, slice_pitch);
  }
}

// The record's promise: no entry reads the pitches of an image of one row and one slice.
using OneRowImage = EachBuild;
// The alias adds no members; it gives these tests a suite name of their own.
FOR_EACH_BUILD(OneRowImage);

// Coordinates lie inside and outside the single row and slice, so addressing has to bring
// neighbours back to index 0. An entry that multiplied a pitch by an index not yet brought back
// would read elsewhere, and its values would change with the pitch.
TEST_P(OneRowImage, GivesTheSameValuesWhateverItsPitches) {
  const FencedImage image({13}, Fence::before_rows);
  const Float4 x{-0.7, 0.5, 6.3, 13.6};
  const Float4 y{0.5, -0.4, 1.3, 0.8};
  const Float4 z{0.5, 1.2, -0.3, 0.9};
  const struct {
    Float4 origin, step;
  } lines[] = {
      {{0.3, 0.5}, {1, 0}},   {{0.3, 0.8}, {1, 0}}, {{12.6, 0.2}, {-1, 0}},    {{0.5, 0.5}, {2, 0}},
      {{0.3, 0.5}, {0.7, 0}}, {{1.5, 0.5}, {1, 1}}, {{0.3, -0.4}, {0.6, 0.3}},
  };
  // The values of a varied set of entries, by entry.
  const auto values_with_pitches = [&](std::uint64_t pitch) {
    // The pixels stay the same and only the pitches differ. A pitch of 4 is far below the 52 bytes
    // of this row and is accepted only because there is no second row.
    const image_record record = host::make_record({13, 1, 1, pitch, pitch}, image.record.pixels);
    std::map<std::string, std::vector<Pixel>> values;
    for (const unsigned sampler : float_samplers) {
      const auto name = [&](Layout layout, const char* member) {
        return entry_name(GetParam(), layout, member, sampler);
      };
      for (int k = 0; k < 4; ++k) {
        const Float4 at{x[k], y[k], z[k]};
        values[name(Layout::transposed, "read_2d_ff")].push_back(
            pixel_from(table().read_2d_ff[sampler](&record, at)));
        values[name(Layout::transposed, "read_3d_ff")].push_back(
            pixel_from(table().read_3d_ff[sampler](&record, at)));
        values[name(Layout::transposed, "read_2d_arr_ff")].push_back(
            pixel_from(table().read_2d_arr_ff[sampler](&record, at)));
      }
      for (const Layout layout : layouts) {
        const bool is_plain = layout == Layout::plain;
        float samples[16];
        library().wide_calls().read4_2d(
            is_plain ? plain().read4_2d_ff[sampler] : table().read4_2d_ff[sampler], &record, x, y,
            samples);
        values[name(layout, "read4_2d_ff")] = pixels_from(samples, layout, 4);
        library().wide_calls().read4_3d(
            is_plain ? plain().read4_3d_ff[sampler] : table().read4_3d_ff[sampler], &record, x, y,
            z, samples);
        values[name(layout, "read4_3d_ff")] = pixels_from(samples, layout, 4);
        for (const auto& [origin, step] : lines) {
          // Twelve samples of four channels. Storing them as Float4 gives the buffer that type's
          // alignment, although it is filled through float pointers.
          std::vector<Float4> items(12);
          auto* floats = reinterpret_cast<float*>(items.data());
          // Where a channel of the first sample goes. The plain entry takes one buffer for all
          // channels and the transposed entry takes four, so the same storage serves both.
          const auto buffer = [&](int channel) { return floats + place(layout, 12, 0, channel); };
          is_plain ? plain().read_array_2d_ff[sampler](&record, 0, 12, buffer(0), origin, step)
                   : table().read_array_2d_ff[sampler](&record, 0, 12, buffer(0), buffer(1),
                                                       buffer(2), buffer(3), origin, step);
          const std::vector<Pixel> line = pixels_from(floats, layout, 12);
          // The lines of one entry are appended in a fixed order, which lets whole vectors be
          // compared between pitches.
          std::vector<Pixel>& all = values[name(layout, "read_array_2d_ff")];
          all.insert(all.end(), line.begin(), line.end());
        }
      }
    }
    return values;
  };

  // Pitches of 0 give the baseline. The others are the size of one texel and the largest value of
  // 32 bits, where a stray use would move the address furthest.
  const auto without_pitches = values_with_pitches(0);
  for (const std::uint64_t pitch : {4U, 0xFFFF'FFFFU}) {
    for (const auto& [entry, values] : values_with_pitches(pitch))
      EXPECT_EQ(values, without_pitches.at(entry)) << entry << " with pitches of " << pitch;
  }
}

}  // namespace
}  // namespace vorsa::test
