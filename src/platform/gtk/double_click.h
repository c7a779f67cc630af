// Which presses of the left button are the second press of a double click. The
// desktop's rule: a press that follows the previous one within the double-click
// time and distance, unless that one was itself a double click's second press.
// Needs no display, so it is tested on its own.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zephlet::gtk {

class DoubleClickDetector {
 public:
  // The longest pause between the presses, and the farthest the pointer may be
  // from the first press in each direction, in pixels.
  void SetLimits(std::uint32_t time_ms, std::int32_t distance) {
    time_ms_ = time_ms;
    distance_ = distance;
  }
  // A press of `button` at (x, y) on the screen at `time_ms` (the event's time
  // stamp, which wraps around). True when it completes a double click.
  bool Press(MouseButton button, std::uint32_t time_ms, std::int32_t x, std::int32_t y);
  // The next press starts afresh.
  void Reset() { armed_ = false; }

 private:
  std::uint32_t time_ms_ = 400;
  std::int32_t distance_ = 5;
  bool armed_ = false;  // the last press was a first press of the left button
  std::uint32_t last_time_ = 0;
  std::int32_t last_x_ = 0;
  std::int32_t last_y_ = 0;
};

}  // namespace zephlet::gtk
