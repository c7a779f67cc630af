#include "platform/gtk/balloon_colors.h"

#include <iterator>

namespace zephlet::gtk {
namespace {

// The classic Windows colours, 0x00RRGGBB by system colour number.
constexpr std::uint32_t kSystemColors[] = {
    0xC0C0C0,  // 0 scroll bar
    0x3A6EA5,  // 1 background
    0x000080,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC0C0C0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x000080,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3-D dark shadow
    0xC0C0C0,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
};

RgbColor FromBytes(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return {red / 255.0, green / 255.0, blue / 255.0};
}

}  // namespace

RgbColor ColorOfStyleValue(std::uint32_t value) {
  if ((value & 0x80000000u) != 0) {
    const std::uint32_t index = value & 0xFFu;
    const std::uint32_t rgb = index < std::size(kSystemColors) ? kSystemColors[index] : 0xFFFFFFu;
    return FromBytes(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
  }
  return FromBytes(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF);
}

}  // namespace zephlet::gtk
