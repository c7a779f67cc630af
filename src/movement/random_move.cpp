#include "movement/random_move.h"

#include "movement/move_numbers.h"
#include "runtime/random.h"

namespace zephlet {
namespace {

// Random(Am + 1) - Random(Am + 1), the first draw less the second: -Am to Am with the
// small offsets the likeliest. Am + 1 is made in 64 bits since Am is a setting; an Am
// below 0 gives spans of zero or less, so both draws are 0.
int64_t Offset(int32_t am) {
  const int32_t span = Clamp32(int64_t{am} + 1);
  const int64_t first = runtime::Random(span);
  const int64_t second = runtime::Random(span);
  return first - second;
}

}  // namespace

void TRandomMove::MoveStep() {
  const WindowBounds window = geometry_.Window();
  const ScreenSize screen = geometry_.Screen();
  // The far edges, in 64 bits: a window wider than the screen makes them negative.
  const int64_t right_limit = int64_t{screen.width} - window.width;
  const int64_t bottom_limit = int64_t{screen.height} - window.height;

  // Pull a window that sticks out back by one pixel; the right (bottom) edge is looked
  // at before the left (top) one.
  int64_t left = window.left;
  if (right_limit < left) {
    left -= 1;
    geometry_.SetLeft(Clamp32(left));
  } else if (left < 0) {
    left += 1;
    geometry_.SetLeft(Clamp32(left));
  }
  int64_t top = window.top;
  if (bottom_limit < top) {
    top -= 1;
    geometry_.SetTop(Clamp32(top));
  } else if (top < 0) {
    top += 1;
    geometry_.SetTop(Clamp32(top));
  }

  // The random offset; a place both past the far edge and left of (above) the screen,
  // which only a window larger than the screen can reach, is not taken.
  const int64_t nx = Clamp32(left) + Offset(Am);
  if (!(nx >= right_limit && nx < 0)) geometry_.SetLeft(Clamp32(nx));
  const int64_t ny = Clamp32(top) + Offset(Am);
  if (!(ny >= bottom_limit && ny < 0)) geometry_.SetTop(Clamp32(ny));
}

}  // namespace zephlet
