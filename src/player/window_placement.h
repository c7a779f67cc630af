// Where the character window starts, by the settings' StartPosition and MoveDir.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace zephlet {

// The window's position after placement. `bounds` is the window as it is (its left and
// top stay where no rule sets them); `width` and `height` are the character's size;
// `random(range)` draws a whole number in [0, range), 0 for a range of 0 or less.
// Comparisons are exact and case-sensitive; unknown texts change nothing beyond the
// MoveDir rules.
WindowBounds PlaceWindowBounds(WindowBounds bounds, int32_t width, int32_t height,
                               ScreenSize screen, const std::string& start_position,
                               const std::string& move_dir,
                               const std::function<int32_t(int32_t)>& random);

}  // namespace zephlet
