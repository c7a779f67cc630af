// The work area of a monitor when the window manager publishes none: the
// monitor less what the panels and bars on the screen reserve at its edges.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/platform.h"

namespace zephlet::gtk {

// What one window reserves at the edges of the whole screen, as its
// _NET_WM_STRUT_PARTIAL holds it: the widths of the bands at the left, right,
// top and bottom edges, and for each band the first and last row (left, right)
// or column (top, bottom) it covers. A _NET_WM_STRUT reserves its bands along
// the whole edge.
struct Strut {
  std::int64_t left = 0;
  std::int64_t right = 0;
  std::int64_t top = 0;
  std::int64_t bottom = 0;
  std::int64_t left_start_y = 0;
  std::int64_t left_end_y = 0;
  std::int64_t right_start_y = 0;
  std::int64_t right_end_y = 0;
  std::int64_t top_start_x = 0;
  std::int64_t top_end_x = 0;
  std::int64_t bottom_start_x = 0;
  std::int64_t bottom_end_x = 0;
  friend bool operator==(const Strut&, const Strut&) = default;
};

// A strut from a window property's values: 12 of _NET_WM_STRUT_PARTIAL, or 4
// of _NET_WM_STRUT, whose bands span their whole edge of a screen of `screen`'s
// size. Nothing for any other count.
std::optional<Strut> StrutFromProperty(std::span<const long> values, ScreenSize screen);

// `monitor` less the bands of `struts` that reach it. The screen is `screen`
// large, with its origin at (0, 0). A band that would leave nothing of the
// monitor is left out.
ScreenRect MonitorLessStruts(const ScreenRect& monitor, ScreenSize screen,
                             std::span<const Strut> struts);

}  // namespace zephlet::gtk
