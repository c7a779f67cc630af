// Whether a file holds a character at its end, checked before anything of it is
// played: the Linux program takes the file to play on its command line.
#pragma once

#include <string>

namespace zephlet {

// Why `path` cannot be played, as one line for the user; empty text when it
// ends in a payload: a settings text that lies inside the file and names a GIF
// of at least one byte, which lies inside the file ahead of the settings and
// starts with the GIF signature. Reads only the payload's last pieces.
std::string PlayerFileProblem(const std::string& path);

}  // namespace zephlet
