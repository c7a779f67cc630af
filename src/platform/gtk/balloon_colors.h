// The balloon hint's colours as the GTK backend paints them: style values are
// 0x00BBGGRR, or a system colour number with the top bit set. The desktop has no
// system colour table like Windows', so those are the classic Windows colours.
#pragma once

#include <cstdint>

namespace zephlet::gtk {

struct RgbColor {
  double red = 0;  // 0 to 1
  double green = 0;
  double blue = 0;
  friend constexpr bool operator==(const RgbColor&, const RgbColor&) = default;
};

// The colour of a style value. System colours: the tooltip background (24) light
// yellow, the tooltip text (23) black, and the other classic ones; an unknown
// number is white.
RgbColor ColorOfStyleValue(std::uint32_t value);

}  // namespace zephlet::gtk
