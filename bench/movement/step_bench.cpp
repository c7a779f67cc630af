// The main thread's cost of one movement step of the walker ("Hor") and of the mover
// that computes most ("Circle"), beside the cost of a bare window move, as ratios. The
// steps run on the headless platform, whose window move only records the new bounds:
// the figures are the movers' own share; under Win32 the system's move adds the same
// cost to a step and to a bare move.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "movement/circle_move.h"
#include "movement/hor_move.h"
#include "platform/character_window.h"
#include "platform/headless/headless_platform.h"

namespace zephlet {
namespace {

struct Desktop {
  headless::HeadlessPlatform platform;
  PlatformCharacterWindow window{platform};
  PlatformMoveGeometry geometry{platform, window};

  Desktop() {
    platform.Reset();
    platform.work_area = ScreenRect{0, 0, 1024, 728};
    platform.CreateFormWindow({});
    platform.SetFormBounds({0, 632, 96, 96});
    platform.ShowForm();
  }
};

void BM_BareMove(benchmark::State& state) {
  Desktop desktop;
  int32_t left = 0;
  for (auto _ : state) {
    left = left >= 1024 ? -96 : left + 1;
    desktop.platform.SetFormBounds({left, 632, 96, 96});
  }
  benchmark::DoNotOptimize(desktop.platform.form.bounds);
}
BENCHMARK(BM_BareMove);

void BM_HorStep(benchmark::State& state) {
  Desktop desktop;
  THorMove mover(desktop.geometry);
  mover.SetMoveDir("Right");
  mover.StartPosition = "TaskBar";
  for (auto _ : state) mover.MoveStep();
  benchmark::DoNotOptimize(desktop.platform.form.bounds);
}
BENCHMARK(BM_HorStep);

void BM_CircleStep(benchmark::State& state) {
  Desktop desktop;
  TCircleMove mover(desktop.geometry);
  mover.Radius = 100;
  mover.SetClockwise(true);
  for (auto _ : state) mover.MoveStep();
  benchmark::DoNotOptimize(desktop.platform.form.bounds);
}
BENCHMARK(BM_CircleStep);

// Prints the usual table, then each step's cost as a multiple of the bare move's.
class StepRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        cpu_[run.run_name.function_name] = run.GetAdjustedCPUTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto bare = cpu_.find("BM_BareMove");
    if (bare == cpu_.end() || bare->second <= 0) return;
    for (const char* name : {"BM_HorStep", "BM_CircleStep"}) {
      const auto step = cpu_.find(name);
      if (step != cpu_.end())
        std::printf("%s / bare move: %.2f\n", name + 3, step->second / bare->second);
    }
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace
}  // namespace zephlet

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zephlet::StepRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
