// The user's well-known folders as user-dirs.dirs names them. Needs no display,
// so it is tested on its own.
#pragma once

#include <optional>
#include <string>

namespace zephlet::gtk {

// The folder that the text of a user-dirs.dirs file gives `key` (such as
// "XDG_DESKTOP_DIR"), with "$HOME" expanded to `home`; nothing when the key is
// missing or its value is neither "$HOME/..." nor an absolute path.
std::optional<std::string> UserDirFromText(const std::string& text, const std::string& key,
                                           const std::string& home);

// The user's configuration folder for a value of XDG_CONFIG_HOME and of HOME
// (null: unset): XDG_CONFIG_HOME when absolute, else HOME + "/.config".
std::string ConfigHomeFor(const char* xdg_config_home, const char* home);

}  // namespace zephlet::gtk
