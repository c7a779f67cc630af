// The application: title, message loop, hand-overs.
#include "platform/headless/headless_platform.h"
#include "runtime/synchronize.h"

namespace zephlet::headless {

bool HeadlessPlatform::Pump() {
  const bool notices = !media_notices_.empty();
  DeliverMediaNotices();
  return runtime::ServeHandOvers() || notices;
}

void HeadlessPlatform::SetApplicationTitle(const std::string& title) {
  application_title = title;
}

void HeadlessPlatform::RunMessageLoop() {
  // The headless desktop has no user: run what is pending, then return. A test acts
  // as the user afterwards through the platform.
  while (!quit_requested && Pump()) {
  }
}

void HeadlessPlatform::Quit() {
  quit_requested = true;
}

void HeadlessPlatform::HideApplicationWindow() {
  application_window_hidden = true;
}

}  // namespace zephlet::headless
