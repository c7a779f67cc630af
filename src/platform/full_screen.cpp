#include "platform/full_screen.h"

namespace zephlet {

bool IsOtherFullScreen(const ActiveWindowFacts& active) {
  if (active.own || active.shell || !active.shown || active.maximised_with_caption) return false;
  const ScreenRect& w = active.window;
  const ScreenRect& m = active.monitor;
  // An empty monitor rectangle is no monitor at all.
  if (m.right <= m.left || m.bottom <= m.top) return false;
  // A stated state is the window system's word, whatever the rectangle is meanwhile
  // (a window manager may resize the window after it states it).
  if (active.full_screen) return *active.full_screen;
  return w.left <= m.left && w.top <= m.top && w.right >= m.right && w.bottom >= m.bottom;
}

bool CoversCharacterMonitor(const std::optional<ActiveWindowFacts>& active,
                            const ScreenRect& character_monitor) {
  return active && IsOtherFullScreen(*active) && active->monitor == character_monitor;
}

}  // namespace zephlet
