/*
 * Parses the text of user-dirs.dirs, line by line, for one key, and derives the configuration
 * folder from environment values.
 */
#include "platform/gtk/user_dirs.h"

#include <sstream>

namespace zephlet::gtk {

std::optional<std::string> UserDirFromText(const std::string& text, const std::string& key,
                                           const std::string& home) {
  std::optional<std::string> found;
  std::istringstream lines(text);
  std::string line;
  // Every matching line is read and the last valid one wins, as a later assignment would in the
  // shell.
  while (std::getline(lines, line)) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
    at += key.size();
    if (line.compare(at, 2, "=\"") != 0) continue;
    at += 2;
    // The value is written for the shell, in double quotes.
    std::string value;
    bool closed = false;
    for (; at < line.size(); ++at) {
      if (line[at] == '"') {
        closed = true;
        break;
      }
      // A backslash takes the next character literally, so an escaped \" does not close the value.
      if (line[at] == '\\' && at + 1 < line.size()) ++at;
      value += line[at];
    }
    if (!closed) continue;
    if (value == "$HOME" || value.starts_with("$HOME/")) {
      found = home + value.substr(5);
    } else if (value.starts_with('/')) {
      found = value;
    } else {
      continue;
    }
    while (found->size() > 1 && found->back() == '/') found->pop_back();
  }
  return found;
}

std::string ConfigHomeFor(const char* xdg_config_home, const char* home) {
  if (xdg_config_home != nullptr && xdg_config_home[0] == '/') return xdg_config_home;
  return std::string(home != nullptr ? home : "") + "/.config";
}

}  // namespace zephlet::gtk
