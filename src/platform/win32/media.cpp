// Media control: the music, played by the device that the media control
// interface picks from the file name's extension. Some devices follow playlists and
// addresses, and the extension comes with the character: a file is opened only when its
// first bytes name a format the player plays and its extension is one of that format's
// own (music_format.h), so that the device chosen is the one for that format.
//
// A play asks for a completion notice, which the interface posts to the
// hand-over window as MM_MCINOTIFY with the device number; every loop that
// dispatches messages delivers it on the main thread. Each play with a notice
// gets exactly one (successful, superseded, aborted or failed), in the order
// the plays were made, so the handlers wait in a queue per device.
#include <windows.h>

// mciSendCommandA, mciGetErrorStringA, midiOutGetNumDevs.
#include <mmsystem.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/music_format.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {
namespace {

// The interface's answer for a device number it does not know.
constexpr std::uint32_t kInvalidDevice = MCIERR_INVALID_DEVICE_ID;

std::uint32_t Send(std::uint32_t device, UINT command, DWORD_PTR flags, void* params) {
  return static_cast<std::uint32_t>(mciSendCommandA(static_cast<MCIDEVICEID>(device), command,
                                                    flags, reinterpret_cast<DWORD_PTR>(params)));
}

}  // namespace

int MidiOutDeviceCount() {
  return static_cast<int>(midiOutGetNumDevs());
}

std::uint32_t MediaOpen(const std::string& file_name, std::uint32_t& device) {
  const MusicFormat format = MusicFormatOfFile(file_name);
  if (format == MusicFormat::kRefused || !MusicExtensionFits(format, file_name))
    return kMusicRefused;
  MCI_OPEN_PARMSA open = {};
  open.lpstrElementName = file_name.c_str();
  // No device type: the interface chooses the device by the file name's extension.
  const std::uint32_t error = Send(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, &open);
  if (error != 0) return error;
  device = open.wDeviceID;
  // A number is used again only after its device was closed: notices still
  // awaited from that one would go to the wrong plays.
  State().media_notices.erase(device);
  return 0;
}

std::uint32_t MediaPlay(std::uint32_t device, std::function<void(unsigned)> on_notify) {
  if (device == 0) return kInvalidDevice;
  EnsureHandOverWindow();
  HWND callback = State().hand_over;
  if (callback == nullptr) return MCIERR_OUT_OF_MEMORY;
  MCI_PLAY_PARMS play = {};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(callback);
  const std::uint32_t error = Send(device, MCI_PLAY, MCI_NOTIFY, &play);
  // A refused play posts no notice.
  if (error == 0) State().media_notices[device].push_back(std::move(on_notify));
  return error;
}

std::uint32_t MediaSeekToStart(std::uint32_t device) {
  if (device == 0) return kInvalidDevice;
  MCI_SEEK_PARMS seek = {};
  return Send(device, MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, &seek);
}

std::uint32_t MediaStop(std::uint32_t device) {
  if (device == 0) return kInvalidDevice;
  MCI_GENERIC_PARMS stop = {};
  return Send(device, MCI_STOP, MCI_WAIT, &stop);
}

std::uint32_t MediaClose(std::uint32_t device) {
  if (device == 0) return kInvalidDevice;
  MCI_GENERIC_PARMS close = {};
  // Waiting: the caller deletes the music file next, which the device must have let go.
  return Send(device, MCI_CLOSE, MCI_WAIT, &close);
}

std::uint32_t MediaMode(std::uint32_t device, std::uint32_t& mode) {
  if (device == 0) return kInvalidDevice;
  MCI_STATUS_PARMS status = {};
  status.dwItem = MCI_STATUS_MODE;
  const std::uint32_t error = Send(device, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &status);
  if (error == 0) mode = static_cast<std::uint32_t>(status.dwReturn);
  return error;
}

std::string MediaErrorText(std::uint32_t error) {
  char text[MAXERRORLENGTH] = {};
  if (mciGetErrorStringA(error, text, sizeof text) == FALSE || text[0] == '\0')
    return "Media control error " + std::to_string(error) + ".";
  return text;
}

void OnMediaNotify(WPARAM wparam, LPARAM lparam) {
  auto& queues = State().media_notices;
  const auto found = queues.find(static_cast<std::uint32_t>(lparam));
  if (found == queues.end() || found->second.empty()) return;
  // The handler may play again, which queues another, or close the device.
  std::function<void(unsigned)> handler = std::move(found->second.front());
  found->second.pop_front();
  if (handler) handler(static_cast<unsigned>(wparam));
}

}  // namespace zephlet::win32
