// The window-sized cell of a picture in cairo's RGB24 pixels (0x00RRGGBB), made
// without a display.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/bitmap.h"

namespace zephlet::gtk {

// Where the picture does not reach: the face colour of buttons, as the Windows
// window's background.
inline constexpr std::uint32_t kCellBackground = 0xF0F0F0;

// Fills `cell`, `width` x `height` pixels row after row, with the area of
// `picture` whose upper-left corner is at (source_x, source_y), and with
// kCellBackground where the picture does not reach (everywhere for no picture).
// Does nothing when `cell` does not hold width x height pixels.
void FillPictureCell(const graphics::Bitmap* picture, std::int32_t source_x, std::int32_t source_y,
                     int width, int height, std::span<std::uint32_t> cell);

}  // namespace zephlet::gtk
