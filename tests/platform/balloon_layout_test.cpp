// The balloon hint's layout: up and to the right of the pointer, turned where the
// screen ends, and kept on the screen.
#include <gtest/gtest.h>

#include "platform/balloon_layout.h"

namespace zephlet {
namespace {

constexpr ScreenRect kScreen{0, 0, 1024, 768};

ScreenPoint TipOnScreen(const BalloonLayout& layout) {
  return {layout.origin.x + layout.tail[2].x, layout.origin.y + layout.tail[2].y};
}

TEST(BalloonLayoutTest, ShowsUpAndToTheRightOfThePointer) {
  const BalloonLayout layout = LayoutBalloon({100, 20}, {500, 400}, kScreen);
  // The text with its padding, the tail below, and the shadow.
  EXPECT_EQ(layout.size, (PixelSize{112 + kBalloonShadow, 38 + kBalloonShadow}));
  EXPECT_EQ(layout.body, (ScreenRect{0, 0, 112, 28}));
  EXPECT_EQ(layout.text, (ScreenRect{6, 4, 106, 24}));
  EXPECT_EQ(TipOnScreen(layout), (ScreenPoint{502, 398}));
  EXPECT_GT(layout.origin.x + layout.body.right, 502) << "the body reaches to the right";
  EXPECT_LT(layout.origin.y + layout.body.bottom, 398) << "the body is above the pointer";
}

TEST(BalloonLayoutTest, TurnsLeftAtTheRightEdgeAndDownAtTheTop) {
  const struct {
    ScreenPoint pointer;
    bool to_left;
    bool downwards;
  } cases[] = {
      {{1000, 400}, true, false},
      {{500, 10}, false, true},
      {{1020, 5}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    const BalloonLayout layout = LayoutBalloon({100, 20}, c.pointer, kScreen);
    const ScreenPoint tip = TipOnScreen(layout);
    EXPECT_EQ(tip.x < c.pointer.x, c.to_left);
    EXPECT_EQ(tip.y > c.pointer.y, c.downwards);
    EXPECT_EQ(layout.body.top > 0, c.downwards) << "the tail is above a body turned down";
    // Turned downwards, the tip clears the cursor's picture (16 pixels and more) that
    // hangs below the pointer's hot spot.
    if (c.downwards) {
      EXPECT_GE(tip.y - c.pointer.y, 16);
    }
    EXPECT_GE(layout.origin.x, kScreen.left);
    EXPECT_GE(layout.origin.y, kScreen.top);
    EXPECT_LE(layout.origin.x + layout.size.width, kScreen.right);
    EXPECT_LE(layout.origin.y + layout.size.height, kScreen.bottom);
  }
}

TEST(BalloonLayoutTest, KeepsItsUpperLeftCornerOnAScreenTooSmallForIt) {
  const ScreenRect small{100, 50, 200, 120};
  const BalloonLayout layout = LayoutBalloon({400, 300}, {150, 80}, small);
  EXPECT_EQ(layout.origin, (ScreenPoint{100, 50}));
  // Text sizes no hint has are measured as a bounded size, without overflow.
  const BalloonLayout huge = LayoutBalloon({INT32_MAX, INT32_MAX}, {150, 80}, small);
  EXPECT_EQ(huge.origin, (ScreenPoint{100, 50}));
  EXPECT_GT(huge.size.width, 0);
  EXPECT_GT(huge.size.height, 0);
}

TEST(BalloonLayoutTest, AnEmptyTextStillGetsABodyWideEnoughForItsTail) {
  const BalloonLayout layout = LayoutBalloon({0, 0}, {500, 400}, kScreen);
  EXPECT_GE(layout.body.right - layout.body.left, 30);
  EXPECT_GT(layout.body.bottom - layout.body.top, 0);
}

}  // namespace
}  // namespace zephlet
