// Start with Windows: the value "zep" + the played file's name under the current user's
// Run key, holding the command line that plays it: the player's full path in quotes, and
// the played file's, quoted, when the player plays another file than its own.
#pragma once

#include <string>

#include "platform/platform.h"

namespace zephlet {

// The Run value's name for a player file name without folder.
std::string RunValueName(const std::string& file_name);

// Whether the Run value holds the command that plays `full_path` with the running
// program, or `full_path` exactly, quoted or bare (as earlier players wrote it). A missing value, a
// value that is not text, and a key that cannot be read all answer false: an error never shows the
// item checked.
bool IsRunOnStartup(Platform& platform, const std::string& file_name, const std::string& full_path);

// Writes the value, the command that plays `full_path` (enable), or deletes it; false when the
// registry refused.
bool SetRunOnStartup(Platform& platform, const std::string& file_name, const std::string& full_path,
                     bool enable);

}  // namespace zephlet
