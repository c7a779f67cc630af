// The media player over the headless media devices: the device it opens, the errors it
// raises, and notices that come after the device was closed or the player is gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "sound/media_player.h"

namespace zephlet {
namespace {

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Headless().Reset();
    music_ = GetPlatform().TempDirectory() + "music.mid";
    std::FILE* f = std::fopen(music_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("MThd", f);
    std::fclose(f);
  }
  headless::HeadlessPlatform& GetPlatform() { return headless::Headless(); }
  std::string music_;
};

TEST_F(MediaPlayerTest, WithoutADeviceEveryOperationButCloseFails) {
  TMediaPlayer player(GetPlatform());
  for (const auto& operation : {&TMediaPlayer::Play, &TMediaPlayer::Rewind, &TMediaPlayer::Stop}) {
    try {
      (player.*operation)();
      ADD_FAILURE() << "no error";
    } catch (const EMCIDeviceError& error) {
      EXPECT_STREQ(error.what(), "No MCI device open");
    }
  }
  player.Close();
  EXPECT_EQ(player.Mode(), mci::kModeNotReady);
  EXPECT_TRUE(GetPlatform().media_calls.empty());
}

TEST_F(MediaPlayerTest, AFailedOpenRaisesTheInterfacesText) {
  TMediaPlayer player(GetPlatform());
  player.FileName = GetPlatform().TempDirectory() + "missing.mid";
  EXPECT_THROW(player.Open(), EMCIDeviceError);
  EXPECT_FALSE(player.IsOpen());
}

TEST_F(MediaPlayerTest, NoticesReachThePlayerOnlyForItsOpenDevice) {
  int notices = 0;
  {
    TMediaPlayer player(GetPlatform());
    player.OnNotify = [&] { ++notices; };
    player.FileName = music_;
    player.Open();
    player.Play();
    EXPECT_EQ(player.Mode(), mci::kModePlay);
    GetPlatform().EndMusic();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(player.Mode(), mci::kModeStop);

    player.Play();
    player.Stop();  // the play's notice comes, aborted
    GetPlatform().Pump();
    EXPECT_EQ(notices, 2);

    player.Play();
    player.Close();  // closed: its notice no longer reaches the player
    GetPlatform().Pump();
    EXPECT_EQ(notices, 2);

    player.Open();
    player.Play();
  }
  // The player is gone with a play in progress; the notice of its closing finds nothing.
  GetPlatform().Pump();
  EXPECT_EQ(notices, 2);
}

}  // namespace
}  // namespace zephlet
