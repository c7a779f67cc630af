/*
 * Keeps numbered music devices over MusicStream objects. It tracks whether each device plays or
 * stands at its end, and the notice its current play will answer. Every answer goes through
 * Answer, which hands it to `post_` so that it runs later rather than inside the call. Streams
 * report back through Ended and Failed. Those two act only on a device that is still playing, so a
 * report that arrives after Stop or Close changes nothing.
 */
#include "platform/gtk/media_devices.h"

#include <utility>

#include "platform/platform.h"

namespace zephlet::gtk {

std::string MediaErrorDescription(std::uint32_t error) {
  switch (error) {
    case media_error::kInvalidDeviceId:
      return "Invalid device ID. Use the ID given to the device when the device was opened.";
    case media_error::kCannotLoadDriver:
      return "The specified device driver cannot be loaded.";
    case media_error::kFileNotFound:
      return "The specified file cannot be found. Make sure the path and filename are correct.";
    case media_error::kExtensionNotFound:
      return "The specified extension has no device type associated with it.";
    case media_error::kInvalidFile:
      return "The specified file cannot be played on the specified MCI device. The file may be "
             "corrupt, not in the correct format, or no file handler available for this format.";
    default:
      // For example, 300 gives "Media control error 300.".
      return "Media control error " + std::to_string(error) + ".";
  }
}

std::uint32_t MediaDevices::Add(std::unique_ptr<MusicStream> stream) {
  // Numbers are not used again, so that a late notice never meets a newer device.
  const std::uint32_t number = ++last_number_;
  devices_[number].stream = std::move(stream);
  return number;
}

MediaDevices::Device* MediaDevices::Find(std::uint32_t device) {
  const auto found = devices_.find(device);
  return found == devices_.end() ? nullptr : &found->second;
}

void MediaDevices::Answer(Device& device, unsigned notice) {
  if (!device.pending) return;
  // The handler is moved into the posted work. Clearing `pending` afterwards leaves it certainly
  // empty, since a moved-from std::function is otherwise unspecified.
  post_([handler = std::move(device.pending), notice] { handler(notice); });
  device.pending = nullptr;
}

void MediaDevices::Interrupt(Device& device) {
  // Only a play in progress is paused. A stopped device keeps its pending notice, if it has one.
  if (!device.playing) return;
  device.stream->Pause();
  device.playing = false;
  Answer(device, mci::kNotifyAborted);
}

std::uint32_t MediaDevices::Play(std::uint32_t device, Notice on_notify) {
  Device* d = Find(device);
  if (d == nullptr) return media_error::kInvalidDeviceId;
  // A new play takes the place of the notice of the one before.
  Answer(*d, mci::kNotifySuperseded);
  d->pending = std::move(on_notify);
  // A stream that played to its end stays there until SeekToStart. Until then, each Play answers
  // successful right away and does not start the stream.
  if (d->at_end) {
    // Nothing is left to play: the play is over at once.
    Answer(*d, mci::kNotifySuccessful);
    return 0;
  }
  // Play is called on the stream only when it stands still, so a repeated Play just replaces the
  // notice.
  if (!d->playing) d->stream->Play();
  d->playing = true;
  return 0;
}

std::uint32_t MediaDevices::SeekToStart(std::uint32_t device) {
  Device* d = Find(device);
  if (d == nullptr) return media_error::kInvalidDeviceId;
  Interrupt(*d);
  d->stream->Rewind();
  // Clears `at_end` so that the next Play starts the stream again.
  d->at_end = false;
  return 0;
}

std::uint32_t MediaDevices::Stop(std::uint32_t device) {
  Device* d = Find(device);
  if (d == nullptr) return media_error::kInvalidDeviceId;
  Interrupt(*d);
  return 0;
}

std::uint32_t MediaDevices::Close(std::uint32_t device) {
  Device* d = Find(device);
  if (d == nullptr) return media_error::kInvalidDeviceId;
  d->playing = false;
  // The stream is not paused here: erasing the entry destroys it.
  Answer(*d, mci::kNotifyAborted);
  devices_.erase(device);
  return 0;
}

std::uint32_t MediaDevices::Mode(std::uint32_t device, std::uint32_t& mode) const {
  const auto found = devices_.find(device);
  if (found == devices_.end()) return media_error::kInvalidDeviceId;
  mode = found->second.playing ? mci::kModePlay : mci::kModeStop;
  return 0;
}

void MediaDevices::Ended(std::uint32_t device) {
  Device* d = Find(device);
  // A report for a device that is no longer playing is ignored, for example one that arrives after
  // Stop.
  if (d == nullptr || !d->playing) return;
  d->playing = false;
  d->at_end = true;
  Answer(*d, mci::kNotifySuccessful);
}

void MediaDevices::Failed(std::uint32_t device) {
  Device* d = Find(device);
  if (d == nullptr || !d->playing) return;
  // `at_end` stays false, so a later Play resumes from where the stream stands.
  d->stream->Pause();
  d->playing = false;
  Answer(*d, mci::kNotifyFailure);
}

}  // namespace zephlet::gtk
