// Media control: a model of the devices that play the music. A test ends the music
// with EndMusic; notices are delivered at the next pump, as the real interface posts
// them to the program's message queue.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "platform/headless/headless_platform.h"

namespace zephlet::headless {
namespace {

// The interface's error numbers that the model gives.
constexpr uint32_t kErrorInvalidDeviceId = 257;
constexpr uint32_t kErrorFileNotFound = 275;
constexpr uint32_t kErrorExtensionNotFound = 281;

// The extension keeps its dot and is lower-cased, so "Song.MID" gives ".mid", which matches the
// entries of media_extensions. A name without an extension gives an empty string.
std::string LowerExtension(const std::string& file_name) {
  std::string ext = std::filesystem::path(file_name).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace

// The device stops even when no handler is set. When one is set, the handler is moved into the
// queue and cleared, so each play reports at most one notice.
void HeadlessPlatform::EndPlay(MediaDevice& device, unsigned notice) {
  device.mode = mci::kModeStop;
  if (!device.on_notify) return;
  // The queued notice owns the handler, so it still runs even if the device is closed or played
  // again before the next pump.
  media_notices_.push_back([handler = std::move(device.on_notify), notice] { handler(notice); });
  device.on_notify = nullptr;
}

void HeadlessPlatform::DeliverMediaNotices() {
  while (!media_notices_.empty()) {
    // Each notice is taken out of the queue before it runs. Notices that a handler queues while
    // running are delivered in the same loop, which ends only when the queue is empty.
    const std::function<void()> notice = std::move(media_notices_.front());
    media_notices_.pop_front();
    notice();
  }
}

void HeadlessPlatform::EndMusic() {
  for (auto& [number, device] : media_devices)
    if (device.open && device.mode == mci::kModePlay) EndPlay(device, mci::kNotifySuccessful);
  // The pump delivers the queued success notices at once.
  Pump();
}

int HeadlessPlatform::MidiOutDeviceCount() {
  return midi_out_devices;
}

uint32_t HeadlessPlatform::MediaOpen(const std::string& file_name, uint32_t& device) {
  media_calls.push_back("open " + file_name);
  // The call is recorded and the fault hook runs before any check, so both happen even for an open
  // that fails.
  if (media_open_fault) media_open_fault();
  std::error_code ec;
  // The error-code overload does not throw. A missing path, or one that is not a regular file,
  // gives the file-not-found error.
  if (!std::filesystem::is_regular_file(file_name, ec)) return kErrorFileNotFound;
  const std::string ext = LowerExtension(file_name);
  if (std::find(media_extensions.begin(), media_extensions.end(), ext) == media_extensions.end())
    return kErrorExtensionNotFound;
  // Device numbers count up from 1 after Reset and are not reused when a device is closed.
  device = next_media_device_++;
  MediaDevice opened;
  opened.file_name = file_name;
  media_devices[device] = std::move(opened);
  return 0;
}

MediaDevice* HeadlessPlatform::OpenDevice(uint32_t device) {
  const auto found = media_devices.find(device);
  // A closed device stays in the map with open set to false. It is treated like an unknown number.
  return found == media_devices.end() || !found->second.open ? nullptr : &found->second;
}

uint32_t HeadlessPlatform::MediaPlay(uint32_t device, std::function<void(unsigned)> on_notify) {
  media_calls.push_back("play " + std::to_string(device));
  MediaDevice* d = OpenDevice(device);
  if (d == nullptr) return kErrorInvalidDeviceId;
  // A new play replaces the notice of the one in progress.
  if (d->on_notify) EndPlay(*d, mci::kNotifySuperseded);
  d->mode = mci::kModePlay;
  d->on_notify = std::move(on_notify);
  return 0;
}

// Seeking, stopping and closing all end a play in progress, which reports itself aborted.
uint32_t HeadlessPlatform::InterruptPlay(const char* call, uint32_t device) {
  media_calls.push_back(call + (" " + std::to_string(device)));
  MediaDevice* d = OpenDevice(device);
  if (d == nullptr) return kErrorInvalidDeviceId;
  // Only a playing device reports aborted. The call still succeeds on a stopped device.
  if (d->mode == mci::kModePlay) EndPlay(*d, mci::kNotifyAborted);
  return 0;
}

uint32_t HeadlessPlatform::MediaSeekToStart(uint32_t device) {
  return InterruptPlay("seek", device);
}

uint32_t HeadlessPlatform::MediaStop(uint32_t device) {
  return InterruptPlay("stop", device);
}

uint32_t HeadlessPlatform::MediaClose(uint32_t device) {
  const uint32_t error = InterruptPlay("close", device);
  // Closing keeps the entry but marks it closed, so its number stays used.
  if (error == 0) media_devices[device].open = false;
  return error;
}

uint32_t HeadlessPlatform::MediaMode(uint32_t device, uint32_t& mode) {
  const MediaDevice* d = OpenDevice(device);
  if (d == nullptr) return kErrorInvalidDeviceId;
  mode = d->mode;
  return 0;
}

std::string HeadlessPlatform::MediaErrorText(uint32_t error) {
  switch (error) {
    case kErrorInvalidDeviceId:
      return "Invalid device ID.";
    case kErrorFileNotFound:
      return "The specified file cannot be found.";
    case kErrorExtensionNotFound:
      return "The specified extension has no device type associated with it.";
    default:
      // Any other number gets a generic text that includes the number.
      return "Media control error " + std::to_string(error) + ".";
  }
}

}  // namespace zephlet::headless
