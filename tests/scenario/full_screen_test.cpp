// The character steps aside for a full-screen program on the headless desktop: hidden,
// with no timer running and no step made, while such a window is active; back where it
// was, animating, walking and playing, when it is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "scenario_fixture.h"

namespace zephlet::testing {
namespace {

const Bytes kWave = ToBytes("RIFF0000WAVE");
const Bytes kMusic = ToBytes("MThd music");

// Three 4 x 2 frames, each with a shape of its own, played in a loop.
Bytes ThreeFrames() {
  return test::GifWriter()
      .Header(4, 2, 4)
      .NetscapeLoop(0)
      .GraphicControl(0x04, 10, 3)
      .Image(0, 0, 4, 2, {0, 0, 1, 1, 0, 0, 1, 1})
      .GraphicControl(0x04, 10, 3)
      .Image(0, 0, 4, 2, {1, 1, 2, 2, 1, 1, 2, 2})
      .GraphicControl(0x04, 10, 3)
      .Image(0, 0, 4, 2, {2, 2, 0, 0, 2, 2, 0, 0})
      .Trailer()
      .Data();
}

const std::vector<Bytes> kRegions = {
    graphics::MakeRegionData({graphics::Rect{0, 0, 4, 2}}),
    graphics::MakeRegionData({graphics::Rect{0, 0, 3, 2}}),
    graphics::MakeRegionData({graphics::Rect{0, 0, 2, 2}}),
};

// An animated walker on the taskbar with music, a random sound and a hover sound;
// `exit_at_end` ends the player with the music.
Bytes Walker(bool exit_at_end, const std::string& move = "Mode=Hor\r\nSpeed=25\r\n") {
  const Bytes gif = ThreeFrames();
  std::string settings = "[Gif]\r\nGifSize=" + std::to_string(gif.size()) + "\r\n" +
                         RegionKeys(kRegions) + "[Move]\r\n" + move +
                         "StartPosition=TaskBar\r\nMoveDir=Right\r\n[Sound]\r\nOtherSnd=1\r\n"
                         "SndLength=100\r\nPlayRandom=1\r\nPlayMoveover=1\r\nBGMusic=1\r\n"
                         "BGMusicExt=.mid\r\nExitAtEnd=" +
                         (exit_at_end ? "1" : "0") +
                         "\r\nBGMusicSize=" + std::to_string(kMusic.size()) +
                         "\r\nSndSize=" + std::to_string(kWave.size()) + "\r\n";
  Bytes pieces = Concat({kWave, kMusic});
  for (const Bytes& r : kRegions) pieces.insert(pieces.end(), r.begin(), r.end());
  pieces.insert(pieces.end(), gif.begin(), gif.end());
  return PlayerFile(ToBytes("program"), pieces, settings);
}

class FullScreenTest : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    GetPlatform().work_area = ScreenRect{0, 0, 1024, 728};
    runtime::SetWakeHandler([this] { ++handed_over_; });
  }
  void TearDown() override {
    runtime::SetWakeHandler(nullptr);
    ScenarioTest::TearDown();
  }

  // Starts the walker and lets it run until it shows and has made a step.
  void StartWalker(bool exit_at_end = false) {
    Start(Walker(exit_at_end));
    ASSERT_TRUE(RunUntil([this] { return Window().visible && Window().bounds.left > 0; }));
  }
  // Lets `ms` of virtual time pass in small steps, serving hand-overs and giving the
  // worker's thread a moment after each.
  void Pass(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 5) {
      GetPlatform().AdvanceTime(5);
      for (int i = 0; i < 20; ++i) std::this_thread::yield();
      GetPlatform().Pump();
    }
  }
  std::vector<std::string> MediaCallsSince(size_t from) {
    return {GetPlatform().media_calls.begin() + static_cast<std::ptrdiff_t>(from),
            GetPlatform().media_calls.end()};
  }
  // While hidden: no window, no timer at all, and nothing happens in `ms`.
  void ExpectStillFor(uint32_t ms) {
    EXPECT_FALSE(Window().visible);
    EXPECT_EQ(GetPlatform().TimerCount(), 0u) << "no frame, sound or music timer runs";
    const WindowBounds bounds = Window().bounds;
    const int32_t frame = form_->AnimatedImage.GlyphNum();
    const int paints = Window().paints;
    const size_t waves = GetPlatform().waves_played.size();
    const size_t media = GetPlatform().media_calls.size();
    const int handed = handed_over_;
    Pass(ms);
    EXPECT_EQ(handed_over_, handed) << "the worker hands no step over";
    EXPECT_EQ(Window().bounds, bounds);
    EXPECT_EQ(form_->AnimatedImage.GlyphNum(), frame);
    EXPECT_EQ(Window().paints, paints);
    EXPECT_EQ(GetPlatform().waves_played.size(), waves);
    EXPECT_EQ(GetPlatform().media_calls.size(), media);
    EXPECT_FALSE(Window().visible);
  }
  // Shown again: the window walks, animates and runs its timers.
  void ExpectGoingOnFrom(const WindowBounds& place) {
    EXPECT_TRUE(Window().visible);
    EXPECT_EQ(Window().bounds, place) << "back where it was";
    EXPECT_EQ(GetPlatform().TimerCount(), 3u) << "the frames, the random sound, the music check";
    const int32_t frame = form_->AnimatedImage.GlyphNum();
    ASSERT_TRUE(RunUntil([&] {
      return Window().bounds.left > place.left && form_->AnimatedImage.GlyphNum() != frame;
    }));
    EXPECT_EQ(Window().bounds.top, place.top);
  }

  std::atomic<int> handed_over_{0};
};

TEST_F(FullScreenTest, HiddenWhileCoveredWithNothingTickingThenBackInPlace) {
  StartWalker();
  ASSERT_EQ(GetPlatform().TimerCount(), 3u);
  const size_t media = GetPlatform().media_calls.size();
  const WindowBounds place = Window().bounds;

  GetPlatform().SetFullScreenCovered(true);
  EXPECT_TRUE(form_->Courtesy.Hidden());
  EXPECT_EQ(MediaCallsSince(media), (std::vector<std::string>{"stop 1"}));
  // A step handed over just before the hide is skipped: the place stays as it was.
  GetPlatform().Pump();
  EXPECT_EQ(Window().bounds, place);
  ExpectStillFor(20000);
  GetPlatform().EndMusic();  // nothing plays, so nothing ends
  EXPECT_EQ(MediaCallsSince(media), (std::vector<std::string>{"stop 1"}));

  GetPlatform().SetFullScreenCovered(false);
  EXPECT_FALSE(form_->Courtesy.Hidden());
  EXPECT_EQ(MediaCallsSince(media), (std::vector<std::string>{"stop 1", "play 1"}))
      << "on from where it stopped, not from the start";
  ExpectGoingOnFrom(place);

  // Hidden and shown again as often as the desktop asks.
  const WindowBounds second = Window().bounds;
  GetPlatform().SetFullScreenCovered(true);
  ExpectStillFor(1000);
  GetPlatform().SetFullScreenCovered(false);
  ExpectGoingOnFrom(second);
  EXPECT_FALSE(form_->Closed());
}

TEST_F(FullScreenTest, ExitAtEndCountsOnlyMusicThatPlayed) {
  StartWalker(/*exit_at_end=*/true);
  GetPlatform().SetFullScreenCovered(true);
  Pass(10000);  // the stop's notice, and many seconds of the music standing still
  EXPECT_FALSE(form_->Closed()) << "the hidden time is no end of the music";
  GetPlatform().SetFullScreenCovered(false);
  Pass(3000);
  EXPECT_FALSE(form_->Closed());
  GetPlatform().EndMusic();
  EXPECT_TRUE(form_->Closed()) << "the music that played on ended";
}

TEST_F(FullScreenTest, APauseTheUserMadeStaysAsItWas) {
  StartWalker();
  // "Stand still": its pause outlives the hide and the show.
  form_->MnuZephletMoveSwitch.Click();
  const WindowBounds place = Window().bounds;
  GetPlatform().SetFullScreenCovered(true);
  Pass(1000);
  GetPlatform().SetFullScreenCovered(false);
  const int handed = handed_over_;
  Pass(2000);
  EXPECT_EQ(handed_over_, handed);
  EXPECT_EQ(Window().bounds, place);
  EXPECT_TRUE(form_->MnuZephletMoveSwitch.Checked);
  EXPECT_EQ(form_->MoveWorker.PauseCount(), 1u);
  form_->MnuZephletMoveSwitch.Click();
  ASSERT_TRUE(RunUntil([&] { return Window().bounds.left > place.left; }));

  // A press on the character: held through the hide, the release lets it walk on.
  const WindowBounds grip = Window().bounds;
  GetPlatform().MoveMouse(grip.left + 1, grip.top + 1);
  GetPlatform().PressMouse(MouseButton::kLeft);
  GetPlatform().Pump();
  const WindowBounds pressed = Window().bounds;
  GetPlatform().SetFullScreenCovered(true);
  GetPlatform().SetFullScreenCovered(false);
  Pass(1000);
  EXPECT_EQ(Window().bounds, pressed) << "the press's pause holds";
  EXPECT_EQ(form_->MoveWorker.PauseCount(), 1u);
  GetPlatform().ReleaseMouse(MouseButton::kLeft);
  GetPlatform().MoveMouse(0, 0);
  ASSERT_TRUE(RunUntil([&] { return Window().bounds.left > pressed.left; }));
}

TEST_F(FullScreenTest, CoveredAtStartHidesOnceShownAndStartsNothing) {
  GetPlatform().SetFullScreenCovered(true);
  Start(Walker(false));
  ASSERT_TRUE(RunUntil([this] { return form_->Courtesy.Hidden(); }));
  Pass(50);
  const WindowBounds place = Window().bounds;
  ExpectStillFor(5000);
  GetPlatform().SetFullScreenCovered(false);
  ExpectGoingOnFrom(place);

  // A one-frame character is shown during start-up: it hides when start-up has started
  // its music and its worker, and they stand still.
  Stop();
  GetPlatform().SetFullScreenCovered(true);
  Start(StillCharacter("[Move]\r\nMode=Hor\r\nSpeed=25\r\nStartPosition=TaskBar\r\n"));
  EXPECT_TRUE(form_->Courtesy.Hidden());
  EXPECT_FALSE(Window().visible);
  EXPECT_TRUE(form_->MoveWorker.Held());
  GetPlatform().SetFullScreenCovered(false);
  EXPECT_TRUE(Window().visible);
}

TEST_F(FullScreenTest, AMenuOrMessageOpenDelaysTheHideAndTheBalloonGoesWithTheWindow) {
  StartWalker();
  // Covered while the menu is open: the hide waits for the menu to close.
  bool visible_while_open = false;
  GetPlatform().while_modal_open = [&] {
    GetPlatform().SetFullScreenCovered(true);
    visible_while_open = Window().visible;
  };
  const WindowBounds b = Window().bounds;
  GetPlatform().MoveMouse(b.left + 1, b.top + 1);
  GetPlatform().ClickMouse(MouseButton::kRight);
  ASSERT_EQ(GetPlatform().popup_menus.size(), 1u);
  EXPECT_TRUE(visible_while_open);
  EXPECT_FALSE(Window().visible) << "hidden once the menu closed";
  GetPlatform().while_modal_open = nullptr;
  GetPlatform().SetFullScreenCovered(false);
  ASSERT_TRUE(Window().visible);

  // A message of a menu command ("About...") delays it the same way.
  GetPlatform().popup_menu_picks.push_back("About...");
  GetPlatform().while_modal_open = [&] {
    if (GetPlatform().message_boxes.empty()) return;  // the menu: not yet
    GetPlatform().SetFullScreenCovered(true);
    visible_while_open = Window().visible;
  };
  visible_while_open = false;
  GetPlatform().MoveMouse(Window().bounds.left + 1, Window().bounds.top + 1);
  GetPlatform().ClickMouse(MouseButton::kRight);
  ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
  EXPECT_TRUE(visible_while_open);
  EXPECT_FALSE(Window().visible);
  GetPlatform().while_modal_open = nullptr;
  GetPlatform().SetFullScreenCovered(false);

  // A balloon hint showing goes with the window (the walker standing still under the
  // pointer).
  form_->MnuZephletMoveSwitch.Click();
  GetPlatform().SetFormHint("Hello", form_->DanHint);
  GetPlatform().MoveMouse(Window().bounds.left + 1, Window().bounds.top + 1);
  ASSERT_TRUE(RunUntil([this] { return Window().hint_showing; }, 1000));
  GetPlatform().SetFullScreenCovered(true);
  EXPECT_FALSE(Window().hint_showing);
  EXPECT_EQ(GetPlatform().TimerCount(), 0u);
}

}  // namespace
}  // namespace zephlet::testing
