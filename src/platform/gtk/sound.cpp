// Wave output. Not offered on this desktop yet: there is no wave device.
#include "platform/gtk/gtk_backend.h"

namespace zephlet::gtk {

int WaveOutDeviceCount() {
  return 0;
}

void PlayWaveFromMemory(std::span<const std::uint8_t>) {}

}  // namespace zephlet::gtk
