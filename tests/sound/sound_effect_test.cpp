// The sound effect: the random sound's interval (Trunc(r * 30000) + SndLength, kept to what
// a timer takes), the hover sound's spacing, and the release of a playing effect.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "sound/sound_effect.h"

namespace zephlet {
namespace {

TEST(SoundEffectTest, TheRandomIntervalIsTheDrawPlusTheLengthAndNeverZero) {
  SoundEffect sound(headless::Headless());
  const struct {
    int32_t length;
    double r;
    uint32_t interval;
  } cases[] = {
      {1000, 0.0, 1000}, {1000, 0.99999999, 30999},     {1000, 0.5, 16000},
      {0, 0.00001, 1},  // Trunc gives 0: the timer ticks again after a millisecond
      {-5000, 0.1, 1},   {0x7FFFFFFF, 0.9, 0x7FFFFFFF},
  };
  for (const auto& c : cases) {
    sound.SndLength = c.length;
    EXPECT_EQ(sound.NextRandomInterval(c.r), c.interval) << c.length << " " << c.r;
  }
}

TEST(SoundEffectTest, AHoverSoundPlaysOnlyMoreThanItsLengthAfterTheLastOne) {
  headless::HeadlessPlatform& platform = headless::Headless();
  platform.Reset();
  SoundEffect sound(platform);
  sound.SoundClip = {'R', 'I', 'F', 'F'};
  sound.SndLength = 2000;
  sound.PlayEffect(true);
  ASSERT_EQ(platform.waves_played.size(), 1u) << "the first one always plays";
  platform.AdvanceTime(2000);
  sound.PlayEffect(true);
  EXPECT_EQ(platform.waves_played.size(), 1u) << "exactly SndLength after the last";
  platform.AdvanceTime(1);
  sound.PlayEffect(true);
  EXPECT_EQ(platform.waves_played.size(), 2u) << "SndLength + 1 ms after the last";
  // The spacing counts from the one that played, not from the one refused.
  platform.AdvanceTime(2000);
  sound.PlayEffect(true);
  EXPECT_EQ(platform.waves_played.size(), 2u);
}

TEST(SoundEffectTest, ReleaseStopsThePlayingEffectBeforeItsBytesGo) {
  headless::HeadlessPlatform& platform = headless::Headless();
  platform.Reset();
  SoundEffect sound(platform);
  sound.Release();
  EXPECT_EQ(platform.wave_stops, 0) << "nothing was ever played";

  sound.SoundClip = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  sound.PlaySoundClip();
  sound.Release();
  EXPECT_EQ(platform.wave_stops, 1);
  EXPECT_EQ(platform.waves_changed_while_playing, 0) << "stopped while the bytes were whole";
  EXPECT_TRUE(sound.SoundClip.empty());
}

}  // namespace
}  // namespace zephlet
