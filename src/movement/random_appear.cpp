#include "movement/random_appear.h"

#include "movement/move_numbers.h"
#include "runtime/random.h"

namespace zephlet {

void TRandomAppear::MoveStep() {
  const WindowBounds window = geometry_.Window();
  const ScreenSize screen = geometry_.Screen();
  // Spans are made in 64 bits; a window as large as the screen or larger gets a span
  // of zero or less, and Random then gives 0: the window goes to the left (top) edge.
  const int32_t x = runtime::Random(Clamp32(int64_t{screen.width} - window.width));
  const int32_t y = runtime::Random(Clamp32(int64_t{screen.height} - window.height));
  geometry_.SetLeft(x);
  geometry_.SetTop(y);
}

}  // namespace zephlet
