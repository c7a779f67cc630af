// The full-screen decision: which active windows cover the character's monitor, with the
// facts as Windows gives them (no stated state: the rectangle tells) and as X11 gives them
// (_NET_WM_STATE_FULLSCREEN stated or not).
#include <gtest/gtest.h>

#include <functional>

#include "platform/full_screen.h"
#include "platform/win32/shell_window_class.h"

namespace zephlet {
namespace {

constexpr ScreenRect kLeftMonitor{0, 0, 1920, 1080};
constexpr ScreenRect kRightMonitor{1920, 0, 3200, 1024};

// A video filling the left monitor, as Windows tells of it.
ActiveWindowFacts Video() {
  ActiveWindowFacts facts;
  facts.window = kLeftMonitor;
  facts.monitor = kLeftMonitor;
  return facts;
}

// The same on X11, whose window manager states whether it is full screen.
ActiveWindowFacts X11Video(bool stated_full_screen) {
  ActiveWindowFacts facts = Video();
  facts.full_screen = stated_full_screen;
  return facts;
}

ActiveWindowFacts With(ActiveWindowFacts facts, const std::function<void(ActiveWindowFacts&)>& f) {
  f(facts);
  return facts;
}

// The shell's part of the facts as the Windows backend fills it: from the window class.
ActiveWindowFacts OfClass(const char* window_class) {
  return With(Video(), [&](auto& f) { f.shell = win32::IsShellWindowClass(window_class); });
}

TEST(FullScreenTest, DecidesWhichActiveWindowsCoverTheCharacter) {
  const struct {
    const char* what;
    ActiveWindowFacts facts;
    bool covered;
  } cases[] = {
      // Windows: the rectangle tells.
      {"exactly the monitor", Video(), true},
      {"larger than the monitor on every side",
       With(Video(),
            [](auto& f) {
              f.window = {-8, -8, 1928, 1088};
            }),
       true},
      {"one row short at the bottom", With(Video(), [](auto& f) { f.window.bottom = 1079; }),
       false},
      {"one column short at the left", With(Video(), [](auto& f) { f.window.left = 1; }), false},
      {"the size of the monitor but moved",
       With(Video(),
            [](auto& f) {
              f.window = {10, 0, 1930, 1080};
            }),
       false},
      {"one of the player's own", With(Video(), [](auto& f) { f.own = true; }), false},
      {"the desktop window", With(Video(), [](auto& f) { f.shell = true; }), false},
      {"the desktop's icon view", OfClass("Progman"), false},
      {"the desktop behind an animated wallpaper", OfClass("WorkerW"), false},
      {"the taskbar", OfClass("Shell_TrayWnd"), false},
      {"the taskbar of another monitor", OfClass("Shell_SecondaryTrayWnd"), false},
      {"a class only like the shell's", OfClass("progman"), true},
      {"a program's own class", OfClass("VideoPlayer"), true},
      {"minimised or hidden", With(Video(), [](auto& f) { f.shown = false; }), false},
      {"maximised with a caption",
       With(Video(),
            [](auto& f) {
              f.window = {-8, -8, 1928, 1088};
              f.maximised_with_caption = true;
            }),
       false},
      {"full screen on the other monitor",
       With(Video(),
            [](auto& f) {
              f.window = kRightMonitor;
              f.monitor = kRightMonitor;
            }),
       false},
      {"spanning both monitors, counted on the other",
       With(Video(),
            [](auto& f) {
              f.window = {0, 0, 3200, 1080};
              f.monitor = kRightMonitor;
            }),
       false},
      {"an empty monitor",
       With(Video(),
            [](auto& f) {
              f.window = {0, 0, 0, 0};
              f.monitor = {0, 0, 0, 0};
            }),
       false},
      // X11: the stated state tells, not the rectangle.
      {"stated full screen", X11Video(true), true},
      {"stated full screen, not yet resized by the window manager",
       With(X11Video(true),
            [](auto& f) {
              f.window = {100, 100, 500, 400};
            }),
       true},
      {"as large as the monitor, not stated full screen", X11Video(false), false},
      {"stated full screen, one of the player's own",
       With(X11Video(true), [](auto& f) { f.own = true; }), false},
      {"stated full screen, minimised or unmapped",
       With(X11Video(true), [](auto& f) { f.shown = false; }), false},
      {"a desktop or dock window stated full screen",
       With(X11Video(true), [](auto& f) { f.shell = true; }), false},
      {"stated full screen on the other monitor",
       With(X11Video(true),
            [](auto& f) {
              f.window = kRightMonitor;
              f.monitor = kRightMonitor;
            }),
       false},
      {"stated full screen on no monitor",
       With(X11Video(true),
            [](auto& f) {
              f.monitor = {0, 0, 0, 0};
            }),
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

// The character walks from monitor to monitor under a window that stays full screen.
TEST(FullScreenTest, FullScreenAnywhereIsToldApartFromTheCharactersMonitor) {
  for (const bool x11 : {false, true}) {
    SCOPED_TRACE(x11 ? "X11" : "Windows");
    ActiveWindowFacts right = x11 ? X11Video(true) : Video();
    right.window = kRightMonitor;
    right.monitor = kRightMonitor;
    EXPECT_TRUE(IsOtherFullScreen(right));
    EXPECT_TRUE(CoversCharacterMonitor(right, kRightMonitor));
    EXPECT_FALSE(CoversCharacterMonitor(right, kLeftMonitor));
  }
}

}  // namespace
}  // namespace zephlet
