// Reading the settings file and applying its effects on the form.
#include <string>

#include "character/settings_text.h"
#include "platform/platform.h"
#include "player/file_io.h"
#include "player/form.h"

namespace zephlet {

void TFrmMain::ReadSettings(const std::string& path) {
  // Without the file, PlayerSettings and every menu state stay as they were.
  if (!FileExists(path)) return;
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  const SettingsText text(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  PlayerSettings = ParsePlayerSettings(text);
  const TPlayerSettings& s = PlayerSettings;

  // TimerRPlay changes only when OtherSnd is set; otherwise it keeps its current enabled state.
  if (s.OtherSnd) TimerRPlay.SetEnabled(s.PlayRandom);
  Sound.PlayBegin = s.PlayBegin;
  Sound.PlayRandom = s.PlayRandom;
  Sound.SndLength = s.SndLength;

  // The device count last: it asks the system.
  if (s.BGMusic && platform_.WaveOutDeviceCount() > 0) {
    MnuBGMSwitch.Enabled = true;
    MnuBGMSwitch.Checked = true;
  } else {
    MnuBGMSwitch.Enabled = false;
  }

  // These lines only hide items; nothing here shows them again, so an item hidden once stays
  // hidden.
  if (s.Url.empty()) MnuHomepage.Visible = false;
  if (s.Email.empty()) MnuEmailauthor.Visible = false;
  if (s.Url.empty() && s.Email.empty()) MnuNemail.Visible = false;

  // Adds one region entry per size, in order; calling this again appends the same entries a second
  // time.
  for (const int32_t size : s.RgnSizes) Animation.RegionTable.AddEntry(size);

  if (!s.Hint.empty()) {
    AnimatedImage.Hint = s.Hint;
    AnimatedImage.ShowHint = true;
    platform_.SetFormHint(s.Hint, DanHint);
  }
}

}  // namespace zephlet
