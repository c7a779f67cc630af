// Whether the active window of another program fills the character's monitor: the facts
// each backend gathers from its window system, and the one decision made of them, kept
// apart from the system calls.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace zephlet {

// What the window system tells of the active (foreground) window. Rectangles are in the
// units the backend places the character window in, the same for both.
struct ActiveWindowFacts {
  ScreenRect window;   // its rectangle on the screen
  ScreenRect monitor;  // the rectangle of the monitor it is (mostly) on
  // Whether the window system states that the window is full screen (on X11, whether
  // its _NET_WM_STATE holds _NET_WM_STATE_FULLSCREEN); nullopt where it has no such
  // state (Windows), and the window's rectangle tells instead.
  std::optional<bool> full_screen;
  bool own = false;  // it belongs to this program
  // The desktop behind the icons, a taskbar or a panel: the shell fills a monitor
  // without being a full-screen program.
  bool shell = false;
  // Shown and not minimised.
  bool shown = true;
  // Maximised with a caption: an ordinary window as large as the screen allows,
  // not a full-screen one, even where no taskbar leaves it a gap.
  bool maximised_with_caption = false;
};

// Whether the active window is a full-screen window of another program: shown, not the
// shell, on a monitor of some size, and full screen as its window system states it or,
// where it states nothing, its rectangle equal to or containing its monitor's.
bool IsOtherFullScreen(const ActiveWindowFacts& active);

// Whether the character is covered: the active window (none: nullopt) is another
// program's full-screen window on the monitor whose rectangle is `character_monitor`.
bool CoversCharacterMonitor(const std::optional<ActiveWindowFacts>& active,
                            const ScreenRect& character_monitor);

}  // namespace zephlet
