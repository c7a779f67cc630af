// The display: colour depth, size of the primary display, and the window's
// report of a change of display mode.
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

void OnDisplayChange(WPARAM wparam, LPARAM lparam) {
  const auto& handler = State().events.on_display_change;
  // The new width and height in the low and high word, the colour depth in wparam.
  if (handler) handler(LOWORD(lparam), HIWORD(lparam), static_cast<int>(wparam));
}

}  // namespace zephlet::win32
