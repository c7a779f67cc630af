// TRandomMove ("Shake"): the character jitters by a random offset of at most Am pixels
// per axis and step. The offsets are not undone, so it wanders over the screen in a
// random walk; a window that has wandered past an edge is pulled back one pixel a step.
#pragma once

#include <cstdint>

#include "movement/move_zephlet.h"

namespace zephlet {

class TRandomMove final : public TMoveZephlet {
 public:
  explicit TRandomMove(MoveGeometry& geometry) : TMoveZephlet(geometry) {}
  // Stops the thread while this object's MoveStep can still be called.
  ~TRandomMove() override { Shutdown(); }

  // The largest offset per axis and step, in pixels (the Am setting).
  int32_t Am = 0;

  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
};

}  // namespace zephlet
