/*
 * Builds, opens and drives the pipeline that plays one music file. Open makes the pipeline from
 * the format's fixed chain and the probed sink, then prerolls it to PAUSED within kSettleTime.
 * Only after that does it add a bus watch, whose BusMessage reports ends and failures to on_end_.
 * The destructor removes that watch before it releases the pipeline, and GStreamer errors become
 * the media interface's numbers through ErrorNumber.
 */
#include "platform/gtk/gst_music.h"

#include "platform/gtk/gst_audio.h"

namespace zephlet::gtk {
namespace {

// How long an open or a seek may take before the file counts as unplayable.
constexpr GstClockTime kSettleTime = 10 * GST_SECOND;

// The elements from the file's bytes to raw audio, for each format; the file source is
// named "source", FluidSynth "synth".
const char* DecodingOf(MusicFormat format) {
  switch (format) {
    case MusicFormat::kMidi:
      return "filesrc name=source ! midiparse ! fluiddec name=synth ! audioconvert ! "
             "audioresample";
    case MusicFormat::kWave:
      return "filesrc name=source ! wavparse ! audioconvert ! audioresample";
    case MusicFormat::kMpegAudio:
      return "filesrc name=source ! id3demux ! mpegaudioparse ! mpg123audiodec ! audioconvert ! "
             "audioresample";
    case MusicFormat::kRefused:
      break;
  }
  return nullptr;
}

// An unreadable file, say GST_RESOURCE_ERROR_OPEN_READ, gives kFileNotFound, and every error not
// listed here falls to kInvalidFile.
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
std::uint32_t AwaitPreroll(GstElement* pipeline) {
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* message = gst_bus_timed_pop_filtered(
      bus, kSettleTime, static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
  gst_object_unref(bus);
  // A timeout gives kInvalidFile, the same number an error that maps to nothing else gets.
  if (message == nullptr) return media_error::kInvalidFile;
  // An ASYNC_DONE leaves the answer at 0, meaning ready.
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

// Sets a string property of the bin's element of that name.
void SetOf(GstElement* bin, const char* element_name, const char* property, const char* value) {
  GstElement* element = gst_bin_get_by_name(GST_BIN(bin), element_name);
  if (element == nullptr) return;
  g_object_set(element, property, value, nullptr);
  gst_object_unref(element);
}

// The pipeline for the file, not yet started; null with the error number when an element
// is missing.
GstElement* MakePipeline(const std::string& file_name, MusicFormat format, std::uint32_t& error) {
  // This number stands for a missing sink or pipeline, a failed link, and kRefused, whose chain is
  // null. Only a finished pipeline clears it.
  error = media_error::kCannotLoadDriver;
  const char* decoding = DecodingOf(format);
  if (decoding == nullptr) return nullptr;
  GError* parse_error = nullptr;
  GstElement* decoder = gst_parse_bin_from_description_full(
      decoding, TRUE, nullptr, GST_PARSE_FLAG_FATAL_ERRORS, &parse_error);
  if (decoder == nullptr) {
    // A missing plugin, as a player without the format's decoder answers.
    g_clear_error(&parse_error);
    error = media_error::kExtensionNotFound;
    return nullptr;
  }
  g_clear_error(&parse_error);
  GstElement* sink = MakeAudioSink();
  GstElement* pipeline = gst_pipeline_new(nullptr);
  if (sink == nullptr || pipeline == nullptr) {
    // ref_sink followed by unref frees an element that still holds only its floating reference.
    gst_object_unref(gst_object_ref_sink(decoder));
    if (sink != nullptr) gst_object_unref(gst_object_ref_sink(sink));
    if (pipeline != nullptr) gst_object_unref(gst_object_ref_sink(pipeline));
    return nullptr;
  }
  // The pipeline keeps this reference, and gst_bin_add_many takes over the floating ones of
  // decoder and sink, so releasing the pipeline frees all three.
  gst_object_ref_sink(pipeline);
  gst_bin_add_many(GST_BIN(pipeline), decoder, sink, nullptr);
  if (!gst_element_link(decoder, sink)) {
    ReleasePipeline(pipeline);
    return nullptr;
  }
  SetOf(decoder, "source", "location", file_name.c_str());
  if (format == MusicFormat::kMidi) SetOf(decoder, "synth", "soundfont", SoundFontPath().c_str());
  error = 0;
  return pipeline;
}

}  // namespace

std::unique_ptr<GstMusicStream> GstMusicStream::Open(const std::string& file_name,
                                                     MusicFormat format, std::uint32_t& error) {
  GstElement* pipeline = MakePipeline(file_name, format, error);
  if (pipeline == nullptr) return nullptr;

  // The stream owns the pipeline from here, so every early return below releases it through the
  // destructor, with no watch yet to remove.
  std::unique_ptr<GstMusicStream> stream(new GstMusicStream(pipeline));
  if (gst_element_set_state(pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
    // An error left on the bus names the cause; without one, the file counts as invalid.
    error = AwaitPreroll(pipeline);
    if (error == 0) error = media_error::kInvalidFile;
    return nullptr;
  }
  error = AwaitPreroll(pipeline);
  if (error != 0) return nullptr;
  GstBus* bus = gst_element_get_bus(pipeline);
  // The watch is added only after preroll, so messages from opening never reach on_end_.
  stream->watch_ = gst_bus_add_watch(bus, &GstMusicStream::BusMessage, stream.get());
  gst_object_unref(bus);
  return stream;
}

GstMusicStream::~GstMusicStream() {
  // Removed before the pipeline goes, so BusMessage cannot run on a destroyed stream.
  if (watch_ != 0) g_source_remove(watch_);
  ReleasePipeline(pipeline_);
}

void GstMusicStream::Play() {
  gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

void GstMusicStream::Pause() {
  gst_element_set_state(pipeline_, GST_STATE_PAUSED);
  Settle();
}

void GstMusicStream::Rewind() {
  gst_element_set_state(pipeline_, GST_STATE_PAUSED);
  // Waits for the pause to finish, so the flushing seek to 0 acts on a pipeline that stands
  // paused.
  gst_element_get_state(pipeline_, nullptr, nullptr, kSettleTime);
  gst_element_seek_simple(pipeline_, GST_FORMAT_TIME,
                          static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
                          0);
  Settle();
}

void GstMusicStream::Settle() {
  gst_element_get_state(pipeline_, nullptr, nullptr, kSettleTime);
  GstBus* bus = gst_element_get_bus(pipeline_);
  // Without this, an end or failure queued before the change but not yet dispatched would reach
  // on_end_ after the pause or rewind.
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
  // Keeps the watch alive; only the destructor removes it.
  return G_SOURCE_CONTINUE;
}

}  // namespace zephlet::gtk
