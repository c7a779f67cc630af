// Wave output: the devices, the sounds played and the one that plays now. Like the
// system, the model reads a playing image until it is stopped or replaced: a stop
// compares the bytes with what they were when the play began, so an image freed or
// overwritten while it played shows (the sanitizer build reports the read itself).
#include <algorithm>

#include "platform/headless/headless_platform.h"

namespace zephlet::headless {

int HeadlessPlatform::WaveOutDeviceCount() {
  ++wave_device_queries;
  return wave_out_devices;
}

void HeadlessPlatform::PlayWaveFromMemory(std::span<const uint8_t> wave) {
  if (wave.empty()) return;
  waves_played.push_back(wave.size());
  playing_wave_ = wave;
  playing_wave_bytes_.assign(wave.begin(), wave.end());
}

void HeadlessPlatform::StopWaveSound() {
  ++wave_stops;
  if (playing_wave_.empty()) return;
  if (!std::equal(playing_wave_.begin(), playing_wave_.end(), playing_wave_bytes_.begin()))
    ++waves_changed_while_playing;
  playing_wave_ = {};
  playing_wave_bytes_.clear();
}

}  // namespace zephlet::headless
