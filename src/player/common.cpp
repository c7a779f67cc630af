/*
 * Both helpers go through the platform object: the temporary folder, and a new file made inside
 * it.
 */
#include "player/common.h"

#include "platform/platform.h"

namespace zephlet {

std::string TempDirectory() {
  return ThePlatform().TempDirectory();
}

UniqueFile MakeTempFile(std::string& path, const std::string& extension) {
  return UniqueFile(ThePlatform().CreateTempFile(TempDirectory(), "zep", extension, path));
}

}  // namespace zephlet
