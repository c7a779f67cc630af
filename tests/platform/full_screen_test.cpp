// The full-screen decision: which active windows cover the character's monitor.
#include <gtest/gtest.h>

#include "platform/full_screen.h"

namespace zephlet {
namespace {

constexpr ScreenRect kLeftMonitor{0, 0, 1920, 1080};
constexpr ScreenRect kRightMonitor{1920, 0, 3200, 1024};

ActiveWindowFacts Video() {
  ActiveWindowFacts facts;
  facts.window = kLeftMonitor;
  facts.monitor = kLeftMonitor;
  facts.window_class = "VideoPlayer";
  return facts;
}

TEST(FullScreenTest, DecidesWhichActiveWindowsCoverTheCharacter) {
  const struct {
    const char* what;
    ActiveWindowFacts facts;
    bool covered;
  } cases[] = {
      {"exactly the monitor", Video(), true},
      {"larger than the monitor on every side",
       [] {
         auto f = Video();
         f.window = {-8, -8, 1928, 1088};
         return f;
       }(),
       true},
      {"one row short at the bottom",
       [] {
         auto f = Video();
         f.window.bottom = 1079;
         return f;
       }(),
       false},
      {"one column short at the left",
       [] {
         auto f = Video();
         f.window.left = 1;
         return f;
       }(),
       false},
      {"the size of the monitor but moved",
       [] {
         auto f = Video();
         f.window = {10, 0, 1930, 1080};
         return f;
       }(),
       false},
      {"one of the player's own",
       [] {
         auto f = Video();
         f.own = true;
         return f;
       }(),
       false},
      {"the desktop window",
       [] {
         auto f = Video();
         f.desktop = true;
         return f;
       }(),
       false},
      {"the desktop's icon view",
       [] {
         auto f = Video();
         f.window_class = "Progman";
         return f;
       }(),
       false},
      {"the desktop behind an animated wallpaper",
       [] {
         auto f = Video();
         f.window_class = "WorkerW";
         return f;
       }(),
       false},
      {"the taskbar",
       [] {
         auto f = Video();
         f.window_class = "Shell_TrayWnd";
         return f;
       }(),
       false},
      {"a class only like the shell's",
       [] {
         auto f = Video();
         f.window_class = "progman";
         return f;
       }(),
       true},
      {"minimised or hidden",
       [] {
         auto f = Video();
         f.shown = false;
         return f;
       }(),
       false},
      {"maximised with a caption",
       [] {
         auto f = Video();
         f.window = {-8, -8, 1928, 1088};
         f.maximised_with_caption = true;
         return f;
       }(),
       false},
      {"full screen on the other monitor",
       [] {
         auto f = Video();
         f.window = kRightMonitor;
         f.monitor = kRightMonitor;
         return f;
       }(),
       false},
      {"spanning both monitors, counted on the other",
       [] {
         auto f = Video();
         f.window = {0, 0, 3200, 1080};
         f.monitor = kRightMonitor;
         return f;
       }(),
       false},
      {"an empty monitor",
       [] {
         auto f = Video();
         f.window = {0, 0, 0, 0};
         f.monitor = {0, 0, 0, 0};
         return f;
       }(),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CoversCharacterMonitor(c.facts, kLeftMonitor), c.covered);
  }
}

TEST(FullScreenTest, NoActiveWindowCoversNothing) {
  EXPECT_FALSE(CoversCharacterMonitor(std::nullopt, kLeftMonitor));
}

TEST(FullScreenTest, FullScreenAnywhereIsToldApartFromTheCharactersMonitor) {
  ActiveWindowFacts right = Video();
  right.window = kRightMonitor;
  right.monitor = kRightMonitor;
  EXPECT_TRUE(IsOtherFullScreen(right));
  EXPECT_TRUE(CoversCharacterMonitor(right, kRightMonitor));
  EXPECT_FALSE(CoversCharacterMonitor(right, kLeftMonitor));
}

}  // namespace
}  // namespace zephlet
