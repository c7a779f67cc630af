#include "movement/circle_move.h"

#include <cmath>

#include "movement/move_numbers.h"

namespace zephlet {

void TCircleMove::SetClockwise(bool clockwise) {
  Clockwise = clockwise;
  Angle = clockwise ? 360 : -1;
}

void TCircleMove::MoveStep() {
  // Half a degree per step. The wrap jumps straight to 359 (or 0) and so skips a half
  // step: 0.5, 0, 359, 358.5 clockwise; 358.5, 359, 0, 0.5 the other way.
  if (Clockwise) {
    Angle = Angle == 0 ? 359 : Angle - 0.5;
  } else {
    Angle = Angle == 359 ? 0 : Angle + 0.5;
  }

  int64_t centre_x = 0;
  int64_t centre_y = 0;
  if (TrackMouse) {
    const ScreenPoint cursor = geometry_.Cursor();
    centre_x = cursor.x;
    centre_y = cursor.y;
  } else {
    // The window's place when centred on the screen; halves round to even.
    const WindowBounds window = geometry_.Window();
    const ScreenSize screen = geometry_.Screen();
    centre_x = Round(static_cast<double>(int64_t{screen.width} - window.width) / 2);
    centre_y = Round(static_cast<double>(int64_t{screen.height} - window.height) / 2);
  }

  // Sums in 64 bits: Radius is a setting and may be anything.
  const double radians = Angle * DegToRad;
  geometry_.SetLeft(Clamp32(centre_x + Trunc(std::sin(radians) * Radius)));
  geometry_.SetTop(Clamp32(centre_y + Trunc(std::cos(radians) * Radius)));
}

}  // namespace zephlet
