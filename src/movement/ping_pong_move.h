// TPingPongMove ("PingPong"): moves the character diagonally, one pixel per step and
// axis, and bounces it off the edges of its area. The area is the screen (FullScreen)
// or the work area's size; either way it begins at (0, 0), so with the taskbar at the
// top or left the window walks into the taskbar's strip and turns short of the far edge.
#pragma once

#include <cstdint>

#include "movement/move_zephlet.h"

namespace zephlet {

class TPingPongMove final : public TMoveZephlet {
 public:
  explicit TPingPongMove(MoveGeometry& geometry) : TMoveZephlet(geometry) {}
  // The thread calls MoveStep, so it must end while this object is still whole.
  ~TPingPongMove() override { Shutdown(); }

  // Pixels per step on each axis; always 1.
  int32_t StepSize = 1;
  // True: the area is the screen; false: the work area's size.
  bool FullScreen = false;
  // Whether DeltaX and DeltaY have their first values (set on the first step).
  bool Started = false;
  // Pixels per step, negative to the left.
  int32_t DeltaX = 0;
  // Pixels per step, negative upwards.
  int32_t DeltaY = 0;

  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
};

}  // namespace zephlet
