#include "sound/sound_effect.h"

#include <algorithm>

#include "runtime/clock.h"

namespace zephlet {

void SoundEffect::PlayStartSound() {
  // The device count last: it is the one condition that asks the system.
  if (BeginSoundPending && PlayBegin && !SoundClip.empty() && platform_.WaveOutDeviceCount() > 0) {
    BeginSoundPending = false;
    PlaySoundClip();
  }
}

void SoundEffect::PlayEffect(bool allowed) {
  if (!allowed || SoundClip.empty() || platform_.WaveOutDeviceCount() <= 0) return;
  const uint32_t now = runtime::NowMs();
  if (last_sound_ms_ && static_cast<int64_t>(now - *last_sound_ms_) <= SndLength) return;
  last_sound_ms_ = now;
  PlaySoundClip();
}

void SoundEffect::PlayRandomSound() {
  if (PlayRandom && !SoundClip.empty() && platform_.WaveOutDeviceCount() > 0) PlaySoundClip();
}

uint32_t SoundEffect::NextRandomInterval(double r) const {
  constexpr int64_t kLongestTimer = 0x7FFFFFFF;
  const int64_t interval = static_cast<int64_t>(r * 30000.0) + SndLength;
  return static_cast<uint32_t>(std::clamp<int64_t>(interval, 1, kLongestTimer));
}

void SoundEffect::PlaySoundClip() {
  platform_.PlayWaveFromMemory(SoundClip);
}

void SoundEffect::Release() {
  // The system plays the effect from these bytes while the player goes on: it is
  // stopped before they are freed.
  if (!SoundClip.empty()) platform_.StopWaveSound();
  SoundClip.clear();
  SoundClip.shrink_to_fit();
}

}  // namespace zephlet
