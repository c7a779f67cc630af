// Wave output: the sound effect, a wave file image played from memory by one GStreamer
// pipeline that reads the caller's samples in place. One sound plays at a time; a new
// one cuts off the one before.
//
// The pipeline and its sound server stream live from the first effect to StopWaveSound:
// a new effect flushes what the stream still holds and gives it the new samples. A
// stream made for each effect and closed at its end loses effects: the server may not
// have played a new stream's samples yet when the stream ends, and drops them with it.
#include <cstdint>
#include <string>

#include "platform/gtk/gst_audio.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/wave_samples.h"
#include "platform/wave_image.h"

namespace zephlet::gtk {
namespace {

// GstAppStreamType's seekable stream: a flushing seek starts it again.
constexpr int kSeekableStream = 1;

struct Effect {
  GstElement* pipeline = nullptr;
  GstElement* source = nullptr;
  std::string caps;  // of the samples the pipeline was made for
  guint watch = 0;
};

Effect& TheEffect() {
  static Effect effect;
  return effect;
}

gboolean EffectMessage(GstBus*, GstMessage* message, gpointer) {
  if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR) return G_SOURCE_CONTINUE;
  // The pipeline failed: it goes, and with it the watch. The end of an effect keeps
  // it: the server may still be playing the samples.
  TheEffect().watch = 0;
  StopWaveSound();
  return G_SOURCE_REMOVE;
}

// The new data of a seek is pushed by PlayWaveFromMemory itself.
gboolean SeekData(GstElement*, guint64, gpointer) {
  return TRUE;
}

// appsrc ! audioconvert ! audioresample ! the sink, for samples of `caps`; false when
// an element is missing or the caps are refused.
bool MakeEffectPipeline(Effect& effect, const std::string& caps_text) {
  GstCaps* caps = gst_caps_from_string(caps_text.c_str());
  if (caps == nullptr) return false;
  GstElement* sink = MakeAudioSink();
  GstElement* pipeline = gst_pipeline_new(nullptr);
  GstElement* source = gst_element_factory_make("appsrc", nullptr);
  GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
  GstElement* resample = gst_element_factory_make("audioresample", nullptr);
  GstElement* parts[] = {source, convert, resample, sink};
  bool complete = pipeline != nullptr;
  for (GstElement* part : parts) complete = complete && part != nullptr;
  if (!complete) {
    for (GstElement* part : parts)
      if (part != nullptr) gst_object_unref(gst_object_ref_sink(part));
    if (pipeline != nullptr) gst_object_unref(gst_object_ref_sink(pipeline));
    gst_caps_unref(caps);
    return false;
  }
  gst_object_ref_sink(pipeline);
  gst_bin_add_many(GST_BIN(pipeline), source, convert, resample, sink, nullptr);
  if (!gst_element_link_many(source, convert, resample, sink, nullptr)) {
    gst_object_unref(pipeline);
    gst_caps_unref(caps);
    return false;
  }
  g_object_set(source, "caps", caps, "format", GST_FORMAT_TIME, "stream-type", kSeekableStream,
               nullptr);
  gst_caps_unref(caps);
  g_signal_connect(source, "seek-data", G_CALLBACK(&SeekData), nullptr);
  // The stream paces the samples; no clock waits, so a flushed stream takes the next
  // effect's first sample at once.
  g_object_set(sink, "sync", FALSE, nullptr);
  effect.pipeline = pipeline;
  effect.source = source;
  effect.caps = caps_text;
  GstBus* bus = gst_element_get_bus(pipeline);
  effect.watch = gst_bus_add_watch(bus, &EffectMessage, nullptr);
  gst_object_unref(bus);
  return true;
}

}  // namespace

int WaveOutDeviceCount() {
  return WaveOutCount(AudioFacts());
}

void PlayWaveFromMemory(std::span<const std::uint8_t> wave) {
  // Sizes that point past the bytes would make the pipeline read past them.
  if (WaveImageFault(wave) || WaveOutDeviceCount() == 0) return;
  const std::optional<WaveSamples> samples = FindWaveSamples(wave);
  Effect& effect = TheEffect();
  if (!samples) {
    StopWaveSound();
    return;
  }
  // The same kind of samples: the stream drops what it holds of the sound before
  // (a flushing seek), and takes the new samples.
  const bool reuse =
      effect.pipeline != nullptr && effect.caps == samples->caps &&
      gst_element_seek_simple(effect.pipeline, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
  if (!reuse) {
    StopWaveSound();
    // The source starts with a seek of its own, which drops what was pushed before:
    // the samples come after.
    if (!MakeEffectPipeline(effect, samples->caps)) return;
    if (gst_element_set_state(effect.pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
      StopWaveSound();
      return;
    }
  }
  // The samples are read in place: StopWaveSound ends every use of them.
  GstBuffer* buffer = gst_buffer_new_wrapped_full(
      GST_MEMORY_FLAG_READONLY, const_cast<std::uint8_t*>(samples->data.data()),
      samples->data.size(), 0, samples->data.size(), nullptr, nullptr);
  GST_BUFFER_PTS(buffer) = 0;
  GstFlowReturn flow = GST_FLOW_OK;
  g_signal_emit_by_name(effect.source, "push-buffer", buffer, &flow);
  gst_buffer_unref(buffer);
  g_signal_emit_by_name(effect.source, "end-of-stream", &flow);
}

void StopWaveSound() {
  Effect& effect = TheEffect();
  if (effect.watch != 0) g_source_remove(effect.watch);
  effect.watch = 0;
  // Once the pipeline stands in the NULL state, nothing reads the bytes any more.
  ReleasePipeline(effect.pipeline);
  effect.pipeline = nullptr;
  effect.source = nullptr;
  effect.caps.clear();
}

}  // namespace zephlet::gtk
