// TCircleMove ("Circle"): moves the character's top-left corner round a circle about
// the screen's centre (less half the window) or about the mouse pointer, half a degree
// per step.
#pragma once

#include <cstdint>

#include "movement/move_zephlet.h"

namespace zephlet {

class TCircleMove final : public TMoveZephlet {
 public:
  explicit TCircleMove(MoveGeometry& geometry) : TMoveZephlet(geometry) {}
  // The thread calls MoveStep, so it must end while this object is still whole.
  ~TCircleMove() override { Shutdown(); }

  // Circle radius in pixels.
  int32_t Radius = 0;
  // Direction as seen on the screen.
  bool Clockwise = false;
  // True: circle about the mouse pointer; false: about the screen's centre.
  bool TrackMouse = false;
  // 3.14159 / 180: the circle is drawn with this approximation of pi, so a sine or
  // cosine that should be exactly 1 falls just short of it.
  double DegToRad = 0.017453277777777778;
  // The current angle in degrees; 0 is below the centre, 90 right of it, 180 above it.
  double Angle = -1;

  // Sets the direction and the angle the circle starts from: 360 clockwise, -1 otherwise.
  void SetClockwise(bool clockwise);
  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
};

}  // namespace zephlet
