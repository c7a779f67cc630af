// The character's background music: started once at start-up, played again from the
// start whenever it ends (or, with ExitAtEnd, ending the player), switched off and on by
// the user, paused and resumed while the character steps aside, and closed at shutdown.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"
#include "sound/media_player.h"

namespace zephlet {

class BackgroundMusic {
 public:
  explicit BackgroundMusic(Platform& platform) : platform_(platform), MediaPlayerMid(platform) {}

 private:
  Platform& platform_;  // first: the player below is made with it

 public:
  TMediaPlayer MediaPlayerMid;
  // Switches from the settings.
  bool BGMusic = false;
  bool ExitAtEnd = false;
  // Closes the character's window, which ends the player.
  std::function<void()> OnCloseWindow;

  // Opens and plays the music file when a MIDI output device exists, BGMusic is on and
  // the file exists. When it cannot be opened the user is told, and the player goes on
  // without music; music of none of the formats the player plays is left silent.
  void StartMusic(const std::string& music_file_name);
  // The notice of a play: the music ended, or was stopped or replaced. `switched_on` is
  // the check mark of the music's menu item.
  void Notified(bool switched_on);
  // The user switched the music on (from the start) or off. Throws EMCIDeviceError
  // when no device is open.
  void Switch(bool on);
  // The once-a-second check: with ExitAtEnd, ends the player when the music stands
  // still, even when its notice was missed.
  void CheckEnded(bool switched_on);
  // Closes the device at shutdown when BGMusic is on.
  void CloseMusic();

  // Stops the music where it is, when it plays, and returns whether it did. The player's
  // own stop is no end of the music: while paused, neither the stop's notice nor the
  // once-a-second check restarts it or ends the player. Throws EMCIDeviceError when the
  // device refuses the stop; the music then plays on as before.
  bool Pause();
  // Plays on from where Pause stopped the music; nothing when it stopped nothing. Throws
  // EMCIDeviceError when the device refuses the play; the music then stays stopped.
  void Resume();
  bool Paused() const { return paused_; }

 private:
  bool Stopped() { return MediaPlayerMid.Mode() == mci::kModeStop; }
  void CloseWindow() {
    if (OnCloseWindow) OnCloseWindow();
  }

  // Stopped by Pause, to be played on by Resume.
  bool paused_ = false;
};

}  // namespace zephlet
