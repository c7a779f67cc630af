// Where the character window counts as being while the window manager answers
// the player's moves.
#include "platform/gtk/form_position.h"

#include <gtest/gtest.h>

namespace zephlet::gtk {
namespace {

TEST(FormPosition, TheLastPlaceAskedForUntilTheAnswersAreIn) {
  FormPosition position;
  position.Reset({0, 0});
  position.Requested({10, 0});
  position.Requested({20, 0});
  position.Requested({30, 0});
  EXPECT_EQ(position.Current(), (ScreenPoint{30, 0}));
  position.Reported({10, 0});  // a late answer does not move the window back
  EXPECT_EQ(position.Current(), (ScreenPoint{30, 0}));
  position.Reported({30, 0});  // the last one answers those before it too
  EXPECT_EQ(position.Current(), (ScreenPoint{30, 0}));
  position.Reported({45, 7});  // a move of the window manager's own
  EXPECT_EQ(position.Current(), (ScreenPoint{45, 7}));
}

TEST(FormPosition, WhereTheWindowManagerPutTheWindow) {
  FormPosition position;
  position.Reset({0, 0});
  // Asked to leave the screen, kept on it.
  position.Requested({-40, 100});
  position.Reported({0, 100});
  EXPECT_EQ(position.Current(), (ScreenPoint{0, 100}));
  // Two steps, the first changed: the second is still to come.
  position.Requested({-10, 100});
  position.Requested({-20, 100});
  position.Reported({0, 100});
  EXPECT_EQ(position.Current(), (ScreenPoint{-20, 100}));
  position.Reported({0, 100});
  EXPECT_EQ(position.Current(), (ScreenPoint{0, 100}));
}

TEST(FormPosition, AMoveToWhereItIsAwaitsNoAnswer) {
  FormPosition position;
  position.Reset({5, 5});
  position.Requested({5, 5});
  position.Reported({9, 9});  // the window manager's own move
  EXPECT_EQ(position.Current(), (ScreenPoint{9, 9}));
}

TEST(FormPosition, RequestsNeverAnsweredAreLetGo) {
  FormPosition position;
  position.Reset({0, 0});
  for (int x = 1; x <= 1000; ++x) position.Requested({x, 0});
  EXPECT_EQ(position.Current(), (ScreenPoint{1000, 0}));
  // The window manager moved it meanwhile: once the few kept are answered, that counts.
  for (int i = 0; i < 64; ++i) position.Reported({3, 3});
  EXPECT_EQ(position.Current(), (ScreenPoint{3, 3}));
}

}  // namespace
}  // namespace zephlet::gtk
