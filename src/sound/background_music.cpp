#include "sound/background_music.h"

#include "runtime/file_exists.h"

namespace zephlet {
namespace {

constexpr const char* kCannotOpenMusic =
    "Cannot determine the music type from the given filename extension. Please update windows "
    "media player to 7.0 or higher.";

}  // namespace

void BackgroundMusic::StartMusic(const std::string& music_file_name) {
  try {
    // The device count after the switch: it asks the system, which a character
    // without music never needs.
    if (BGMusic && platform_.MidiOutDeviceCount() >= 1 && runtime::FileExists(music_file_name)) {
      MediaPlayerMid.FileName = music_file_name;
      MediaPlayerMid.Open();
      MediaPlayerMid.Play();
      MediaPlayerMid.Notify = true;
    }
  } catch (const EMusicRefused&) {
    // Music of none of the formats the player plays (a playlist, an address): it goes on
    // without music and without a word, as without a MIDI device.
  } catch (...) {
    // The device's error in practice, but whatever the media start raises, the user is
    // told and start-up goes on without music.
    platform_.ShowMessageBox(kCannotOpenMusic, "Zephlet",
                             mb::kOk | mb::kIconInformation | mb::kSetForeground | mb::kTopmost);
  }
}

void BackgroundMusic::Notified(bool switched_on) {
  if (MediaPlayerMid.Notify && !paused_ && Stopped() && switched_on) {
    if (ExitAtEnd) {
      CloseWindow();
    } else {
      MediaPlayerMid.Rewind();
      MediaPlayerMid.Play();
    }
  }
  MediaPlayerMid.Notify = true;
}

void BackgroundMusic::Switch(bool on) {
  // The user's switch wins over a pause: nothing is left to resume.
  paused_ = false;
  if (on) {
    MediaPlayerMid.Rewind();
    MediaPlayerMid.Play();
    MediaPlayerMid.Notify = true;
  } else {
    MediaPlayerMid.Notify = false;
    MediaPlayerMid.Stop();
  }
}

void BackgroundMusic::CheckEnded(bool switched_on) {
  if (ExitAtEnd && switched_on && !paused_ && Stopped()) CloseWindow();
}

void BackgroundMusic::CloseMusic() {
  paused_ = false;
  if (BGMusic) MediaPlayerMid.Close();
}

bool BackgroundMusic::Pause() {
  if (paused_ || !MediaPlayerMid.IsOpen() || MediaPlayerMid.Mode() != mci::kModePlay) return false;
  // Without the notice switch the stop's own notice restarts nothing and ends nothing.
  MediaPlayerMid.Notify = false;
  try {
    MediaPlayerMid.Stop();
  } catch (...) {
    MediaPlayerMid.Notify = true;  // still playing: its end is the music's end
    throw;
  }
  paused_ = true;
  return true;
}

void BackgroundMusic::Resume() {
  if (!paused_) return;
  paused_ = false;
  MediaPlayerMid.Play();  // on from where it stopped
  MediaPlayerMid.Notify = true;
}

}  // namespace zephlet
