// Whether the active window of another program fills the character's monitor: the
// decision of the Windows backend's full-screen watch, kept apart from the system
// calls that gather its facts.
#pragma once

#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace zephlet {

// What the system tells of the active (foreground) window.
struct ActiveWindowFacts {
  ScreenRect window;   // its rectangle on the screen
  ScreenRect monitor;  // the rectangle of the monitor it is (mostly) on
  std::string_view window_class;
  bool own = false;      // it belongs to this program
  bool desktop = false;  // it is the system's desktop window itself
  // Shown and not minimised.
  bool shown = true;
  // Maximised with a caption: an ordinary window as large as the screen allows,
  // not a full-screen one, even where no taskbar leaves it a gap.
  bool maximised_with_caption = false;
};

// Whether the window class is one of the shell's: the desktop behind the icons and
// the taskbar, which fill a monitor without being a full-screen program.
bool IsShellWindowClass(std::string_view window_class);

// Whether the active window is a full-screen window of another program: shown, not
// the desktop or the shell, its rectangle equal to or containing its monitor's.
bool IsOtherFullScreen(const ActiveWindowFacts& active);

// Whether the character is covered: the active window (none: nullopt) is another
// program's full-screen window on the monitor whose rectangle is `character_monitor`.
bool CoversCharacterMonitor(const std::optional<ActiveWindowFacts>& active,
                            const ScreenRect& character_monitor);

}  // namespace zephlet
