// The display: colour depth, size and work area of the primary display, the
// pointer's position, and the window's report of a change of display mode.
#include <windows.h>

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {

int DisplayBitsPerPixel() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return bits;
}

ScreenSize PrimaryScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

ScreenRect WorkArea() {
  RECT area{};
  if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) == FALSE) {
    const ScreenSize screen = PrimaryScreenSize();
    return {0, 0, screen.width, screen.height};
  }
  return {area.left, area.top, area.right, area.bottom};
}

ScreenPoint CursorPosition() {
  POINT point{};
  GetCursorPos(&point);
  return {point.x, point.y};
}

void OnDisplayChange(WPARAM wparam, LPARAM lparam) {
  const auto& handler = State().events.on_display_change;
  // The new width and height in the low and high word, the colour depth in wparam.
  if (handler) handler(LOWORD(lparam), HIWORD(lparam), static_cast<int>(wparam));
}

}  // namespace zephlet::win32
