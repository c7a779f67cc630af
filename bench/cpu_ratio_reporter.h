// A benchmark reporter that prints the usual table, then the CPU time of some benchmarks
// as multiples of a base benchmark's ("BM_Step / BM_Base: 1.84").
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zephlet::bench {

class CpuRatioReporter : public benchmark::ConsoleReporter {
 public:
  CpuRatioReporter(std::string base, std::vector<std::string> compared)
      : base_(std::move(base)), compared_(std::move(compared)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto base = cpu_.find(base_);
    if (base == cpu_.end() || base->second <= 0) return;
    for (const std::string& name : compared_) {
      const auto it = cpu_.find(name);
      if (it != cpu_.end())
        std::printf("%s / %s: %.2f\n", name.c_str(), base_.c_str(), it->second / base->second);
    }
  }

 private:
  std::string base_;
  std::vector<std::string> compared_;
  std::map<std::string, double> cpu_;
};

// Runs the registered benchmarks with that reporter.
inline int RunWithRatios(int argc, char** argv, std::string base,
                         std::vector<std::string> compared) {
  benchmark::Initialize(&argc, argv);
  CpuRatioReporter reporter(std::move(base), std::move(compared));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace zephlet::bench
