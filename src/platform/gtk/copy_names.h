// The names a copy takes when its name is taken, as a file manager gives them:
// "name (copy).ext", then "name (copy 2).ext", "name (copy 3).ext", ... A copy
// of a copy is numbered on from the copy's number, not "(copy) (copy)".
// Needs no display, so it is tested on its own.
#pragma once

#include <string>

namespace zephlet::gtk {

// The file name of copy number `n` (1: "(copy)", 2: "(copy 2)", ...) of a file
// named `file_name`. The extension is what follows the last dot, when that dot
// is neither the first character nor the last.
std::string CopyName(const std::string& file_name, unsigned n);

}  // namespace zephlet::gtk
