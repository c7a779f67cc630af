// One music file opened for playing by GStreamer's playbin, which picks the decoder
// by the file's type: MIDI through FluidSynth with the system's soundfont, wave,
// MP3, Ogg and whatever else the installed plugins play.
#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gtk/media_devices.h"

namespace zephlet::gtk {

class GstMusicStream final : public MusicStream {
 public:
  // Opens `file_name` and waits until it stands ready at its start; null with the
  // interface's error number in `error` when it cannot be played.
  static std::unique_ptr<GstMusicStream> Open(const std::string& file_name, std::uint32_t& error);
  ~GstMusicStream() override;
  GstMusicStream(const GstMusicStream&) = delete;
  GstMusicStream& operator=(const GstMusicStream&) = delete;

  void Play() override;
  void Pause() override;
  void Rewind() override;
  // Called on the main thread when the music reaches its end (false) or fails (true).
  void OnEnd(std::function<void(bool failed)> on_end) { on_end_ = std::move(on_end); }

 private:
  explicit GstMusicStream(GstElement* playbin) : playbin_(playbin) {}
  static gboolean BusMessage(GstBus* bus, GstMessage* message, gpointer self);
  // Waits until a state change is done, then drops the ends and failures that the
  // bus still holds from before it.
  void Settle();

  GstElement* playbin_;
  guint watch_ = 0;
  std::function<void(bool)> on_end_;
};

}  // namespace zephlet::gtk
