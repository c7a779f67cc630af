// Wave output: the number of devices and playing a wave file image from memory.
#include <windows.h>

// sndPlaySoundA and waveOutGetNumDevs.
#include <mmsystem.h>

#include <cstdint>

#include "platform/wave_image.h"
#include "platform/win32/win32_backend.h"

namespace zephlet::win32 {

int WaveOutDeviceCount() {
  return static_cast<int>(waveOutGetNumDevs());
}

void PlayWaveFromMemory(std::span<const std::uint8_t> wave) {
  // Sizes that point past the bytes would make the system read past them.
  if (WaveImageFault(wave)) return;
  // SND_NODEFAULT: an image the system cannot play (a format no device takes)
  // stays silent. Without it the system may play its default sound in its place,
  // the one of its error beeps, at every hover and click of the character.
  sndPlaySoundA(reinterpret_cast<LPCSTR>(wave.data()), SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

void StopWaveSound() {
  // No sound name stops the wave sound this program plays; the system lets go of
  // the image before the call returns.
  sndPlaySoundA(nullptr, 0);
}

}  // namespace zephlet::win32
