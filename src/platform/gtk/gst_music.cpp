#include "platform/gtk/gst_music.h"

#include "platform/gtk/gst_audio.h"

namespace zephlet::gtk {
namespace {

// How long an open or a seek may take before the file counts as unplayable.
constexpr GstClockTime kSettleTime = 10 * GST_SECOND;
// playbin's flags: audio only, with its own volume.
constexpr guint kAudioOnly = 0x02 | 0x10;

void SetUpElement(GstElement*, GstElement* element, gpointer) {
  GstElementFactory* factory = gst_element_get_factory(element);
  if (factory == nullptr) return;
  if (g_strcmp0(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)), "fluiddec") == 0)
    g_object_set(element, "soundfont", SoundFontPath().c_str(), nullptr);
}

std::uint32_t ErrorNumber(const GError* error) {
  if (error->domain == GST_RESOURCE_ERROR &&
      (error->code == GST_RESOURCE_ERROR_NOT_FOUND || error->code == GST_RESOURCE_ERROR_OPEN_READ))
    return media_error::kFileNotFound;
  if ((error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN) ||
      (error->domain == GST_STREAM_ERROR && (error->code == GST_STREAM_ERROR_CODEC_NOT_FOUND ||
                                             error->code == GST_STREAM_ERROR_TYPE_NOT_FOUND ||
                                             error->code == GST_STREAM_ERROR_WRONG_TYPE)))
    return media_error::kExtensionNotFound;
  return media_error::kInvalidFile;
}

// Waits for the pipeline to stand ready, or for its failure.
std::uint32_t AwaitPreroll(GstElement* playbin) {
  GstBus* bus = gst_element_get_bus(playbin);
  GstMessage* message = gst_bus_timed_pop_filtered(
      bus, kSettleTime, static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
  gst_object_unref(bus);
  if (message == nullptr) return media_error::kInvalidFile;
  std::uint32_t answer = 0;
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    answer = ErrorNumber(error);
    g_clear_error(&error);
  }
  gst_message_unref(message);
  return answer;
}

}  // namespace

std::unique_ptr<GstMusicStream> GstMusicStream::Open(const std::string& file_name,
                                                     std::uint32_t& error) {
  error = media_error::kCannotLoadDriver;
  GstElement* sink = MakeAudioSink();
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  if (sink == nullptr || playbin == nullptr) {
    if (sink != nullptr) gst_object_unref(gst_object_ref_sink(sink));
    if (playbin != nullptr) gst_object_unref(gst_object_ref_sink(playbin));
    return nullptr;
  }
  gst_object_ref_sink(playbin);
  GError* uri_error = nullptr;
  gchar* uri = gst_filename_to_uri(file_name.c_str(), &uri_error);
  if (uri == nullptr) {
    g_clear_error(&uri_error);
    gst_object_unref(gst_object_ref_sink(sink));
    gst_object_unref(playbin);
    error = media_error::kFileNotFound;
    return nullptr;
  }
  g_object_set(playbin, "uri", uri, "audio-sink", sink, "flags", kAudioOnly, nullptr);
  g_free(uri);
  g_signal_connect(playbin, "element-setup", G_CALLBACK(&SetUpElement), nullptr);

  std::unique_ptr<GstMusicStream> stream(new GstMusicStream(playbin));
  if (gst_element_set_state(playbin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
    error = AwaitPreroll(playbin);
    if (error == 0) error = media_error::kInvalidFile;
    return nullptr;
  }
  error = AwaitPreroll(playbin);
  if (error != 0) return nullptr;
  GstBus* bus = gst_element_get_bus(playbin);
  stream->watch_ = gst_bus_add_watch(bus, &GstMusicStream::BusMessage, stream.get());
  gst_object_unref(bus);
  return stream;
}

GstMusicStream::~GstMusicStream() {
  if (watch_ != 0) g_source_remove(watch_);
  ReleasePipeline(playbin_);
}

void GstMusicStream::Play() {
  gst_element_set_state(playbin_, GST_STATE_PLAYING);
}

void GstMusicStream::Pause() {
  gst_element_set_state(playbin_, GST_STATE_PAUSED);
  Settle();
}

void GstMusicStream::Rewind() {
  gst_element_set_state(playbin_, GST_STATE_PAUSED);
  gst_element_get_state(playbin_, nullptr, nullptr, kSettleTime);
  gst_element_seek_simple(playbin_, GST_FORMAT_TIME,
                          static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                          0);
  Settle();
}

void GstMusicStream::Settle() {
  gst_element_get_state(playbin_, nullptr, nullptr, kSettleTime);
  GstBus* bus = gst_element_get_bus(playbin_);
  while (GstMessage* stale = gst_bus_pop_filtered(
             bus, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
    gst_message_unref(stale);
  gst_object_unref(bus);
}

gboolean GstMusicStream::BusMessage(GstBus*, GstMessage* message, gpointer self) {
  auto* stream = static_cast<GstMusicStream*>(self);
  const GstMessageType type = GST_MESSAGE_TYPE(message);
  if ((type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR) && stream->on_end_)
    stream->on_end_(type == GST_MESSAGE_ERROR);
  return G_SOURCE_CONTINUE;
}

}  // namespace zephlet::gtk
