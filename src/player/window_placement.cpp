#include "player/window_placement.h"

namespace zephlet {

WindowBounds PlaceWindowBounds(WindowBounds bounds, int32_t width, int32_t height,
                               ScreenSize screen, const std::string& start_position,
                               const std::string& move_dir,
                               const std::function<int32_t(int32_t)>& random) {
  const int32_t bottom = screen.height - height;
  const int32_t right = screen.width - width;
  if (start_position != "Center") {
    // A walker going up starts at the bottom, one going left at the right edge.
    if (move_dir == "Up") bounds.top = bottom;
    if (move_dir == "Left") bounds.left = right;
  } else {
    bounds.top = bottom / 2;  // C++ division rounds toward zero
    bounds.left = right / 2;
  }
  if (start_position == "Bottom Left") {
    bounds.top = bottom;
    bounds.left = 0;
  }
  if (start_position == "Bottom Right") {
    bounds.top = bottom;
    bounds.left = right;
  }
  if (start_position == "Top Left") {
    bounds.top = 0;
    bounds.left = 0;
  }
  if (start_position == "Top Right") {
    bounds.top = 0;
    bounds.left = right;
  }
  if (start_position == "Random") {
    // A character as large as the screen or larger has no room to move: it starts at 0.
    bounds.top = random(bottom);
    bounds.left = random(right);
  }
  return bounds;
}

}  // namespace zephlet
