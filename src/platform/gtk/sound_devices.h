// Whether this desktop has wave and MIDI output, from what GStreamer and the system
// have: the counts the sound calls answer.
#pragma once

#include <functional>
#include <string>

namespace zephlet::gtk {

// What the music and the sound effect need, found once.
struct SoundFacts {
  bool audio_output = false;  // an audio sink that reaches a sound server or device
  bool wave_decoder = false;  // the wave parser and the audio converters
  bool player = false;        // the file source and the converters of every music pipeline
  bool midi_decoder = false;  // the MIDI parser and the FluidSynth element
  bool soundfont = false;     // a General MIDI soundfont
};

int WaveOutCount(const SoundFacts& facts);
int MidiOutCount(const SoundFacts& facts);

// The General MIDI soundfont to synthesize MIDI with: the first of the system's
// usual ones that `exists`; empty when there is none.
std::string FindSoundFont(const std::function<bool(const std::string&)>& exists);

}  // namespace zephlet::gtk
