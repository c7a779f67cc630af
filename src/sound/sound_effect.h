// The character's sound effect: a whole wave file image kept in memory, played at the
// character's first appearance, on hover, on click and at random times.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace zephlet {

class SoundEffect {
 public:
  explicit SoundEffect(Platform& platform) : platform_(platform) {}

  // The effect, read from the payload; empty when there is none.
  std::vector<uint8_t> SoundClip;
  // Switches from the settings.
  bool PlayBegin = false;
  bool PlayRandom = false;
  int32_t SndLength = 0;  // the effect's duration in milliseconds
  // Armed at start-up: the start sound plays once and clears it.
  bool BeginSoundPending = false;

  // The start sound: plays the effect once per run, when a wave device exists, PlayBegin
  // is on and there is an effect.
  void PlayStartSound();
  // The hover and click trigger: plays the effect when `allowed`, a wave device exists,
  // there is an effect and more than SndLength ms have passed since the last one it
  // played (the first one always plays).
  void PlayEffect(bool allowed);
  // The random sound: plays the effect when a wave device exists, PlayRandom is on and
  // there is an effect. Neither looks at nor sets the time of the last sound.
  void PlayRandomSound();
  // The wait before the next random sound for a draw r in [0, 1): Trunc(r * 30000) +
  // SndLength milliseconds, at least 1 (a timer of 0 would never tick again) and at
  // most what a platform timer takes.
  uint32_t NextRandomInterval(double r) const;
  // Starts the effect without waiting; a sound still playing is cut off.
  void PlaySoundClip();
  // Stops the effect if it plays, then frees it.
  void Release();

 private:
  Platform& platform_;
  std::optional<uint32_t> last_sound_ms_;
};

}  // namespace zephlet
