// The window classes of the Windows shell: the desktop behind the icons and the
// taskbars, which fill a monitor without being a full-screen program. Needs no
// system header, so that the names can be tested anywhere.
#pragma once

#include <string_view>

namespace zephlet::win32 {

// Whether `window_class` is one of the shell's: the desktop's icon view ("Progman", or
// "WorkerW" behind an animated wallpaper), the taskbar of the main monitor and those of
// the others. Class names are compared exactly, as the system gives them.
inline bool IsShellWindowClass(std::string_view window_class) {
  for (std::string_view shell : {"Progman", "WorkerW", "Shell_TrayWnd", "Shell_SecondaryTrayWnd"}) {
    if (window_class == shell) return true;
  }
  return false;
}

}  // namespace zephlet::win32
