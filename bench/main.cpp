// Times every family of entries and every kind of run, through the loaded tables.
#include <emmintrin.h>

#include <cstring>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

#include "library.h"
#include "loops.h"
#include "ratios.h"
#include "record.h"

namespace vorsa::bench {
namespace {

constexpr int image_size = 2000;
constexpr int line_items = 1024;

struct NamedSampler {
  const char* name;
  Sampler sampler;
};

constexpr NamedSampler nearest_edge{"nearest_edge", {AddressMode::clamp_edge}};
constexpr NamedSampler nearest_border{"nearest_border", {AddressMode::clamp}};
constexpr NamedSampler linear_edge{"linear_edge",
                                   {AddressMode::clamp_edge, false, FilterMode::linear}};
constexpr NamedSampler linear_border{"linear_border",
                                     {AddressMode::clamp, false, FilterMode::linear}};

constexpr Float4 along_row{1, 0};
constexpr Float4 resampled{0.7, 0};
constexpr Float4 rotated{0.866, 0.5};
constexpr Float4 diagonal{1, 1};

std::string name_of(Float4 step) {
  std::ostringstream text;
  text << '(' << step[0] << ',' << step[1] << ')';
  return text.str();
}

constexpr int cycle_lines = 900;

// Flushes the image from every cache level.
void evict(const image_record& image) {
  const auto* bytes = static_cast<const char*>(image.pixels);
  const std::size_t size = image.slice_pitch * (image.max_index[2] + 1);
  for (std::size_t offset = 0; offset < size; offset += 64) _mm_clflush(bytes + offset);
  _mm_mfence();
}

// Every iteration takes the next line down, off the texel centres and inside the image, as a host
// reads an image's lines one after another: a line finds most of its texels where the line before
// left them, in the cache, and the rest in memory. Every `cycle_lines` the walk starts again from
// the top, where a host would find the image in memory, but some or all of the last cycle's texels
// may still be cached, as the machine's other work allows. So the image is flushed, untimed, before
// every cycle.
void add(const std::string& name, Loop loop, Line line, Float4 step, int items = line_items) {
  line.step = step;
  line.items = items;
  benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) mutable {
    const float x = step[0] < 0 ? image_size - 20.23F : 20.23F;
    int row = 0;
    for ([[maybe_unused]] auto iteration : state) {
      if (row % cycle_lines == 0) {
        state.PauseTiming();
        evict(*line.image);
        state.ResumeTiming();
      }
      line.origin = Float4{x, 10.3F + static_cast<float>(row++ % cycle_lines), 0.8F};
      loop(line);
      benchmark::ClobberMemory();
    }
    state.counters["items"] = items;
  });
}

void add_unit(const host::Library& library, bool plain, Line line) {
  const Loops& loops = library.build() == host::Build::AVX10 ? avx_loops : sse_loops;
  const std::string unit = name_of(library.build()) + (plain ? "/plain/" : "/transposed/");
  line.plain = plain ? &library.plain() : nullptr;
  line.table = &library.transposed();
  const auto reads = [&](const char* family, Loop loop, NamedSampler named,
                         std::initializer_list<Float4> steps, int items = line_items) {
    line.sampler = sampler_index(named.sampler);
    const std::string length = items == line_items ? "" : "/" + std::to_string(items);
    for (const Float4 step : steps) {
      add((unit + family)
              .append("/")
              .append(named.name)
              .append("/")
              .append(name_of(step))
              .append(length),
          loop, line, step, items);
    }
  };

  // These pass no wide vectors, so the same calling loops time every build.
  if (!plain) {
    reads("read_2d", sse_loops.read_2d, linear_edge, {along_row, resampled, rotated});
    reads("read_2d", sse_loops.read_2d, linear_border, {along_row});
    reads("read_2d", sse_loops.read_2d, nearest_edge, {along_row});
    reads("read_2d_integer", sse_loops.read_2d_integer, nearest_edge, {along_row});
    reads("read_2d_array", sse_loops.read_2d_array, linear_edge, {along_row});
    reads("read_3d", sse_loops.read_3d, linear_edge, {along_row});
    add(unit + "write", sse_loops.write, line, along_row);
  }
  reads("read4_2d", loops.read4_2d, linear_edge, {along_row, resampled, rotated, diagonal});
  reads("read4_2d", loops.read4_2d, linear_border, {along_row});
  reads("read4_2d", loops.read4_2d, nearest_edge, {along_row});
  reads("read4_3d", loops.read4_3d, linear_edge, {along_row});
  reads("read8", loops.read8, linear_edge, {along_row});
  reads("read_array", loops.read_array, linear_edge,
        {along_row, resampled, rotated, diagonal, Float4{-1, 0}, Float4{}});
  reads("read_array", loops.read_array, linear_edge, {along_row, 2 * along_row, 3 * along_row},
        256);
  reads("read_array", loops.read_array, linear_border, {along_row, resampled, rotated, diagonal});
  reads("read_array", loops.read_array, nearest_border, {along_row, rotated});
  reads("read_array", loops.read_array, nearest_edge, {along_row});
  // The buffers are promised 16-byte alignment only. These write from 16 bytes past a 64-byte
  // boundary, where a 32-byte store may cross a cache line.
  line.values += 4;
  reads("read_array_at_16", loops.read_array, linear_edge, {along_row, resampled, diagonal});
  line.values -= 4;
  add(unit + "write4", loops.write4, line, along_row);
  add(unit + "write8", loops.write8, line, along_row);
  add(unit + "write_array", loops.write_array, line, along_row);
}

void run() {
  // The second slice serves the 3D and layered reads.
  std::vector<std::uint32_t> pixels(std::size_t{2} * image_size * image_size);
  std::minstd_rand noise;
  for (std::uint32_t& pixel : pixels) pixel = noise();
  const image_record image = host::make_record({image_size, image_size, 2}, pixels.data());
  alignas(64) float values[4 * line_items + 4]{};
  const Line line{.image = &image, .values = values};

  add(
      "memset", [](const Line& l) { std::memset(l.values, 0, sizeof(Float4) * l.items); }, line,
      along_row);
  if (host::processor_supports(host::Build::AVX10)) {
    for (const Float4 step : {along_row, resampled, rotated})
      add("baseline/" + name_of(step), baseline, line, step);
  }
  std::vector<host::Library> libraries;
  for (const host::Build build : host::builds) {
    if (!host::processor_supports(build)) continue;
    libraries.emplace_back(VORSA_LIBRARY, build);
    for (const bool plain : {true, false}) add_unit(libraries.back(), plain, line);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace
}  // namespace vorsa::bench

int main(int argc, char** argv) try {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vorsa::bench::run();
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
