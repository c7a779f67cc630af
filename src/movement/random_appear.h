// TRandomAppear ("RndAppear"): the character jumps to a random place on the screen at
// every step. It does not slide; the pause between jumps is the remapped Speed.
#pragma once

#include "movement/move_zephlet.h"

namespace zephlet {

class TRandomAppear final : public TMoveZephlet {
 public:
  explicit TRandomAppear(MoveGeometry& geometry) : TMoveZephlet(geometry) {}
  // Stops the thread while this object's MoveStep can still be called.
  ~TRandomAppear() override { Shutdown(); }

  // x := Random(SW - W), then y := Random(SH - H); L := x, then T := y.
  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
};

}  // namespace zephlet
