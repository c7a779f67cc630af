// The settings' effects on the form.
#include <gtest/gtest.h>

#include <memory>

#include "player/file_io.h"
#include "player_fixture.h"

namespace zephlet::testing {
namespace {

// Reads settings into a form that is constructed but never started, so each test sees only the
// effects of ReadSettings itself.
class ReadSettingsTest : public PlayerTest {
 protected:
  // Writes `text` as settings.ini in the test's temporary folder and reads it into the current
  // form. It returns that form so a test can check it straight away.
  TFrmMain& ReadText(const std::string& text) {
    const std::string path = program_dir_ + "/settings.ini";
    WriteWholeFile(path, ToBytes(text));
    Form().ReadSettings(path);
    return Form();
  }
  TFrmMain& Form() { return *form_; }
  // Replaces the form so the next case starts from a fresh form's defaults. This does not reset
  // the platform, so settings such as wave_out_devices carry over.
  void NewForm() { form_ = std::make_unique<TFrmMain>(GetPlatform()); }
  std::unique_ptr<TFrmMain> form_ = std::make_unique<TFrmMain>(GetPlatform());
};

// These are a new form's defaults: the homepage item is shown, the music item is enabled and there
// are no region entries. A missing file leaves all of them as they were.
TEST_F(ReadSettingsTest, MissingFileChangesNothing) {
  Form().ReadSettings(program_dir_ + "/none.ini");
  EXPECT_EQ(Form().PlayerSettings.Speed, 0);
  EXPECT_EQ(Form().PlayerSettings.StartPosition, "");
  EXPECT_TRUE(Form().MnuHomepage.Visible);
  EXPECT_TRUE(Form().MnuBGMSwitch.Enabled);
  EXPECT_TRUE((Form().Animation.RegionTable.Count() == 0));
}

// An empty Url or Email counts the same as a missing one. The separator shows when either item
// shows.
TEST_F(ReadSettingsTest, MenuItemsFollowUrlAndEmail) {
  struct Case {
    const char* menu;
    bool homepage, email, separator;
  } cases[] = {
      {"", false, false, false},
      {"[Menu]\r\nUrl=\r\nEmail=\r\n", false, false, false},
      {"[Menu]\r\nUrl=http://a/\r\n", true, false, true},
      {"[Menu]\r\nEmail=a@b\r\n", false, true, true},
      {"[Menu]\r\nUrl=http://a/\r\nEmail=a@b\r\n", true, true, true},
  };
  for (const Case& c : cases) {
    NewForm();
    ReadText(c.menu);
    EXPECT_EQ(Form().MnuHomepage.Visible, c.homepage) << c.menu;
    EXPECT_EQ(Form().MnuEmailauthor.Visible, c.email) << c.menu;
    EXPECT_EQ(Form().MnuNemail.Visible, c.separator) << c.menu;
  }
}

// The first read uses the wave device count left by Reset, and its expectations show that count
// lets music be enabled. With 0 devices the item is both disabled and unchecked. With 2 devices,
// BGMusic=0 alone still disables it.
TEST_F(ReadSettingsTest, MusicItemNeedsMusicAndAWaveDevice) {
  ReadText("[Sound]\r\nBGMusic=1");
  EXPECT_TRUE(Form().MnuBGMSwitch.Enabled);
  EXPECT_TRUE(Form().MnuBGMSwitch.Checked);

  NewForm();
  GetPlatform().wave_out_devices = 0;
  ReadText("[Sound]\r\nBGMusic=1");
  EXPECT_FALSE(Form().MnuBGMSwitch.Enabled);
  EXPECT_FALSE(Form().MnuBGMSwitch.Checked);

  NewForm();
  GetPlatform().wave_out_devices = 2;
  ReadText("[Sound]\r\nBGMusic=0");
  EXPECT_FALSE(Form().MnuBGMSwitch.Enabled);
}

// With OtherSnd=0, the random-sound timer stays off and PlayBegin is cleared even though
// PlayRandom and PlayBegin ask for them. The second read, on the same form, turns the timer on.
TEST_F(ReadSettingsTest, RandomSoundTimerNeedsTheEffect) {
  ReadText("[Sound]\r\nOtherSnd=0\r\nPlayRandom=1\r\nPlayBegin=1");
  EXPECT_FALSE(Form().TimerRPlay.Enabled());
  EXPECT_FALSE(Form().PlayerSettings.PlayBegin);
  ReadText("[Sound]\r\nOtherSnd=1\r\nPlayRandom=1");
  EXPECT_TRUE(Form().TimerRPlay.Enabled());
}

// RgnNum=3 makes three entries. Rgn2 is absent, so its size reads as 0.
TEST_F(ReadSettingsTest, RegionEntriesAndHint) {
  ReadText("[Rgn]\r\nRgnNum=3\r\nRgn0=48\r\nRgn1=64\r\n[Messages]\r\nHint=Hi there");
  ASSERT_EQ(Form().Animation.RegionTable.Count(), 3u);
  EXPECT_EQ(Form().Animation.RegionTable.Entries()[0].Size, 48);
  EXPECT_EQ(Form().Animation.RegionTable.Entries()[1].Size, 64);
  EXPECT_EQ(Form().Animation.RegionTable.Entries()[2].Size, 0);
  EXPECT_EQ(Form().AnimatedImage.Hint, "Hi there");
  EXPECT_TRUE(Form().AnimatedImage.ShowHint);
}

TEST_F(ReadSettingsTest, EmptyHintLeavesTheHintOff) {
  ReadText("[Messages]\r\nHint=");
  EXPECT_FALSE(Form().AnimatedImage.ShowHint);
}

}  // namespace
}  // namespace zephlet::testing
