// The background music's pause and resume over the headless media devices: a paused
// music stands still without its stop counting as its end, and plays on from where it
// stood; a resume with nothing paused, or after the user's own switch, plays nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "sound/background_music.h"

namespace zephlet {
namespace {

using Calls = std::vector<std::string>;

class BackgroundMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Headless().Reset();
    file_ = GetPlatform().TempDirectory() + "music.mid";
    std::FILE* f = std::fopen(file_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("MThd", f);
    std::fclose(f);
    // Wired as the form wires it: the notice goes to Notified with the menu's check mark.
    music_.MediaPlayerMid.OnNotify = [this] { music_.Notified(switched_on_); };
    music_.OnCloseWindow = [this] { ++closes_; };
    music_.BGMusic = true;
  }
  headless::HeadlessPlatform& GetPlatform() { return headless::Headless(); }
  // Starts the music and returns the media calls made so far, to count the later ones from.
  size_t StartPlaying() {
    music_.StartMusic(file_);
    EXPECT_EQ(music_.MediaPlayerMid.Mode(), mci::kModePlay);
    return GetPlatform().media_calls.size();
  }
  Calls CallsSince(size_t from) {
    return {GetPlatform().media_calls.begin() + static_cast<std::ptrdiff_t>(from),
            GetPlatform().media_calls.end()};
  }

  std::string file_;
  BackgroundMusic music_{GetPlatform()};
  bool switched_on_ = true;
  int closes_ = 0;
};

// Run with ExitAtEnd off (the music loops) and on (its end ends the player).
class BackgroundMusicPauseTest : public BackgroundMusicTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(BackgroundMusicPauseTest, APauseIsNoEndOfTheMusicAndTheResumePlaysOnFromThere) {
  const bool exit_at_end = GetParam();
  music_.ExitAtEnd = exit_at_end;
  const size_t from = StartPlaying();

  EXPECT_TRUE(music_.Pause());
  EXPECT_TRUE(music_.Paused());
  EXPECT_EQ(music_.MediaPlayerMid.Mode(), mci::kModeStop);
  GetPlatform().Pump();  // the stop's notice
  music_.CheckEnded(switched_on_);
  GetPlatform().EndMusic();  // nothing plays, so nothing ends
  music_.CheckEnded(switched_on_);
  EXPECT_EQ(CallsSince(from), (Calls{"stop 1"})) << "no rewind, no play again";
  EXPECT_EQ(closes_, 0) << "the player's own stop is no end of the music";

  music_.Resume();
  EXPECT_FALSE(music_.Paused());
  EXPECT_EQ(CallsSince(from), (Calls{"stop 1", "play 1"})) << "on from where it stood";
  EXPECT_EQ(music_.MediaPlayerMid.Mode(), mci::kModePlay);

  // The resumed play's end is the music's end again.
  GetPlatform().EndMusic();
  if (exit_at_end) {
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(CallsSince(from), (Calls{"stop 1", "play 1"}));
  } else {
    EXPECT_EQ(closes_, 0);
    EXPECT_EQ(CallsSince(from), (Calls{"stop 1", "play 1", "seek 1", "play 1"}));
  }
}

INSTANTIATE_TEST_SUITE_P(ExitAtEnd, BackgroundMusicPauseTest, ::testing::Bool());

TEST_F(BackgroundMusicTest, AResumeWithNothingPausedPlaysNothing) {
  // No device: the music was never opened.
  music_.BGMusic = false;
  music_.StartMusic(file_);
  EXPECT_FALSE(music_.Pause());
  EXPECT_NO_THROW(music_.Resume());
  EXPECT_TRUE(GetPlatform().media_calls.empty());

  // Playing, never paused.
  music_.BGMusic = true;
  size_t from = StartPlaying();
  music_.Resume();
  EXPECT_TRUE(CallsSince(from).empty());

  // Standing still after its end, with the check mark off (no loop): nothing to pause.
  switched_on_ = false;
  GetPlatform().EndMusic();
  from = GetPlatform().media_calls.size();
  EXPECT_FALSE(music_.Pause());
  EXPECT_FALSE(music_.Paused());
  music_.Resume();
  EXPECT_TRUE(CallsSince(from).empty());
}

TEST_F(BackgroundMusicTest, OnePauseIsResumedOnceAndTheUsersSwitchEndsIt) {
  size_t from = StartPlaying();
  EXPECT_TRUE(music_.Pause());
  EXPECT_FALSE(music_.Pause()) << "already standing still";
  music_.Resume();
  music_.Resume();
  EXPECT_EQ(CallsSince(from), (Calls{"stop 1", "play 1"}));

  // Switched off while paused: the user's choice stands, the resume plays nothing.
  ASSERT_TRUE(music_.Pause());
  switched_on_ = false;
  music_.Switch(false);
  GetPlatform().Pump();
  from = GetPlatform().media_calls.size();
  music_.Resume();
  EXPECT_TRUE(CallsSince(from).empty());
  EXPECT_EQ(music_.MediaPlayerMid.Mode(), mci::kModeStop);

  // Switched on while paused: from the start, and the resume adds no second play.
  switched_on_ = true;
  music_.Switch(true);
  ASSERT_TRUE(music_.Pause());
  from = GetPlatform().media_calls.size();
  music_.Switch(true);
  music_.Resume();
  EXPECT_EQ(CallsSince(from), (Calls{"seek 1", "play 1"}));
  EXPECT_EQ(music_.MediaPlayerMid.Mode(), mci::kModePlay);
}

}  // namespace
}  // namespace zephlet
