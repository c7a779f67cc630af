// A program's full path as the command line that starts it.
#pragma once

#include <string>

namespace zephlet {

// The path in double quotes: the system reads a bare path with blanks as a shorter path
// and arguments, so "C:\Program Files\pet.exe" unquoted would start C:\Program.exe.
inline std::string QuotedPath(const std::string& path) {
  return "\"" + path + "\"";
}

}  // namespace zephlet
