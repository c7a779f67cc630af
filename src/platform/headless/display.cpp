// The display: its size and colour depth, and changes of the display mode.
#include "platform/headless/headless_platform.h"

namespace zephlet::headless {

int HeadlessPlatform::DisplayBitsPerPixel() {
  return display_bits_per_pixel;
}

ScreenSize HeadlessPlatform::PrimaryScreenSize() {
  return screen;
}

ScreenRect HeadlessPlatform::WorkArea() {
  return work_area.value_or(ScreenRect{0, 0, screen.width, screen.height});
}

ScreenPoint HeadlessPlatform::CursorPosition() {
  return {cursor_x_, cursor_y_};
}

void HeadlessPlatform::ChangeDisplay(int32_t width, int32_t height, int bits_per_pixel) {
  screen = {width, height};
  display_bits_per_pixel = bits_per_pixel;
  if (form.created && events_.on_display_change)
    events_.on_display_change(width, height, bits_per_pixel);
}

}  // namespace zephlet::headless
