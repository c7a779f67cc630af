/*
 * Builds a 6 x 6 x 6 colour cube palette whose channel levels are multiples of 51 from 0 to 255,
 * with blue varying fastest.
 */
#include "graphics/web_cube.h"

#include <vector>

namespace zephlet::graphics {

PaletteHandle WebCubePalette() {
  std::vector<PaletteEntry> entries;
  entries.reserve(kWebCubeSize);
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        // The entry index is 36r + 6g + b. For example, r = 1, g = 0, b = 5 is entry 41, colour
        // (51, 0, 255), with flags 0.
        entries.push_back({static_cast<std::uint8_t>(51 * r), static_cast<std::uint8_t>(51 * g),
                           static_cast<std::uint8_t>(51 * b), 0});
      }
    }
  }
  return std::make_shared<const Palette>(std::move(entries));
}

}  // namespace zephlet::graphics
