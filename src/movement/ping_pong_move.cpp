#include "movement/ping_pong_move.h"

#include <cstdlib>

#include "movement/move_numbers.h"

namespace zephlet {
namespace {

// The delta pointing towards larger (Positive) or smaller (Negative) coordinates; in
// 64 bits, since the magnitude of the smallest 32-bit number has no 32-bit form.
int32_t Positive(int32_t delta) {
  return Clamp32(std::abs(int64_t{delta}));
}
int32_t Negative(int32_t delta) {
  return Clamp32(-std::abs(int64_t{delta}));
}

}  // namespace

void TPingPongMove::MoveStep() {
  const WindowBounds window = geometry_.Window();
  // The area's right and bottom edges. It starts at (0, 0) whatever WA.Left and WA.Top
  // are: only the work area's size counts.
  int64_t area_width = 0;
  int64_t area_height = 0;
  if (FullScreen) {
    const ScreenSize screen = geometry_.Screen();
    area_width = screen.width;
    area_height = screen.height;
  } else {
    const ScreenRect work_area = geometry_.WorkArea();
    area_width = int64_t{work_area.right} - work_area.left;
    area_height = int64_t{work_area.bottom} - work_area.top;
  }

  // The first movement is to the right and down.
  if (!Started) {
    DeltaX = StepSize;
    DeltaY = StepSize;
    Started = true;
  }

  // A step that would cross an edge turns the delta first, so the window touches the
  // edge on one step and moves away on the next.
  const int64_t left = window.left;
  const int64_t top = window.top;
  if (left + DeltaX + window.width > area_width) {
    DeltaX = Negative(DeltaX);
  } else if (left + DeltaX < 0) {
    DeltaX = Positive(DeltaX);
  }
  if (top + DeltaY + window.height > area_height) {
    DeltaY = Negative(DeltaY);
  } else if (top + DeltaY < 0) {
    DeltaY = Positive(DeltaY);
  }

  geometry_.SetLeft(Clamp32(left + DeltaX));
  geometry_.SetTop(Clamp32(top + DeltaY));
}

}  // namespace zephlet
