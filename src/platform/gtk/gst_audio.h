// GStreamer for the music and the sound effect: started on first use, and what this
// desktop has for them, found once.
#pragma once

#include <gst/gst.h>

#include <string>

#include "platform/gtk/sound_devices.h"

namespace zephlet::gtk {

// What the desktop has; the first call starts GStreamer and looks.
const SoundFacts& AudioFacts();
// A new sink of the kind that reached the sound server; null when none did.
GstElement* MakeAudioSink();
// The soundfont for MIDI music; empty when there is none.
const std::string& SoundFontPath();
// Sets `element` to the NULL state and releases it.
void ReleasePipeline(GstElement* element);

}  // namespace zephlet::gtk
