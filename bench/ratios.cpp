/*
 * Reduces each benchmark to its best time per item, then prints those times and tables of ratios
 * between them. `ReportRuns` fills a map as runs finish, and `Finalize` looks up pairs in it by
 * name. Those names are spelled out here and must match the ones registered in main.cpp; one that
 * does not match shows as a dash, not as an error. Ratios put the first-named benchmark on top, so
 * above 1 means that the first is slower.
 */
#include "ratios.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorsa::bench {

bool RatioReporter::ReportContext(const Context& context) {
  // The context goes to the error stream, which keeps it out of the tables on standard output.
  PrintBasicContext(&GetErrorStream(), context);
  return true;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Skips the aggregates, such as means, that the library adds for repeated runs.
    if (run.run_type != Run::RT_Iteration) continue;
    // Dividing by the items makes lines of different lengths comparable: 512 ns for 1024 items is
    // 0.5 ns. `at` throws if a benchmark did not set the counter.
    const double time = run.GetAdjustedCPUTime() / run.counters.at("items");
    // Inserts only when the name is new. Otherwise this refers to the best so far, which the next
    // line can only lower.
    double& best =
        nanoseconds_per_item_.try_emplace(run.run_name.function_name, time).first->second;
    best = std::min(best, time);
  }
}

double RatioReporter::ratio(const std::string& first, const std::string& second) const {
  const auto& times = nanoseconds_per_item_;
  return times.contains(first) && times.contains(second) ? times.at(first) / times.at(second) : NAN;
}

void RatioReporter::Finalize() {
  for (const auto& [name, time] : nanoseconds_per_item_)
    std::printf("%-60s %7.3f ns an item\n", name.c_str(), time);

  // Each column's name is also the argument from which `value` builds its keys.
  const auto row = [](const std::string& title, const auto& columns, auto value) {
    std::printf("%-44s", title.c_str());
    for (const char* column : columns) {
      const double figure = value(column);
      std::isnan(figure) ? std::printf("%12s", "-") : std::printf("%12.2f", figure);
    }
    std::printf("\n");
  };

  const auto steps = {"(1,0)", "(0.7,0)", "(0.866,0.5)"};
  std::printf("\n%-44s", "AVX10, speed-up over scalar code at step");
  for (const char* step : steps) std::printf("%12s", step);
  std::printf("\n");
  // There is no plain/read_2d row, as main.cpp times the single reads through the transposed table
  // only.
  for (const std::string read : {"transposed/read_2d", "plain/read4_2d", "transposed/read4_2d",
                                 "plain/read_array", "transposed/read_array"}) {
    row(read, steps, [&](const std::string& step) {
      // With 2 ns for the baseline and 0.5 ns for the library, this prints 4.00.
      return ratio("baseline/" + step, "AVX10/" + read + "/linear_edge/" + step);
    });
  }

  const auto units = {"SSE3/plain",       "SSE3/transposed", "SSE41/plain",
                      "SSE41/transposed", "AVX10/plain",     "AVX10/transposed"};
  // Each build's heading is 24 wide, to span its two columns of 12.
  std::printf("\n%-44s%24s%24s%24s\n%-44s", "", "SSE3", "SSE41", "AVX10",
              "Time of the first over that of the second");
  for (int build = 0; build < 3; ++build) std::printf("%12s%12s", "plain", "transposed");
  std::printf("\n");
  const auto in_every_unit = [&](const std::string& title, const std::string& first,
                                 const std::string& second) {
    row(title, units, [&](const std::string& unit) { return ratio(unit + first, unit + second); });
  };
  // memset is registered without a unit, so all six columns share one denominator and
  // `in_every_unit` does not fit.
  row("copy_run, memset", units, [&](const std::string& unit) {
    return ratio(unit + "/read_array/nearest_border/(1,0)", "memset");
  });
  for (const std::string step : {"(1,0)", "(1,1)", "(0.7,0)"}) {
    in_every_unit("four-sample loop, array read at " + step, "/read4_2d/linear_edge/" + step,
                  "/read_array/linear_edge/" + step);
  }
  for (const std::string step : {"(1,0)", "(1,1)", "(0.7,0)", "(0.866,0.5)"}) {
    in_every_unit("border, clamp-to-edge at " + step, "/read_array/linear_border/" + step,
                  "/read_array/linear_edge/" + step);
  }
  // Only lengths other than 1024 add a suffix to the name.
  in_every_unit("an item of 1024, an item of 256", "/read_array/linear_edge/(1,0)",
                "/read_array/linear_edge/(1,0)/256");
  for (const std::string step : {"(1,0)", "(0.7,0)", "(1,1)"}) {
    in_every_unit("16-byte, 64-byte aligned output at " + step,
                  "/read_array_at_16/linear_edge/" + step, "/read_array/linear_edge/" + step);
  }
}

}  // namespace vorsa::bench
