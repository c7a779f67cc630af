// TGravityMove ("Gravity"): drops the character, which bounces on the bottom of the
// work area with ever lower bounces until it lies still there.
#pragma once

#include <cstdint>
#include <string>

#include "movement/move_zephlet.h"

namespace zephlet {

class TGravityMove final : public TMoveZephlet {
 public:
  explicit TGravityMove(MoveGeometry& geometry) : TMoveZephlet(geometry) {}
  // The thread calls MoveStep, so it must end while this object is still whole.
  ~TGravityMove() override { Shutdown(); }

  // "Left" or "Right" put the window against that screen edge at the start; any other
  // text leaves it where it is.
  std::string StartPosition;
  // Pixels per step, positive downwards.
  int32_t Velocity = 0;
  bool Rising = false;
  bool Falling = true;

  // The start placement: the window's left edge against the screen edge that
  // StartPosition names. The top is not changed; the fall starts from there.
  void RunPrologue();
  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
  // The start placement, handed over like a step, then the base body.
  void Run() override;
};

}  // namespace zephlet
