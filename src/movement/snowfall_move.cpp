#include "movement/snowfall_move.h"

#include <cmath>

#include "movement/move_numbers.h"
#include "runtime/random.h"

namespace zephlet {
namespace {

// A fall's sway rate and speed, each drawn from its own range.
double DrawPhaseStep() {
  return runtime::RandomReal() / 10 + 0.02;
}
double DrawFallSpeed() {
  return runtime::RandomReal() + 0.7;
}

}  // namespace

TSnowfallMove::TSnowfallMove(MoveGeometry& geometry) : TMoveZephlet(geometry) {
  runtime::Randomize();
  // The draws in this order: phase step, speed, column, height.
  PhaseStep = DrawPhaseStep();
  FallSpeed = DrawFallSpeed();
  Phase = 0;
  const ScreenSize screen = geometry_.Screen();
  PosX = runtime::Random(Clamp32(int64_t{screen.width} - 50));
  PosY = runtime::Random(screen.height);
}

void TSnowfallMove::MoveStep() {
  const ScreenSize screen = geometry_.Screen();
  PosY += FallSpeed;
  if (PosY > screen.height) {
    // Fallen off the bottom: a new fall from just above the screen, at a new column,
    // with its own speed and sway rate. 64 bits, since Am is a setting.
    PosX = runtime::Random(Clamp32(int64_t{screen.width} - Am - 30));
    PosY = -static_cast<double>(geometry_.Window().height);
    PhaseStep = DrawPhaseStep();
    FallSpeed = DrawFallSpeed();
  }
  Phase += PhaseStep;
  geometry_.SetTop(Round(PosY));
  geometry_.SetLeft(Round(std::sin(Phase) * Am + PosX));
}

}  // namespace zephlet
