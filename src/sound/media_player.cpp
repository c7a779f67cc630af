#include "sound/media_player.h"

#include <memory>

#include "platform/music_format.h"

namespace zephlet {

TMediaPlayer::~TMediaPlayer() {
  Close();
}

void TMediaPlayer::Check(uint32_t error) {
  if (error == kMusicRefused) throw EMusicRefused();
  if (error != 0) throw EMCIDeviceError(platform_.MediaErrorText(error));
}

void TMediaPlayer::RequireDevice() const {
  if (device_ == 0) throw EMCIDeviceError("No MCI device open");
}

void TMediaPlayer::Open() {
  Close();
  uint32_t device = 0;
  Check(platform_.MediaOpen(FileName, device));
  device_ = device;
}

void TMediaPlayer::Play() {
  RequireDevice();
  // The notice may come after the device was closed or this player is gone: it reaches
  // the player only while the device it played on is still the open one.
  Check(platform_.MediaPlay(device_,
                            [this, alive = std::weak_ptr<int>(alive_), device = device_](unsigned) {
                              if (alive.expired() || device != device_) return;
                              const std::function<void()> handler = OnNotify;
                              if (handler) handler();
                            }));
}

void TMediaPlayer::Rewind() {
  RequireDevice();
  Check(platform_.MediaSeekToStart(device_));
}

void TMediaPlayer::Stop() {
  RequireDevice();
  Check(platform_.MediaStop(device_));
}

void TMediaPlayer::Close() {
  if (device_ == 0) return;
  const uint32_t device = device_;
  device_ = 0;
  platform_.MediaClose(device);
}

uint32_t TMediaPlayer::Mode() {
  uint32_t mode = mci::kModeNotReady;
  if (device_ == 0 || platform_.MediaMode(device_, mode) != 0) return mci::kModeNotReady;
  return mode;
}

}  // namespace zephlet
