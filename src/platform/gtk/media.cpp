// Media control (the music): one GStreamer pipeline per opened file, behind the
// device numbers, modes and completion notices of the media control calls. A file is
// opened only when its first bytes name a format the player plays.
#include <sys/stat.h>

#include <memory>
#include <utility>

#include "platform/gtk/gst_audio.h"
#include "platform/gtk/gst_music.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/media_devices.h"
#include "platform/gtk/trace_line.h"
#include "platform/music_format.h"

namespace zephlet::gtk {
namespace {

gboolean RunPosted(gpointer work) {
  (*static_cast<std::function<void()>*>(work))();
  return G_SOURCE_REMOVE;
}

void DeletePosted(gpointer work) {
  delete static_cast<std::function<void()>*>(work);
}

// Notices run from the main loop, also inside a menu's or a message box's loop.
void PostToMainLoop(std::function<void()> work) {
  g_idle_add_full(G_PRIORITY_DEFAULT, &RunPosted, new std::function<void()>(std::move(work)),
                  &DeletePosted);
}

MediaDevices& Devices() {
  static MediaDevices devices(&PostToMainLoop);
  return devices;
}

bool IsRegularFile(const std::string& file_name) {
  struct stat info = {};
  return stat(file_name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

int MidiOutDeviceCount() {
  return MidiOutCount(AudioFacts());
}

std::uint32_t MediaOpen(const std::string& file_name, std::uint32_t& device) {
  if (!IsRegularFile(file_name)) return media_error::kFileNotFound;
  const MusicFormat format = MusicFormatOfFile(file_name);
  if (format == MusicFormat::kRefused) {
    WriteTraceLine(MusicRefusedTraceLine());
    return kMusicRefused;
  }
  if (!AudioFacts().player || !AudioFacts().audio_output) return media_error::kCannotLoadDriver;
  std::uint32_t error = 0;
  std::unique_ptr<GstMusicStream> stream = GstMusicStream::Open(file_name, format, error);
  if (stream == nullptr) return error;
  GstMusicStream& opened = *stream;
  device = Devices().Add(std::move(stream));
  opened.OnEnd([number = device](bool failed) {
    if (failed)
      Devices().Failed(number);
    else
      Devices().Ended(number);
  });
  return 0;
}

std::uint32_t MediaPlay(std::uint32_t device, std::function<void(unsigned)> on_notify) {
  return Devices().Play(device, std::move(on_notify));
}

std::uint32_t MediaSeekToStart(std::uint32_t device) {
  return Devices().SeekToStart(device);
}

std::uint32_t MediaStop(std::uint32_t device) {
  return Devices().Stop(device);
}

std::uint32_t MediaClose(std::uint32_t device) {
  return Devices().Close(device);
}

std::uint32_t MediaMode(std::uint32_t device, std::uint32_t& mode) {
  return Devices().Mode(device, mode);
}

std::string MediaErrorText(std::uint32_t error) {
  return MediaErrorDescription(error);
}

}  // namespace zephlet::gtk
