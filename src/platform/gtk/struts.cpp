/*
 * Reads window strut properties into bands along the screen's edges, then cuts those bands from a
 * monitor rectangle to leave its work area. StrutFromProperty clamps negative widths to zero and
 * gives the four-value form bands that span the whole edge. MonitorLessStruts folds each strut in
 * turn into four edges that only ever move inward.
 */
#include "platform/gtk/struts.h"

#include <algorithm>

namespace zephlet::gtk {
namespace {

// Whether the spans [first, last] (both inside) and [begin, end) share a pixel.
bool Overlap(std::int64_t first, std::int64_t last, std::int64_t begin, std::int64_t end) {
  // first <= last drops an empty or reversed span. For example, rows 0..99 and a monitor spanning
  // [100, 200) share nothing, because last 99 < begin 100.
  return first <= last && first < end && last >= begin;
}

}  // namespace

std::optional<Strut> StrutFromProperty(std::span<const long> values, ScreenSize screen) {
  if (values.size() != 12 && values.size() != 4) return std::nullopt;
  Strut strut;
  // Another program's values: a negative width reserves nothing.
  const auto width = [&](std::size_t i) { return std::max<std::int64_t>(values[i], 0); };
  strut.left = width(0);
  strut.right = width(1);
  strut.top = width(2);
  strut.bottom = width(3);
  if (values.size() == 12) {
    strut.left_start_y = values[4];
    strut.left_end_y = values[5];
    strut.right_start_y = values[6];
    strut.right_end_y = values[7];
    strut.top_start_x = values[8];
    strut.top_end_x = values[9];
    strut.bottom_start_x = values[10];
    strut.bottom_end_x = values[11];
  } else {
    // The short form covers the full edge. On a 1920x1080 screen the left and right bands run from
    // row 0 to 1079, and the top and bottom bands from column 0 to 1919.
    strut.left_end_y = strut.right_end_y = std::int64_t{screen.height} - 1;
    strut.top_end_x = strut.bottom_end_x = std::int64_t{screen.width} - 1;
  }
  return strut;
}

ScreenRect MonitorLessStruts(const ScreenRect& monitor, ScreenSize screen,
                             std::span<const Strut> struts) {
  std::int64_t left = monitor.left;
  std::int64_t top = monitor.top;
  std::int64_t right = monitor.right;
  std::int64_t bottom = monitor.bottom;
  for (const Strut& strut : struts) {
    // Each band as an edge it pushes in, where it covers the monitor.
    if (strut.left > 0 && strut.left > monitor.left &&
        Overlap(strut.left_start_y, strut.left_end_y, monitor.top, monitor.bottom) &&
        strut.left < right)
      left = std::max(left, strut.left);
    // The right band's inner edge is measured from the screen's right. A 30-pixel band on a
    // 1920-wide screen gives 1890, which is taken only if it lies inside the monitor and past the
    // current left edge.
    if (const std::int64_t edge = std::int64_t{screen.width} - strut.right;
        strut.right > 0 && edge < monitor.right &&
        Overlap(strut.right_start_y, strut.right_end_y, monitor.top, monitor.bottom) && edge > left)
      right = std::min(right, edge);
    if (strut.top > 0 && strut.top > monitor.top &&
        Overlap(strut.top_start_x, strut.top_end_x, monitor.left, monitor.right) &&
        strut.top < bottom)
      top = std::max(top, strut.top);
    if (const std::int64_t edge = std::int64_t{screen.height} - strut.bottom;
        strut.bottom > 0 && edge < monitor.bottom &&
        Overlap(strut.bottom_start_x, strut.bottom_end_x, monitor.left, monitor.right) &&
        edge > top)
      bottom = std::min(bottom, edge);
  }
  // Each edge stays between the monitor's own left and right or top and bottom, so the narrowing
  // casts keep its value.
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
}

}  // namespace zephlet::gtk
