#include "player/common.h"

#include "platform/platform.h"

namespace zephlet {

std::string TempDirectory() {
  return ThePlatform().TempDirectory();
}

std::string MakeTempFileName() {
  return ThePlatform().MakeTempFileName(TempDirectory(), "zep");
}

}  // namespace zephlet
