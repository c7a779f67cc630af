// Helpers of the player shared by its handlers: temporary files.
#pragma once

#include <string>

#include "player/file_io.h"

namespace zephlet {

// The user's temporary folder, with its trailing path separator.
std::string TempDirectory();

// Makes a new temporary file in TempDirectory(): the prefix "zep", a unique part and
// `extension` make its name. It is created exclusively, for the user alone, and comes
// back open for writing: it is filled through this handle, never opened again by name
// for writing. Sets `path` to its full name; empty, with no file, on failure.
UniqueFile MakeTempFile(std::string& path, const std::string& extension = "");

}  // namespace zephlet
