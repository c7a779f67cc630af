// The second press of a double click, found by the desktop's time and distance.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gtk/double_click.h"

namespace zephlet::gtk {
namespace {

// One press fed to the detector, paired with the answer expected from it.
struct Press {
  MouseButton button;
  std::uint32_t time_ms;
  std::int32_t x;
  std::int32_t y;
  bool second;  // expected: completes a double click
};

struct Case {
  const char* name;
  std::vector<Press> presses;
};

constexpr MouseButton kLeft = MouseButton::kLeft;
constexpr MouseButton kRight = MouseButton::kRight;

// Limits of 400 ms and 5 pixels.
const Case kCases[] = {
    {"two quick presses", {{kLeft, 1000, 10, 10, false}, {kLeft, 1400, 10, 10, true}}},
    {"too slow", {{kLeft, 1000, 10, 10, false}, {kLeft, 1401, 10, 10, false}}},
    {"the slow one starts a new pair",
     {{kLeft, 1000, 10, 10, false}, {kLeft, 1500, 10, 10, false}, {kLeft, 1600, 10, 10, true}}},
    {"within the distance", {{kLeft, 0, 10, 10, false}, {kLeft, 100, 15, 5, true}}},
    {"too far across", {{kLeft, 0, 10, 10, false}, {kLeft, 100, 16, 10, false}}},
    {"too far down", {{kLeft, 0, 10, 10, false}, {kLeft, 100, 10, 4, false}}},
    {"a third press is a first press again",
     {{kLeft, 0, 0, 0, false},
      {kLeft, 100, 0, 0, true},
      {kLeft, 200, 0, 0, false},
      {kLeft, 300, 0, 0, true}}},
    {"another button in between",
     {{kLeft, 0, 0, 0, false}, {kRight, 50, 0, 0, false}, {kLeft, 100, 0, 0, false}}},
    {"right presses make none", {{kRight, 0, 0, 0, false}, {kRight, 100, 0, 0, false}}},
    {"the server's clock wraps around",
     {{kLeft, 0xFFFFFF00u, 0, 0, false}, {kLeft, 0x00000010u, 0, 0, true}}},
    {"far-apart coordinates do not overflow",
     {{kLeft, 0, INT32_MIN, 0, false}, {kLeft, 10, INT32_MAX, 0, false}}},
};

// Each case gets a fresh detector with limits of 400 ms and 5 pixels. A gap of exactly 400 ms or 5
// pixels on an axis still pairs, while 401 ms or 6 pixels does not. Once a pair completes, the
// next press starts over. A press of another button breaks the pair, and right presses never
// complete one. Times are subtracted modulo 2^32, so 0x10 after 0xFFFFFF00 is 272 ms later.
// Coordinates 2^32 - 1 apart must not overflow.
TEST(DoubleClick, PressesInOrder) {
  for (const Case& c : kCases) {
    DoubleClickDetector detector;
    detector.SetLimits(400, 5);
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      const Press& p = c.presses[i];
      EXPECT_EQ(detector.Press(p.button, p.time_ms, p.x, p.y), p.second)
          << c.name << ", press " << i;
    }
  }
}

// After Reset, the press at 10 ms finds no earlier press to pair with; the press at 20 ms then
// pairs with it.
TEST(DoubleClick, ResetForgetsTheFirstPress) {
  DoubleClickDetector detector;
  detector.SetLimits(400, 5);
  EXPECT_FALSE(detector.Press(kLeft, 0, 0, 0));
  detector.Reset();
  EXPECT_FALSE(detector.Press(kLeft, 10, 0, 0));
  EXPECT_TRUE(detector.Press(kLeft, 20, 0, 0));
}

}  // namespace
}  // namespace zephlet::gtk
