// TTrackMouse ("TrackMouse"): the character creeps after the mouse pointer. Each step
// closes a hundredth of the distance between the window's centre and the pointer, in
// whole pixels, so on an axis where that distance is below 100 pixels it does not move.
#pragma once

#include "movement/move_zephlet.h"

namespace zephlet {

class TTrackMouse final : public TMoveZephlet {
 public:
  explicit TTrackMouse(MoveGeometry& geometry) : TMoveZephlet(geometry) {}
  // Stops the thread while this object's MoveStep can still be called.
  ~TTrackMouse() override { Shutdown(); }

  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
};

}  // namespace zephlet
