// Command lines that start a player, as the system's command interpreter reads them.
#pragma once

#include <string>

namespace zephlet {

// The path in double quotes: the system reads a bare path with blanks as a shorter path
// and arguments, so "C:\Program Files\pet.exe" unquoted would start C:\Program.exe.
inline std::string QuotedPath(const std::string& path) {
  return "\"" + path + "\"";
}

// The command line that plays `played` with the player `program`: the program alone,
// quoted, when it plays its own file; else the program and the file, each quoted.
inline std::string PlayCommandLine(const std::string& program, const std::string& played) {
  if (played == program) return QuotedPath(program);
  return QuotedPath(program) + " " + QuotedPath(played);
}

}  // namespace zephlet
