#include "movement/hide_seek.h"

#include "movement/move_numbers.h"
#include "runtime/random.h"

namespace zephlet {
namespace {

enum : int32_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

// One pixel further along an axis; the window's coordinates may be anywhere a drag put
// them, so the sum saturates instead of leaving the 32-bit range.
int32_t Plus(int32_t value, int32_t delta) {
  return Clamp32(int64_t{value} + delta);
}

}  // namespace

THideSeek::THideSeek(MoveGeometry& geometry) : TMoveZephlet(geometry) {
  const WindowBounds window = geometry_.Window();
  geometry_.SetLeft(Clamp32(-int64_t{window.width}));
  const ScreenSize screen = geometry_.Screen();
  geometry_.SetTop(runtime::Random(Clamp32(int64_t{screen.height} - window.height)));
}

void THideSeek::Run() {
  RunPrologue();
  TMoveZephlet::Run();
}

void THideSeek::RunPrologue() {
  BaseInterval = Interval.load();
}

void THideSeek::MoveStep() {
  const WindowBounds window = geometry_.Window();
  PosX = window.left;
  PosY = window.top;
  WinWidth = window.width;
  WinHeight = window.height;
  const ScreenSize screen = geometry_.Screen();
  const int32_t sw = screen.width;
  const int32_t sh = screen.height;

  if (PickSide) {
    // Just out of sight beyond the drawn edge, at a random place along it.
    Side = runtime::Random(4);
    // Along the left or right edge the top is drawn, along the top or bottom the left.
    const int32_t vertical_span = Clamp32(int64_t{sh} - WinHeight);
    const int32_t horizontal_span = Clamp32(int64_t{sw} - WinWidth);
    switch (Side) {
      case kLeft:
        PosX = Clamp32(-int64_t{WinWidth});
        PosY = runtime::Random(vertical_span);
        break;
      case kRight:
        PosX = sw;
        PosY = runtime::Random(vertical_span);
        break;
      case kTop:
        PosY = Clamp32(-int64_t{WinHeight});
        PosX = runtime::Random(horizontal_span);
        break;
      case kBottom:
        PosY = sh;
        PosX = runtime::Random(horizontal_span);
        break;
    }
    PickSide = false;
  }

  MovePixel(sw, sh);

  // Only what changed is moved.
  if (PosX != window.left) geometry_.SetLeft(PosX);
  if (PosY != window.top) geometry_.SetTop(PosY);
}

void THideSeek::MovePixel(int32_t sw, int32_t sh) {
  // The window is fully in when its far side touches the edge it came from, and fully
  // out when it is just out of sight beyond that edge.
  const int64_t right_in = int64_t{sw} - WinWidth;
  const int64_t bottom_in = int64_t{sh} - WinHeight;
  const int64_t left_out = -int64_t{WinWidth};
  const int64_t top_out = -int64_t{WinHeight};
  bool fully_in = false;
  bool fully_out = false;
  switch (Side) {
    case kLeft:
      PosX = Plus(PosX, Retreating ? -1 : 1);
      fully_in = !Retreating && PosX >= 0;
      fully_out = Retreating && PosX <= left_out;
      break;
    case kRight:
      PosX = Plus(PosX, Retreating ? 1 : -1);
      fully_in = !Retreating && PosX <= right_in;
      fully_out = Retreating && PosX >= sw;
      break;
    case kTop:
      PosY = Plus(PosY, Retreating ? -1 : 1);
      fully_in = !Retreating && PosY >= 0;
      fully_out = Retreating && PosY <= top_out;
      break;
    case kBottom:
      PosY = Plus(PosY, Retreating ? 1 : -1);
      fully_in = !Retreating && PosY <= bottom_in;
      fully_out = Retreating && PosY >= sh;
      break;
  }
  if (fully_in) {
    // The retreat runs at twice the speed: Round halves to the even neighbour.
    Retreating = true;
    Interval.store(Round(Interval.load() / 2.0));
  } else if (fully_out) {
    Retreating = false;
    Interval.store(BaseInterval);
    PickSide = true;
  }
}

}  // namespace zephlet
