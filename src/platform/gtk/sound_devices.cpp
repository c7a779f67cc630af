/*
 * Turns the sound facts, found once, into device counts that are each 0 or 1, and picks a
 * soundfont path by asking a caller-supplied check which of the usual system paths exists.
 */
#include "platform/gtk/sound_devices.h"

#include <array>

namespace zephlet::gtk {

int WaveOutCount(const SoundFacts& facts) {
  return facts.audio_output && facts.wave_decoder ? 1 : 0;
}

int MidiOutCount(const SoundFacts& facts) {
  return facts.audio_output && facts.player && facts.midi_decoder && facts.soundfont ? 1 : 0;
}

std::string FindSoundFont(const std::function<bool(const std::string&)>& exists) {
  // default-GM.sf2 is the one the system chose among those installed.
  static constexpr std::array<const char*, 3> kSoundFonts = {
      "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
  };
  // The list order is the order of preference: the first path that `exists` accepts is returned,
  // and the paths after it are not checked.
  for (const char* path : kSoundFonts)
    if (exists(path)) return path;
  return {};
}

}  // namespace zephlet::gtk
