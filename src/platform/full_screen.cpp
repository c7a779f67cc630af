#include "platform/full_screen.h"

namespace zephlet {

bool IsShellWindowClass(std::string_view window_class) {
  // The desktop's icon view ("Progman", or "WorkerW" behind an animated wallpaper), the
  // taskbar of the main monitor and those of the others.
  for (std::string_view shell : {"Progman", "WorkerW", "Shell_TrayWnd", "Shell_SecondaryTrayWnd"}) {
    if (window_class == shell) return true;
  }
  return false;
}

bool IsOtherFullScreen(const ActiveWindowFacts& active) {
  if (active.own || active.desktop || !active.shown || active.maximised_with_caption) return false;
  if (IsShellWindowClass(active.window_class)) return false;
  const ScreenRect& w = active.window;
  const ScreenRect& m = active.monitor;
  // An empty monitor rectangle is no monitor at all.
  if (m.right <= m.left || m.bottom <= m.top) return false;
  return w.left <= m.left && w.top <= m.top && w.right >= m.right && w.bottom >= m.bottom;
}

bool CoversCharacterMonitor(const std::optional<ActiveWindowFacts>& active,
                            const ScreenRect& character_monitor) {
  return active && IsOtherFullScreen(*active) && active->monitor == character_monitor;
}

}  // namespace zephlet
