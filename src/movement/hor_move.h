// THorMove ("Hor"): walks the character left or right, one pixel per step. Without
// Bound it leaves the screen on one side and comes back on the other; with Bound it
// turns round at the edges of the screen (FullScreen) or of the work area.
#pragma once

#include <string>

#include "movement/move_zephlet.h"

namespace zephlet {

class THorMove final : public TMoveZephlet {
 public:
  explicit THorMove(MoveGeometry& geometry) : TMoveZephlet(geometry) {}
  // The thread calls MoveStep, so it must end while this object is still whole.
  ~THorMove() override { Shutdown(); }

  // "Left" walks left; any other text, the empty one included, walks right.
  std::string MoveDir;
  // "Top", "Bottom" or "TaskBar" choose the line the window walks on; "Random" draws a
  // new line at every wrap; any other text keeps the window's own line.
  std::string StartPosition;
  // True: turn round at the area's edges; false: wrap round the screen.
  bool Bound = false;
  // True: the turning area is the whole screen; false: the work area.
  bool FullScreen = false;
  // The direction of the next step. Only the Bound variant changes it.
  std::string CurrentDir;

  // Sets the configured direction and the direction of the next step together.
  void SetMoveDir(const std::string& dir);
  // The start placement: puts the window's top edge on the line that StartPosition names.
  void RunPrologue();
  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
  // The start placement, handed over like a step, then the base body.
  void Run() override;
};

}  // namespace zephlet
