#include "sound/sound_effect.h"

#include "runtime/clock.h"

namespace zephlet {

void SoundEffect::PlayStartSound() {
  if (platform_.WaveOutDeviceCount() > 0 && PlayBegin && !SoundClip.empty() && BeginSoundPending) {
    BeginSoundPending = false;
    PlaySoundClip();
  }
}

void SoundEffect::PlayEffect(bool allowed) {
  if (!allowed || platform_.WaveOutDeviceCount() <= 0 || SoundClip.empty()) return;
  const uint32_t now = runtime::NowMs();
  if (last_sound_ms_ && static_cast<int64_t>(now - *last_sound_ms_) <= SndLength) return;
  last_sound_ms_ = now;
  PlaySoundClip();
}

void SoundEffect::PlaySoundClip() {
  platform_.PlayWaveFromMemory(SoundClip);
}

void SoundEffect::Release() {
  SoundClip.clear();
  SoundClip.shrink_to_fit();
}

}  // namespace zephlet
