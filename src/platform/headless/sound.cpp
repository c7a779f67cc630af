// Wave output: the devices and the sounds played.
#include "platform/headless/headless_platform.h"

namespace zephlet::headless {

int HeadlessPlatform::WaveOutDeviceCount() {
  ++wave_device_queries;
  return wave_out_devices;
}

void HeadlessPlatform::PlayWaveFromMemory(std::span<const uint8_t> wave) {
  if (!wave.empty()) waves_played.push_back(wave.size());
}

}  // namespace zephlet::headless
