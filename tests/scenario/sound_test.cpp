// The music and the sound effect on the headless desktop: the music loops, ends the player
// or is switched off and on from the menu; the hover and random sounds keep their spacing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "runtime/random.h"
#include "scenario_fixture.h"

namespace zephlet::testing {
namespace {

// The effect's bytes: the headless platform records the size of each wave it plays, which one test
// compares with this piece's size.
const Bytes kWave = ToBytes("RIFF0000WAVE");
// The music's bytes; the player writes them to a temporary file, which one test reads back and
// compares with them.
const Bytes kMusic = ToBytes("MThd music");

// A still 8 x 8 character with music (none when empty) and an effect, `sound` being the
// [Sound] keys besides the sizes.
Bytes MusicCharacter(const std::string& sound, const Bytes& music = kMusic,
                     const Bytes& wave = kWave) {
  const Bytes gif =
      test::GifWriter().Header(8, 8, 4).Image(0, 0, 8, 8, Bytes(64, 1)).Trailer().Data();
  const Bytes region = graphics::MakeRegionData({graphics::Rect{0, 0, 8, 8}});
  // Each piece's size key is written so that the player can cut the pieces apart; an empty `music`
  // gives BGMusicSize=0, and the caller's [Sound] keys go before the sizes in the same section.
  const std::string settings = "[Gif]\r\nGifSize=" + std::to_string(gif.size()) + "\r\n" +
                               RegionKeys({region}) +
                               "[Move]\r\nStartPosition=Center\r\n[Sound]\r\n" + sound +
                               "BGMusicSize=" + std::to_string(music.size()) +
                               "\r\nSndSize=" + std::to_string(wave.size()) + "\r\n";
  // The pieces follow one another as effect, music, region and GIF, each as long as its size key
  // says.
  return PlayerFile(ToBytes("program"), Concat({wave, music, region, gif}), settings);
}

class SoundTest : public ScenarioTest {
 protected:
  // The media calls made since the last look.
  std::vector<std::string> NewMediaCalls() {
    // Copies the calls from seen_ onward and then moves seen_ to the end, so each call returns
    // only what came since the one before it; the first call returns all of them.
    std::vector<std::string> calls(GetPlatform().media_calls.begin() + seen_,
                                   GetPlatform().media_calls.end());
    seen_ = GetPlatform().media_calls.size();
    return calls;
  }
  size_t seen_ = 0;
};

// Start-up opens the music's file and plays it at once, so exactly two media calls follow Start.
TEST_F(SoundTest, TheMusicStartsAndLoopsWhenItEnds) {
  Start(MusicCharacter("BGMusic=1\r\nExitAtEnd=0\r\nBGMusicExt=.mid\r\n"));
  ASSERT_EQ(GetPlatform().media_calls.size(), 2u);
  EXPECT_EQ(GetPlatform().media_calls[0], "open " + form_->MusicFileName);
  EXPECT_EQ(form_->MusicFileName.substr(form_->MusicFileName.size() - 4), ".mid");
  EXPECT_EQ(ReadFile(form_->MusicFileName), kMusic);
  EXPECT_EQ(NewMediaCalls(), (std::vector<std::string>{"open " + form_->MusicFileName, "play 1"}));
  EXPECT_TRUE(form_->MnuBGMSwitch.Enabled);
  EXPECT_TRUE(form_->MnuBGMSwitch.Checked);

  // EndMusic makes the device reach the end; with ExitAtEnd=0 and the switch on, each end rewinds
  // and plays again instead of closing, three times over.
  for (int loop = 0; loop < 3; ++loop) {
    GetPlatform().EndMusic();
    EXPECT_EQ(NewMediaCalls(), (std::vector<std::string>{"seek 1", "play 1"}));
  }
  GetPlatform().AdvanceTime(5000);  // the once-a-second check leaves a looping player alone
  EXPECT_FALSE(form_->Closed());
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
}

// With ExitAtEnd=1 the music's end closes the form, asks the platform to quit, closes the device
// last and removes the temporary files.
TEST_F(SoundTest, ExitAtEndClosesThePlayerWhenTheMusicEnds) {
  Start(MusicCharacter("BGMusic=1\r\nExitAtEnd=1\r\nBGMusicExt=.mid\r\n"));
  GetPlatform().EndMusic();
  EXPECT_TRUE(form_->Closed());
  EXPECT_TRUE(GetPlatform().quit_requested);
  EXPECT_EQ(GetPlatform().media_calls.back(), "close 1") << "the music is not played again";
  EXPECT_TRUE(GetPlatform().TempFiles().empty());
}

// The display is lost while the music plays: the temporary files go, the music's
// among them, though the close handler never runs.
TEST_F(SoundTest, ALostDisplayLeavesNoTemporaryFile) {
  Start(MusicCharacter("BGMusic=1\r\nExitAtEnd=0\r\nBGMusicExt=.mid\r\n"));
  ASSERT_GE(GetPlatform().TempFiles().size(), 3u);
  const size_t media_calls = GetPlatform().media_calls.size();
  // Losing the display removes the files alone: the form stays open and the device gets no call.
  GetPlatform().LoseDisplay();
  EXPECT_TRUE(GetPlatform().TempFiles().empty());
  EXPECT_FALSE(form_->Closed());
  EXPECT_EQ(GetPlatform().media_calls.size(), media_calls) << "nothing but the files";
}

TEST_F(SoundTest, ExitAtEndClosesThePlayerEvenWhenTheNoticeIsMissed) {
  Start(MusicCharacter("BGMusic=1\r\nExitAtEnd=1\r\nBGMusicExt=.mid\r\n"));
  GetPlatform().AdvanceTime(3000);  // the once-a-second check while the music plays
  EXPECT_FALSE(form_->Closed());
  // The device stands still, but its notice never came.
  GetPlatform().media_devices[1].mode = mci::kModeStop;
  GetPlatform().media_devices[1].on_notify = nullptr;
  GetPlatform().AdvanceTime(1000);
  EXPECT_TRUE(form_->Closed());
  EXPECT_TRUE(GetPlatform().TempFiles().empty());
}

// The user's stop does not count as the music's end even with ExitAtEnd=1; switching back on
// rewinds and plays from the start.
TEST_F(SoundTest, TheMenuStopsTheMusicAndRestartsItFromTheBeginning) {
  Start(MusicCharacter("BGMusic=1\r\nExitAtEnd=1\r\nBGMusicExt=.mid\r\n"));
  NewMediaCalls();
  form_->MnuBGMSwitch.Click();
  EXPECT_FALSE(form_->MnuBGMSwitch.Checked);
  EXPECT_EQ(NewMediaCalls(), (std::vector<std::string>{"stop 1"}));
  GetPlatform().AdvanceTime(3000);  // the stop's notice and the checks: no restart, no exit
  EXPECT_TRUE(NewMediaCalls().empty());
  EXPECT_FALSE(form_->Closed());

  form_->MnuBGMSwitch.Click();
  EXPECT_TRUE(form_->MnuBGMSwitch.Checked);
  EXPECT_EQ(NewMediaCalls(), (std::vector<std::string>{"seek 1", "play 1"}));
  EXPECT_EQ(GetPlatform().media_devices[1].mode, mci::kModePlay);
}

// An extension the media stack cannot open gives one message box while start-up goes on; the
// switch still changes its mark, and a second box reports that no device is open.
TEST_F(SoundTest, MusicThatCannotBeOpenedIsReportedOnceAndTheSwitchSaysSo) {
  Start(MusicCharacter("BGMusic=1\r\nExitAtEnd=1\r\nBGMusicExt=.xyz\r\n"));
  ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
  EXPECT_EQ(GetPlatform().message_boxes[0].text,
            "Cannot determine the music type from the given filename extension. Please update "
            "windows media player to 7.0 or higher.");
  EXPECT_EQ(GetPlatform().message_boxes[0].caption, "Zephlet");
  EXPECT_EQ(GetPlatform().message_boxes[0].flags, 0x50040u);
  EXPECT_TRUE(Window().visible) << "start-up goes on";
  // A player without an open device does not count as stopped: ExitAtEnd does not end it.
  GetPlatform().AdvanceTime(3000);
  EXPECT_FALSE(form_->Closed());

  form_->MnuBGMSwitch.Click();
  EXPECT_FALSE(form_->MnuBGMSwitch.Checked) << "the check mark changes all the same";
  ASSERT_EQ(GetPlatform().message_boxes.size(), 2u);
  EXPECT_EQ(GetPlatform().message_boxes[1].text, "No MCI device open.");
}

TEST_F(SoundTest, AnyFailureOfTheMusicStartIsReportedAndStartUpGoesOn) {
  struct UnknownFault {};
  const struct {
    const char* what;
    std::function<void()> fault;
  } cases[] = {
      {"a standard error", [] { throw std::runtime_error("the media stack broke"); }},
      {"out of memory", [] { throw std::bad_alloc(); }},
      {"an error of no known kind", [] { throw UnknownFault{}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts afresh: the form of the round before is stopped, the platform's records are
    // reset and own_path is set again before Start.
    Stop();
    GetPlatform().Reset();
    GetPlatform().own_path = program_dir_ + "/character.exe";
    GetPlatform().media_open_fault = c.fault;
    Start(MusicCharacter("BGMusic=1\r\nExitAtEnd=1\r\nBGMusicExt=.mid\r\n"));
    ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
    EXPECT_EQ(GetPlatform().message_boxes[0].text,
              "Cannot determine the music type from the given filename extension. Please "
              "update windows media player to 7.0 or higher.");
    EXPECT_FALSE(form_->Closed());
    EXPECT_TRUE(Window().visible);
    EXPECT_EQ(Window().bounds, (WindowBounds{508, 380, 8, 8})) << "placed after the music";
    EXPECT_FALSE(form_->MoveWorker.Paused()) << "and the movement started";
  }
}

// EMusicRefused is taken quietly: no box, and the menu item stays enabled and checked while
// nothing plays.
TEST_F(SoundTest, MusicOfNoFormatThePlayerPlaysIsLeftSilentAsWithoutADevice) {
  GetPlatform().media_open_fault = [] { throw EMusicRefused(); };
  Start(MusicCharacter("BGMusic=1\r\nExitAtEnd=1\r\nBGMusicExt=.mid\r\n"));
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
  EXPECT_TRUE(Window().visible);
  EXPECT_FALSE(form_->MoveWorker.Paused()) << "start-up went on";
  EXPECT_TRUE(form_->MnuBGMSwitch.Enabled && form_->MnuBGMSwitch.Checked);
  GetPlatform().AdvanceTime(3000);
  EXPECT_FALSE(form_->Closed()) << "no device: ExitAtEnd does not end the player";
}

// The start sound is still playing when the form stops; the stop halts it once, and no wave is
// changed while it plays.
TEST_F(SoundTest, ClosingStopsTheEffectBeforeItsBytesAreReleased) {
  Start(MusicCharacter("OtherSnd=1\r\nPlayBegin=1\r\n", {}));
  ASSERT_EQ(GetPlatform().waves_played.size(), 1u) << "the start sound plays on";
  EXPECT_EQ(GetPlatform().wave_stops, 0);
  Stop();
  EXPECT_EQ(GetPlatform().wave_stops, 1);
  EXPECT_EQ(GetPlatform().waves_changed_while_playing, 0);
}

// Without a MIDI device the music is never opened and nothing is reported; without a wave device
// the music switch item is disabled and the start sound does not play.
TEST_F(SoundTest, NoMusicWithoutAMidiDeviceAndNoItemWithoutAWaveDevice) {
  GetPlatform().midi_out_devices = 0;
  Start(MusicCharacter("BGMusic=1\r\nExitAtEnd=1\r\nBGMusicExt=.mid\r\n"));
  EXPECT_TRUE(GetPlatform().media_calls.empty());
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
  EXPECT_TRUE(form_->MnuBGMSwitch.Enabled && form_->MnuBGMSwitch.Checked);
  Stop();

  GetPlatform().Reset();
  GetPlatform().own_path = program_dir_ + "/character.exe";
  GetPlatform().wave_out_devices = 0;
  Start(MusicCharacter("BGMusic=1\r\nBGMusicExt=.mid\r\nOtherSnd=1\r\nPlayBegin=1\r\n"));
  EXPECT_FALSE(form_->MnuBGMSwitch.Enabled);
  EXPECT_TRUE(GetPlatform().waves_played.empty());
}

TEST_F(SoundTest, AnExtensionThatLeavesTheTemporaryFolderWritesNoMusic) {
  // Extensions that climb out through either separator, name a drive or hold a quote each leave
  // MusicFileName empty, so no music is written or opened, start-up goes on and Stop leaves no
  // temporary file.
  for (const std::string ext : {"/../../x.mid", "\\..\\x.mid", "C:.mid", ".m\"id"}) {
    SCOPED_TRACE(ext);
    GetPlatform().Reset();
    GetPlatform().own_path = program_dir_ + "/character.exe";
    Start(MusicCharacter("BGMusic=1\r\nBGMusicExt=" + ext + "\r\n"));
    EXPECT_TRUE(form_->MusicFileName.empty());
    EXPECT_TRUE(GetPlatform().media_calls.empty());
    EXPECT_TRUE(Window().visible);
    Stop();
    EXPECT_TRUE(GetPlatform().TempFiles().empty());
  }
}

TEST_F(SoundTest, TheHoverSoundKeepsItsLength) {
  Start(MusicCharacter("OtherSnd=1\r\nSndLength=2000\r\nPlayMoveover=1\r\n", {}));
  ASSERT_TRUE(Window().visible);
  // Leaving for (0, 0) and coming back to (512, 384), inside the centred window, makes each call a
  // new entry over the character.
  const auto enter = [this] {
    GetPlatform().MoveMouse(0, 0);
    GetPlatform().MoveMouse(512, 384);
  };
  enter();
  EXPECT_EQ(GetPlatform().waves_played.size(), 1u) << "the first one always plays";
  // With SndLength 2000 an entry 1.5 s after the first play is refused, and one at 2.5 s plays.
  GetPlatform().AdvanceTime(1500);
  enter();
  EXPECT_EQ(GetPlatform().waves_played.size(), 1u) << "1.5 s after the first";
  GetPlatform().AdvanceTime(1000);
  enter();
  EXPECT_EQ(GetPlatform().waves_played.size(), 2u) << "2.5 s after the first";
  EXPECT_EQ(GetPlatform().waves_played.back(), kWave.size());
}

TEST_F(SoundTest, RandomSoundsComeWithinTheirIntervals) {
  Start(MusicCharacter("OtherSnd=1\r\nSndLength=1000\r\nPlayRandom=1\r\n", {}));
  ASSERT_TRUE(form_->TimerRPlay.Enabled());
  EXPECT_EQ(form_->TimerRPlay.Interval(), 1000u);
  // A fixed seed makes the draws, and so the gaps, the same on every run.
  runtime::SetRandSeed(7);
  // The first plays after the form's first second; each later one after the interval the
  // tick before drew.
  uint64_t last = 0;
  std::vector<uint64_t> gaps;
  // Time passes one millisecond at a time so that each play's exact moment is known; the loop
  // stops after 12 gaps or 400 s.
  for (uint64_t ms = 1; ms <= 400000 && gaps.size() < 12; ++ms) {
    const size_t before = GetPlatform().waves_played.size();
    GetPlatform().AdvanceTime(1);
    if (GetPlatform().waves_played.size() == before) continue;
    if (last != 0) gaps.push_back(ms - last);
    last = ms;
  }
  ASSERT_EQ(gaps.size(), 12u);
  // Each interval is Trunc(r * 30000) + 1000 with r in [0, 1), so a gap lies between 1000 and
  // 30999 ms.
  for (const uint64_t gap : gaps) {
    EXPECT_GE(gap, 1000u);
    EXPECT_LE(gap, 30999u);
  }
  // Unequal gaps show that each interval is drawn anew.
  EXPECT_NE(*std::min_element(gaps.begin(), gaps.end()),
            *std::max_element(gaps.begin(), gaps.end()));
}

// With OtherSnd=0 the hover, click, random and start triggers all stay silent, and the random
// timer is never enabled.
TEST_F(SoundTest, WithoutOtherSndNoTriggerPlays) {
  Start(MusicCharacter(
      "OtherSnd=0\r\nPlayMoveover=1\r\nPlayOnClick=1\r\nPlayRandom=1\r\nPlayBegin=1\r\n", {}));
  GetPlatform().MoveMouse(512, 384);
  GetPlatform().ClickMouse(MouseButton::kLeft);
  GetPlatform().AdvanceTime(60000);
  EXPECT_TRUE(GetPlatform().waves_played.empty());
  EXPECT_FALSE(form_->TimerRPlay.Enabled());
}

}  // namespace
}  // namespace zephlet::testing
