#include "movement/hor_move.h"

#include <cstdint>

#include "movement/move_numbers.h"
#include "runtime/random.h"

namespace zephlet {

void THorMove::SetMoveDir(const std::string& dir) {
  MoveDir = dir;
  CurrentDir = dir;
}

void THorMove::Run() {
  if (!HandOver([this] { RunPrologue(); })) return;
  TMoveZephlet::Run();
}

void THorMove::RunPrologue() {
  const WindowBounds window = geometry_.Window();
  const ScreenSize screen = geometry_.Screen();
  const ScreenRect work_area = geometry_.WorkArea();
  if (StartPosition == "Top") {
    geometry_.SetTop(0);
  } else if (StartPosition == "Bottom") {
    geometry_.SetTop(Clamp32(int64_t{screen.height} - window.height));
  } else if (StartPosition == "TaskBar") {
    // Only the work area tells where the taskbar is: a work area whose top is below the
    // screen's top has it at the top; otherwise the window stands on WA's bottom edge.
    geometry_.SetTop(work_area.top > 0 ? work_area.top
                                       : Clamp32(int64_t{work_area.bottom} - window.height));
  }
}

void THorMove::MoveStep() {
  const WindowBounds window = geometry_.Window();
  const ScreenSize screen = geometry_.Screen();
  const ScreenRect work_area = geometry_.WorkArea();
  // Sums in 64 bits: the window may have been dragged to any 32-bit place.
  const int64_t x = int64_t{window.left} + (CurrentDir == "Left" ? -1 : 1);
  geometry_.SetLeft(Clamp32(x));

  if (Bound) {
    const int64_t left_limit = FullScreen ? 0 : work_area.left;
    const int64_t right_limit = FullScreen ? screen.width : work_area.right;
    // The window turns round on the next step, not on this one.
    if (x >= right_limit - window.width) {
      CurrentDir = "Left";
    } else if (x <= left_limit) {
      CurrentDir = "Right";
    }
    return;
  }

  // Wrap: once the window is wholly off the screen it comes back on the other side.
  bool wrapped = true;
  if (x >= screen.width) {
    geometry_.SetLeft(Clamp32(-int64_t{window.width}));
  } else if (x <= -int64_t{window.width}) {
    geometry_.SetLeft(screen.width);
  } else {
    wrapped = false;
  }
  if (wrapped && StartPosition == "Random")
    geometry_.SetTop(runtime::Random(Clamp32(int64_t{screen.height} - window.height)));
  CurrentDir = MoveDir;
}

}  // namespace zephlet
