/*
 * Probes the desktop's GStreamer audio once, on the first call to any of the public functions, and
 * keeps the result in a function-local static Audio that AudioFacts, MakeAudioSink and
 * SoundFontPath all read. The probe starts GStreamer, tries the sinks in order and checks for the
 * elements each playing path needs. When GStreamer cannot start, every fact stays false and no
 * sink is made.
 */
#include "platform/gtk/gst_audio.h"

#include <unistd.h>

#include <array>

namespace zephlet::gtk {
namespace {

struct Audio {
  SoundFacts facts;
  const char* sink_factory = nullptr;
  std::string soundfont;
};

bool HasFactories(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    GstElementFactory* factory = gst_element_factory_find(name);
    if (factory == nullptr) return false;
    gst_object_unref(factory);
  }
  return true;
}

// The first sink that opens: it reached its server or device.
const char* FindAudioSink() {
  static constexpr std::array<const char*, 2> kSinks = {"pulsesink", "alsasink"};
  for (const char* name : kSinks) {
    GstElement* sink = gst_element_factory_make(name, nullptr);
    if (sink == nullptr) continue;
    // Takes the floating reference, so that the unref in ReleasePipeline frees the probe sink.
    gst_object_ref_sink(sink);
    // Reaching READY opens the device or the server connection, and pulsesink is tried before
    // alsasink.
    const bool opens = gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
    ReleasePipeline(sink);
    if (opens) return name;
  }
  return nullptr;
}

Audio Look() {
  Audio audio;
  GError* error = nullptr;
  if (!gst_init_check(nullptr, nullptr, &error)) {
    g_clear_error(&error);
    return audio;
  }
  audio.sink_factory = FindAudioSink();
  audio.soundfont =
      FindSoundFont([](const std::string& path) { return access(path.c_str(), R_OK) == 0; });
  audio.facts.audio_output = audio.sink_factory != nullptr;
  audio.facts.wave_decoder = HasFactories({"appsrc", "wavparse", "audioconvert", "audioresample"});
  audio.facts.player = HasFactories({"filesrc", "audioconvert", "audioresample"});
  audio.facts.midi_decoder = HasFactories({"midiparse", "fluiddec"});
  audio.facts.soundfont = !audio.soundfont.empty();
  return audio;
}

const Audio& TheAudio() {
  static const Audio audio = Look();
  return audio;
}

}  // namespace

const SoundFacts& AudioFacts() {
  return TheAudio().facts;
}

GstElement* MakeAudioSink() {
  const char* factory = TheAudio().sink_factory;
  return factory == nullptr ? nullptr : gst_element_factory_make(factory, nullptr);
}

const std::string& SoundFontPath() {
  return TheAudio().soundfont;
}

void ReleasePipeline(GstElement* element) {
  if (element == nullptr) return;
  // Going to NULL first lets the element give back what it opened before its reference is dropped.
  gst_element_set_state(element, GST_STATE_NULL);
  gst_object_unref(element);
}

}  // namespace zephlet::gtk
