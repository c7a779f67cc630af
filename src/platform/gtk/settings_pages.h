// The desktop's own settings pages for the screen saver and the wallpaper, by
// the running desktop. Needs no display, so it is tested on its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zephlet::gtk {

enum class SettingsPage { kScreenSaver, kWallpaper };

// The page a Windows command line for the display control panel opens:
// "RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,1" (the screen saver; ",,0"
// the background). Read as Windows reads it: the program, quoted or not, with or
// without its folder and ".exe"; "Shell32" with or without ".dll"; the program,
// library and applet names in any letter case; blanks around the applet's parts.
// Nothing for any other command line.
std::optional<SettingsPage> DisplayControlPanelPage(const std::string& command_line);

// The command that opens `page` on the desktops named by `current_desktop` (the
// value of XDG_CURRENT_DESKTOP: names separated by ':', the first that has a
// page wins), when `program_exists` knows its program; nothing when none has.
std::optional<std::vector<std::string>> SettingsCommand(
    SettingsPage page, const std::string& current_desktop,
    const std::function<bool(const std::string&)>& program_exists);

}  // namespace zephlet::gtk
