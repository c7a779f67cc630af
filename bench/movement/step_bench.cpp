// The main thread's cost of one movement step of the walker ("Hor") and of the mover
// that computes most ("Circle"), beside the cost of a bare window move, as ratios. The
// steps run on the headless platform, whose window move only records the new bounds:
// the figures are the movers' own share; under Win32 the system's move adds the same
// cost to a step and to a bare move.
#include <benchmark/benchmark.h>

#include "cpu_ratio_reporter.h"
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

}  // namespace
}  // namespace zephlet

int main(int argc, char** argv) {
  return zephlet::bench::RunWithRatios(argc, argv, "BM_BareMove", {"BM_HorStep", "BM_CircleStep"});
}
