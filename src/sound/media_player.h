// TMediaPlayer: an invisible media player over the platform's media control interface.
// It opens one file on the device that the file name's extension selects, plays it with
// a completion notice, rewinds, stops and closes it, and reports the device's mode.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/platform.h"

namespace zephlet {

// A failed media control operation, with the interface's text or "No MCI device open".
class EMCIDeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The open of a music file that holds none of the formats the player plays: no device
// was opened for it.
class EMusicRefused : public EMCIDeviceError {
 public:
  EMusicRefused() : EMCIDeviceError("The music is not MIDI, wave or MPEG audio.") {}
};

class TMediaPlayer {
 public:
  explicit TMediaPlayer(Platform& platform) : platform_(platform) {}
  ~TMediaPlayer();
  TMediaPlayer(const TMediaPlayer&) = delete;
  TMediaPlayer& operator=(const TMediaPlayer&) = delete;

  std::string FileName;
  // Read by the notice's handler; the player sets it after every play and clears it
  // before a stop of its own.
  bool Notify = false;
  // Raised on the main thread when a play ends, is stopped or is replaced.
  std::function<void()> OnNotify;

  // Opens FileName, closing the device opened before; throws EMCIDeviceError, or
  // EMusicRefused for a file of none of the formats the player plays.
  void Open();
  // Plays from the current position and returns at once; throws EMCIDeviceError.
  void Play();
  // Back to the start; throws EMCIDeviceError.
  void Rewind();
  // Stops without a notice of its own; throws EMCIDeviceError.
  void Stop();
  // Releases the device; nothing when none is open.
  void Close();
  // The device's mode (mci::kMode...); mci::kModeNotReady when none is open.
  uint32_t Mode();
  bool IsOpen() const { return device_ != 0; }

 private:
  // Throws the interface's text for a failed call.
  void Check(uint32_t error);
  void RequireDevice() const;

  Platform& platform_;
  uint32_t device_ = 0;
  // Expires with the player, so that a late notice finds it gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zephlet
