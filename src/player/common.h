// Helpers of the player shared by its handlers: temporary files.
#pragma once

#include <string>

namespace zephlet {

// The user's temporary folder, with its trailing path separator.
std::string TempDirectory();

// A new unique temporary file name with the prefix "zep" in TempDirectory();
// the platform creates an empty file under it. Empty text on failure.
std::string MakeTempFileName();

}  // namespace zephlet
