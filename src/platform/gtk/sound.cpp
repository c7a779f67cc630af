// Wave output: the sound effect, a wave file image played from memory by a small
// GStreamer pipeline that reads the caller's bytes in place. One sound plays at a
// time; a new one cuts off the one before.
#include <cstdint>

#include "platform/gtk/gst_audio.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/wave_image.h"

namespace zephlet::gtk {
namespace {

struct Effect {
  GstElement* pipeline = nullptr;
  guint watch = 0;
};

Effect& TheEffect() {
  static Effect effect;
  return effect;
}

gboolean EffectMessage(GstBus*, GstMessage* message, gpointer) {
  const GstMessageType type = GST_MESSAGE_TYPE(message);
  if (type != GST_MESSAGE_EOS && type != GST_MESSAGE_ERROR) return G_SOURCE_CONTINUE;
  // Played out (or failed): the pipeline goes, and with it the watch.
  TheEffect().watch = 0;
  StopWaveSound();
  return G_SOURCE_REMOVE;
}

// appsrc ! wavparse ! audioconvert ! audioresample ! the sink; null when one is missing.
GstElement* MakeEffectPipeline(GstElement*& source) {
  GstElement* sink = MakeAudioSink();
  GstElement* pipeline = gst_pipeline_new(nullptr);
  source = gst_element_factory_make("appsrc", nullptr);
  GstElement* parse = gst_element_factory_make("wavparse", nullptr);
  GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
  GstElement* resample = gst_element_factory_make("audioresample", nullptr);
  GstElement* parts[] = {source, parse, convert, resample, sink};
  bool complete = pipeline != nullptr;
  for (GstElement* part : parts) complete = complete && part != nullptr;
  if (!complete) {
    for (GstElement* part : parts)
      if (part != nullptr) gst_object_unref(gst_object_ref_sink(part));
    if (pipeline != nullptr) gst_object_unref(gst_object_ref_sink(pipeline));
    return nullptr;
  }
  gst_object_ref_sink(pipeline);
  gst_bin_add_many(GST_BIN(pipeline), source, parse, convert, resample, sink, nullptr);
  if (!gst_element_link_many(source, parse, convert, resample, sink, nullptr)) {
    gst_object_unref(pipeline);
    return nullptr;
  }
  GstCaps* caps = gst_caps_new_empty_simple("audio/x-wav");
  g_object_set(source, "caps", caps, "format", GST_FORMAT_BYTES, nullptr);
  gst_caps_unref(caps);
  return pipeline;
}

}  // namespace

int WaveOutDeviceCount() {
  return WaveOutCount(AudioFacts());
}

void PlayWaveFromMemory(std::span<const std::uint8_t> wave) {
  // Sizes that point past the bytes would make the parser read past them.
  if (WaveImageFault(wave) || WaveOutDeviceCount() == 0) return;
  StopWaveSound();
  GstElement* source = nullptr;
  GstElement* pipeline = MakeEffectPipeline(source);
  if (pipeline == nullptr) return;
  // The bytes are read in place: StopWaveSound ends every use of them.
  GstBuffer* buffer =
      gst_buffer_new_wrapped_full(GST_MEMORY_FLAG_READONLY, const_cast<std::uint8_t*>(wave.data()),
                                  wave.size(), 0, wave.size(), nullptr, nullptr);
  GstFlowReturn flow = GST_FLOW_OK;
  g_signal_emit_by_name(source, "push-buffer", buffer, &flow);
  gst_buffer_unref(buffer);
  g_signal_emit_by_name(source, "end-of-stream", &flow);
  Effect& effect = TheEffect();
  effect.pipeline = pipeline;
  GstBus* bus = gst_element_get_bus(pipeline);
  effect.watch = gst_bus_add_watch(bus, &EffectMessage, nullptr);
  gst_object_unref(bus);
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
    StopWaveSound();
}

void StopWaveSound() {
  Effect& effect = TheEffect();
  if (effect.watch != 0) g_source_remove(effect.watch);
  effect.watch = 0;
  // Once the pipeline stands in the NULL state, nothing reads the bytes any more.
  ReleasePipeline(effect.pipeline);
  effect.pipeline = nullptr;
}

}  // namespace zephlet::gtk
