#include "movement/gravity_move.h"

#include "movement/move_numbers.h"

namespace zephlet {
namespace {

// How far below the floor line the window lands.
constexpr int64_t kLandingDepth = 5;

}  // namespace

void TGravityMove::Run() {
  if (!HandOver([this] { RunPrologue(); })) return;
  TMoveZephlet::Run();
}

void TGravityMove::RunPrologue() {
  if (StartPosition == "Left") {
    geometry_.SetLeft(0);
  } else if (StartPosition == "Right") {
    const WindowBounds window = geometry_.Window();
    geometry_.SetLeft(Clamp32(int64_t{geometry_.Screen().width} - window.width));
  }
}

void TGravityMove::MoveStep() {
  const WindowBounds window = geometry_.Window();
  const ScreenRect work_area = geometry_.WorkArea();
  // The floor is the work area's height counted from the top of the screen, whatever
  // WA.Top is, less the window's height. Sums in 64 bits: bounds may be anything.
  const int64_t floor = int64_t{work_area.bottom} - work_area.top - window.height;
  const int64_t top = window.top;
  const int32_t velocity = Velocity;
  int64_t new_top = top;

  if (top + velocity < floor && Falling) {
    // Falling: a little faster each step.
    new_top = top + velocity;
    Velocity = Clamp32(int64_t{velocity} + 1);
  } else if (top < floor && Falling) {
    // The step would pass the floor: land a little below it.
    new_top = floor + kLandingDepth;
  } else {
    Falling = false;
    Rising = true;
    if (top > 0 && velocity >= 0) {
      // Rising with the landing's speed, which drops by one each step and by one more
      // at each multiple of 4, so that each bounce is lower than the one before.
      new_top = top - velocity;
      Velocity = velocity - 1;
      if (Velocity % 4 == 0) --Velocity;
    } else {
      // The rise is spent, or the window is at or above the top of the screen: fall again.
      Falling = true;
      Rising = false;
    }
  }
  // Set even when unchanged.
  geometry_.SetTop(Clamp32(new_top));
}

}  // namespace zephlet
