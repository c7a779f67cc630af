// What the headless desktop offers, and the copy of the running player.
#include "platform/command_line.h"
#include "platform/headless/headless_platform.h"

namespace zephlet::headless {

bool HeadlessPlatform::Offers(PlatformService service) {
  return services_lacking.count(service) == 0;
}

uint32_t HeadlessPlatform::StartPlayerCopy() {
  return StartProgram(PlayCommandLine(ProgramPath(), own_path), show::kNoActivate);
}

}  // namespace zephlet::headless
