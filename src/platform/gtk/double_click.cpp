#include "platform/gtk/double_click.h"

#include <cstdlib>

namespace zephlet::gtk {

bool DoubleClickDetector::Press(MouseButton button, std::uint32_t time_ms, std::int32_t x,
                                std::int32_t y) {
  if (button != MouseButton::kLeft) {
    armed_ = false;
    return false;
  }
  // Unsigned: a time stamp that wrapped around still gives the true pause.
  const std::uint32_t pause = time_ms - last_time_;
  const bool second = armed_ && pause <= time_ms_ &&
                      std::llabs(static_cast<long long>(x) - last_x_) <= distance_ &&
                      std::llabs(static_cast<long long>(y) - last_y_) <= distance_;
  armed_ = !second;
  last_time_ = time_ms;
  last_x_ = x;
  last_y_ = y;
  return second;
}

}  // namespace zephlet::gtk
