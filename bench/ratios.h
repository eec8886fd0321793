// Keeps the best time of every benchmark, and ends the run on the ratios that matter.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace vorsa::bench {

class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // How many times as long an item takes in the first. NaN if either did not run.
  double ratio(const std::string& first, const std::string& second) const;

  std::map<std::string, double> nanoseconds_per_item_;
};

}  // namespace vorsa::bench
