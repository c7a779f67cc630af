/*
 * Tests the seeded random generator and the clock source it can draw on. Each draw steps the seed,
 * then scales it to the range by multiplying and keeping the high 32 bits. Randomize takes the
 * seed from the current clock. A virtual clock moves only when advanced or when the main thread
 * sleeps. Each test that installs a clock removes it again with SetClockSource(nullptr)
 * afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/headless/virtual_clock.h"
#include "runtime/clock.h"
#include "runtime/random.h"
#include "runtime/synchronize.h"

namespace zephlet::runtime {
namespace {

TEST(Random, LinearCongruentialSequence) {
  SetRandSeed(0);
  // Seed 0 steps to 1 before the draw, and 1 * 100 >> 32 is 0.
  EXPECT_EQ(Random(100), 0);  // seed 1
  EXPECT_EQ(RandSeed(), 1u);
  EXPECT_EQ(Random(100), 3);  // seed 0x08088406: 134775814 * 100 >> 32
  EXPECT_EQ(RandSeed(), 0x08088406u);
}

TEST(Random, StaysInRange) {
  SetRandSeed(12345);
  for (int i = 0; i < 10000; ++i) {
    const int32_t r = Random(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    const double x = RandomReal();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
  // A range of zero or below answers 0.
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
}

TEST(Random, SeedsFromTheClock) {
  headless::VirtualClock clock;
  SetClockSource(&clock);
  clock.Advance(4242);
  Randomize();
  EXPECT_EQ(RandSeed(), 4242u);
  SetClockSource(nullptr);
}

TEST(VirtualClock, SleepersWakeWhenTheirTimeComes) {
  // Marks this thread as the main one, whose SleepMs moves the virtual time itself, as the test's
  // end shows.
  SetMainThread();
  headless::VirtualClock clock;
  SetClockSource(&clock);
  std::atomic<bool> woke{false};
  std::thread sleeper([&] {
    SleepMs(100);
    woke = true;
  });
  while (clock.Sleepers() == 0) std::this_thread::yield();
  // At 99 ms the sleeper is still 1 ms short of its 100.
  clock.Advance(99);
  EXPECT_FALSE(woke);
  clock.Advance(1);
  sleeper.join();
  EXPECT_TRUE(woke);
  EXPECT_EQ(NowMs(), 100u);
  // The main thread's own sleep lets the time pass: nobody else would move it on.
  SleepMs(20);
  EXPECT_EQ(NowMs(), 120u);
  SetClockSource(nullptr);
}

}  // namespace
}  // namespace zephlet::runtime
