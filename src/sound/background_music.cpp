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
  if (MediaPlayerMid.Notify && Stopped() && switched_on) {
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
  if (ExitAtEnd && switched_on && Stopped()) CloseWindow();
}

void BackgroundMusic::CloseMusic() {
  if (BGMusic) MediaPlayerMid.Close();
}

}  // namespace zephlet
