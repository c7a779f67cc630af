// Media control (the music). Not offered on this desktop yet: there is no
// device, and every call answers as the interface does without one.
#include "platform/gtk/gtk_backend.h"

namespace zephlet::gtk {
namespace {

// The interface's answers: no device of that number; no driver for the device.
constexpr std::uint32_t kInvalidDevice = 257;
constexpr std::uint32_t kCannotLoadDriver = 266;

}  // namespace

int MidiOutDeviceCount() {
  return 0;
}

std::uint32_t MediaOpen(const std::string&, std::uint32_t&) {
  return kCannotLoadDriver;
}

std::uint32_t MediaPlay(std::uint32_t, std::function<void(unsigned)>) {
  return kInvalidDevice;
}

std::uint32_t MediaSeekToStart(std::uint32_t) {
  return kInvalidDevice;
}

std::uint32_t MediaStop(std::uint32_t) {
  return kInvalidDevice;
}

std::uint32_t MediaClose(std::uint32_t) {
  return kInvalidDevice;
}

std::uint32_t MediaMode(std::uint32_t, std::uint32_t&) {
  return kInvalidDevice;
}

std::string MediaErrorText(std::uint32_t error) {
  return "Media control error " + std::to_string(error) + ".";
}

}  // namespace zephlet::gtk
