// The start position of the character window.
#include "player/window_placement.h"

#include <gtest/gtest.h>

namespace zephlet {
namespace {

// Each case places an 80 x 60 character on a 1024 x 768 screen, starting at (7, 9). Centre gives
// (1024 - 80) / 2 = 472 and (768 - 60) / 2 = 354. The right and bottom edges are 1024 - 80 = 944
// and 768 - 60 = 708. When StartPosition matches no rule, MoveDir decides, and "Down" leaves (7,
// 9) unchanged.
TEST(PlaceWindowBounds, EachRuleOfStartPositionAndMoveDir) {
  struct Case {
    const char* start_position;
    const char* move_dir;
    int32_t left, top;
  } cases[] = {
      // An 80 x 60 character on 1024 x 768, first at (7, 9).
      {"Center", "", 472, 354},        {"Center", "Up", 472, 354},
      {"center", "Up", 7, 708},  // not "Center": only the MoveDir rules
      {"TaskBar", "Left", 944, 9},     {"TaskBar", "Right", 7, 9},
      {"Bottom Left", "Left", 0, 708}, {"Bottom Right", "", 944, 708},
      {"Top Left", "Up", 0, 0},        {"Top Right", "", 944, 0},
      {"Nowhere", "Down", 7, 9},       {"Random", "", 943, 707},  // Random(n) answers n - 1 here
  };
  // Stands in for Random and always answers the largest value it allows. A range of 944 gives 943
  // and a range of 708 gives 707, which makes the "Random" case predictable.
  const auto last = [](int32_t range) { return range > 0 ? range - 1 : 0; };
  for (const Case& c : cases) {
    const WindowBounds placed =
        PlaceWindowBounds({7, 9, 80, 60}, 80, 60, {1024, 768}, c.start_position, c.move_dir, last);
    EXPECT_EQ(placed, (WindowBounds{c.left, c.top, 80, 60}))
        << c.start_position << " / " << c.move_dir;
  }
}

// A character larger than the screen makes the ranges negative: 768 - 800 = -32 and 1024 - 1100 =
// -76. The recorder shows the top range is asked for before the left one.
TEST(PlaceWindowBounds, RandomAndCentreForACharacterLargerThanTheScreen) {
  std::vector<int32_t> ranges;
  const auto record = [&ranges](int32_t range) {
    ranges.push_back(range);
    return 0;
  };
  // The result's width and height come from the first argument, here 0 x 0, and not from the 1100
  // x 800 character size.
  EXPECT_EQ(PlaceWindowBounds({5, 5, 0, 0}, 1100, 800, {1024, 768}, "Random", "", record),
            (WindowBounds{0, 0, 0, 0}));
  EXPECT_EQ(ranges, (std::vector<int32_t>{-32, -76})) << "top first, then left";
  // Halves round toward zero: -32 / 2 = -16, -76 / 2 = -38; -3 / 2 = -1.
  EXPECT_EQ(PlaceWindowBounds({}, 1100, 800, {1024, 768}, "Center", "", record),
            (WindowBounds{-38, -16, 0, 0}));
  // A 3 x 3 character on a 0 x 0 screen gives (0 - 3) / 2 = -1 on each axis.
  EXPECT_EQ(PlaceWindowBounds({}, 3, 3, {0, 0}, "Center", "", record),
            (WindowBounds{-1, -1, 0, 0}));
}

}  // namespace
}  // namespace zephlet
