#include "movement/vert_move.h"

#include <cstdint>

#include "movement/move_numbers.h"
#include "runtime/random.h"

namespace zephlet {

void TVertMove::SetMoveDir(const std::string& dir) {
  MoveDir = dir;
  CurrentDir = dir;
}

void TVertMove::Run() {
  if (!HandOver([this] { RunPrologue(); })) return;
  TMoveZephlet::Run();
}

void TVertMove::RunPrologue() {
  const WindowBounds window = geometry_.Window();
  const ScreenSize screen = geometry_.Screen();
  const ScreenRect work_area = geometry_.WorkArea();
  if (StartPosition == "Left") {
    geometry_.SetLeft(0);
  } else if (StartPosition == "Right") {
    geometry_.SetLeft(Clamp32(int64_t{screen.width} - window.width));
  } else if (StartPosition == "TaskBar") {
    // Only the work area tells where the taskbar is: a work area whose left edge is right
    // of the screen's has it at the left; otherwise the window walks along WA's right edge.
    geometry_.SetLeft(work_area.left > 0 ? work_area.left
                                         : Clamp32(int64_t{work_area.right} - window.width));
  }
}

void TVertMove::MoveStep() {
  const WindowBounds window = geometry_.Window();
  const ScreenSize screen = geometry_.Screen();
  const ScreenRect work_area = geometry_.WorkArea();
  // Sums in 64 bits: the window may have been dragged to any 32-bit place.
  const int64_t y = int64_t{window.top} + (CurrentDir == "Down" ? 1 : -1);
  geometry_.SetTop(Clamp32(y));

  if (Bound) {
    const int64_t top_limit = FullScreen ? 0 : work_area.top;
    const int64_t bottom_limit = FullScreen ? screen.height : work_area.bottom;
    // The window turns round on the next step, not on this one.
    if (y >= bottom_limit - window.height) {
      CurrentDir = "Up";
    } else if (y <= top_limit) {
      CurrentDir = "Down";
    }
    return;
  }

  // Wrap: once the window is wholly off the screen it comes back at the other edge.
  bool wrapped = true;
  if (y >= screen.height) {
    geometry_.SetTop(Clamp32(-int64_t{window.height}));
  } else if (y <= -int64_t{window.height}) {
    geometry_.SetTop(screen.height);
  } else {
    wrapped = false;
  }
  if (wrapped && StartPosition == "Random")
    geometry_.SetLeft(runtime::Random(Clamp32(int64_t{screen.width} - window.width)));
  CurrentDir = MoveDir;
}

}  // namespace zephlet
