/*
 * Table tests of the painter timing helpers as pure functions. FrameDelayUnits turns a frame's
 * delay into units, ClampSpeedPercent and InitialWaitUnits set the speed and the first wait, and
 * PlanFrameWait turns units, speed and the elapsed ticks into the next wait. The last test checks
 * how threaded and synchronous painters turn that wait into a sleep.
 */
#include "gif/painter/painter_timing.h"

#include <gtest/gtest.h>

#include <optional>

namespace zephlet::gif {
namespace {

TEST(PainterTiming, FrameDelayUnits) {
  struct Case {
    std::optional<std::uint16_t> delay;
    bool threaded;
    std::int32_t expected;
  };
  // A missing delay, and 0 on a threaded painter, become 10 units. Delays 1 to 3 become 3. A
  // synchronous painter caps delays at 1000, a threaded one keeps them up to 65535.
  const Case cases[] = {
      {std::nullopt, false, 10},
      {std::nullopt, true, 10},
      {0, true, 10},
      {1, false, 3},
      {2, true, 3},
      {3, false, 3},
      {4, true, 4},
      {1000, false, 1000},
      {1001, false, 1000},
      {5000, false, 1000},
      {5000, true, 5000},
      {65535, true, 65535},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameDelayUnits(c.delay, c.threaded), c.expected)
        << (c.delay ? *c.delay : -1) << (c.threaded ? " threaded" : " synchronous");
  }
}

TEST(PainterTiming, SpeedIsClamped) {
  EXPECT_EQ(ClampSpeedPercent(-5), 0);
  EXPECT_EQ(ClampSpeedPercent(0), 0);
  EXPECT_EQ(ClampSpeedPercent(250), 250);
  EXPECT_EQ(ClampSpeedPercent(5000), 1000);
  EXPECT_EQ(InitialWaitUnits(true), 0);
  EXPECT_EQ(InitialWaitUnits(false), 1);
}

TEST(PainterTiming, WaitBeforeAFrame) {
  struct Case {
    const char* name;
    WaitInput in;
    std::int32_t wait_ms;
    std::int32_t planned_wait;
  };
  // now - last_tick equal to the planned wait: no excess.
  const Case cases[] = {
      {"10 units at 100 %", {10, 100, false, 1120, 1000, 120}, 120, 120},
      {"10 units at 1000 %", {10, 1000, true, 1012, 1000, 12}, 12, 12},
      {"3 units at 1000 %: 3.6 rounds to 4", {3, 1000, true, 1004, 1000, 4}, 4, 4},
      {"first synchronous frame: 1 unit at 1000 %", {1, 1000, false, 5, 5, 0}, 1, 1},
      {"7 %: 1714.28", {10, 7, false, 0, 0, 0}, 1714, 1714},
      {"overrun 30: half taken off", {10, 100, false, 1150, 1000, 120}, 105, 105},
      {"overrun 31: half truncated", {10, 100, false, 1151, 1000, 120}, 105, 105},
      {"underrun 31: truncated toward zero", {10, 100, false, 1089, 1000, 120}, 135, 135},
      {"clock wrapped", {10, 100, false, 0x70, 0xFFFFFFF0u, 0}, 120 - 64, 56},
      {"overrun beyond the delay", {3, 100, true, 1200, 1000, 36}, 36 - 82, -46},
      {"speed 0, threaded: no time-out", {10, 0, true, 2000, 1000, 77}, -1, 77},
      {"speed 0, synchronous: 12 s", {10, 0, false, 2000, 1000, 77}, 12000, 77},
  };
  for (const Case& c : cases) {
    const FrameWait w = PlanFrameWait(c.in);
    EXPECT_FALSE(w.immediate) << c.name;
    EXPECT_EQ(w.wait_ms, c.wait_ms) << c.name;
    EXPECT_EQ(w.planned_wait, c.planned_wait) << c.name;
    EXPECT_EQ(w.last_tick, c.in.now) << c.name;
  }
}

TEST(PainterTiming, NoWaitBeforeTheFirstThreadedFrame) {
  // Zero units on a threaded painter mean no wait: last_tick and planned_wait come back unchanged
  // instead of taking now.
  const FrameWait w = PlanFrameWait({0, 100, true, 500, 100, 40});
  EXPECT_TRUE(w.immediate);
  EXPECT_EQ(w.last_tick, 100u);
  EXPECT_EQ(w.planned_wait, 40);
}

TEST(PainterTiming, HowEachPainterWaits) {
  // Threaded painters wait on a positive time, or on -1 at speed 0 (no time-out). Synchronous
  // waits are raised to at least 1 ms, and each sleep slice is capped at 100 ms.
  EXPECT_TRUE(ThreadedPainterWaits(12, 1000));
  EXPECT_FALSE(ThreadedPainterWaits(0, 1000));
  EXPECT_FALSE(ThreadedPainterWaits(-46, 100));
  EXPECT_TRUE(ThreadedPainterWaits(-1, 0));
  EXPECT_EQ(SynchronousWaitMs(-46), 1);
  EXPECT_EQ(SynchronousWaitMs(0), 1);
  EXPECT_EQ(SynchronousWaitMs(250), 250);
  EXPECT_EQ(SleepSliceMs(99), 99);
  EXPECT_EQ(SleepSliceMs(100), 100);
  EXPECT_EQ(SleepSliceMs(12000), 100);
}

}  // namespace
}  // namespace zephlet::gif
