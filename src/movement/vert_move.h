// TVertMove ("Vert"): walks the character up or down, one pixel per step. Without Bound
// it leaves the screen at one edge and comes back at the other; with Bound it turns
// round at the edges of the screen (FullScreen) or of the work area.
#pragma once

#include <string>

#include "movement/move_zephlet.h"

namespace zephlet {

class TVertMove final : public TMoveZephlet {
 public:
  explicit TVertMove(MoveGeometry& geometry) : TMoveZephlet(geometry) {}
  // The thread calls MoveStep, so it must end while this object is still whole.
  ~TVertMove() override { Shutdown(); }

  // "Down" walks down; any other text, the empty one included, walks up.
  std::string MoveDir;
  // "Left", "Right" or "TaskBar" choose the column the window walks in; "Random" draws
  // a new column at every wrap; any other text keeps the window's own column.
  std::string StartPosition;
  // True: turn round at the area's edges; false: wrap round the screen.
  bool Bound = false;
  // True: the turning area is the whole screen; false: the work area.
  bool FullScreen = false;
  // The direction of the next step. Only the Bound variant changes it.
  std::string CurrentDir;

  // Sets the configured direction and the direction of the next step together.
  void SetMoveDir(const std::string& dir);
  // The start placement: puts the window's left edge in the column that StartPosition
  // names.
  void RunPrologue();
  void MoveStep() override;

 protected:
  bool MakesSteps() const override { return true; }
  // The start placement, handed over like a step, then the base body.
  void Run() override;
};

}  // namespace zephlet
