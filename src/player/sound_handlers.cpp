// The music's and the sound effect's handlers, and the music's place in start-up and
// shutdown. Each delegates to the sound library.
#include <exception>

#include "player/form.h"
#include "runtime/random.h"

namespace zephlet {

void TFrmMain::StartMusic() {
  Music.BGMusic = PlayerSettings.BGMusic;
  Music.ExitAtEnd = PlayerSettings.ExitAtEnd;
  Music.StartMusic(MusicFileName);
}

void TFrmMain::CloseMusic() {
  try {
    Music.CloseMusic();
  } catch (...) {
    // Shutdown goes on.
  }
}

void TFrmMain::MediaPlayerMidNotify() {
  try {
    Music.Notified(MnuBGMSwitch.Checked);
  } catch (const std::exception& error) {
    ShowApplicationError(error.what());
  }
}

void TFrmMain::MnuBGMSwitchClick() {
  MnuBGMSwitch.Checked = !MnuBGMSwitch.Checked;
  try {
    Music.Switch(MnuBGMSwitch.Checked);
  } catch (const std::exception& error) {
    // Without an open device ("No MCI device open") the check mark has changed all the same.
    ShowApplicationError(error.what());
  }
}

void TFrmMain::TimerPlayMusicTimer() {
  Music.CheckEnded(MnuBGMSwitch.Checked);
}

void TFrmMain::TimerRPlayTimer() {
  TimerRPlay.SetInterval(Sound.NextRandomInterval(runtime::RandomReal()));
  Sound.PlayRandomSound();
}

}  // namespace zephlet
