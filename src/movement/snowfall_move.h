// TSnowfallMove ("Snowfall"): lets the character fall down the screen like a snowflake,
// swaying sideways, and starts it again above the top at a new place, with a new speed
// and sway rate, once it has fallen off the bottom.
#pragma once

#include <cstdint>

#include "movement/move_zephlet.h"

namespace zephlet {

class TSnowfallMove final : public TMoveZephlet {
 public:
  // Seeds the random generator again and draws the first fall; the window is not moved
  // until the first step.
  explicit TSnowfallMove(MoveGeometry& geometry);
  // The thread calls MoveStep, so it must end while this object is still whole.
  ~TSnowfallMove() override { Shutdown(); }

  // Sway amplitude in pixels.
  int32_t Am = 0;
  // Sway phase in radians; never reset.
  double Phase = 0;
  // Horizontal centre of the sway, in pixels.
  double PosX = 0;
  // The window's top edge, in pixels.
  double PosY = 0;
  // Phase increase per step, from 0.02 up to 0.12.
  double PhaseStep = 0;
  // Pixels fallen per step, from 0.7 up to 1.7.
  double FallSpeed = 0;

  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
};

}  // namespace zephlet
