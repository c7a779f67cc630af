// One music file opened for playing by a GStreamer pipeline of fixed elements for its
// format (music_format.h): the file's bytes from filesrc, then MIDI through FluidSynth
// with the system's soundfont, wave through wavparse or MPEG audio through mpg123. No
// element picks a decoder by the content, and none opens another location.
#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gtk/media_devices.h"
#include "platform/music_format.h"

namespace zephlet::gtk {

class GstMusicStream final : public MusicStream {
 public:
  // Opens `file_name`, of `format` (not kRefused), and waits until it stands ready at
  // its start; null with the interface's error number in `error` when it cannot be
  // played.
  static std::unique_ptr<GstMusicStream> Open(const std::string& file_name, MusicFormat format,
                                              std::uint32_t& error);
  ~GstMusicStream() override;
  GstMusicStream(const GstMusicStream&) = delete;
  GstMusicStream& operator=(const GstMusicStream&) = delete;

  void Play() override;
  void Pause() override;
  void Rewind() override;
  // Called on the main thread when the music reaches its end (false) or fails (true).
  void OnEnd(std::function<void(bool failed)> on_end) { on_end_ = std::move(on_end); }

 private:
  explicit GstMusicStream(GstElement* pipeline) : pipeline_(pipeline) {}
  static gboolean BusMessage(GstBus* bus, GstMessage* message, gpointer self);
  // Waits until a state change is done, then drops the ends and failures that the
  // bus still holds from before it.
  void Settle();

  GstElement* pipeline_;
  guint watch_ = 0;
  std::function<void(bool)> on_end_;
};

}  // namespace zephlet::gtk
