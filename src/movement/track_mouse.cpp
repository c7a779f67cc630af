#include "movement/track_mouse.h"

#include <cstdint>

#include "movement/move_numbers.h"

namespace zephlet {
namespace {

// A hundredth of the distance from the window's centre to the pointer on one axis, as
// an integer division toward zero: -150 gives -1, 99 gives 0. In 64 bits, since the
// pointer and the window may lie far apart.
int64_t Hundredth(int32_t pointer, int32_t edge, int32_t size) {
  return (int64_t{pointer} - edge - size / 2) / 100;
}

}  // namespace

void TTrackMouse::MoveStep() {
  const WindowBounds window = geometry_.Window();
  const ScreenPoint pointer = geometry_.Cursor();
  const int64_t dx = Hundredth(pointer.x, window.left, window.width);
  const int64_t dy = Hundredth(pointer.y, window.top, window.height);
  geometry_.SetLeft(Clamp32(window.left + dx));
  geometry_.SetTop(Clamp32(window.top + dy));
}

}  // namespace zephlet
