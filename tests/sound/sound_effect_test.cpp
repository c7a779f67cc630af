// The random sound's interval: Trunc(r * 30000) + SndLength, kept to what a timer takes.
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

}  // namespace
}  // namespace zephlet
